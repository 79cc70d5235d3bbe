// What the printer setup controls decide without a widget: a model row applied to the settings,
// the language proposed by recognition, the darkness presets, the keys that mark when a
// drop-down must start afresh, and the diagnostic print with its result texts.
#pragma once

#include "core/ayarlar.h"
#include "labels/printer/yazici_modeli.h"
#include "labels/printer/yazici_profili.h"
#include "labels/printer/yazici_tahmini.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <array>
#include <functional>
#include <optional>

namespace nuvelo {

// The owner's save of changed settings; not awaited by the controls.
using AyarKaydetici = std::function<QCoro::Task<>(Ayarlar)>;
// Prints the diagnostic label with the given settings: true when sent, false when not.
using TaniBasici = std::function<QCoro::Task<bool>(Ayarlar)>;
// Recognises a label printer by its name (the spooler in the program, a stand-in in tests).
using YaziciTanici = std::function<QCoro::Task<YaziciTahmini>(QString)>;

// The settings with a model row applied: its label size preset (when the settings screen knows
// the key) and its language, resolution, darkness, speed and media. Offsets and switches stay.
// Nothing is saved.
Ayarlar yaziciModeliUygula(const YaziciModeli& model, const Ayarlar& ayarlar);

// The profile language matching recognition's proposal; none without a recognition.
std::optional<YaziciDili> onerilenYaziciDili(const std::optional<YaziciTahmini>& tahmin);

// Value of the language drop-down item that stands for the proposal.
inline const QString oneriSecimi = QStringLiteral("__oneri__");

// The language a drop-down choice means: the proposal for `oneriSecimi`, the language with that
// key otherwise; none for an empty choice, an unknown key, or the proposal when there is none.
std::optional<YaziciDili> dilSecimiCoz(const QString& secim, std::optional<YaziciDili> oneri);

// "Otomatik öneri (" + caption + ")".
QString oneriSecenegiMetni(YaziciDili oneri);

// Keys of the keyed drop-downs: a new key means a new drop-down (the model list back at its hint,
// the language list at the profile's language).
QString modelSeciciAnahtari(const YaziciProfili& profil);
QString dilSeciciAnahtari(const YaziciProfili& profil, std::optional<YaziciDili> oneri);

struct KoyulukHazirAyari
{
    QString metin;
    int deger;
};
inline const std::array<KoyulukHazirAyari, 3> koyulukHazirAyarlari{{
    {QStringLiteral("Açık 35"), 35},
    {QStringLiteral("Normal 50"), 50},
    {QStringLiteral("Koyu 65"), 65},
}};

// A slider position as the whole darkness it stands for (halves away from zero).
int koyulukYuvarla(double deger);

// What the diagnostic card shows after a print.
struct TaniSonucu
{
    QString metin;
    bool basarili = false;

    bool operator==(const TaniSonucu&) const = default;
};

// Runs the diagnostic print and turns every outcome, failures included, into the card's text
// (a label the PDF pseudo printer saved names `pdfKlasoru`). Never throws.
QCoro::Task<TaniSonucu> taniEtiketiGonder(TaniBasici taniBas, Ayarlar ayarlar, QString pdfKlasoru);

} // namespace nuvelo
