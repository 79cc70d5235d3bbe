// The layout table reader (accepted notation, errors that name their line) and the invariants of
// the 31 parsed preset trees and the catalogue built on them.
#include "core/yazi_tipi_kimlikleri.h"
#include "labels/designed/hazir_etiket_ayari.h"
#include "labels/designed/yerlesim_agaci_okuyucu.h"
#include "labels/etiket_ayarlari.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <set>

using namespace nuvelo;

namespace {

// Visits every cell of a tree, nested ones included.
void hucreleriGez(const std::vector<YerlesimBandi>& bantlar,
                  const std::function<void(const YerlesimHucresi&)>& f)
{
    // The walk is depth first in reading order: a cell is handed to f before the bands nested in
    // it, and those before its right-hand neighbour.
    for (const YerlesimBandi& b : bantlar)
        for (const YerlesimHucresi& h : b.hucreler) {
            // A cell that only carries nested bands reaches f as well, so callers that count cell
            // properties such as adetKutusu see containers and leaves alike.
            f(h);
            // altBantlar is an optional, so it must be tested before it is dereferenced. A cell
            // without nested bands ends the recursion.
            if (h.altBantlar)
                hucreleriGez(*h.altBantlar, f);
        }
}

// Counts items over the whole tree, nested bands included. An item adds at most one, however many
// roles it lists: `tarih`+`kod` is one item, counted once when asked for kod and once when asked
// for tarih.
int ogeSay(const EtiketYerlesimi& y, const std::function<bool(const HucreOgesi&)>& kosul)
{
    int sayi = 0;
    hucreleriGez(y.bantlar, [&](const YerlesimHucresi& h) {
        for (const HucreOgesi& o : h.ogeler)
            sayi += kosul(o) ? 1 : 0;
    });
    return sayi;
}

// A field item may print several roles, so the role is searched for in its list. Logos, fixed
// texts and barcodes have no such list and give false.
bool rolVar(const HucreOgesi& o, Rol rol)
{
    const auto* a = std::get_if<AlanOgesi>(&o);
    // get_if yields null when the variant holds another kind of item, so the pointer has to be
    // tested before the search.
    return a && std::find(a->roller.begin(), a->roller.end(), rol) != a->roller.end();
}

// Returns the catalogue's own entry by reference, so trees and designs can be read from it without
// a copy. An unknown id throws with the id as its message, which fails the calling test instead of
// dereferencing null.
const HazirEtiketAyari& ayar(const char* id)
{
    const HazirEtiketAyari* a = hazirAyarBul(QString::fromUtf8(id));
    if (!a)
        throw std::runtime_error(id);
    return *a;
}

} // namespace

// Pins both the set of presets and their order, because entry i is compared with name i. Adding,
// removing or moving a preset means changing this list and the counts in the same test.
TEST(HazirTablo, OtuzBirAgacKatalogSirasinda)
{
    const std::vector<const char*> beklenen{
        "y-klasik",      "y-ust-bant",      "y-orta-bant",  "y-cerceveli", "y-yeni-tablo",
        "y-adet-sutunu", "y-seritli",       "y-fis-tipi",   "y-afis",      "y-ince-uzun",
        "y-kose-bilgi",  "y-rota",          "y-muhur",      "y-daktilo",   "y-ters-baslik",
        "y-kara-ray",    "y-manset",        "y-kosebent",   "y-bayrak",    "y-ikiye-bolunmus",
        "y-negatif-tel", "y-bant-ici-adet", "y-kalin-ince", "y-taban",     "y-dar-sutun",
        "y-minimal",     "y-cizgili-orta",  "y-sag-ray",    "y-tablo-iki", "y-tablo-dort",
        "y-kurumsal"};
    const auto& katalog = hazirAyarlar();
    // This has to be an ASSERT: the loop runs over the catalogue but indexes beklenen, so a longer
    // catalogue would read past the 31 names.
    ASSERT_EQ(katalog.size(), 31u);
    std::set<QString> kimlikler;
    int oneCikmayan = 0;
    for (std::size_t i = 0; i < katalog.size(); ++i) {
        const HazirEtiketAyari& a = katalog[i];
        SCOPED_TRACE(a.id.toStdString());
        EXPECT_EQ(a.id, QString::fromUtf8(beklenen[i]));
        // The design of a preset carries the id of that preset, which ties a stored design to its
        // tree.
        EXPECT_EQ(a.tasarim.sablon, a.id);
        EXPECT_FALSE(a.ad.isEmpty());
        EXPECT_FALSE(a.aciklama.isEmpty());
        // insert reports false in second when the id is already in the set, so a duplicate fails
        // at its second occurrence.
        EXPECT_TRUE(kimlikler.insert(a.id).second);
        oneCikmayan += a.oneCikan ? 0 : 1;
        // Built without normalisation, yet already inside every range and naming real fonts.
        EXPECT_EQ(a.tasarim.normallestir(), a.tasarim);
        EXPECT_TRUE(yaziTipiVarMi(a.tasarim.aile));
        // An empty accent family is allowed; only a family that is named has to exist among the
        // fonts.
        EXPECT_TRUE(a.tasarim.vurguAilesi.isEmpty() || yaziTipiVarMi(a.tasarim.vurguAilesi));
        EXPECT_FALSE(a.tasarim.barkodGoster);
    }
    // Together with the three checks below this fixes the whole split: exactly three presets are
    // not featured and these are the three, so the other 28 must be.
    EXPECT_EQ(oneCikmayan, 3);
    EXPECT_FALSE(ayar("y-klasik").oneCikan);
    EXPECT_FALSE(ayar("y-tablo-iki").oneCikan);
    EXPECT_FALSE(ayar("y-tablo-dort").oneCikan);
}

TEST(HazirTablo, HerAgacinDegismezleri)
{
    // The presets whose tree holds a logo item. They are the same three that the catalogue test
    // expects not to be featured.
    const std::set<QString> logolu{QStringLiteral("y-klasik"), QStringLiteral("y-tablo-iki"),
                                   QStringLiteral("y-tablo-dort")};
    for (const HazirEtiketAyari& a : hazirAyarlar()) {
        SCOPED_TRACE(a.id.toStdString());
        // The counters start again for each preset, since the rules hold per tree and not over the
        // catalogue.
        int adetKutusu = 0;
        int baslikZemini = 0;
        hucreleriGez(a.yerlesim.bantlar, [&](const YerlesimHucresi& h) {
            adetKutusu += h.adetKutusu ? 1 : 0;
            baslikZemini += h.zemin == ZeminRolu::baslik ? 1 : 0;
            // A cell holds items or nested bands, never both.
            EXPECT_TRUE(!h.altBantlar || h.ogeler.empty());
        });
        // Exactly one count box per tree, at whatever depth it sits. In y-bant-ici-adet, for
        // instance, it is inside a nested band and is found only because the walk descends.
        EXPECT_EQ(adetKutusu, 1);
        EXPECT_EQ(baslikZemini, 0);
        // The code and the count are each printed by exactly one item. A second item naming the
        // same role fails here even if it combines that role with others.
        EXPECT_EQ(ogeSay(a.yerlesim, [](const HucreOgesi& o) { return rolVar(o, Rol::kod); }), 1);
        EXPECT_EQ(ogeSay(a.yerlesim, [](const HucreOgesi& o) { return rolVar(o, Rol::adet); }), 1);
        EXPECT_EQ(
            ogeSay(a.yerlesim, [](const HucreOgesi& o) { return std::holds_alternative<BarkodOgesi>(o); }),
            0);
        const int logo =
            ogeSay(a.yerlesim, [](const HucreOgesi& o) { return std::holds_alternative<LogoOgesi>(o); });
        // A logo is required in the listed trees and forbidden in the rest, so the check works in
        // both directions.
        EXPECT_EQ(logo, logolu.count(a.id) ? 1 : 0);
    }
}

// The weights of the 29 new-style trees come close to the content height of a 104 × 101.6 mm
// label; the two old tables use small weights, so a transcription slip shows up here.
TEST(HazirTablo, BantAgirliklariToplami)
{
    for (const HazirEtiketAyari& a : hazirAyarlar()) {
        SCOPED_TRACE(a.id.toStdString());
        // Only the outermost bands are added up. Weights of bands nested in a cell divide that
        // cell and do not belong to this total.
        const double toplam = std::accumulate(a.yerlesim.bantlar.begin(), a.yerlesim.bantlar.end(), 0.0,
                                              [](double t, const YerlesimBandi& b) { return t + b.agirlik; });
        // The sums are compared with a tolerance because decimals such as 0.1 have no exact binary
        // form and the additions round.
        if (a.id == QStringLiteral("y-tablo-iki"))
            EXPECT_NEAR(toplam, 8.55, 1e-9);
        else if (a.id == QStringLiteral("y-tablo-dort"))
            EXPECT_NEAR(toplam, 9.2, 1e-9);
        else {
            // The limits are widened by the same tolerance. y-klasik adds up to 84.6, exactly the
            // lower limit, and could otherwise fail through rounding alone.
            EXPECT_GE(toplam, 84.6 - 1e-9);
            EXPECT_LE(toplam, 114.4 + 1e-9);
        }
    }
    EXPECT_NEAR(std::accumulate(ayar("y-klasik").yerlesim.bantlar.begin(),
                                ayar("y-klasik").yerlesim.bantlar.end(), 0.0,
                                [](double t, const YerlesimBandi& b) { return t + b.agirlik; }),
                84.6, 1e-9);
}

TEST(HazirTablo, YerlesimSatirlari)
{
    // One row per preset with the expected layout line. The members follow the order of the
    // notation: frame, rules only, corners, inner frame, its distance, gap and inner spacing.
    struct Durum
    {
        const char* id;
        double cerceve;
        bool yalnizCizgiler;
        double kose;
        double icCerceve;
        // Distance belonging to the inner frame, the number after "at": "inner frame 0.4 at 1"
        // gives 0.4 for icCerceve and 1 here.
        double icAralik;
        double bantAraligi;
        DortKenar icBosluk;
    };
    const std::vector<Durum> durumlar{
        {"y-klasik", 2.2, false, 0, 0, 0, 0, {}},
        {"y-kosebent", 0.8, false, 14, 0, 0, 0, {1.6, 1.2, 1.6, 0.8}},
        {"y-ince-uzun", 2, true, 0, 0, 0, 0, {0, 0.8, 0, 0.8}},
        {"y-cizgili-orta", 2, true, 0, 0, 0, 0, {0, 0.8, 0, 0.8}},
        {"y-kalin-ince", 1.8, false, 0, 0.4, 0.8, 0, {}},
        {"y-muhur", 1.2, false, 0, 0.4, 1, 0, {}},
        {"y-kara-ray", 0, false, 0, 0, 0, 1, {}},
        {"y-sag-ray", 0, false, 0, 0, 0, 1, {}},
        {"y-kose-bilgi", 0, false, 0, 0, 0, 1.2, {}},
        {"y-cerceveli", 0.4, false, 0, 0, 0, 0, {1.2, 1.2, 1.2, 1.2}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.id);
        const EtiketYerlesimi& y = ayar(d.id).yerlesim;
        // These doubles are compared exactly, without a tolerance, since they are single values
        // from the table and not the result of a sum.
        EXPECT_EQ(y.disCerceve, d.cerceve);
        EXPECT_EQ(y.yalnizCizgiler, d.yalnizCizgiler);
        EXPECT_EQ(y.koseIsareti, d.kose);
        EXPECT_EQ(y.icCerceve, d.icCerceve);
        EXPECT_EQ(y.icCerceveAraligi, d.icAralik);
        EXPECT_EQ(y.bantAraligi, d.bantAraligi);
        EXPECT_EQ(y.icBosluk, d.icBosluk);
    }
}

TEST(HazirTablo, OzelHucreler)
{
    // Spacer bands around the destination of y-manset: one empty cell between two rules.
    const EtiketYerlesimi& manset = ayar("y-manset").yerlesim;
    // The indices 1 and 3 used below are only valid once the size is known, hence ASSERT.
    ASSERT_EQ(manset.bantlar.size(), 8u);
    // Indices count from zero while the table numbers bands from one, so these are its bands 2 and
    // 4, with the destination between them at index 2.
    for (int i : {1, 3}) {
        const YerlesimBandi& b = manset.bantlar[i];
        EXPECT_EQ(b.agirlik, 1.4);
        EXPECT_EQ(b.ustCizgi, 0.4);
        EXPECT_EQ(b.altCizgi, 0.4);
        ASSERT_EQ(b.hucreler.size(), 1u);
        // Comparing with a default cell checks all its properties at once: no items, width, rules,
        // fill or spacing beyond the defaults. This is what a bare (*) is read as.
        EXPECT_EQ(b.hucreler[0], YerlesimHucresi{});
    }

    // y-bant-ici-adet: a black band with the title and a white count box above the destination.
    const YerlesimHucresi& ic = ayar("y-bant-ici-adet").yerlesim.bantlar[1].hucreler.at(0);
    // The nested bands are reached through the optional on the next lines, so its presence has to
    // be established first.
    ASSERT_TRUE(ic.altBantlar.has_value());
    ASSERT_EQ(ic.altBantlar->size(), 2u);
    const YerlesimBandi& ust = ic.altBantlar->at(0);
    ASSERT_EQ(ust.hucreler.size(), 2u);
    EXPECT_EQ(ust.hucreler[0].zemin, ZeminRolu::siyah);
    EXPECT_EQ(ust.hucreler[1].zemin, ZeminRolu::beyaz);
    EXPECT_TRUE(ust.hucreler[1].adetKutusu);
    EXPECT_EQ(ust.hucreler[1].genislik, 24);
    EXPECT_EQ(ust.hucreler[1].disBosluk, (DortKenar{0, 1.2, 1.6, 0.8}));

    // y-tablo-dort: "KARGO CİNSİ" is a right-aligned title with no value cell; "ADET" follows it.
    const YerlesimBandi& kargo = ayar("y-tablo-dort").yerlesim.bantlar[3];
    ASSERT_EQ(kargo.hucreler.size(), 3u);
    // std::get throws when the item is of another kind, so a title that became a field fails here
    // without a separate check.
    const auto& baslik = std::get<SabitYaziOgesi>(kargo.hucreler[0].ogeler.at(0));
    EXPECT_EQ(baslik.metin, QStringLiteral("KARGO CİNSİ"));
    EXPECT_EQ(baslik.hiza, Hz::sag);
    EXPECT_EQ(baslik.harfAraligi, 0.2);
    EXPECT_EQ(std::get<SabitYaziOgesi>(kargo.hucreler[1].ogeler.at(0)).metin, QStringLiteral("ADET"));

    // y-klasik: a vertical section title and the right-aligned date under its own-height title.
    const YerlesimBandi& klasikUst = ayar("y-klasik").yerlesim.bantlar[0];
    const auto& tarihBasligi = std::get<SabitYaziOgesi>(klasikUst.hucreler[2].ogeler.at(0));
    // The values stand for text, size, own height, alignment, vertical and letter spacing, the
    // order in which the notation gives them after the text.
    EXPECT_EQ(tarihBasligi, (SabitYaziOgesi{QStringLiteral("TARİH / SAAT"), 2.5, 3, Hz::sol, false, 0.4}));
    EXPECT_EQ(std::get<AlanOgesi>(klasikUst.hucreler[2].ogeler.at(1)),
              (AlanOgesi{{Rol::tarih}, 5.3, 0, Hz::sag}));
    const auto& dikey =
        std::get<SabitYaziOgesi>(ayar("y-klasik").yerlesim.bantlar[1].hucreler[0].ogeler.at(0));
    EXPECT_EQ(dikey, (SabitYaziOgesi{QStringLiteral("@g"), 2.5, 0, Hz::sol, true, 0.1}));
    EXPECT_EQ(std::get<AlanOgesi>(ayar("y-cerceveli").yerlesim.bantlar[1].hucreler[0].ogeler.at(1)),
              (AlanOgesi{{Rol::varis}, 24, -0.1, std::nullopt}));
    // The roles are compared as a sequence, so the branch has to come before its telephone;
    // swapping them in the table fails.
    EXPECT_EQ(std::get<AlanOgesi>(ayar("y-seritli").yerlesim.bantlar[0].hucreler[1].ogeler.at(0)).roller,
              (std::vector<Rol>{Rol::cikisSube, Rol::cikisTel}));
}

TEST(HazirTablo, OkuyucuButunNotasyon)
{
    // One text that uses the whole notation. A bar separates cells, a semicolon separates items in
    // a cell, braces hold nested bands and a slash separates those; `+` joins roles into one item.
    const QString metin = QStringLiteral(
        "# yorum\n"
        "\n"
        "**1. `y-deneme`** (\"Deneme (iki)\"). Layout: frame 0.8; rules only; corners 14; inner frame 0.4 at "
        "1; "
        "gap 1.2; inner spacing [1, 2, 3, 4].\n"
        "\n"
        "1. w 20.5, top 0.4, bottom 0.6: (18, L 0.1, R 0.2, T 0.3, B 0.4, F 0.5, in[1, 2, 3, 4], out[5, 6, "
        "7, 8], "
        "fill adet, count-box) LOGO; \"@g / TEL\" 2.5 h 3 vertical sag sp -0.1 | (*) | "
        "(*) {w 1, bottom 0.4: (*) `tarih`+`kod` 4.2 sp 0.6 orta / w 2: (*, fill beyaz) `adet` 7}\n"
        "2. w 7: (*, in[1, 0, 1, 0]) `kod` 3.6 sp 0.4\n");
    const std::vector<YerlesimTablosuKaydi> kayitlar = yerlesimTablosunuOku(metin);
    ASSERT_EQ(kayitlar.size(), 1u);
    const YerlesimTablosuKaydi& k = kayitlar[0];
    EXPECT_EQ(k.sira, 1);
    EXPECT_EQ(k.kimlik, QStringLiteral("y-deneme"));
    EXPECT_EQ(k.ad, QStringLiteral("Deneme (iki)"));
    EXPECT_EQ(k.satirNo, 3);

    EtiketYerlesimi y;
    y.disCerceve = 0.8;
    y.yalnizCizgiler = true;
    y.koseIsareti = 14;
    y.icCerceve = 0.4;
    y.icCerceveAraligi = 1;
    y.bantAraligi = 1.2;
    y.icBosluk = {1, 2, 3, 4};
    // Expected form of the first cell. Single letters map to the left, right, top and bottom rules
    // and F to the cell's frame; "in" and "out" fill the inner and outer spacing in the order
    // written.
    YerlesimHucresi ilk{
        .ogeler = {LogoOgesi{}, SabitYaziOgesi{QStringLiteral("@g / TEL"), 2.5, 3, Hz::sag, true, -0.1}},
        .genislik = 18,
        .solCizgi = 0.1,
        .sagCizgi = 0.2,
        .ustCizgi = 0.3,
        .altCizgi = 0.4,
        .icBosluk = {1, 2, 3, 4},
        .zemin = ZeminRolu::adet,
        .cerceve = 0.5,
        .disBosluk = {5, 6, 7, 8},
        .adetKutusu = true};
    // Third cell: no items of its own, only two nested bands. In a band's braces the bottom rule
    // comes before the top one, so "w 1, bottom 0.4" becomes 1, cells, 0.4, 0.
    YerlesimHucresi ic{
        .altBantlar = std::vector<YerlesimBandi>{
            {1, {YerlesimHucresi{.ogeler = {AlanOgesi{{Rol::tarih, Rol::kod}, 4.2, 0.6, Hz::orta}}}}, 0.4, 0},
            {2, {YerlesimHucresi{.ogeler = {AlanOgesi{{Rol::adet}, 7}}, .zemin = ZeminRolu::beyaz}}, 0, 0}}};
    // The same order applies here: "top 0.4, bottom 0.6" is written as 0.6, 0.4. The bare (*)
    // between the two filled cells stays as a default cell.
    y.bantlar = {
        {20.5, {ilk, YerlesimHucresi{}, ic}, 0.6, 0.4},
        {7, {YerlesimHucresi{.ogeler = {AlanOgesi{{Rol::kod}, 3.6, 0.4}}, .icBosluk = {1, 0, 1, 0}}}, 0, 0}};
    EXPECT_EQ(k.yerlesim, y);
}

TEST(HazirTablo, OkuyucuHatalariSatiriniSoyler)
{
    const QString baslik = QStringLiteral("**1. `y-a`** (\"A\"). Layout: frame 0.8.\n");
    struct Durum
    {
        const char* ad;
        QString metin;
        int satir;
        // Only a part of the reason, looked for as a substring, so the rest of the message may
        // change its wording.
        const char* neden;
    };
    const std::vector<Durum> durumlar{
        {"baslıksız bant", QStringLiteral("1. w 7: (*) `kod` 3\n"), 1, "başlığından önce"},
        {"bilinmeyen rol", baslik + QStringLiteral("1. w 7: (*) `kodd` 3\n"), 2, "bilinmeyen rol \"kodd\""},
        {"bilinmeyen zemin", baslik + QStringLiteral("1. w 7: (*, fill mor) `kod` 3\n"), 2,
         "bilinmeyen zemin"},
        {"bilinmeyen nitelik", baslik + QStringLiteral("1. w 7: (*, X 2) `kod` 3\n"), 2, "hücre niteliği"},
        {"iki nokta yok", baslik + QStringLiteral("1. w 7 (*) `kod` 3\n"), 2, "\":\" bekleniyordu"},
        {"eksi genişlik", baslik + QStringLiteral("1. w 7: (-5) `kod` 3\n"), 2, "eksi olmayan sayı"},
        {"boyutsuz öğe", baslik + QStringLiteral("1. w 7: (*) `kod` sp 3\n"), 2, "sayı"},
        {"kapanmayan yazı", baslik + QStringLiteral("1. w 7: (*) \"ADET 3\n"), 2, "kapanmayan"},
        {"fazladan metin", baslik + QStringLiteral("1. w 7: (*) `kod` 3 kalin\n"), 2, "satır sonu"},
        {"kapanmayan alt bant", baslik + QStringLiteral("1. w 7: (*) {w 1: (*) `kod` 3\n"), 2,
         "\"}\" bekleniyordu"},
        {"bant atlandı", baslik + QStringLiteral("1. w 7: (*) `kod` 3\n3. w 7: (*) `adet` 3\n"), 3,
         "2. bant"},
        {"ayar atlandı",
         baslik +
             QStringLiteral("1. w 7: (*) `kod` 3\n**3. `y-b`** (\"B\"). Layout: frame 0.\n1. w 1: (*)\n"),
         3, "2. hazır ayar"},
        {"bantsız ayar", baslik + QStringLiteral("\n**2. `y-b`** (\"B\"). Layout: frame 0.\n1. w 1: (*)\n"),
         1, "bandı yok"},
        {"bilinmeyen yerleşim", QStringLiteral("**1. `y-a`** (\"A\"). Layout: frame 0.8; shadow 2.\n"), 1,
         "yerleşim niteliği"},
        {"noktasız yerleşim", QStringLiteral("**1. `y-a`** (\"A\"). Layout: frame 0.8\n"), 1,
         "\".\" bekleniyordu"},
        {"boş tablo", QStringLiteral("# yalnız yorum\n"), 1, "hazır ayar yok"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        try {
            yerlesimTablosunuOku(d.metin);
            // Reached only when the reader accepted the text. An exception of another type is not
            // caught below and fails the test as well.
            ADD_FAILURE() << "hata bekleniyordu";
        } catch (const YerlesimTablosuHatasi& h) {
            EXPECT_EQ(h.satirNo(), d.satir);
            EXPECT_TRUE(h.neden().contains(QString::fromUtf8(d.neden))) << h.what();
            // The full message has to contain the line too, for callers that print what() and
            // never ask for satirNo().
            EXPECT_TRUE(QString::fromUtf8(h.what()).contains(QStringLiteral("satır %1").arg(d.satir)))
                << h.what();
        }
    }
}

TEST(HazirTablo, HazirAyarBul)
{
    ASSERT_NE(hazirAyarBul(QStringLiteral("y-klasik")), nullptr);
    // Addresses are compared, not contents: the lookup must return the catalogue's own entry and
    // not a copy.
    EXPECT_EQ(hazirAyarBul(QStringLiteral("y-klasik")), &hazirAyarlar().front());
    EXPECT_EQ(hazirAyarBul(QStringLiteral("y-kurumsal")), &hazirAyarlar().back());
    // The id has to match exactly. A missing prefix, an empty string, other letter case and a
    // trailing space all find nothing.
    for (const char* yok : {"klasik", "", "Y-KLASIK", "y-klasik "})
        EXPECT_EQ(hazirAyarBul(QString::fromUtf8(yok)), nullptr) << yok;
}

TEST(HazirTablo, EtkinTasarim)
{
    // The default settings hold the classic default design, whose sablon names no preset.
    const EtiketTasarimi klasik = etkinTasarimCoz(Ayarlar{});
    // With no preset named, the result falls back to the first entry of the catalogue, so moving
    // y-klasik from the front would change the label of default settings.
    EXPECT_EQ(klasik, hazirAyarlar().front().tasarim);
    EXPECT_EQ(klasik.sablon, QStringLiteral("y-klasik"));
    EXPECT_FALSE(klasik.barkodGoster);
    EXPECT_EQ(klasik.adetZemini, AdetZemini::cerceve);
    EXPECT_EQ(klasik.gondericiAdi, QStringLiteral("GÖNDERİCİ"));
    // The stored default is replaced by the preset's design, not merely given its id or passed
    // through.
    EXPECT_NE(klasik, varsayilanEtiketTasarimi);

    EtiketTasarimi afis = ayar("y-afis").tasarim;
    // Works on a copy, so the catalogue stays as it was. The changed scale makes the design differ
    // from its preset while sablon still names y-afis.
    afis.yaziOlcegi = 1.3;
    // A design that names a known preset comes back as stored. The scale of 1.3 must survive and
    // not be reset to the preset's own value.
    EXPECT_EQ(etkinTasarimCoz(etiketTasarimiYeniIle(Ayarlar{}, afis)), afis);
    EXPECT_EQ(ayar("y-afis").tasarim.gondericiAdi, QStringLiteral("GÖNDEREN"));
}
