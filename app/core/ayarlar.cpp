// Settings: reading the stored rows tolerantly, writing the 26 keys, and the storage calls.
#include "core/ayarlar.h"

#include "core/sqlite.h"
#include "core/yazici_dili.h"

#include <QLocale>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace nuvelo {
namespace {

using Json = nlohmann::ordered_json;

// A JSON object decoded from stored text, or none when the text is empty, malformed or not an object.
std::optional<Json> nesneCoz(const QString& metin)
{
    if (metin.isEmpty())
        return std::nullopt;
    // With exceptions off, malformed text yields a discarded value instead of a throw, so bad
    // stored text never stops the settings from loading. Valid JSON that is no object, such as 5
    // or [1], is refused by the next test.
    Json j = Json::parse(metin.toStdString(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object())
        return std::nullopt;
    return j;
}

// Writes compact JSON without blanks. The ordered JSON type keeps keys in insertion order, so a
// text that is parsed, changed in one place and written again keeps its key order.
QString jsonMetni(const Json& j)
{
    return QString::fromStdString(j.dump());
}

// Treats a null text like a missing key, so callers need only one fallback. An empty but non-null
// text counts as a real value and is returned.
std::optional<QString> deger(const QMap<QString, QString>& harita, const char* anahtar)
{
    const auto it = harita.constFind(QLatin1String(anahtar));
    if (it == harita.constEnd() || it->isNull())
        return std::nullopt;
    return *it;
}

// The whole trimmed text must be an integer: " 2 " gives 2, while "2.0" and "abc" give none and
// leave the default to the caller.
std::optional<int> tamsayiOku(const std::optional<QString>& metin)
{
    if (!metin)
        return std::nullopt;
    bool tamam = false;
    const int sayi = metin->trimmed().toInt(&tamam);
    return tamam ? std::optional<int>(sayi) : std::nullopt;
}

// Non-finite values are refused too: a label of NaN millimetres cannot be laid out.
std::optional<double> gercekOku(const std::optional<QString>& metin)
{
    if (!metin)
        return std::nullopt;
    bool tamam = false;
    const double sayi = metin->trimmed().toDouble(&tamam);
    return tamam && std::isfinite(sayi) ? std::optional<double>(sayi) : std::nullopt;
}

// The default applies only to a missing value. A stored text other than "1", even "true" or an
// empty one, reads as false.
bool bayrakOku(const std::optional<QString>& metin, bool varsayilan)
{
    return metin ? *metin == QLatin1String("1") : varsayilan;
}

QString bayrakYaz(bool deger)
{
    return deger ? QStringLiteral("1") : QStringLiteral("0");
}

// Shortest text that reads back to the same value, always with a fraction or exponent (104.0).
QString gercekYaz(double deger)
{
    // 104.0 comes out as "104" here and gets ".0" below; 101.6 already has its point and stays as
    // it is.
    QString metin = QString::number(deger, 'g', QLocale::FloatingPointShortest);
    if (std::isfinite(deger) && !metin.contains(QLatin1Char('.')) && !metin.contains(QLatin1Char('e')))
        metin += QStringLiteral(".0");
    return metin;
}

double ofsetSinirla(double mm)
{
    // NaN has to be caught first, because std::clamp would hand it through unchanged. 20.0 becomes
    // 15.0 and -20.0 becomes -15.0.
    return std::isnan(mm) ? 0.0 : std::clamp(mm, -15.0, 15.0);
}

// Only two resolutions are known: 300 stays, and every other value, 600 included, falls back to
// 203.
int dpiSinirla(long long dpi)
{
    return dpi == 300 ? 300 : 203;
}

// The four profile values that the older keys mirror, read with the profile's tolerant rules.
struct ProfilOzeti
{
    QString dil = depoAnahtari(YaziciDili::surucu);
    int dpi = 203;
    int koyuluk = 50;
    double solOfsetMm = 0.0;
};

// Accepts integer and fractional JSON numbers alike. A number written as a string counts as
// missing, so the caller keeps its default.
std::optional<double> sonluSayi(const Json& j, const char* anahtar)
{
    const auto it = j.find(anahtar);
    if (it == j.end() || !it->is_number())
        return std::nullopt;
    const double sayi = it->get<double>();
    return std::isfinite(sayi) ? std::optional<double>(sayi) : std::nullopt;
}

// Starts from the defaults and replaces each value on its own, so one bad entry does not discard
// the others. An unreadable profile gives the defaults throughout.
ProfilOzeti profilOzeti(const QString& profilJson)
{
    ProfilOzeti ozet;
    const std::optional<Json> j = nesneCoz(profilJson);
    if (!j)
        return ozet;
    if (const auto it = j->find("dil"); it != j->end() && it->is_string()) {
        const QString dil = QString::fromStdString(it->get<std::string>());
        // An unknown language key is ignored and the driver default stays, so the summary only
        // ever holds a key that the value set can decode.
        if (anahtardanCoz<YaziciDili>(dil))
            ozet.dil = dil;
    }
    // The fraction is cut before the comparison: 300.9 counts as 300, while 299.9 becomes 299 and
    // ends as 203.
    if (const auto dpi = sonluSayi(*j, "dpi"))
        ozet.dpi = dpiSinirla(static_cast<long long>(std::trunc(*dpi)));
    // Rounding comes first, then the limit, and only then the cast, which thus always gets a value
    // from 0 to 100: 49.6 gives 50 and 130 gives 100.
    if (const auto koyuluk = sonluSayi(*j, "koyuluk"))
        ozet.koyuluk = static_cast<int>(std::clamp(std::round(*koyuluk), 0.0, 100.0));
    if (const auto ofset = sonluSayi(*j, "solOfsetMm"))
        ozet.solOfsetMm = ofsetSinirla(*ofset);
    return ozet;
}

// The coarse darkness preset of a darkness: below 43 light, from 58 dark.
QString koyulukSeviyesiAdi(int koyuluk)
{
    if (koyuluk < 43)
        return QStringLiteral("acik");
    if (koyuluk < 58)
        return QStringLiteral("normal");
    return QStringLiteral("koyu");
}

// Builds a complete profile from the four values that the older keys can express; the rest gets
// fixed starting values. The order of the assignments is the key order of the stored text.
Json profilJson(const QString& dil, int dpi, int koyuluk, double solOfsetMm)
{
    Json j;
    j["dil"] = dil.toStdString();
    j["dpi"] = dpi;
    j["koyuluk"] = koyuluk;
    j["hiz"] = "normal";
    j["kagit"] = "dogrudanTermal";
    j["solOfsetMm"] = solOfsetMm;
    j["ustOfsetMm"] = 0.0;
    j["yaziciYazisi"] = false;
    j["surucudeNetResim"] = true;
    j["komutlaBas"] = true;
    j["varisGri"] = false;
    return j;
}

// A profile from the keys older versions wrote before the profile was stored as JSON.
QString eskiAnahtarlardanProfil(const QMap<QString, QString>& harita, const QString& etiketYazici)
{
    const std::optional<QString> yontem = deger(harita, "etiket_baski_yontemi");
    // Without a stored method, a named label printer means printing through its driver, and no
    // name means ZPL. An explicit method below overrides this guess in both directions; an unknown
    // one leaves it standing.
    bool surucu = !etiketYazici.isEmpty();
    if (yontem == QStringLiteral("dogrudan"))
        surucu = false;
    else if (yontem == QStringLiteral("surucu"))
        surucu = true;

    const int dpi = dpiSinirla(tamsayiOku(deger(harita, "etiket_dpi")).value_or(203));

    // The presets become 35, 50 and 65, each inside its own band in koyulukSeviyesiAdi (below 43,
    // 43 to 57, from 58), so a preset read here is written back under the same name.
    int koyuluk = 50;
    const std::optional<QString> seviye = deger(harita, "etiket_koyuluk");
    if (seviye == QStringLiteral("acik"))
        koyuluk = 35;
    else if (seviye == QStringLiteral("koyu"))
        koyuluk = 65;

    const double ofset = ofsetSinirla(gercekOku(deger(harita, "etiket_sol_ofset_mm")).value_or(0.0));
    return jsonMetni(
        profilJson(depoAnahtari(surucu ? YaziciDili::surucu : YaziciDili::zpl), dpi, koyuluk, ofset));
}

// Stored JSON text is kept verbatim when it is a readable object, else the default text.
QString jsonOku(const std::optional<QString>& metin, const QString& varsayilan)
{
    return metin && nesneCoz(*metin) ? *metin : varsayilan;
}

// A label design whose destination style is the black band (explicitly, or by default) turned grey.
QString bantiGriYap(const QString& tasarimJson)
{
    // An empty or unreadable design starts as an empty object, so it ends as {"varisStili":"gri"};
    // the keys it leaves out are not filled in here.
    Json j = nesneCoz(tasarimJson).value_or(Json::object());
    const auto it = j.find("varisStili");
    // Only these three styles count as a choice other than the band. A missing, non-text or
    // unknown style is treated as the band and overwritten below.
    const bool baskaStil =
        it != j.end() && it->is_string() && (*it == "gri" || *it == "cerceve" || *it == "sade");
    if (baskaStil)
        return tasarimJson;
    j["varisStili"] = "gri";
    return jsonMetni(j);
}

// Null until a rewrite is registered; haritayaCevir tests it before each use.
AyarlarDepolamaBicimi depolamaBicimi = nullptr;

} // namespace

void ayarlarDepolamaBiciminiKaydet(AyarlarDepolamaBicimi bicim)
{
    // A later registration replaces the earlier one, and null switches the rewrite off. The
    // pointer has no lock, so it must be set before another thread can save settings.
    depolamaBicimi = bicim;
}

QString varsayilanFisAltNotu()
{
    return QStringLiteral("Bu fiş gönderinin teslim alındığını gösterir. Teslimatta ibrazı gereklidir.");
}

QString varsayilanYaziciProfiliJson()
{
    // These values match the defaults in ProfilOzeti, so the mirrored older keys come out the same
    // for this profile and for an unreadable one.
    return jsonMetni(profilJson(depoAnahtari(YaziciDili::surucu), 203, 50, 0.0));
}

// Serves both the receipt and the list design, and is also the fallback when haritadanOlustur
// finds either of them missing or unreadable.
QString varsayilanBelgeTasarimiJson()
{
    return QStringLiteral(
        R"({"sablon":"klasik","buyukHarf":false,"logoGoster":true,"acikGri":false,"kimlikGizle":false})");
}

QString masrafModuAnahtari(MasrafModu mod)
{
    switch (mod) {
    case MasrafModu::kapali:
        return QStringLiteral("kapali");
    case MasrafModu::kargo:
        return QStringLiteral("kargo");
    case MasrafModu::liste:
        return QStringLiteral("liste");
    }
    // Reached only by a value outside the enumerators, for instance one cast from an integer; it
    // is stored as switched off.
    return QStringLiteral("kapali");
}

QString etiketMotoruAnahtari(EtiketMotoru motor)
{
    return depoAnahtari(motor);
}

QString etiketMotoruYazisi(EtiketMotoru motor)
{
    return degerBasligi(motor);
}

std::optional<MasrafModu> masrafModuCoz(const QString& metin)
{
    // Compares against the texts that masrafModuAnahtari writes, so reading and writing share one
    // spelling. A new mode has to be added to this list too, or its stored key would not be
    // recognised.
    for (MasrafModu m : {MasrafModu::kapali, MasrafModu::kargo, MasrafModu::liste})
        if (!metin.isNull() && metin == masrafModuAnahtari(m))
            return m;
    return std::nullopt;
}

std::optional<EtiketMotoru> etiketMotoruCoz(const QString& metin)
{
    if (metin.isNull())
        return std::nullopt;
    return anahtardanCoz<EtiketMotoru>(metin);
}

const Ayarlar& varsayilanAyarlar()
{
    // Built once on first use, and the language makes that initialisation thread-safe. The texts
    // filled in here are those whose defaults the struct itself leaves empty.
    static const Ayarlar ayarlar = [] {
        Ayarlar a;
        a.yaziciProfiliJson = varsayilanYaziciProfiliJson();
        a.fisAltNotu = varsayilanFisAltNotu();
        a.fisTasarimiJson = varsayilanBelgeTasarimiJson();
        a.listeTasarimiJson = varsayilanBelgeTasarimiJson();
        return a;
    }();
    return ayarlar;
}

Ayarlar Ayarlar::kopyala(const AyarlarDegisikligi& d) const
{
    Ayarlar y = *this;
    // Only an engaged optional replaces the field. An engaged empty text therefore clears a
    // setting, while an absent one keeps it. A new setting needs its own line below, otherwise
    // changes to it are silently dropped.
    auto al = [](auto& alan, const auto& secenek) {
        if (secenek)
            alan = *secenek;
    };
    al(y.duzenleyen, d.duzenleyen);
    al(y.fisYazici, d.fisYazici);
    al(y.etiketYazici, d.etiketYazici);
    al(y.fisKopya, d.fisKopya);
    al(y.kopyalarAltAlta, d.kopyalarAltAlta);
    al(y.etiketGenislikMm, d.etiketGenislikMm);
    al(y.etiketYukseklikMm, d.etiketYukseklikMm);
    al(y.etiketSurucuAyari, d.etiketSurucuAyari);
    al(y.yaziciProfiliJson, d.yaziciProfiliJson);
    al(y.subeTelefon, d.subeTelefon);
    al(y.fisAltNotu, d.fisAltNotu);
    al(y.logoVar, d.logoVar);
    al(y.etiketHazirAyari, d.etiketHazirAyari);
    al(y.kurulumTamam, d.kurulumTamam);
    al(y.ekYedekKlasoru, d.ekYedekKlasoru);
    al(y.masrafModu, d.masrafModu);
    al(y.teslimListesi, d.teslimListesi);
    al(y.etiketTasarimiJson, d.etiketTasarimiJson);
    al(y.etiketMotoru, d.etiketMotoru);
    al(y.etiketTasarimiYeniJson, d.etiketTasarimiYeniJson);
    al(y.fisTasarimiJson, d.fisTasarimiJson);
    al(y.listeTasarimiJson, d.listeTasarimiJson);
    return y;
}

Ayarlar Ayarlar::haritadanOlustur(const QMap<QString, QString>& h)
{
    Ayarlar a;
    a.duzenleyen = deger(h, "duzenleyen").value_or(QString());
    a.fisYazici = deger(h, "fis_yazici").value_or(QString());
    // Must be read before the profile and the setup flag, which both derive their fallbacks from
    // the printer names.
    a.etiketYazici = deger(h, "etiket_yazici").value_or(QString());
    a.fisKopya = tamsayiOku(deger(h, "fis_kopya")).value_or(1);
    a.kopyalarAltAlta = bayrakOku(deger(h, "kopyalar_alt_alta"), true);
    a.etiketGenislikMm = gercekOku(deger(h, "etiket_genislik_mm")).value_or(104.0);
    a.etiketYukseklikMm = gercekOku(deger(h, "etiket_yukseklik_mm")).value_or(101.6);
    a.etiketSurucuAyari = bayrakOku(deger(h, "etiket_surucu_ayari"), true);

    const std::optional<QString> profil = deger(h, "yazici_profili");
    // A readable profile is kept verbatim and the older keys are ignored, even where they disagree
    // with it. They are used only when the profile is missing or is not a JSON object.
    a.yaziciProfiliJson = profil && nesneCoz(*profil) ? *profil : eskiAnahtarlardanProfil(h, a.etiketYazici);

    const QString subeTelefon = deger(h, "sube_telefon").value_or(QString());
    // An empty branch phone also falls back to the older key, not just a missing one. After the
    // next save the number is held under the new key.
    a.subeTelefon = !subeTelefon.isEmpty() ? subeTelefon : deger(h, "duzenleyen_telefon").value_or(QString());
    // Only a missing note brings back the default text; a note stored as a non-null empty text
    // stays empty.
    a.fisAltNotu = deger(h, "fis_alt_notu").value_or(varsayilanFisAltNotu());
    a.logoVar = bayrakOku(deger(h, "logo_var"), false);
    a.etiketHazirAyari = deger(h, "etiket_hazir_ayari").value_or(QString());
    // Without a stored flag, an installation that already names either printer counts as set up. A
    // stored flag wins, whatever the printers are.
    a.kurulumTamam =
        bayrakOku(deger(h, "kurulum_tamam"), !a.fisYazici.isEmpty() || !a.etiketYazici.isEmpty());
    a.ekYedekKlasoru = deger(h, "ek_yedek_klasoru").value_or(QString());

    // The older switch matters only when the mode is missing or unknown, so a stored "kapali" is
    // not turned back on by an old "1".
    if (const std::optional<MasrafModu> mod = masrafModuCoz(deger(h, "masraf_modu").value_or(QString())))
        a.masrafModu = *mod;
    else if (deger(h, "masraf_takibi") == QStringLiteral("1"))
        a.masrafModu = MasrafModu::kargo; // the older switch meant one expense per shipment
    a.teslimListesi = bayrakOku(deger(h, "teslim_listesi"), false);
    a.etiketTasarimiJson = jsonOku(deger(h, "etiket_tasarimi"), QString());
    a.etiketMotoru =
        etiketMotoruCoz(deger(h, "etiket_motoru").value_or(QString())).value_or(EtiketMotoru::mevcut);
    a.etiketTasarimiYeniJson = jsonOku(deger(h, "etiket_tasarimi_yeni"), QString());
    a.fisTasarimiJson = jsonOku(deger(h, "fis_tasarimi"), varsayilanBelgeTasarimiJson());
    a.listeTasarimiJson = jsonOku(deger(h, "liste_tasarimi"), varsayilanBelgeTasarimiJson());
    return a.normallestir();
}

AyarSatirlari Ayarlar::haritayaCevir() const
{
    // The rewrite works on a copy returned by value, so this object keeps its texts as held. The
    // private row builder is called on the result, because calling this method again would run the
    // rewrite without end.
    if (depolamaBicimi) {
        const Ayarlar bicimli = depolamaBicimi(*this);
        return bicimli.depoSatirlari();
    }
    return depoSatirlari();
}

AyarSatirlari Ayarlar::depoSatirlari() const
{
    // The older keys are derived from the profile text at each save instead of being held as
    // fields, so they cannot drift away from it. An offset of 20 in the profile is mirrored as
    // "15.0".
    const ProfilOzeti profil = profilOzeti(yaziciProfiliJson);
    return {
        {QStringLiteral("sube_telefon"), subeTelefon},
        {QStringLiteral("fis_alt_notu"), fisAltNotu},
        {QStringLiteral("logo_var"), bayrakYaz(logoVar)},
        {QStringLiteral("etiket_hazir_ayari"), etiketHazirAyari},
        {QStringLiteral("kurulum_tamam"), bayrakYaz(kurulumTamam)},
        {QStringLiteral("ek_yedek_klasoru"), ekYedekKlasoru},
        {QStringLiteral("masraf_modu"), masrafModuAnahtari(masrafModu)},
        {QStringLiteral("teslim_listesi"), bayrakYaz(teslimListesi)},
        {QStringLiteral("etiket_tasarimi"), etiketTasarimiJson},
        {QStringLiteral("etiket_motoru"), etiketMotoruAnahtari(etiketMotoru)},
        {QStringLiteral("etiket_tasarimi_yeni"), etiketTasarimiYeniJson},
        {QStringLiteral("fis_tasarimi"), fisTasarimiJson},
        {QStringLiteral("liste_tasarimi"), listeTasarimiJson},
        {QStringLiteral("duzenleyen"), duzenleyen},
        {QStringLiteral("fis_yazici"), fisYazici},
        {QStringLiteral("etiket_yazici"), etiketYazici},
        {QStringLiteral("fis_kopya"), QString::number(fisKopya)},
        {QStringLiteral("kopyalar_alt_alta"), bayrakYaz(kopyalarAltAlta)},
        {QStringLiteral("etiket_genislik_mm"), gercekYaz(etiketGenislikMm)},
        {QStringLiteral("etiket_yukseklik_mm"), gercekYaz(etiketYukseklikMm)},
        {QStringLiteral("etiket_surucu_ayari"), bayrakYaz(etiketSurucuAyari)},
        // Mirrors of the profile in the older form, for readers that lack `yazici_profili`.
        {QStringLiteral("etiket_sol_ofset_mm"), gercekYaz(profil.solOfsetMm)},
        {QStringLiteral("etiket_baski_yontemi"), profil.dil == depoAnahtari(YaziciDili::surucu)
                                                     ? QStringLiteral("surucu")
                                                     : QStringLiteral("dogrudan")},
        {QStringLiteral("etiket_dpi"), QString::number(profil.dpi)},
        {QStringLiteral("etiket_koyuluk"), koyulukSeviyesiAdi(profil.koyuluk)},
        {QStringLiteral("yazici_profili"), yaziciProfiliJson},
    };
}

// Moves the profile's grey flag into both label designs. Because the flag is cleared in the same
// step, a second call returns the settings unchanged, and a style picked later is not overwritten.
Ayarlar Ayarlar::normallestir() const
{
    std::optional<Json> profil = nesneCoz(yaziciProfiliJson);
    if (!profil)
        return *this;
    // Only a boolean true triggers the move; a missing flag or one of another type leaves every
    // text exactly as it was.
    const auto gri = profil->find("varisGri");
    if (gri == profil->end() || !gri->is_boolean() || !gri->get<bool>())
        return *this;
    (*profil)["varisGri"] = false;
    return kopyala({.yaziciProfiliJson = jsonMetni(*profil),
                    .etiketTasarimiJson = bantiGriYap(etiketTasarimiJson),
                    .etiketTasarimiYeniJson = bantiGriYap(etiketTasarimiYeniJson)});
}

Ayarlar ayarlariOku(sqlite::Baglanti& baglanti)
{
    QMap<QString, QString> harita;
    sqlite::Deyim deyim = baglanti.hazirla("SELECT anahtar, deger FROM ayarlar");
    while (deyim.adim())
        if (!deyim.nullMi(1))
            harita.insert(deyim.metin(0), deyim.metin(1));
    return Ayarlar::haritadanOlustur(harita);
}

namespace {
// `deger` is NOT NULL: an empty setting is stored as the empty text.
QString bosMetinOlarak(const QString& metin)
{
    // A null QString differs from an empty one; this constructor yields an empty text that is not
    // null.
    return metin.isNull() ? QString(0, QChar()) : metin;
}
} // namespace

void ayarlariKaydet(sqlite::Baglanti& baglanti, const Ayarlar& ayarlar)
{
    // The rows, including any registered rewrite, are built before the transaction opens, so an
    // exception there happens before the database is touched.
    const AyarSatirlari satirlar = ayarlar.haritayaCevir();
    sqlite::Islem islem(baglanti);
    // The old phone row has to go: if it stayed, clearing the branch phone would bring the old
    // number back at the next read.
    baglanti.hazirla("DELETE FROM ayarlar WHERE anahtar IN (?, ?)")
        .bagla(1, QStringLiteral("sube_adres"))
        .bagla(2, QStringLiteral("duzenleyen_telefon"))
        .calistir();
    sqlite::Deyim ekle = baglanti.hazirla("INSERT OR REPLACE INTO ayarlar (anahtar, deger) VALUES (?, ?)");
    for (const auto& [anahtar, deger] : satirlar) {
        ekle.bagla(1, anahtar).bagla(2, bosMetinOlarak(deger)).calistir();
        // The one prepared statement serves all rows, so it is reset after each run before new
        // values are bound.
        ekle.sifirla();
    }
    // Nothing is final before this call; an exception from a statement above leaves the function
    // without reaching it.
    islem.onayla();
}

qint64 ayarYaz(sqlite::Baglanti& baglanti, const QString& anahtar, const QString& deger)
{
    baglanti.hazirla("INSERT OR REPLACE INTO ayarlar (anahtar, deger) VALUES (?, ?)")
        .bagla(1, anahtar)
        .bagla(2, bosMetinOlarak(deger))
        .calistir();
    // Must directly follow the insert on the same connection, since another insert in between
    // would change the answer.
    return baglanti.sonEklenenId();
}

std::optional<QString> ayarOku(sqlite::Baglanti& baglanti, const QString& anahtar)
{
    sqlite::Deyim deyim = baglanti.hazirla("SELECT deger FROM ayarlar WHERE anahtar = ? LIMIT 1");
    deyim.bagla(1, anahtar);
    // A missing row and a NULL value give the same answer; the value is read only after both
    // tests.
    if (!deyim.adim() || deyim.nullMi(0))
        return std::nullopt;
    return deyim.metin(0);
}

// The base class holds plain bytes, so the Turkish message is stored as UTF-8 and has to be
// decoded as UTF-8 before it is shown.
AyarlarOkunamadiHatasi::AyarlarOkunamadiHatasi()
    : std::runtime_error(QStringLiteral("Kayıtlı ayarlar okunamadığı için ayarlar kaydedilmedi. "
                                        "Programı yeniden başlatın; sorun sürerse destek ile görüşün.")
                             .toStdString())
{
}

} // namespace nuvelo
