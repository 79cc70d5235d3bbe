// Reading, writing, normalising and copying label designs.
#include "labels/etiket_tasarimi.h"

#include "core/yazi_tipi_kimlikleri.h"
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

namespace nuvelo {

namespace {

using Json = nlohmann::ordered_json;

// The one list of the 40 fields in their fixed order: reading and writing both walk it, so the
// JSON key order and the set of keys cannot drift apart.
template <typename T, typename Z> void alanlariGez(T& t, Z&& z)
{
    // T is const when haritayaCevir walks the fields and mutable when haritadanOlustur does. A
    // field left out here would be neither saved nor compared, because operator== and karma work
    // on the JSON this walk produces.
    z("sablon", t.sablon);
    z("aile", t.aile);
    z("yaziOlcegi", t.yaziOlcegi);
    z("subeOlcegi", t.subeOlcegi);
    z("kisiOlcegi", t.kisiOlcegi);
    z("varisOlcegi", t.varisOlcegi);
    z("adetOlcegi", t.adetOlcegi);
    z("buyukHarf", t.buyukHarf);
    z("harfAraligiOlcegi", t.harfAraligiOlcegi);
    z("subeHiza", t.subeHiza);
    z("kisiHiza", t.kisiHiza);
    z("varisHiza", t.varisHiza);
    z("varisStili", t.varisStili);
    z("baslikGoster", t.baslikGoster);
    z("logoGoster", t.logoGoster);
    z("tarihGoster", t.tarihGoster);
    z("duzenleyenGoster", t.duzenleyenGoster);
    z("adetKutusuGoster", t.adetKutusuGoster);
    z("telefonGoster", t.telefonGoster);
    z("seritGoster", t.seritGoster);
    z("okunurNoGoster", t.okunurNoGoster);
    z("barkodGoster", t.barkodGoster);
    z("duzen", t.duzen);
    z("markaYazisi", t.markaYazisi);
    z("vurguAilesi", t.vurguAilesi);
    z("kalinlikBaslik", t.kalinlikBaslik);
    z("kalinlikDeger", t.kalinlikDeger);
    z("kalinlikVurgu", t.kalinlikVurgu);
    z("adetZemini", t.adetZemini);
    z("baslikZemini", t.baslikZemini);
    z("disCerceveMm", t.disCerceveMm);
    z("icCizgiMm", t.icCizgiMm);
    z("baslikYukOlcegi", t.baslikYukOlcegi);
    z("kisiYukOlcegi", t.kisiYukOlcegi);
    z("varisYukOlcegi", t.varisYukOlcegi);
    z("barkodYukOlcegi", t.barkodYukOlcegi);
    z("gondericiAdi", t.gondericiAdi);
    z("aliciAdi", t.aliciAdi);
    z("varisAdi", t.varisAdi);
    z("altYazi", t.altYazi);
}

// Each reader leaves the field as it is (its default) when the JSON value has another type.
void alanOku(const Json& deger, QString& alan)
{
    if (deger.is_string())
        alan = QString::fromStdString(deger.get_ref<const std::string&>());
}

void alanOku(const Json& deger, double& alan)
{
    // Whole numbers count as well, so a stored 1 is read as 1.0.
    if (deger.is_number())
        alan = deger.get<double>();
}

void alanOku(const Json& deger, bool& alan)
{
    if (deger.is_boolean())
        alan = deger.get<bool>();
}

template <typename E>
requires std::is_enum_v<E>
void alanOku(const Json& deger, E& alan)
{
    // A value that jsondanDegerCoz cannot resolve also leaves the default in place.
    if (auto bulunan = jsondanDegerCoz<E>(deger))
        alan = *bulunan;
}

Json alanYaz(const QString& alan)
{
    return alan.toStdString();
}
Json alanYaz(double alan)
{
    return alan;
}
Json alanYaz(bool alan)
{
    return alan;
}

// Enums are stored by their key text, not by their number.
template <typename E>
requires std::is_enum_v<E> Json alanYaz(E alan)
{
    return depoAnahtari(alan).toStdString();
}

// One line without indentation, keys in insertion order. Storage, hashing and comparison share
// this text, so a change here affects all three.
std::string kompaktMetin(const Json& harita)
{
    // The texts come from QString and are valid UTF-8; replacing keeps a stray byte from throwing.
    return harita.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Range of one numeric field. The member pointer lets normallestir limit all of them in a single
// loop.
struct OlcekSiniri
{
    double EtiketTasarimi::*alan;
    double alt;
    double ust;
    // Used only for a value that is not finite; other values go to the nearer bound.
    double varsayilan;
};

constexpr OlcekSiniri olcekSinirlari[] = {
    {&EtiketTasarimi::yaziOlcegi, 0.6, 1.6, 1.0},      {&EtiketTasarimi::subeOlcegi, 0.6, 1.6, 1.0},
    {&EtiketTasarimi::kisiOlcegi, 0.6, 1.6, 1.0},      {&EtiketTasarimi::varisOlcegi, 0.6, 1.6, 1.0},
    {&EtiketTasarimi::adetOlcegi, 0.6, 1.2, 1.0},      {&EtiketTasarimi::harfAraligiOlcegi, 0.0, 3.0, 1.0},
    {&EtiketTasarimi::disCerceveMm, 0.0, 5.0, 2.2},    {&EtiketTasarimi::icCizgiMm, 0.2, 1.6, 0.6},
    {&EtiketTasarimi::baslikYukOlcegi, 0.6, 1.5, 1.0}, {&EtiketTasarimi::kisiYukOlcegi, 0.6, 1.5, 1.0},
    {&EtiketTasarimi::varisYukOlcegi, 0.6, 1.5, 1.0},  {&EtiketTasarimi::barkodYukOlcegi, 0.6, 3.0, 1.0},
};

// An empty optional means "keep the current value".
template <typename T> void degistir(T& alan, const std::optional<T>& yeni)
{
    if (yeni)
        alan = *yeni;
}

} // namespace

double olcekSinirla(double deger, double alt, double ust, double varsayilan)
{
    // Must come before the clamp: NaN fails both comparisons and would pass through unchanged.
    if (!std::isfinite(deger))
        return varsayilan;
    // Adding 0.0 turns -0.0 into 0.0, so that equal designs also have equal JSON texts.
    return std::clamp(deger, alt, ust) + 0.0;
}

// Makes a text single-line and at most `sinir` UTF-16 units long. A run of line breaks becomes one
// space, so "A\r\nB" gives "A B"; other blanks inside the text stay as they are.
QString metniTemizle(const QString& metin, int sinir)
{
    QString tek;
    tek.reserve(metin.size());
    bool satirSonunda = false;
    for (QChar c : metin) {
        const bool satirSonu = c == u'\r' || c == u'\n';
        if (satirSonu) {
            if (!satirSonunda)
                tek.append(u' ');
        } else {
            tek.append(c);
        }
        // Remembers the break, so that the "\n" after a "\r" adds no second space.
        satirSonunda = satirSonu;
    }
    QString sonuc = tek.trimmed();
    if (sonuc.size() > sinir) {
        // Reading at(boy) below is in range because the text is longer than `sinir`.
        qsizetype boy = sinir;
        // Never keep half of a surrogate pair: the lone high half would print as a box.
        if (boy > 0 && sonuc.at(boy - 1).isHighSurrogate() && sonuc.at(boy).isLowSurrogate())
            --boy;
        sonuc.truncate(boy);
        // The cut can expose a blank: "abc def" limited to 4 leaves "abc " and then "abc".
        while (!sonuc.isEmpty() && sonuc.back().isSpace())
            sonuc.chop(1);
    }
    return sonuc;
}

// Starts from the defaults, so absent keys keep them and unknown keys are ignored. A value that is
// not an object gives the normalised defaults.
EtiketTasarimi EtiketTasarimi::haritadanOlustur(const Json& harita)
{
    EtiketTasarimi sonuc;
    if (harita.is_object()) {
        alanlariGez(sonuc, [&](const char* anahtar, auto& alan) {
            const auto bulunan = harita.find(anahtar);
            if (bulunan != harita.end())
                alanOku(*bulunan, alan);
        });
    }
    return sonuc.normallestir();
}

// Returns nullopt when jsonNesnesiCoz yields nothing, leaving the fallback to the caller; single
// bad fields do not cause that.
std::optional<EtiketTasarimi> EtiketTasarimi::jsondanCoz(const QString& metin)
{
    const auto harita = jsonNesnesiCoz(metin);
    if (!harita)
        return std::nullopt;
    return haritadanOlustur(*harita);
}

Json EtiketTasarimi::haritayaCevir() const
{
    Json harita = Json::object();
    alanlariGez(*this, [&](const char* anahtar, const auto& alan) { harita[anahtar] = alanYaz(alan); });
    return harita;
}

QString EtiketTasarimi::jsonMetni() const
{
    return QString::fromStdString(kompaktMetin(haritayaCevir()));
}

// Works on a copy and leaves this design untouched. sablon, duzen, the two millimetre fields and
// the four YukOlcegi fields are not taken from `d`; they carry over from this design.
EtiketTasarimi EtiketTasarimi::kopyala(const EtiketTasarimiDegisikligi& d) const
{
    EtiketTasarimi k = *this;
    degistir(k.aile, d.aile);
    degistir(k.yaziOlcegi, d.yaziOlcegi);
    degistir(k.subeOlcegi, d.subeOlcegi);
    degistir(k.kisiOlcegi, d.kisiOlcegi);
    degistir(k.varisOlcegi, d.varisOlcegi);
    degistir(k.adetOlcegi, d.adetOlcegi);
    degistir(k.buyukHarf, d.buyukHarf);
    degistir(k.harfAraligiOlcegi, d.harfAraligiOlcegi);
    degistir(k.subeHiza, d.subeHiza);
    degistir(k.kisiHiza, d.kisiHiza);
    degistir(k.varisHiza, d.varisHiza);
    degistir(k.varisStili, d.varisStili);
    degistir(k.baslikGoster, d.baslikGoster);
    degistir(k.logoGoster, d.logoGoster);
    degistir(k.tarihGoster, d.tarihGoster);
    degistir(k.duzenleyenGoster, d.duzenleyenGoster);
    degistir(k.adetKutusuGoster, d.adetKutusuGoster);
    degistir(k.telefonGoster, d.telefonGoster);
    degistir(k.seritGoster, d.seritGoster);
    degistir(k.okunurNoGoster, d.okunurNoGoster);
    degistir(k.barkodGoster, d.barkodGoster);
    degistir(k.markaYazisi, d.markaYazisi);
    degistir(k.vurguAilesi, d.vurguAilesi);
    degistir(k.kalinlikBaslik, d.kalinlikBaslik);
    degistir(k.kalinlikDeger, d.kalinlikDeger);
    degistir(k.kalinlikVurgu, d.kalinlikVurgu);
    degistir(k.adetZemini, d.adetZemini);
    degistir(k.baslikZemini, d.baslikZemini);
    degistir(k.gondericiAdi, d.gondericiAdi);
    degistir(k.aliciAdi, d.aliciAdi);
    degistir(k.varisAdi, d.varisAdi);
    degistir(k.altYazi, d.altYazi);
    // New values pass the same limits as loaded ones, so a given scale of 9 ends at its upper
    // bound.
    return k.normallestir();
}

EtiketTasarimi EtiketTasarimi::normallestir() const
{
    EtiketTasarimi n = *this;
    if (n.sablon.isEmpty())
        n.sablon = QStringLiteral("klasik");
    // An unknown main font is replaced by a fixed one, whereas an unknown vurguAilesi is emptied,
    // since that field may be blank.
    if (!yaziTipiVarMi(n.aile))
        n.aile = QStringLiteral("barlow-kosul-italik");
    if (!yaziTipiVarMi(n.vurguAilesi))
        n.vurguAilesi.clear();
    for (const auto& s : olcekSinirlari)
        n.*s.alan = olcekSinirla(n.*s.alan, s.alt, s.ust, s.varsayilan);
    n.markaYazisi = metniTemizle(n.markaYazisi, markaYazisiSiniri);
    n.gondericiAdi = metniTemizle(n.gondericiAdi, bolumAdiSiniri);
    n.aliciAdi = metniTemizle(n.aliciAdi, bolumAdiSiniri);
    n.varisAdi = metniTemizle(n.varisAdi, bolumAdiSiniri);
    n.altYazi = metniTemizle(n.altYazi, altYaziSiniri);
    return n;
}

// Hashes the same text that operator== compares, so equal designs have equal hashes. std::hash
// promises stable results only within one program run, so do not store the value.
std::size_t EtiketTasarimi::karma() const
{
    return std::hash<std::string>{}(kompaktMetin(haritayaCevir()));
}

QString EtiketTasarimi::metin() const
{
    return QStringLiteral("EtiketTasarimi(") + jsonMetni() + QLatin1Char(')');
}

// Comparing the texts covers each field of alanlariGez without a second list, at the cost of
// serialising both designs on every call.
bool operator==(const EtiketTasarimi& a, const EtiketTasarimi& b)
{
    return kompaktMetin(a.haritayaCevir()) == kompaktMetin(b.haritayaCevir());
}

} // namespace nuvelo
