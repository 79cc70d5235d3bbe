// The settings file (".nuvelo-ayar"): the printer and label settings of one computer written as
// JSON, its strict reader, the matching of its printer names against the installed printers, how
// its values land on the settings, and the lines that tell what an import changed.
#pragma once

#include "core/ayarlar.h"
#include "labels/printer/yazici_profili.h"
#include "print/baski_servisi.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace nuvelo {

inline const QString ayarDosyasiUzantisi = QStringLiteral("nuvelo-ayar");
inline const QString ayarDosyasiTurEtiketi = QStringLiteral("Nuvelo ayar dosyası");
inline constexpr qsizetype ayarDosyasiEnBuyukBayt = 65536;

// A file the reader refuses; the message is what the clerk reads.
class AyarDosyasiHatasi : public std::runtime_error
{
public:
    explicit AyarDosyasiHatasi(const QString& mesaj) : std::runtime_error(mesaj.toStdString()) {}
    QString mesaj() const { return QString::fromUtf8(what()); }
};

// "Ayar dosyasındaki "<anahtar>" değeri hatalı (<tur> olmalı). Dosya bozuk olabilir."
AyarDosyasiHatasi ayarDegeriHatasi(const QString& anahtar, const QString& tur);

// One printer a name from the file may match: "__pdf__" (both names "__pdf__") or an installed one.
struct YaziciAdayi
{
    QString kimlik;
    QString gorunenAd;
    bool varsayilan = false;
};
// "__pdf__" first, then the installed printers in list order.
std::vector<YaziciAdayi> yaziciAdaylari(const std::vector<KuruluYazici>& yazicilar);

// The identifier of the option `ad` names: exact identifier, else exact display name, else either
// of them in lower case; none when nothing matches.
std::optional<QString> yaziciEsle(const QString& ad, const std::vector<YaziciAdayi>& adaylar);

// What a settings file gives; a field is absent when the file does not give it. Values are already
// clamped, trimmed or defaulted as the reader does.
struct AyarDosyasi
{
    std::optional<QString> etiketYazici;
    std::optional<QString> fisYazici;
    std::optional<QString> etiketHazirAyari;
    std::optional<double> etiketGenislikMm;
    std::optional<double> etiketYukseklikMm;
    std::optional<double> etiketSolOfsetMm;
    std::optional<bool> etiketSurucuAyari;
    std::optional<BaskiYontemi> baskiYontemi;
    std::optional<int> etiketDpi;
    std::optional<ZplKoyuluk> etiketKoyuluk;
    std::optional<YaziciProfili> yaziciProfili;
    std::optional<int> fisKopya;
    std::optional<bool> kopyalarAltAlta;
    std::optional<QString> fisAltNotu;

    bool operator==(const AyarDosyasi&) const = default;

    // The settings after the import. A printer choice given (also the empty text: no printer)
    // wins; without one the file's non-empty name is taken, else the current printer stays. Keys
    // outside the file (office, designs, expenses, lists, engine, backup folder) never change.
    Ayarlar uygula(const Ayarlar& ayarlar, const std::optional<QString>& etiketSecimi,
                   const std::optional<QString>& fisSecimi) const;

    // One line per changed setting in a fixed order, each with its new value; printer names are
    // shown through `yaziciAdiGoster`.
    static QStringList farklar(const Ayarlar& eski, const Ayarlar& yeni,
                               const std::function<QString(const QString&)>& yaziciAdiGoster);
};

// The darkness preset of a profile's darkness: 42 or less açık, below 58 normal, else koyu.
ZplKoyuluk koyulukOnAyari(int koyuluk);

// The file text: keys in fixed order, two-space indent, reals with a decimal point, non-ASCII as
// is, one line feed at the end.
QString ayarDosyasiYaz(const Ayarlar& ayarlar);
// Refuses more than 64 KiB and malformed UTF-8, then reads the text. Throws AyarDosyasiHatasi.
AyarDosyasi ayarDosyasiOku(const QByteArray& baytlar);
// The strict JSON reader; throws AyarDosyasiHatasi with the first fault in the fixed check order.
AyarDosyasi ayarDosyasiCoz(const QString& metin);

// The printers of a file matched against the options.
struct YaziciEslesmesi
{
    std::optional<QString> etiket; // identifier found for the file's label printer
    std::optional<QString> fis;
    std::optional<QString> eksikEtiket; // the file's label printer name when given and not found
    std::optional<QString> eksikFis;

    YaziciEslesmesi(const AyarDosyasi& dosya, const std::vector<YaziciAdayi>& adaylar);
};

} // namespace nuvelo
