// Strip arrangement: the placed barcode of the sample label, the blocks that design switches
// remove, fitting of long texts and labels too narrow or too short for the content.
#include "labels/classic/klasik_olcum.h"
#include "labels/classic/klasik_serit.h"
#include "ortak/klasik_yardimci.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <cmath>

using namespace nuvelo;
using namespace nuvelo::test;

namespace {

// Builds strip labels from the sample shipment and checks the resulting items by kind with ogeler
// or by exact text with yazilar. Lengths are in millimetres from the label's top left corner, and
// paddings given in points go through ptdenMm. The content starts 6.2 mm in from the edge (4 +
// 2.2), which leaves 91.6 mm of inner width on a 104 mm label. Several checks rely on the order of
// items in the scene: outer frame, white box, then the destination band. This helper keeps grey
// destination off, so the grey test calls seritSahnesiKur itself.
EtiketSahnesi serit(const Gonderi& g, const EtiketTasarimi& t = {}, double w = 104, double h = 101.6,
                    const std::optional<QByteArray>& logo = std::nullopt)
{
    return seritSahnesiKur(g, klasikKatalog(), logo, t, false, w, h);
}

// No size or position of any item is negative or not a number.
void hicbirOlcuNegatifDegil(const EtiketSahnesi& s)
{
    for (const SahneOgesi& o : s.ogeler()) {
        // An item is a variant, and rules carry a length and a thickness where the other kinds
        // have a width and a height, so the fields are chosen at compile time.
        std::visit(
            [&](const auto& oge) {
                using T = std::decay_t<decltype(oge)>;
                if constexpr (std::is_same_v<T, SahneCizgisi>) {
                    // A rule may shrink to length zero on a tiny label, but its thickness must
                    // stay above zero.
                    EXPECT_GE(oge.uzunluk, 0) << metin(o).toStdString();
                    EXPECT_GT(oge.kalinlik, 0) << metin(o).toStdString();
                } else {
                    EXPECT_GE(oge.genislik, 0) << metin(o).toStdString();
                    EXPECT_GE(oge.yukseklik, 0) << metin(o).toStdString();
                    EXPECT_TRUE(std::isfinite(oge.x) && std::isfinite(oge.y)) << metin(o).toStdString();
                }
                if constexpr (std::is_same_v<T, SahneYazisi>) {
                    EXPECT_GT(oge.punto, 0) << metin(o).toStdString();
                }
            },
            o);
    }
}

TEST(KlasikSerit, OrnekEtiketinBarkoduYerinde)
{
    const EtiketSahnesi s = serit(kayitliOrnek(123));
    const auto barkodlar = ogeler<SahneBarkodu>(s);
    ASSERT_EQ(barkodlar.size(), 1u);
    const SahneBarkodu& b = barkodlar[0];
    EXPECT_EQ(b.veri, QStringLiteral("TR000000000123"));
    // The bars are centred in the inner width: 134 modules of four units are 67.066 mm wide, (91.6
    // - 67.066) / 2 = 12.267 mm stay free on either side, and 6.2 + 12.267 = 18.467.
    EXPECT_NEAR(b.x, 18.467, 0.001);
    EXPECT_NEAR(b.y, 86.669, 0.001);
    EXPECT_NEAR(b.genislik, 67.066, 0.001);
    EXPECT_NEAR(b.yukseklik, 4.939, 0.001);
    EXPECT_DOUBLE_EQ(b.modulMm, 4 * modulBirimiMm);
    // The quiet space is measured from the inner left edge, not from the edge of the label.
    EXPECT_NEAR(b.solBosluk, b.x - 6.2, 1e-9);
    EXPECT_EQ(s.genislikMm(), 104);
    EXPECT_EQ(s.yukseklikMm(), 101.6);
    EXPECT_TRUE(s.deneme());

    const auto okunur = yazilar(s, QStringLiteral("TR 0000 0000 0123"));
    ASSERT_EQ(okunur.size(), 1u);
    EXPECT_TRUE(okunur[0].tekSatir);
    EXPECT_EQ(okunur[0].yaziTipi, YaziTipi::kalin);
    // The readable code follows 2 pt below the bars.
    EXPECT_NEAR(okunur[0].y, b.y + b.yukseklik + ptdenMm(2), 1e-9);
}

TEST(KlasikSerit, VarsayilanTasarimdakiMetinlerVeBoyutlar)
{
    // Matching is by whole text: the phone number alone and the line that joins it to a name count
    // as different texts, and so do ALICI and ÖRNEK ALICI.
    const EtiketSahnesi s = serit(kayitliOrnek());
    // Names keep the design's case, the destination is not upper-cased either with buyukHarf off.
    for (const char* m :
         {"DENEME ŞUBESİ", "ÖRNEK TİCARET", "ÖRNEK ALICI", "KAHRAMANMARAŞ", "0500 000 00 00",
          "0555 123 45 67", "05.03.2024", "14:07", "TARİH / SAAT", "ADET", "1", "DENEME   0500 000 00 00"})
        EXPECT_EQ(yazilar(s, QString::fromUtf8(m)).size(), 1u) << m;
    // Rotated strip titles.
    for (const char* m : {"GÖNDERİCİ", "ALICI", "VARIŞ"}) {
        const auto b = yazilar(s, QString::fromUtf8(m));
        ASSERT_EQ(b.size(), 1u) << m;
        EXPECT_EQ(b[0].dondurme, YaziDondurme::yukari90);
        // A title turned upwards keeps to a strip 11.4 pt wide.
        EXPECT_NEAR(b[0].genislik, ptdenMm(11.4), 1e-12);
    }
    const SahneYazisi alici = yazilar(s, QStringLiteral("ÖRNEK ALICI"))[0];
    EXPECT_EQ(alici.punto, 24);
    EXPECT_EQ(alici.enKucukPunto, 6);
    // This is one point written out in millimetres, 25.4 / 72, so the check does not depend on
    // ptdenMm.
    EXPECT_NEAR(alici.icBoslukY, 0.35277777777777775, 1e-15);
    const SahneYazisi varis = yazilar(s, QStringLiteral("KAHRAMANMARAŞ"))[0];
    EXPECT_TRUE(varis.ters); // the default band is black
    // The requested size is kept beside the fitted one, so this holds even when the text is drawn
    // smaller.
    EXPECT_EQ(varis.istenenPunto, 41);
    EXPECT_EQ(ogeler<SahneKutusu>(s).front().renk, SahneRengi::siyah); // outer frame
    hicbirOlcuNegatifDegil(s);
}

TEST(KlasikSerit, GriVarisSiyahBantYerineGriZemin)
{
    const EtiketSahnesi s =
        seritSahnesiKur(kayitliOrnek(), klasikKatalog(), std::nullopt, {}, true, 104, 101.6);
    const SahneYazisi varis = yazilar(s, QStringLiteral("KAHRAMANMARAŞ"))[0];
    EXPECT_FALSE(varis.ters);
    EXPECT_TRUE(varis.griZemin);
    const auto kutular = ogeler<SahneKutusu>(s);
    // Frame, white box and destination band; grey replaces the band's colour and adds no further
    // box.
    EXPECT_EQ(kutular.size(), 3u);
    EXPECT_EQ(kutular.back().renk, SahneRengi::gri);
}

TEST(KlasikSerit, SeritKapaliysaSutunYok)
{
    // The two scenes differ in one switch, so the difference in rule counts below comes from the
    // titles alone.
    const EtiketSahnesi acik = serit(kayitliOrnek());
    const EtiketSahnesi kapali = serit(kayitliOrnek(), EtiketTasarimi{}.kopyala({.seritGoster = false}));
    EXPECT_TRUE(yazilar(kapali, QStringLiteral("GÖNDERİCİ")).empty());
    for (const SahneYazisi& y : ogeler<SahneYazisi>(kapali))
        EXPECT_EQ(y.dondurme, YaziDondurme::yok);
    // The texts start 5 pt right of the inner left edge, the band spans the inner width.
    const double D = 4 + 2.2;
    EXPECT_NEAR(yazilar(kapali, QStringLiteral("ÖRNEK ALICI"))[0].x, D + ptdenMm(5), 1e-9);
    const SahneKutusu bant = ogeler<SahneKutusu>(kapali).back();
    EXPECT_NEAR(bant.x, D, 1e-9);
    // That is 104 - 8 - 4.4 = 91.6 mm, the full inner width.
    EXPECT_NEAR(bant.genislik, 104 - 8 - 4.4, 1e-9);
    // Three titles, each with its column rule, are gone.
    EXPECT_EQ(ogeler<SahneCizgisi>(acik).size() - ogeler<SahneCizgisi>(kapali).size(), 3u);
}

TEST(KlasikSerit, BarkodKapaliysaOkunurKodDaYok)
{
    // The readable code is switched on explicitly to show that it still disappears together with
    // the bars.
    const EtiketTasarimi t = EtiketTasarimi{}.kopyala(
        {.okunurNoGoster = true, .barkodGoster = false, .altYazi = QStringLiteral("kırılır")});
    const EtiketSahnesi s = serit(kayitliOrnek(), t);
    EXPECT_TRUE(ogeler<SahneBarkodu>(s).empty());
    EXPECT_TRUE(yazilar(s, QStringLiteral("TR 0000 0000 0123")).empty());
    // The barcode block shrinks to 1 pt: the footer sits 1 pt + 1 pt below the destination rule.
    const auto alt = yazilar(s, QStringLiteral("kırılır"));
    ASSERT_EQ(alt.size(), 1u);
    const SahneCizgisi sonCizgi = ogeler<SahneCizgisi>(s).back();
    EXPECT_NEAR(alt[0].y, sonCizgi.y + sonCizgi.kalinlik + ptdenMm(2), 1e-9);
    // The white box ends with the footer row.
    const SahneKutusu beyaz = ogeler<SahneKutusu>(s)[1];
    EXPECT_NEAR(beyaz.y + beyaz.yukseklik, alt[0].y + alt[0].yukseklik + ptdenMm(1), 1e-9);
}

TEST(KlasikSerit, TarihKapaliysaSubeTumGenisligiAlir)
{
    const EtiketSahnesi s = serit(kayitliOrnek(), EtiketTasarimi{}.kopyala({.tarihGoster = false}));
    EXPECT_TRUE(yazilar(s, QStringLiteral("TARİH / SAAT")).empty());
    const SahneYazisi sube = yazilar(s, QStringLiteral("DENEME ŞUBESİ"))[0];
    // Text width = inner right edge − (inner left edge) − 9 pt.
    EXPECT_NEAR(sube.x + sube.genislik, 104 - 6.2 - ptdenMm(4), 1e-9);
}

TEST(KlasikSerit, AileTumYazilaraGecer)
{
    const EtiketSahnesi s =
        serit(kayitliOrnek(), EtiketTasarimi{}.kopyala({.aile = QStringLiteral("carlito")}));
    for (const SahneYazisi& y : ogeler<SahneYazisi>(s))
        EXPECT_EQ(y.yaziAilesi, QStringLiteral("carlito"));
    // A design that names no family gets the default one, again on each text.
    for (const SahneYazisi& y : ogeler<SahneYazisi>(serit(kayitliOrnek())))
        EXPECT_EQ(y.yaziAilesi, varsayilanYaziTipiKimligi);
}

TEST(KlasikSerit, BuyukHarfTurkceKurallarla)
{
    Gonderi g = kayitliOrnek();
    // The words hold both Turkish letters i: the dotted one must become İ and the dotless one I,
    // which locale-free upper-casing gets wrong for the dotted letter.
    g.alici.unvan = QStringLiteral("şirin işçi");
    g.alici.adres = QStringLiteral("ığdır");
    const EtiketSahnesi s = serit(g, EtiketTasarimi{}.kopyala({.buyukHarf = true}));
    EXPECT_EQ(yazilar(s, QStringLiteral("ŞİRİN İŞÇİ")).size(), 1u);
    EXPECT_EQ(yazilar(s, QStringLiteral("IĞDIR")).size(), 1u);
}

TEST(KlasikSerit, BosAlanlarTireIleBasilir)
{
    Gonderi g = kayitliOrnek();
    g.gonderen = {};
    g.alici = {};
    g.sube.clear();
    g.duzenleyen.clear();
    g.duzenleyenTelefon.clear();
    const EtiketSahnesi s = serit(g);
    // Two names, two phones and the destination.
    EXPECT_EQ(yazilar(s, QStringLiteral("—")).size(), 5u);
    hicbirOlcuNegatifDegil(s);
}

TEST(KlasikSerit, UzunAliciKucukPuntodaKutudaKalir)
{
    Gonderi g = kayitliOrnek();
    g.alici.unvan =
        QStringLiteral("ÇOK UZUN ADLI ULUSLARARASI TAŞIMACILIK LOJİSTİK DEPOLAMA VE DAĞITIM HİZMETLERİ "
                       "SANAYİ VE TİCARET ANONİM ŞİRKETİ GENEL MÜDÜRLÜĞÜ ŞUBESİ")
            .repeated(3);
    // A run of 300 letters has no blank to break at, so wrapping cannot help and the size has to
    // fall.
    g.alici.adres = QString(300, QChar(u'X'));
    const EtiketSahnesi s = serit(g);
    const SahneYazisi ad = yazilar(s, g.alici.unvan)[0];
    // The search stops at the minimum size although the name still does not fit.
    EXPECT_EQ(ad.punto, 6);
    EXPECT_GE(*ad.enFazlaSatir, 1);
    // The box height stays that of the requested size; the outputs cut at it.
    EXPECT_NEAR(ad.yukseklik, ptdenMm(std::ceil(24 * 1.2 + 2)), 1e-9);
    EXPECT_EQ(yazilar(s, g.alici.adres)[0].punto, 6);
    hicbirOlcuNegatifDegil(s);
}

TEST(KlasikSerit, UzunSorumluSatiriSigmazsaDuser)
{
    Gonderi g = kayitliOrnek();
    // Three words of 40 wide letters exceed the header width; the line is then left out as a whole
    // instead of being shrunk.
    g.duzenleyen = QString(40, QChar(u'W')) + QStringLiteral(" ") + QString(40, QChar(u'W')) +
                   QStringLiteral(" ") + QString(40, QChar(u'W'));
    const EtiketSahnesi s = serit(g);
    for (const SahneYazisi& y : ogeler<SahneYazisi>(s))
        EXPECT_FALSE(y.metin.startsWith(QStringLiteral("WWW")));
    // The office name then sits at the top of the header.
    EXPECT_NEAR(yazilar(s, QStringLiteral("DENEME ŞUBESİ"))[0].y, 6.2 + ptdenMm(2), 1e-9);
}

TEST(KlasikSerit, DarVeKisaEtiketlerdeCokmezNegatifOlcuYok)
{
    // The 13-digit number makes the code longer than usual and so needs more room for bars.
    Gonderi g = kayitliOrnek(1234567890123);
    g.alici.unvan = QString(200, QChar(u'M'));
    for (double w : {104.0, 50.0, 30.0, 12.0, 5.0}) {
        SCOPED_TRACE(w);
        // At 12 and 5 mm the inner width, w - 12.4, is negative, so the builder has to keep such
        // results from reaching an item.
        const EtiketSahnesi s = serit(g, {}, w, 20);
        hicbirOlcuNegatifDegil(s);
        // The strip keeps its barcode at any of these widths, unlike the table, which drops bars
        // that have no room.
        EXPECT_EQ(ogeler<SahneBarkodu>(s).size(), 1u);
    }
}

TEST(KlasikSerit, YuksekTasarimEtiketinAltinaTasar)
{
    const EtiketTasarimi t = EtiketTasarimi{}.kopyala({}).normallestir();
    EtiketTasarimi uzun = t;
    uzun.kisiYukOlcegi = 1.5;
    uzun.varisYukOlcegi = 1.5;
    uzun.barkodYukOlcegi = 3.0;
    const EtiketSahnesi s = serit(kayitliOrnek(), uzun, 104, 60);
    const SahneKutusu beyaz = ogeler<SahneKutusu>(s)[1];
    // The blocks keep the heights the design asks for and run past the label's edge, while the
    // scene still reports the requested 60 mm.
    EXPECT_GT(beyaz.y + beyaz.yukseklik, 60);
    EXPECT_EQ(s.yukseklikMm(), 60);
}

TEST(KlasikSerit, LogoBasliktaSolda)
{
    QImage resim(203, 100, QImage::Format_RGB32);
    resim.fill(Qt::black);
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, "PNG");
    const EtiketSahnesi s = serit(kayitliOrnek(), {}, 104, 101.6, png);
    const auto resimler = ogeler<SahneResmi>(s);
    ASSERT_EQ(resimler.size(), 1u);
    EXPECT_NEAR(resimler[0].genislik, 25.4, 1e-9); // one pixel per dot at 203 dpi
    EXPECT_EQ(resimler[0].pikselGenislik, 203);
    // The office name starts 4 pt + 5 pt right of the logo.
    EXPECT_NEAR(yazilar(s, QStringLiteral("DENEME ŞUBESİ"))[0].x, 6.2 + 25.4 + ptdenMm(4 + 5), 1e-9);

    // Undecodable bytes and a design without logos leave the logo out.
    EXPECT_TRUE(ogeler<SahneResmi>(serit(kayitliOrnek(), {}, 104, 101.6, QByteArray("bozuk"))).empty());
    // The bytes are valid here, so the missing image is due to the design switch.
    EXPECT_TRUE(ogeler<SahneResmi>(
                    serit(kayitliOrnek(), EtiketTasarimi{}.kopyala({.logoGoster = false}), 104, 101.6, png))
                    .empty());
}

TEST(KlasikSerit, AyniGirdiAyniSahne)
{
    // Shipment, catalogue and scene are built anew on both sides, so equality means that the
    // result depends on the input values and not on state left by an earlier call.
    EXPECT_EQ(serit(kayitliOrnek()), serit(kayitliOrnek()));
}

} // namespace
