// Label printer profile: tolerant reading, clamping, stored form, copies and the model table.
#include "labels/printer/yazici_modeli.h"
#include "labels/printer/yazici_profili.h"
#include <QStringList>
#include <gtest/gtest.h>
#include <limits>

using namespace nuvelo;
using Json = nlohmann::ordered_json;

namespace {

// Pins how a printer profile is read from stored text, normalised, written back and compared, and
// checks the fixed table of printer models. Stored JSON goes through jsondanCoz, which refuses
// text without a JSON object at its root, while haritadanOlustur takes a value built in code and
// falls back to defaults. Both bring fields into range, as kopyala does for copies, and jsonMetni
// writes the form that jsondanCoz must read back to an equal profile. Many expected values are
// themselves built with kopyala, so a change to its clamping moves both sides of those checks.
YaziciProfili oku(const char* json)
{
    const auto profil = YaziciProfili::jsondanCoz(QString::fromUtf8(json));
    // A fatal ASSERT needs a void function, so this records the failure and carries on; value_or
    // then keeps the return from reading an empty optional.
    EXPECT_TRUE(profil.has_value()) << json;
    return profil.value_or(YaziciProfili{});
}

} // namespace

TEST(YaziciProfili, SaklananProfilHosgoruyleOkunur)
{
    struct Durum
    {
        const char* json;
        YaziciProfili beklenen;
    };
    const YaziciProfili v = varsayilanYaziciProfili;
    // Numbers out of range are clamped (koyuluk 140 gives 100, solOfsetMm -30 gives -15), but a
    // value of the wrong JSON type takes the default. An unsupported dpi such as 250 or 600
    // becomes 203, not the nearest choice. Fractions differ by field: koyuluk 42.5 rounds to 43,
    // while dpi 300.9 is cut to 300; rounding it would give 301 and so fall back to 203. The 1e300
    // rows matter because converting a double that large straight to int is undefined in C++.
    const Durum durumlar[] = {
        {"{}", v},
        {R"({"dpi":250,"koyuluk":140,"solOfsetMm":-30})",
         v.kopyala({.dpi = 203, .koyuluk = 100, .solOfsetMm = -15.0})},
        // stored keys are compared exactly: upper case is no key
        {R"({"dil":"ZPL"})", v},
        {R"({"dil":"zpl","hiz":"hizli","kagit":"ribonlu"})",
         v.kopyala({.dil = YaziciDili::zpl, .hiz = YaziciHizi::hizli, .kagit = KagitTuru::ribonlu})},
        {R"({"hiz":"Hizli","kagit":"ribon","dil":3})", v},
        {R"({"koyuluk":"60"})", v},
        {R"({"koyuluk":42.5})", v.kopyala({.koyuluk = 43})},
        {R"({"koyuluk":-3})", v.kopyala({.koyuluk = 0})},
        {R"({"koyuluk":1e300})", v.kopyala({.koyuluk = 100})},
        {R"({"komutlaBas":0})", v},
        {R"({"komutlaBas":false,"surucudeNetResim":false,"varisGri":true,"yaziciYazisi":true})",
         YaziciProfili{
             .yaziciYazisi = true, .surucudeNetResim = false, .komutlaBas = false, .varisGri = true}},
        {R"({"dpi":300})", v.kopyala({.dpi = 300})},
        {R"({"dpi":300.9})", v.kopyala({.dpi = 300})},
        {R"({"dpi":"300"})", v},
        {R"({"dpi":600})", v},
        {R"({"dpi":1e300})", v},
        {R"({"dpi":-300})", v},
        {R"({"ustOfsetMm":7.25,"solOfsetMm":15.5})", v.kopyala({.solOfsetMm = 15.0, .ustOfsetMm = 7.25})},
        {R"({"ustOfsetMm":"2","solOfsetMm":null})", v},
    };
    for (const auto& d : durumlar) {
        // The comparison prints only the two profiles, so the trace adds the JSON that tells which
        // row failed.
        SCOPED_TRACE(d.json);
        EXPECT_EQ(oku(d.json), d.beklenen);
    }
}

TEST(YaziciProfili, OkunamayanMetinVeHaritaOlmayanDeger)
{
    // Two kinds of refusal are mixed here: text that does not parse (empty, an open brace, a
    // trailing comma) and valid JSON whose root is not an object. An empty object is accepted, as
    // the first row of the table above shows.
    for (const char* metin : {"", "[]", "3", "\"zpl\"", "null", "{", "{\"dpi\":300,}"}) {
        SCOPED_TRACE(metin);
        EXPECT_FALSE(YaziciProfili::jsondanCoz(QString::fromUtf8(metin)).has_value());
    }
    // A null QString differs from the empty one in the loop, which fromUtf8 makes non-null; both
    // must be refused.
    EXPECT_FALSE(YaziciProfili::jsondanCoz(QString()).has_value());
    // This entry returns a plain profile and has no way to report failure, so a root of the wrong
    // kind gives the defaults.
    EXPECT_EQ(YaziciProfili::haritadanOlustur(Json::array({300})), varsayilanYaziciProfili);
    EXPECT_EQ(YaziciProfili::haritadanOlustur(Json("dpi")), varsayilanYaziciProfili);

    // Non-finite numbers can only arrive through a map built in code; they take the defaults.
    Json harita = Json::object();
    harita["dpi"] = std::numeric_limits<double>::infinity();
    harita["koyuluk"] = std::numeric_limits<double>::quiet_NaN();
    // Negative infinity becomes 0.0 here instead of clamping to -15, unlike the same value passed
    // to kopyala.
    harita["solOfsetMm"] = -std::numeric_limits<double>::infinity();
    harita["ustOfsetMm"] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(YaziciProfili::haritadanOlustur(harita), varsayilanYaziciProfili);
}

TEST(YaziciProfili, HaritaSabitSiradaVeTurlerdeYazilir)
{
    // Comparing the whole text fixes key order as well as values, which works because ordered_json
    // keeps insertion order. The offsets must be stored as doubles to print as 0.0; an integer
    // zero would print as 0.
    EXPECT_EQ(
        varsayilanYaziciProfili.jsonMetni(),
        QStringLiteral(R"({"dil":"surucu","dpi":203,"koyuluk":50,"hiz":"normal","kagit":"dogrudanTermal",)"
                       R"("solOfsetMm":0.0,"ustOfsetMm":0.0,"yaziciYazisi":false,"surucudeNetResim":true,)"
                       R"("komutlaBas":true,"varisGri":false})"));
    const Json harita = varsayilanYaziciProfili.haritayaCevir();
    EXPECT_TRUE(harita.at("dpi").is_number_integer());
    EXPECT_TRUE(harita.at("solOfsetMm").is_number_float());

    // Each field differs from its default, so a key dropped in writing or reading shows up as a
    // mismatch after the round trip. Designated initialisers must follow the declaration order of
    // the fields.
    const YaziciProfili p{.dil = YaziciDili::tspl,
                          .dpi = 300,
                          .koyuluk = 65,
                          .hiz = YaziciHizi::yavas,
                          .kagit = KagitTuru::ribonlu,
                          .solOfsetMm = -2.5,
                          .ustOfsetMm = 1.0,
                          .yaziciYazisi = true,
                          .surucudeNetResim = false,
                          .komutlaBas = false,
                          .varisGri = true};
    const auto geri = YaziciProfili::jsondanCoz(p.jsonMetni());
    // Stops the test here, since the next line dereferences the optional.
    ASSERT_TRUE(geri.has_value());
    EXPECT_EQ(*geri, p);
    // This form is for display and is not JSON: keys and names stand without quotes. Whole offsets
    // keep their decimal, so 1.0 does not shrink to 1.
    EXPECT_EQ(p.metin(),
              QStringLiteral("YaziciProfili({dil: tspl, dpi: 300, koyuluk: 65, hiz: yavas, kagit: ribonlu, "
                             "solOfsetMm: -2.5, ustOfsetMm: 1.0, yaziciYazisi: true, "
                             "surucudeNetResim: false, komutlaBas: false, varisGri: true})"));
}

TEST(YaziciProfili, KopyaNormallestirirVeYaziciYazisiniTasir)
{
    // yaziciYazisi is set against its default of false, so a copy that forgot to carry it over
    // would be noticed.
    const YaziciProfili p{.yaziciYazisi = true};
    EXPECT_EQ(p.kopyala({.dpi = 600}).dpi, 203);
    EXPECT_EQ(p.kopyala({.dpi = 300}).dpi, 300);
    EXPECT_EQ(p.kopyala({.koyuluk = -5}).koyuluk, 0);
    EXPECT_EQ(p.kopyala({.koyuluk = 120}).koyuluk, 100);
    // NaN compares false with both limits, so it needs its own handling, and it ends as 0.0
    // instead of at a limit.
    EXPECT_EQ(p.kopyala({.solOfsetMm = std::numeric_limits<double>::quiet_NaN()}).solOfsetMm, 0.0);
    EXPECT_EQ(p.kopyala({.ustOfsetMm = 20.0}).ustOfsetMm, 15.0);
    // An infinity does have a direction, so kopyala clamps it to the nearest limit, here -15.
    EXPECT_EQ(p.kopyala({.ustOfsetMm = -std::numeric_limits<double>::infinity()}).ustOfsetMm, -15.0);
    EXPECT_TRUE(p.kopyala({.dil = YaziciDili::epl, .komutlaBas = false}).yaziciYazisi);
    // With no changes given, the copy must equal its source; omitted fields mean "keep", not
    // "reset to default".
    EXPECT_EQ(p.kopyala(), p);

    const YaziciProfili sifir = p.kopyala({.solOfsetMm = 0.0});
    // Built directly, so the negative zero does not pass through kopyala first.
    const YaziciProfili eksiSifir{.solOfsetMm = -0.0, .yaziciYazisi = true};
    EXPECT_EQ(sifir, eksiSifir);
    // 0.0 and -0.0 compare equal but have different bits, so a hash over the raw bytes would break
    // the rule that equal profiles hash alike.
    EXPECT_EQ(sifir.karma(), eksiSifir.karma());
    EXPECT_NE(sifir.karma(), sifir.kopyala({.solOfsetMm = 0.5}).karma());
}

TEST(YaziciProfili, NetResimYalnizcaAcikkenVeDusukCozunurlukte)
{
    const YaziciProfili acik;
    const YaziciProfili kapali{.surucudeNetResim = false};
    // An unknown resolution counts as suitable; only a known one can rule the sharp image out.
    EXPECT_TRUE(acik.netResimUygunMu(std::nullopt));
    EXPECT_TRUE(acik.netResimUygunMu(203));
    EXPECT_TRUE(acik.netResimUygunMu(599));
    // The limit is exclusive: 599 still passes and 600 does not.
    EXPECT_FALSE(acik.netResimUygunMu(600));
    EXPECT_FALSE(acik.netResimUygunMu(1200));
    // The profile's switch comes first, so when it is off neither an unknown nor a low resolution
    // helps.
    EXPECT_FALSE(kapali.netResimUygunMu(std::nullopt));
    EXPECT_FALSE(kapali.netResimUygunMu(203));
}

TEST(YaziciProfili, EskiAyarlardanProfil)
{
    struct Durum
    {
        BaskiYontemi yontem;
        int dpi;
        ZplKoyuluk koyuluk;
        double solOfsetMm;
        YaziciProfili beklenen;
    };
    // BaskiYontemi::dogrudan turns into zpl and surucu keeps the default language. The three
    // darkness steps acik, normal and koyu become 35, 50 and 65. Old values get the usual
    // normalising: 600 dpi gives 203, -40 mm gives -15 and NaN gives 0.
    const Durum durumlar[] = {
        {BaskiYontemi::dogrudan, 203, ZplKoyuluk::normal, 0.0, YaziciProfili{.dil = YaziciDili::zpl}},
        {BaskiYontemi::surucu, 300, ZplKoyuluk::acik, 3.5,
         YaziciProfili{.dpi = 300, .koyuluk = 35, .solOfsetMm = 3.5}},
        {BaskiYontemi::dogrudan, 600, ZplKoyuluk::koyu, -40.0,
         YaziciProfili{.dil = YaziciDili::zpl, .koyuluk = 65, .solOfsetMm = -15.0}},
        {BaskiYontemi::surucu, 203, ZplKoyuluk::normal, std::numeric_limits<double>::quiet_NaN(),
         YaziciProfili{}},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(YaziciProfili::eskiAyarlardanOlustur(d.yontem, d.dpi, d.koyuluk, d.solOfsetMm), d.beklenen)
            << d.beklenen.metin().toStdString();
}

TEST(YaziciProfili, DegerKumeleri)
{
    EXPECT_EQ(degerBasligi(YaziciDili::surucu), QStringLiteral("Windows sürücüsü"));
    EXPECT_EQ(degerBasligi(KagitTuru::ribonlu), QStringLiteral("Ribonlu (termal transfer)"));
    EXPECT_EQ(degerBasligi(BaskiYontemi::dogrudan), QStringLiteral("Doğrudan (Zebra)"));
    EXPECT_EQ(degerMetni(TanimaDili::zpl), QStringLiteral("TanimaDili.zpl"));
    // Positions count from 0, with yavas first and hizli at 2, so reordering the enumerators would
    // change these results.
    EXPECT_EQ(degerSirasi(YaziciHizi::yavas), 0);
    EXPECT_EQ(degerSirasi(YaziciHizi::hizli), 2);
    EXPECT_EQ(anahtardanCoz<YaziciDili>(QStringLiteral("tspl")), YaziciDili::tspl);
    // Lookup by key is case-sensitive, and a miss gives nullopt instead of a default.
    EXPECT_EQ(anahtardanCoz<YaziciDili>(QStringLiteral("TSPL")), std::nullopt);
    EXPECT_EQ(addanCoz<ZplKoyuluk>(QStringLiteral("koyu")), ZplKoyuluk::koyu);
    EXPECT_EQ(addanCoz<BaskiYontemi>(QStringLiteral("Surucu")), std::nullopt);
    // TanimaDili and YaziciDili are separate enums, so the conversion is checked through their
    // stored keys. The values are listed by hand; a new language must be added here to be covered.
    for (TanimaDili dil : {TanimaDili::zpl, TanimaDili::tspl, TanimaDili::epl, TanimaDili::surucu})
        EXPECT_EQ(depoAnahtari(yaziciDiline(dil)), depoAnahtari(dil));
}

TEST(YaziciModeli, TabloVeAnahtarlaArama)
{
    const auto& modeller = yaziciModelleri();
    ASSERT_EQ(modeller.size(), 8u);
    QStringList anahtarlar;
    for (const auto& m : modeller)
        anahtarlar << m.anahtar;
    // Joining the keys checks spelling and table order in one comparison.
    EXPECT_EQ(anahtarlar.join(u','),
              QStringLiteral("zebra_gk420d,zebra_zd220_zd230,zebra_zd421,tsc_te200,"
                             "tsc_ttp244pro,xprinter_xp420b,xprinter_xp470b,godex_g500"));

    const auto tsc = yaziciModeliBul(QStringLiteral("tsc_ttp244pro"));
    ASSERT_TRUE(tsc.has_value());
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(*tsc, (YaziciModeli{QStringLiteral("tsc_ttp244pro"), QStringLiteral("TSC TTP-244 Pro"),
                                  YaziciDili::tspl, 203, 50, YaziciHizi::normal, KagitTuru::ribonlu,
                                  QStringLiteral("100x150")}));
    const auto xp = yaziciModeliBul(QStringLiteral("xprinter_xp470b"));
    ASSERT_TRUE(xp.has_value());
    EXPECT_EQ(xp->koyuluk, 55);
    EXPECT_EQ(yaziciModeliBul(QStringLiteral("zebra_gk420d"))->etiketBoyutuAnahtari,
              QStringLiteral("zebra_104x101"));
    EXPECT_EQ(yaziciModeliBul(QStringLiteral("godex_g500"))->dil, YaziciDili::zpl);
    // Model keys match exactly, so the upper-case spelling finds nothing.
    EXPECT_FALSE(yaziciModeliBul(QStringLiteral("ZEBRA_GK420D")).has_value());
    EXPECT_FALSE(yaziciModeliBul(QString()).has_value());
}
