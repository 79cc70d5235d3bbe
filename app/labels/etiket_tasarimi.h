// The label design: the 40 settings of a shipment label, its map and JSON forms, normalisation
// into the documented ranges and copying with changes.
#pragma once
#include "core/etiket_tasarimi_kumeleri.h"
#include <QString>
#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

namespace nuvelo {

// The settings that the label design editor may change; a value left empty keeps the current one.
// Used with designated initialisers: `tasarim.kopyala({.yaziOlcegi = 1.2})`.
struct EtiketTasarimiDegisikligi
{
    std::optional<QString> aile{};
    std::optional<double> yaziOlcegi{};
    std::optional<double> subeOlcegi{};
    std::optional<double> kisiOlcegi{};
    std::optional<double> varisOlcegi{};
    std::optional<double> adetOlcegi{};
    std::optional<bool> buyukHarf{};
    std::optional<double> harfAraligiOlcegi{};
    std::optional<TasarimHiza> subeHiza{};
    std::optional<TasarimHiza> kisiHiza{};
    std::optional<TasarimHiza> varisHiza{};
    std::optional<VarisStili> varisStili{};
    std::optional<bool> baslikGoster{};
    std::optional<bool> logoGoster{};
    std::optional<bool> tarihGoster{};
    std::optional<bool> duzenleyenGoster{};
    std::optional<bool> adetKutusuGoster{};
    std::optional<bool> telefonGoster{};
    std::optional<bool> seritGoster{};
    std::optional<bool> okunurNoGoster{};
    std::optional<bool> barkodGoster{};
    std::optional<QString> markaYazisi{};
    std::optional<QString> vurguAilesi{};
    std::optional<YaziKalinligi> kalinlikBaslik{};
    std::optional<YaziKalinligi> kalinlikDeger{};
    std::optional<YaziKalinligi> kalinlikVurgu{};
    std::optional<AdetZemini> adetZemini{};
    std::optional<bool> baslikZemini{};
    std::optional<QString> gondericiAdi{};
    std::optional<QString> aliciAdi{};
    std::optional<QString> varisAdi{};
    std::optional<QString> altYazi{};
};

// A plain value: built-in presets construct it directly (their values lie in range), everything
// read from outside goes through haritadanOlustur, which normalises.
struct EtiketTasarimi
{
    QString sablon = QStringLiteral("klasik");
    QString aile = QStringLiteral("barlow-kosul-italik");
    double yaziOlcegi = 1.0;
    double subeOlcegi = 1.0;
    double kisiOlcegi = 1.0;
    double varisOlcegi = 1.0;
    double adetOlcegi = 1.0;
    bool buyukHarf = false;
    double harfAraligiOlcegi = 1.0;
    TasarimHiza subeHiza = TasarimHiza::sol;
    TasarimHiza kisiHiza = TasarimHiza::sol;
    TasarimHiza varisHiza = TasarimHiza::sol;
    VarisStili varisStili = VarisStili::bant;
    bool baslikGoster = true;
    bool logoGoster = true;
    bool tarihGoster = true;
    bool duzenleyenGoster = true;
    bool adetKutusuGoster = true;
    bool telefonGoster = true;
    bool seritGoster = true;
    bool okunurNoGoster = true;
    bool barkodGoster = true;
    EtiketDuzeni duzen = EtiketDuzeni::serit;
    QString markaYazisi;
    QString vurguAilesi;
    YaziKalinligi kalinlikBaslik = YaziKalinligi::kalin;
    YaziKalinligi kalinlikDeger = YaziKalinligi::siyah;
    YaziKalinligi kalinlikVurgu = YaziKalinligi::siyah;
    AdetZemini adetZemini = AdetZemini::sade;
    bool baslikZemini = false;
    double disCerceveMm = 2.2;
    double icCizgiMm = 0.6;
    double baslikYukOlcegi = 1.0;
    double kisiYukOlcegi = 1.0;
    double varisYukOlcegi = 1.0;
    double barkodYukOlcegi = 1.0;
    QString gondericiAdi = QStringLiteral("GÖNDERİCİ");
    QString aliciAdi = QStringLiteral("ALICI");
    QString varisAdi = QStringLiteral("VARIŞ");
    QString altYazi;

    // Any JSON value is accepted: keys outside the 40, wrong types and unknown stored keys take
    // the defaults; a value that is not an object reads as an empty one. Never fails.
    static EtiketTasarimi haritadanOlustur(const nlohmann::ordered_json& harita);
    // None for a null or empty text, malformed JSON and JSON that is not an object.
    static std::optional<EtiketTasarimi> jsondanCoz(const QString& metin);

    // The 40 keys in field order; reals stay reals (1.0, not 1).
    nlohmann::ordered_json haritayaCevir() const;
    // Compact JSON of haritayaCevir, the form stored in the settings.
    QString jsonMetni() const;

    EtiketTasarimi kopyala(const EtiketTasarimiDegisikligi& degisiklik = {}) const;
    EtiketTasarimi normallestir() const;

    std::size_t karma() const;
    QString metin() const;
};

// Equal when the compact JSON texts of the two maps are equal; the hash follows the same text.
bool operator==(const EtiketTasarimi& a, const EtiketTasarimi& b);

inline const EtiketTasarimi varsayilanEtiketTasarimi{};

// Text limits of the design; lengths in UTF-16 code units.
inline constexpr int markaYazisiSiniri = 28;
inline constexpr int bolumAdiSiniri = 14;
inline constexpr int altYaziSiniri = 48;

// NaN and infinities become `varsayilan`; everything else is clamped into alt..ust.
double olcekSinirla(double deger, double alt, double ust, double varsayilan);
// Line breaks collapse to one blank, the ends are trimmed and the text is cut to `sinir` code
// units without splitting a surrogate pair.
QString metniTemizle(const QString& metin, int sinir);

} // namespace nuvelo

template <> struct std::hash<nuvelo::EtiketTasarimi>
{
    std::size_t operator()(const nuvelo::EtiketTasarimi& t) const noexcept { return t.karma(); }
};
