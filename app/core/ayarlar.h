// The settings object of the program and its storage as text rows of table `ayarlar`.
// Designs and the printer profile are kept as the JSON text that is stored for them.
#pragma once

#include "core/etiket_tasarimi_kumeleri.h"

#include <QMap>
#include <QString>

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace nuvelo {

namespace sqlite {
class Baglanti;
}

// Who enters expenses: nobody, per shipment, or per delivery list when it is cut.
enum class MasrafModu { kapali, kargo, liste };
// EtiketMotoru (which engine lays labels out) is one of the label value sets.

QString masrafModuAnahtari(MasrafModu mod);
QString etiketMotoruAnahtari(EtiketMotoru motor);
QString etiketMotoruYazisi(EtiketMotoru motor); // caption shown in editors
// Exact, case-sensitive look-up by stored key; none for a null text or no match.
std::optional<MasrafModu> masrafModuCoz(const QString& metin);
std::optional<EtiketMotoru> etiketMotoruCoz(const QString& metin);

// Ordered key/value rows as they are written into table `ayarlar`.
using AyarSatirlari = std::vector<std::pair<QString, QString>>;

struct AyarlarDegisikligi;

// The whole settings object. A value: copied with changes (`kopyala`), never edited once shared.
// The *Json fields hold the JSON text of the printer profile and of the designs exactly as stored;
// an empty label-design text stands for the default label design.
struct Ayarlar
{
    QString duzenleyen;
    QString fisYazici;
    QString etiketYazici;
    int fisKopya = 1;
    bool kopyalarAltAlta = true;
    double etiketGenislikMm = 104.0;
    double etiketYukseklikMm = 101.6;
    bool etiketSurucuAyari = true;
    QString yaziciProfiliJson;
    QString subeTelefon;
    QString fisAltNotu;
    bool logoVar = false;
    QString etiketHazirAyari;
    bool kurulumTamam = false;
    QString ekYedekKlasoru;
    MasrafModu masrafModu = MasrafModu::kapali;
    bool teslimListesi = false;
    QString etiketTasarimiJson;
    EtiketMotoru etiketMotoru = EtiketMotoru::mevcut;
    QString etiketTasarimiYeniJson;
    QString fisTasarimiJson;
    QString listeTasarimiJson;

    bool operator==(const Ayarlar&) const = default;

    // A copy in which every given field replaces the current one; nothing is normalised.
    Ayarlar kopyala(const AyarlarDegisikligi& degisiklik) const;

    // Builds the settings from stored rows (missing keys take defaults, older keys are fallbacks),
    // then normalises.
    static Ayarlar haritadanOlustur(const QMap<QString, QString>& harita);
    // The 26 stored keys in their fixed order; designs and profile in their compact stored form.
    AyarSatirlari haritayaCevir() const;
    // Converts the old grey-destination profile flag once into the designs.
    Ayarlar normallestir() const;

private:
    AyarSatirlari depoSatirlari() const;
};

// Every field optional; given ones replace the current value: a.kopyala({.fisKopya = 2}).
struct AyarlarDegisikligi
{
    std::optional<QString> duzenleyen{};
    std::optional<QString> fisYazici{};
    std::optional<QString> etiketYazici{};
    std::optional<int> fisKopya{};
    std::optional<bool> kopyalarAltAlta{};
    std::optional<double> etiketGenislikMm{};
    std::optional<double> etiketYukseklikMm{};
    std::optional<bool> etiketSurucuAyari{};
    std::optional<QString> yaziciProfiliJson{};
    std::optional<QString> subeTelefon{};
    std::optional<QString> fisAltNotu{};
    std::optional<bool> logoVar{};
    std::optional<QString> etiketHazirAyari{};
    std::optional<bool> kurulumTamam{};
    std::optional<QString> ekYedekKlasoru{};
    std::optional<MasrafModu> masrafModu{};
    std::optional<bool> teslimListesi{};
    std::optional<QString> etiketTasarimiJson{};
    std::optional<EtiketMotoru> etiketMotoru{};
    std::optional<QString> etiketTasarimiYeniJson{};
    std::optional<QString> fisTasarimiJson{};
    std::optional<QString> listeTasarimiJson{};
};

QString varsayilanFisAltNotu();
// Compact JSON of the default printer profile and of the default document design.
QString varsayilanYaziciProfiliJson();
QString varsayilanBelgeTasarimiJson();

// The designs and the printer profile are written in the compact form their models define; those
// models live above this layer, so the layer that knows them registers the rewrite here when the
// engine library loads. Without one the texts are written as they are held.
using AyarlarDepolamaBicimi = Ayarlar (*)(const Ayarlar& ayarlar);
void ayarlarDepolamaBiciminiKaydet(AyarlarDepolamaBicimi bicim);

// The settings used before they have been read: every default, setup not complete.
const Ayarlar& varsayilanAyarlar();

// All rows of table `ayarlar` as settings; database errors are thrown.
Ayarlar ayarlariOku(sqlite::Baglanti& baglanti);
// In one transaction: drops the obsolete keys and writes the 26 keys. A failure throws and
// leaves the previous settings untouched. Rows of other keys (the shipment filter) stay.
void ayarlariKaydet(sqlite::Baglanti& baglanti, const Ayarlar& ayarlar);
// Inserts or replaces one row; answers its row id.
qint64 ayarYaz(sqlite::Baglanti& baglanti, const QString& anahtar, const QString& deger);
// The value of one row; none when there is no such row or its value is NULL.
std::optional<QString> ayarOku(sqlite::Baglanti& baglanti, const QString& anahtar);

// The shell refuses to store settings that it has never been able to read: the defaults it runs
// on would overwrite the clerk's printers and designs.
class AyarlarOkunamadiHatasi : public std::runtime_error
{
public:
    AyarlarOkunamadiHatasi();
};

} // namespace nuvelo
