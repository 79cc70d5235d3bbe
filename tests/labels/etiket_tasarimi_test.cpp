// Label design: stored form, tolerant reading, normalisation, copying and equality.
#include "labels/etiket_tasarimi.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace nuvelo;
using Json = nlohmann::ordered_json;

namespace {

// The stored form of the default design, byte for byte: key order and reals written as reals.
const char* const varsayilanMetin =
    R"({"sablon":"klasik","aile":"barlow-kosul-italik","yaziOlcegi":1.0,"subeOlcegi":1.0,"kisiOlcegi":1.0,)"
    R"("varisOlcegi":1.0,"adetOlcegi":1.0,"buyukHarf":false,"harfAraligiOlcegi":1.0,"subeHiza":"sol",)"
    R"("kisiHiza":"sol","varisHiza":"sol","varisStili":"bant","baslikGoster":true,"logoGoster":true,)"
    R"("tarihGoster":true,"duzenleyenGoster":true,"adetKutusuGoster":true,"telefonGoster":true,)"
    R"("seritGoster":true,"okunurNoGoster":true,"barkodGoster":true,"duzen":"serit","markaYazisi":"",)"
    R"("vurguAilesi":"","kalinlikBaslik":"kalin","kalinlikDeger":"siyah","kalinlikVurgu":"siyah",)"
    R"("adetZemini":"sade","baslikZemini":false,"disCerceveMm":2.2,"icCizgiMm":0.6,"baslikYukOlcegi":1.0,)"
    R"("kisiYukOlcegi":1.0,"varisYukOlcegi":1.0,"barkodYukOlcegi":1.0,"gondericiAdi":"GÖNDERİCİ",)"
    R"("aliciAdi":"ALICI","varisAdi":"VARIŞ","altYazi":""})";

// Records a failure when the text cannot be read, then carries on with the default design instead
// of dereferencing an empty optional.
EtiketTasarimi oku(const char* json)
{
    const auto tasarim = EtiketTasarimi::jsondanCoz(QString::fromUtf8(json));
    EXPECT_TRUE(tasarim.has_value()) << json;
    return tasarim.value_or(EtiketTasarimi{});
}

// The written value of one key, as JSON text, after reading `json`.
std::string yazilan(const char* json, const char* anahtar)
{
    // The value passes through reading, normalising and writing before it is compared. at() throws
    // for a key that is not written, so a misspelt key cannot pass unnoticed. dump() keeps JSON
    // notation: texts come with their quotes and reals with their decimal point.
    return oku(json).haritayaCevir().at(anahtar).dump();
}

} // namespace

TEST(EtiketTasarimi, VarsayilanTasarimSabitBicimdeYazilir)
{
    // Comparing text instead of parsed values also pins what a parsed comparison would miss, such
    // as the key order and 1.0 as opposed to 1.
    EXPECT_EQ(varsayilanEtiketTasarimi.jsonMetni(), QString::fromUtf8(varsayilanMetin));

    const Json harita = varsayilanEtiketTasarimi.haritayaCevir();
    EXPECT_EQ(harita.size(), 40u);
    EXPECT_TRUE(harita.at("yaziOlcegi").is_number_float());
    EXPECT_EQ(varsayilanEtiketTasarimi.metin(),
              QStringLiteral("EtiketTasarimi(") + QString::fromUtf8(varsayilanMetin) + QStringLiteral(")"));
}

TEST(EtiketTasarimi, OkunamayanMetinYokDoner)
{
    // Two groups share one result: valid JSON that is not an object, such as [] or 42, and text
    // that is not JSON at all, such as a trailing x, single quotes or NaN. Neither turns into the
    // default design, so a caller can tell an unreadable text from an object without settings.
    for (const char* metin : {"", "[]", "[{}]", "42", "\"tasarim\"", "null", "true", "{", "{\"yaziOlcegi\":}",
                              "{\"a\":1}x", "{'sablon':'x'}", "{\"yaziOlcegi\":NaN}"}) {
        SCOPED_TRACE(metin);
        EXPECT_FALSE(EtiketTasarimi::jsondanCoz(QString::fromUtf8(metin)).has_value());
    }
    EXPECT_FALSE(EtiketTasarimi::jsondanCoz(QString()).has_value());
    EXPECT_EQ(oku("{}"), varsayilanEtiketTasarimi);
    // An unknown key is skipped, and null counts as a value that was not given.
    EXPECT_EQ(oku(R"({"bilinmeyen":1,"sablon":null})"), varsayilanEtiketTasarimi);
}

// A bad value costs only its own field, never the whole design. A value of the wrong type falls
// back to the default, while a number outside its range moves to the nearer bound: yaziOlcegi
// "1.2" as text gives 1.0, but 5 gives 1.6 and 0.1 gives 0.6. The bounds belong to the field: 0 is
// kept for disCerceveMm but raised to 0.2 for icCizgiMm.
TEST(EtiketTasarimi, AlanlarTuruneGoreHosgoruyleOkunur)
{
    struct Durum
    {
        const char* json;
        const char* anahtar;
        const char* beklenen; // written JSON value
    };
    // Texts have line breaks turned into a single space, are trimmed, cut to their limit and
    // trimmed again at the end. markaYazisi holds 28 units: the 27 characters up to 1, a space and
    // XY make 30, the cut at 28 ends on the space, and trimming leaves 27. aliciAdi holds 14, so
    // "TESLİM ALACAK KİŞİ" is cut just after its second space and ends as "TESLİM ALACAK". An
    // empty section name stays empty, whereas an empty sablon returns to its default. An unknown
    // vurguAilesi becomes empty, an unknown aile the default family.
    const Durum durumlar[] = {
        // value sets: stored keys only, exactly, case-sensitive
        {R"({"duzen":"tabloOrta"})", "duzen", R"("serit")"},
        {R"({"duzen":"tablo-sol"})", "duzen", R"("tablo-sol")"},
        {R"({"duzen":"tablo-orta"})", "duzen", R"("tablo-orta")"},
        {R"({"varisStili":"Gri"})", "varisStili", R"("bant")"},
        {R"({"varisStili":"gri"})", "varisStili", R"("gri")"},
        {R"({"subeHiza":1})", "subeHiza", R"("sol")"},
        {R"({"kalinlikDeger":"normal"})", "kalinlikDeger", R"("normal")"},
        {R"({"adetZemini":"siyah"})", "adetZemini", R"("siyah")"},
        // reals: numbers only, clamped, integers written back as reals
        {R"({"yaziOlcegi":5})", "yaziOlcegi", "1.6"},
        {R"({"yaziOlcegi":0.1})", "yaziOlcegi", "0.6"},
        {R"({"yaziOlcegi":"1.2"})", "yaziOlcegi", "1.0"},
        {R"({"yaziOlcegi":1.25})", "yaziOlcegi", "1.25"},
        {R"({"adetOlcegi":1.5})", "adetOlcegi", "1.2"},
        {R"({"harfAraligiOlcegi":0})", "harfAraligiOlcegi", "0.0"},
        {R"({"harfAraligiOlcegi":-0.0})", "harfAraligiOlcegi", "0.0"},
        {R"({"icCizgiMm":0})", "icCizgiMm", "0.2"},
        {R"({"disCerceveMm":0})", "disCerceveMm", "0.0"},
        {R"({"disCerceveMm":1e300})", "disCerceveMm", "5.0"},
        {R"({"barkodYukOlcegi":2.5})", "barkodYukOlcegi", "2.5"},
        {R"({"subeOlcegi":1})", "subeOlcegi", "1.0"},
        {R"({"kisiYukOlcegi":true})", "kisiYukOlcegi", "1.0"},
        // booleans: booleans only
        {R"({"buyukHarf":"1"})", "buyukHarf", "false"},
        {R"({"buyukHarf":1})", "buyukHarf", "false"},
        {R"({"buyukHarf":true})", "buyukHarf", "true"},
        {R"({"barkodGoster":null})", "barkodGoster", "true"},
        // texts and fonts
        {R"({"sablon":""})", "sablon", R"("klasik")"},
        {R"({"sablon":7})", "sablon", R"("klasik")"},
        {R"({"sablon":"seritli-3"})", "sablon", R"("seritli-3")"},
        {R"({"aile":"comic-sans"})", "aile", R"("barlow-kosul-italik")"},
        {R"({"aile":"Lato"})", "aile", R"("barlow-kosul-italik")"},
        {R"({"aile":"plex-mono"})", "aile", R"("plex-mono")"},
        {R"({"vurguAilesi":"comic-sans"})", "vurguAilesi", R"("")"},
        {R"({"vurguAilesi":"anton"})", "vurguAilesi", R"("anton")"},
        {R"({"markaYazisi":"DERAVA\r\n\r\nTURİZM"})", "markaYazisi", R"("DERAVA TURİZM")"},
        {R"({"markaYazisi":"  ABCDEFGHIJKLMNOPQRSTUVWXYZ1 XY"})", "markaYazisi",
         R"("ABCDEFGHIJKLMNOPQRSTUVWXYZ1")"},
        {R"({"markaYazisi":"ABCDEFGHIJKLMNOPQRSTUVWXYZ12345"})", "markaYazisi",
         R"("ABCDEFGHIJKLMNOPQRSTUVWXYZ12")"},
        {R"({"gondericiAdi":""})", "gondericiAdi", R"("")"},
        {R"({"gondericiAdi":" \n "})", "gondericiAdi", R"("")"},
        {R"({"aliciAdi":"TESLİM ALACAK KİŞİ"})", "aliciAdi", R"("TESLİM ALACAK")"},
        {R"({"altYazi":"\tKIRILACAK EŞYA\n"})", "altYazi", R"("KIRILACAK EŞYA")"},
    };
    for (const auto& d : durumlar) {
        // Also names the input for failures raised inside oku().
        SCOPED_TRACE(d.json);
        EXPECT_EQ(yazilan(d.json, d.anahtar), d.beklenen);
    }
}

TEST(EtiketTasarimi, SayiOlmayanVeSonsuzDegerlerVarsayilanaDoner)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double sonsuz = std::numeric_limits<double>::infinity();
    // Built in memory because JSON text cannot carry these values. Infinity is not treated as a
    // very large number: disCerceveMm turns 1e300 into its upper bound 5.0, but infinity into the
    // default 2.2.
    Json harita = Json::object();
    harita["yaziOlcegi"] = nan;
    harita["disCerceveMm"] = sonsuz;
    harita["icCizgiMm"] = -sonsuz;
    const EtiketTasarimi t = EtiketTasarimi::haritadanOlustur(harita);
    EXPECT_EQ(t.yaziOlcegi, 1.0);
    EXPECT_EQ(t.disCerceveMm, 2.2);
    EXPECT_EQ(t.icCizgiMm, 0.6);

    // A map handed over by a design file may be any JSON value.
    EXPECT_EQ(EtiketTasarimi::haritadanOlustur(Json::array({1, 2})), varsayilanEtiketTasarimi);
    // A default-constructed Json is null. Unlike jsondanCoz, this route has no failure result, so
    // anything but an object gives the default design.
    EXPECT_EQ(EtiketTasarimi::haritadanOlustur(Json()), varsayilanEtiketTasarimi);
}

TEST(EtiketTasarimi, MetinSiniriVekilCiftiniBolmez)
{
    const QString yuz = QString::fromUtf8("😀"); // two UTF-16 code units
    struct Durum
    {
        QString girdi;
        QString beklenen;
    };
    // The limit counts UTF-16 units, not visible characters. In the third row 12 letters, a space
    // and the pair make 15 units; the cut at 14 would split the pair, so it goes entirely, and
    // then the space left at the end goes too. In the last row eight faces are 16 units, of which
    // seven whole ones fit.
    const Durum durumlar[] = {
        // 13 + 2 units: cutting at 14 would keep half of the pair
        {QStringLiteral("ABCDEFGHIJKLM") + yuz, QStringLiteral("ABCDEFGHIJKLM")},
        // 12 + 2 units fit exactly
        {QStringLiteral("ABCDEFGHIJKL") + yuz, QStringLiteral("ABCDEFGHIJKL") + yuz},
        // the shortened text is trimmed again at its right end
        {QStringLiteral("ABCDEFGHIJKL ") + yuz, QStringLiteral("ABCDEFGHIJKL")},
        {yuz + yuz + yuz + yuz + yuz + yuz + yuz + yuz, yuz + yuz + yuz + yuz + yuz + yuz + yuz},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.girdi.toStdString());
        const QString sonuc = metniTemizle(d.girdi, bolumAdiSiniri);
        EXPECT_EQ(sonuc, d.beklenen);
        // A high surrogate at the end would be half a character. The emptiness test comes first
        // because back() must not be called on an empty string.
        EXPECT_FALSE(!sonuc.isEmpty() && sonuc.back().isHighSurrogate());
        // kopyala cleans its texts by the same rule, so a name set in code ends up like one read
        // from storage.
        EXPECT_EQ(varsayilanEtiketTasarimi.kopyala({.varisAdi = d.girdi}).varisAdi, d.beklenen);
    }
}

TEST(EtiketTasarimi, KopyalaDegisiklikleriNormallestirirVeSabitAlanlariKorur)
{
    // The argument names only the settings to change, and the result is normalised: 2.0 is lowered
    // to the upper bound 1.6.
    EXPECT_EQ(varsayilanEtiketTasarimi.kopyala({.yaziOlcegi = 2.0}).yaziOlcegi, 1.6);
    EXPECT_EQ(varsayilanEtiketTasarimi.kopyala({.aile = QStringLiteral("yok")}).aile,
              QStringLiteral("barlow-kosul-italik"));

    // These eight fields get values other than their defaults and are not mentioned in the copy
    // below. A field that kopyala forgot to carry over would therefore show up as its default.
    EtiketTasarimi ozel;
    ozel.sablon = QStringLiteral("tablo-2");
    ozel.duzen = EtiketDuzeni::tabloSol;
    ozel.disCerceveMm = 0.0;
    ozel.icCizgiMm = 1.2;
    ozel.baslikYukOlcegi = 1.4;
    ozel.kisiYukOlcegi = 0.7;
    ozel.varisYukOlcegi = 1.1;
    ozel.barkodYukOlcegi = 2.5;

    // false is a given value here, distinct from a setting that is left out: barkodGoster is
    // switched off, while logoGoster, not named, stays on.
    const EtiketTasarimi k = ozel.kopyala({
        .aile = QStringLiteral("lato"),
        .yaziOlcegi = 1.1,
        .buyukHarf = true,
        .varisHiza = TasarimHiza::orta,
        .varisStili = VarisStili::gri,
        .barkodGoster = false,
        .markaYazisi = QStringLiteral(" DERAVA "),
        .kalinlikVurgu = YaziKalinligi::normal,
        .adetZemini = AdetZemini::cerceve,
        .altYazi = QStringLiteral("KIRILIR"),
    });
    EXPECT_EQ(k.sablon, ozel.sablon);
    EXPECT_EQ(k.duzen, ozel.duzen);
    // Zero is a valid frame width and must not be taken for a missing value, which would bring
    // back 2.2.
    EXPECT_EQ(k.disCerceveMm, 0.0);
    EXPECT_EQ(k.icCizgiMm, 1.2);
    EXPECT_EQ(k.baslikYukOlcegi, 1.4);
    EXPECT_EQ(k.kisiYukOlcegi, 0.7);
    EXPECT_EQ(k.varisYukOlcegi, 1.1);
    EXPECT_EQ(k.barkodYukOlcegi, 2.5);
    EXPECT_EQ(k.aile, QStringLiteral("lato"));
    EXPECT_EQ(k.yaziOlcegi, 1.1);
    EXPECT_TRUE(k.buyukHarf);
    EXPECT_EQ(k.varisHiza, TasarimHiza::orta);
    EXPECT_EQ(k.varisStili, VarisStili::gri);
    EXPECT_FALSE(k.barkodGoster);
    // The surrounding spaces given above are gone, since changes are cleaned on their way in.
    EXPECT_EQ(k.markaYazisi, QStringLiteral("DERAVA"));
    EXPECT_EQ(k.kalinlikVurgu, YaziKalinligi::normal);
    EXPECT_EQ(k.adetZemini, AdetZemini::cerceve);
    EXPECT_EQ(k.altYazi, QStringLiteral("KIRILIR"));
    // untouched settings stay as they were
    EXPECT_EQ(k.kisiHiza, TasarimHiza::sol);
    EXPECT_TRUE(k.logoGoster);

    // With nothing given the copy is the normalised design.
    EtiketTasarimi bozuk;
    // Direct assignment bypasses normalisation, so the design holds 9.0 and an empty sablon until
    // it is copied or normalised.
    bozuk.yaziOlcegi = 9.0;
    bozuk.sablon.clear();
    // A copy is therefore not an exact duplicate of a design whose fields break the rules.
    EXPECT_EQ(bozuk.kopyala(), bozuk.normallestir());
    EXPECT_EQ(bozuk.kopyala().sablon, QStringLiteral("klasik"));
}

TEST(EtiketTasarimi, EsitlikVeKarmaJsonMetnineDayanir)
{
    const EtiketTasarimi a = oku(R"({"yaziOlcegi":1.2,"duzen":"tablo-orta","markaYazisi":"DERAVA"})");
    // The same settings in another key order. Writing uses one fixed order, so both designs
    // produce the same text and the input order leaves no trace.
    const EtiketTasarimi b = oku(R"({"markaYazisi":"DERAVA","duzen":"tablo-orta","yaziOlcegi":1.2})");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.karma(), b.karma());
    EXPECT_EQ(std::hash<EtiketTasarimi>{}(a), std::hash<EtiketTasarimi>{}(b));

    EXPECT_NE(a, a.kopyala({.yaziOlcegi = 1.3}));
    EXPECT_NE(a, varsayilanEtiketTasarimi);

    // -0.0 and 0.0 are one value: the same stored text, so equal and hashed alike
    const EtiketTasarimi sifir = varsayilanEtiketTasarimi.kopyala({.harfAraligiOlcegi = 0.0});
    // JSON would write the sign of a negative zero, and equality follows the written text, so the
    // sign has to be dropped before writing.
    const EtiketTasarimi eksiSifir = varsayilanEtiketTasarimi.kopyala({.harfAraligiOlcegi = -0.0});
    EXPECT_EQ(sifir, eksiSifir);
    EXPECT_EQ(sifir.karma(), eksiSifir.karma());
}

TEST(EtiketTasarimi, YazilanTasarimAyniOkunur)
{
    // The values are already clean and within their ranges, so normalising on the way back has
    // nothing to change and any difference comes from writing or reading.
    const EtiketTasarimi t = varsayilanEtiketTasarimi.kopyala({
        .aile = QStringLiteral("pt-dar"),
        .subeOlcegi = 0.75,
        .kisiHiza = TasarimHiza::sag,
        .varisStili = VarisStili::cerceve,
        .telefonGoster = false,
        .vurguAilesi = QStringLiteral("bebas"),
        .kalinlikBaslik = YaziKalinligi::siyah,
        .baslikZemini = true,
        .gondericiAdi = QStringLiteral("ÇIKIŞ"),
        .altYazi = QStringLiteral("Ürün 😀 ıslak"),
    });
    const QString metin = t.jsonMetni();
    const auto geri = EtiketTasarimi::jsondanCoz(metin);
    ASSERT_TRUE(geri.has_value());
    EXPECT_EQ(*geri, t);
    // Writing the design again gives the same text, so loading and saving does not alter a stored
    // design.
    EXPECT_EQ(geri->jsonMetni(), metin);
    EXPECT_EQ(geri->altYazi, QStringLiteral("Ürün 😀 ıslak"));
    // The same round trip through the map alone, without text in between.
    EXPECT_EQ(EtiketTasarimi::haritadanOlustur(t.haritayaCevir()), t);
}

TEST(EtiketTasarimi, DegerKumeleriAnahtarVeBaslikTasir)
{
    // A value has three written forms: the key used in storage, the type and name form used in
    // text output, and a Turkish title. They are not interchangeable; tablo-orta is the stored key
    // of tabloOrta.
    EXPECT_EQ(depoAnahtari(EtiketDuzeni::tabloOrta), QStringLiteral("tablo-orta"));
    EXPECT_EQ(degerMetni(EtiketDuzeni::tabloOrta), QStringLiteral("EtiketDuzeni.tabloOrta"));
    EXPECT_EQ(degerBasligi(EtiketDuzeni::tabloSol), QStringLiteral("Tablo · sola yaslı"));
    EXPECT_EQ(degerBasligi(TasarimHiza::sag), QStringLiteral("Sağa"));
    EXPECT_EQ(degerBasligi(EtiketMotoru::mevcut), QStringLiteral("Mevcut (önerilen)"));
    EXPECT_EQ(anahtardanCoz<EtiketMotoru>(QStringLiteral("yeni")), EtiketMotoru::yeni);
    EXPECT_EQ(anahtardanCoz<EtiketMotoru>(QStringLiteral("Yeni")), std::nullopt);
    // The name in code is not a stored key, so this lookup finds nothing, while addanCoz below
    // takes exactly that name. Using the wrong one of the two yields nullopt, not a near match.
    EXPECT_EQ(anahtardanCoz<EtiketDuzeni>(QStringLiteral("tabloSol")), std::nullopt);
    EXPECT_EQ(addanCoz<EtiketDuzeni>(QStringLiteral("tabloSol")), EtiketDuzeni::tabloSol);
    // Pins the position of a value within its set, so a change of order shows up here.
    EXPECT_EQ(degerSirasi(VarisStili::sade), 3);
}
