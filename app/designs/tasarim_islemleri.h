// What the design editors call outside themselves: the settings write and the shell's notice,
// the design-file dialogs, the snack bar and the questions their screens put to the clerk. The
// screens fill in the dialogs; tests put their own answers in.
#pragma once

#include "core/ayarlar.h"

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace nuvelo {

struct TasarimIslemleri
{
    // Writes every settings key; throws when the database refuses.
    std::function<QCoro::Task<>(Ayarlar)> ayarlariYaz;
    // Tells the shell about settings that were written.
    std::function<void(const Ayarlar&)> ayarlarDegisti;
    // The save dialog and the write (suggested name, text) → the final path, or none when cancelled.
    std::function<QCoro::Task<std::optional<QString>>(QString, QString)> dosyaKaydet;
    // The open dialog → the file's bytes, or none when cancelled.
    std::function<QCoro::Task<std::optional<QByteArray>>()> dosyaAc;
};

// A snack bar: text, duration in ms, orange.
using TasarimMesaji = std::function<void(const QString&, int, bool)>;

// Answers of the unsaved-changes question.
enum class CikisCevabi { kaydet, kaydetmeden, vazgec };
// None: the dialog was closed without an answer (a tap outside it).
using CikisSorusu = std::function<QCoro::Task<std::optional<CikisCevabi>>()>;

inline constexpr int tasarimMesajSuresiMs = 4000;
inline constexpr int dosyaMesajSuresiMs = 5000;

// Writes the settings and, once they are stored, tells the shell. Answers none on success; on
// failure the reason in Turkish (the full error logged under `gunlukMetni`), and the shell hears
// nothing.
QCoro::Task<std::optional<QString>> ayarlariYazmayiDene(TasarimIslemleri islemler, Ayarlar yeni,
                                                        QString gunlukMetni);
// The export of a design file; the outcome goes to `bildir` (nothing when cancelled).
QCoro::Task<> dosyayaAktar(TasarimIslemleri islemler, QString onerilenAd, QString metin,
                           TasarimMesaji bildir);
// The bytes the open dialog gave, none when cancelled or when it failed (told to `bildir`).
QCoro::Task<std::optional<QByteArray>> dosyadanAl(TasarimIslemleri islemler, TasarimMesaji bildir);

} // namespace nuvelo
