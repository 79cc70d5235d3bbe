// Scene painter and the shared text step: a full scene to PNG read back by zbarimg, colours of
// every item kind, text geometry (alignment, wrapping, rotation, clipping), drawn width equal to
// measured width, empty items and repaint decisions.
#include "labels/scene/kod128.h"
#include "labels/scene/sahne_cizici.h"
#include "labels/scene/sahne_yazisi_cizimi.h"
#include "ortak/sahne_ornegi.h"
#include "ortak/test_yardimci.h"

#include <QDir>
#include <QFontInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

#include <gtest/gtest.h>

using namespace nuvelo;

namespace {

constexpr double pikselMm = 8; // 203 dpi printers have 8 dots per mm

class SahneCiziciTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { test::yaziTipleriHazirla(); }
};

QPoint nokta(double xMm, double yMm)
{
    return QPoint(int(xMm * pikselMm), int(yMm * pikselMm));
}

QRect alanMm(double x, double y, double w, double h)
{
    return QRect(int(std::ceil(x * pikselMm)), int(std::ceil(y * pikselMm)), int(w * pikselMm),
                 int(h * pikselMm));
}

// One text item alone on a white label of 60 × 30 mm.
QImage yaziResmi(const SahneYazisi& yazi, const QString& ad = {})
{
    const QImage resim = test::sahneResmi(EtiketSahnesi(60, 30, {yazi}), {}, pikselMm);
    if (!ad.isEmpty())
        test::pngKaydet(resim, ad);
    return resim;
}

} // namespace

TEST_F(SahneCiziciTest, TumOgeTurleriPngVeBarkodOkunur)
{
    const auto [logo, resimler, sahne] = test::hazirSahne();
    const QImage resim = test::sahneResmi(sahne, resimler, pikselMm);
    const QString yol = test::pngKaydet(resim, QStringLiteral("ornek_sahne.png"));

    EXPECT_EQ(test::barkodlariOku(yol), QStringList{QStringLiteral("TR000000000123")});

    // Frame of boxes: black edge, white inside; the painter covers everything it was given.
    EXPECT_EQ(resim.pixel(nokta(0.2, 30)), qRgb(0, 0, 0));
    EXPECT_EQ(resim.pixel(nokta(99.5, 59.5)), qRgb(0, 0, 0));
    EXPECT_EQ(resim.pixel(nokta(1.5, 35)), qRgb(255, 255, 255));
    EXPECT_TRUE(test::murekkepAlani(resim.convertToFormat(QImage::Format_RGB32), resim.rect()).isValid());
    for (int y = 0; y < resim.height(); ++y)
        for (int x = 0; x < resim.width(); ++x)
            ASSERT_NE(resim.pixel(x, y), qRgb(255, 0, 255)) << x << "," << y;
    // Inverse title: black box with white letters centred in it.
    EXPECT_EQ(resim.pixel(nokta(3, 3)), qRgb(0, 0, 0));
    const QRect harfler = test::murekkepAlani(resim, alanMm(2, 2, 96, 9), true);
    ASSERT_TRUE(harfler.isValid());
    EXPECT_NEAR(harfler.center().x(), 50 * pikselMm, 2 * pikselMm);
    EXPECT_NEAR(harfler.center().y(), 6.5 * pikselMm, 1 * pikselMm);
    // Decoded logo stretched into its box; an undecoded image is a 221 grey placeholder.
    EXPECT_EQ(resim.pixel(nokta(5, 20)), qRgb(255, 0, 0));
    EXPECT_EQ(resim.pixel(nokta(15, 20)), qRgb(0, 0, 255));
    EXPECT_EQ(resim.pixel(nokta(10, 33)), qRgb(221, 221, 221));
    // Grey-backed text: 184 grey around black letters.
    EXPECT_EQ(resim.pixel(nokta(19.5, 30)), qRgb(184, 184, 184));
    EXPECT_TRUE(test::murekkepAlani(resim, alanMm(19, 29.5, 29, 7)).isValid());
    // Rules: 0.4 mm is about 3 pixels.
    EXPECT_EQ(resim.pixel(nokta(60, 28.2)), qRgb(0, 0, 0));
    EXPECT_EQ(resim.pixel(nokta(50.2, 33)), qRgb(0, 0, 0));
    // Rotated text: taller than wide inside its 5 mm wide box.
    const QRect dondurulmus = test::murekkepAlani(resim, alanMm(93, 29, 5, 29));
    ASSERT_TRUE(dondurulmus.isValid());
    EXPECT_GT(dondurulmus.height(), 3 * dondurulmus.width());
}

TEST_F(SahneCiziciTest, TekSatirHizalamaVeKirpma)
{
    // Box at x 10..50 mm, inner margin 2 mm: inner edges at 12 and 48 mm.
    SahneYazisi yazi{.x = 10,
                     .y = 5,
                     .genislik = 40,
                     .yukseklik = 10,
                     .metin = QStringLiteral("KISA"),
                     .punto = 20,
                     .istenenPunto = 20,
                     .tekSatir = true,
                     .icBoslukX = 2,
                     .yaziAilesi = QStringLiteral("arimo")};
    const QRect kutu = alanMm(10, 5, 40, 10);
    const double yanBosluk = 0.1 * 20 * pikselMm * 25.4 / 72; // side bearings stay under 0.1 em
    const QRect sol = test::murekkepAlani(yaziResmi(yazi), kutu);
    EXPECT_GE(sol.left(), 12 * pikselMm);
    EXPECT_LE(sol.left(), 12 * pikselMm + yanBosluk);
    yazi.yatayHiza = YatayHiza::sag;
    const QRect sag = test::murekkepAlani(yaziResmi(yazi), kutu);
    EXPECT_LE(sag.right(), 48 * pikselMm);
    EXPECT_GE(sag.right(), 48 * pikselMm - yanBosluk);

    // A text wider than its box: one line, `sag` overflows to the left, cut at the box.
    yazi.metin = QStringLiteral("ÇOKUZUNBİRADRESSATIRIBURADABİTMİYOR");
    const QRect tasan =
        test::murekkepAlani(yaziResmi(yazi, QStringLiteral("yazi_tasan_sag.png")), QRect(0, 0, 480, 240));
    EXPECT_EQ(tasan.left(), kutu.left());
    EXPECT_LE(tasan.right(), kutu.right());
    EXPECT_LT(tasan.height(), 10 * pikselMm); // one line
    yazi.yatayHiza = YatayHiza::sol;
    yazi.kirp = true;
    yazi.tekSatir = false;
    const QRect kirpilan = test::murekkepAlani(yaziResmi(yazi), QRect(0, 0, 480, 240));
    EXPECT_EQ(kirpilan.right(), kutu.right());
    EXPECT_LT(kirpilan.height(), 10 * pikselMm);
}

TEST_F(SahneCiziciTest, SarmaSatirSiniriVeDikeyHiza)
{
    SahneYazisi yazi{.x = 5,
                     .y = 2,
                     .genislik = 30,
                     .yukseklik = 26,
                     .metin = QStringLiteral("bir iki üç dört beş altı yedi sekiz dokuz on on bir on iki"),
                     .punto = 12,
                     .istenenPunto = 12,
                     .enFazlaSatir = 2,
                     .yaziAilesi = QStringLiteral("pt-serif")};
    const double satir = 12 * 25.4 / 72 * 1.2 * pikselMm; // line height in pixels
    const QRect kutu = alanMm(5, 2, 30, 26);
    const QRect iki = test::murekkepAlani(yaziResmi(yazi, QStringLiteral("yazi_iki_satir.png")), kutu);
    EXPECT_GT(iki.height(), satir);
    EXPECT_LT(iki.height(), 2 * satir);
    EXPECT_LE(iki.right(), kutu.right());

    yazi.enFazlaSatir.reset();
    const QRect hepsi = test::murekkepAlani(yaziResmi(yazi), kutu);
    EXPECT_GT(hepsi.height(), 3 * satir);
    EXPECT_NEAR(hepsi.top(), iki.top(), 1);

    // Centred block: the same lines, moved down by half the free height.
    yazi.dikeyHiza = DikeyHiza::orta;
    const QRect orta = test::murekkepAlani(yaziResmi(yazi), kutu);
    EXPECT_EQ(orta.height(), hepsi.height());
    EXPECT_NEAR((orta.top() - kutu.top()) - (kutu.bottom() - orta.bottom()), 0, 0.5 * satir);

    // Centred lines of a wrapping text: both margins alike.
    yazi.yatayHiza = YatayHiza::orta;
    const QRect ortali = test::murekkepAlani(yaziResmi(yazi), kutu);
    EXPECT_NEAR(ortali.left() - kutu.left(), kutu.right() - ortali.right(), 0.15 * pikselMm * 10);
}

TEST_F(SahneCiziciTest, DondurulmusYaziAsagidanYukariOkunur)
{
    SahneYazisi yazi{.x = 20,
                     .y = 0,
                     .genislik = 4,
                     .yukseklik = 30,
                     .metin = QStringLiteral("L"),
                     .yaziTipi = YaziTipi::siyah,
                     .punto = 9,
                     .istenenPunto = 9,
                     .yatayHiza = YatayHiza::orta,
                     .dikeyHiza = DikeyHiza::orta,
                     .dondurme = YaziDondurme::yukari90,
                     .yaziAilesi = QStringLiteral("arimo")};
    const QImage resim = yaziResmi(yazi, QStringLiteral("yazi_dondurulmus.png"));
    const QRect kutu = alanMm(20, 0, 4, 30);
    const QRect murekkep = test::murekkepAlani(resim, kutu);
    ASSERT_TRUE(murekkep.isValid());
    // Centred by its rotated extents.
    EXPECT_NEAR(murekkep.center().y(), kutu.center().y(), 1.5 * pikselMm);
    // An "L" turned a quarter counter-clockwise: its foot runs up along the right side, its stem
    // lies along the bottom. So the bottom row is inked far further than the top row.
    int alt = 0, ust = 0;
    for (int x = murekkep.left(); x <= murekkep.right(); ++x) {
        alt += qGray(resim.pixel(x, murekkep.bottom() - 2)) < 128;
        ust += qGray(resim.pixel(x, murekkep.top() + 2)) < 128;
    }
    EXPECT_GT(alt, 3 * ust);
    EXPECT_LT(qGray(resim.pixel(murekkep.right() - 1, murekkep.top() + 1)), 128); // the foot, up on the right
}

TEST_F(SahneCiziciTest, BosYaziliArkaPlanlarVeIcBosluk)
{
    SahneYazisi ters{.x = 5, .y = 5, .genislik = 10, .yukseklik = 5, .ters = true};
    EXPECT_EQ(yaziResmi(ters).pixel(nokta(10, 7.5)), qRgb(0, 0, 0));
    SahneYazisi gri{.x = 5, .y = 5, .genislik = 10, .yukseklik = 5, .griZemin = true};
    EXPECT_EQ(yaziResmi(gri).pixel(nokta(10, 7.5)), qRgb(184, 184, 184));
    gri.ters = true; // inverse wins
    EXPECT_EQ(yaziResmi(gri).pixel(nokta(10, 7.5)), qRgb(0, 0, 0));

    // Inner margin wider than half the box: inner width of one pixel, the text still draws from
    // there and is cut at the box.
    SahneYazisi dar{.x = 5,
                    .y = 5,
                    .genislik = 10,
                    .yukseklik = 8,
                    .metin = QStringLiteral("WWW"),
                    .punto = 14,
                    .istenenPunto = 14,
                    .icBoslukX = 8};
    const QRect m = test::murekkepAlani(yaziResmi(dar), QRect(0, 0, 480, 240));
    ASSERT_TRUE(m.isValid());
    EXPECT_GE(m.left(), alanMm(5, 5, 10, 8).left());
    EXPECT_LE(m.right(), alanMm(5, 5, 10, 8).right());
}

// The drawn width of a text equals the catalogue's measured width: a left and a right aligned copy
// of the same text are apart by exactly the inner width less the measured width.
TEST_F(SahneCiziciTest, CizilenGenislikOlculenGenislik)
{
    const YaziTipiKatalogu katalog = yaziTipleriniYukle();
    const struct
    {
        const char* aile;
        YaziTipi tip;
        double harfAraligi;
    } satirlar[] = {{"barlow-kosul-italik", YaziTipi::normal, 0},
                    {"lato", YaziTipi::siyah, 0},
                    {"plex-mono", YaziTipi::kalin, 1.5},
                    {"carlito", YaziTipi::kalinItalik, 0},
                    {"pt-dar", YaziTipi::normal, 0.7},
                    {"anton", YaziTipi::kalin, 0}};
    const QString metin = QStringLiteral("Şişli Gıda 34 ÇĞİ");
    for (const auto& s : satirlar) {
        SCOPED_TRACE(s.aile);
        SahneYazisi yazi{.x = 2,
                         .y = 5,
                         .genislik = 56,
                         .yukseklik = 12,
                         .metin = metin,
                         .yaziTipi = s.tip,
                         .punto = 11.3,
                         .istenenPunto = 11.3,
                         .tekSatir = true,
                         .harfAraligi = s.harfAraligi,
                         .icBoslukX = 1.1,
                         .yaziAilesi = QString::fromLatin1(s.aile)};
        const QRect kutu = alanMm(2, 5, 56, 12);
        const QRect sol = test::murekkepAlani(yaziResmi(yazi), kutu);
        yazi.yatayHiza = YatayHiza::sag;
        const QRect sag = test::murekkepAlani(yaziResmi(yazi), kutu);
        const double olculenPt =
            katalog.aileSec(QString::fromLatin1(s.aile)).metinGenisligiPt(s.tip, metin, 11.3) +
            s.harfAraligi * metin.size();
        const double olculenPiksel = olculenPt * pikselMm * 25.4 / 72;
        const double icGenislik = (56 - 2 * 1.1) * pikselMm;
        ASSERT_LT(olculenPiksel, icGenislik - 20); // fits, so neither copy is cut
        EXPECT_NEAR(sag.left() - sol.left(), icGenislik - olculenPiksel, 1.0);
        EXPECT_NEAR(sag.right() - sol.right(), icGenislik - olculenPiksel, 1.0);
    }
}

TEST_F(SahneCiziciTest, KalinItalikYuzSecimi)
{
    const auto bilgi = [](const char* aile) {
        SahneYazisi yazi{.yaziTipi = YaziTipi::kalinItalik, .yaziAilesi = QString::fromLatin1(aile)};
        return QFontInfo(sahneYaziTipi(yazi, 20).yazi);
    };
    EXPECT_TRUE(bilgi("carlito").italic());
    EXPECT_EQ(bilgi("carlito").weight(), 700);
    EXPECT_FALSE(bilgi("barlow-kosul").italic());
    EXPECT_EQ(bilgi("barlow-kosul").weight(), 800);
    EXPECT_EQ(bilgi("olmayan-aile").family(), QStringLiteral("Barlow Condensed"));
    EXPECT_TRUE(bilgi("olmayan-aile").italic());
}

TEST_F(SahneCiziciTest, DarBarkodCubuklariGorunur)
{
    // 20 pixels for 112 modules: every bar still leaves ink.
    const SahneBarkodu barkod{
        .x = 0, .y = 0, .genislik = 20, .yukseklik = 10, .veri = QStringLiteral("TK0123456")};
    QImage resim(40, 20, QImage::Format_RGB32);
    resim.fill(Qt::white);
    QPainter boyaci(&resim);
    boyaci.setRenderHint(QPainter::Antialiasing);
    barkodCiz(boyaci, barkod, QRectF(10, 5, 20, 10));
    boyaci.end();
    const QRect m = test::murekkepAlani(resim, resim.rect(), false);
    ASSERT_TRUE(m.isValid());
    EXPECT_EQ(m.left(), 10);
    EXPECT_EQ(m.right(), 29);
    // Refused data draws nothing and does not throw.
    QImage bos(40, 20, QImage::Format_RGB32);
    bos.fill(Qt::white);
    QPainter b2(&bos);
    barkodCiz(b2, SahneBarkodu{.veri = QStringLiteral("ŞŞ")}, QRectF(0, 0, 40, 20));
    b2.end();
    EXPECT_FALSE(test::murekkepAlani(bos, bos.rect()).isValid());
}

// Empty items and unusable sizes never crash and draw nothing.
TEST_F(SahneCiziciTest, BosVeGecersizOgelerCizilmez)
{
    std::vector<SahneOgesi> ogeler = {
        SahneKutusu{.x = 5, .y = 5, .genislik = -10, .yukseklik = 10},
        SahneKutusu{.x = 5, .y = 5, .genislik = 10, .yukseklik = 0},
        SahneCizgisi{.x = 0, .y = 10, .uzunluk = 60, .kalinlik = -1},
        SahneYazisi{
            .x = 5, .y = 5, .genislik = 0, .yukseklik = 10, .metin = QStringLiteral("X"), .ters = true},
        SahneYazisi{
            .x = 5, .y = 5, .genislik = 20, .yukseklik = 10, .metin = QStringLiteral("X"), .punto = NAN},
        SahneYazisi{
            .x = 5, .y = 5, .genislik = 20, .yukseklik = 10, .metin = QStringLiteral("X"), .punto = -4},
        SahneYazisi{
            .x = 5, .y = 5, .genislik = 20, .yukseklik = 10, .metin = QStringLiteral("X"), .enFazlaSatir = 0},
        SahneYazisi{.x = 5,
                    .y = 5,
                    .genislik = 20,
                    .yukseklik = 1e300,
                    .metin = QStringLiteral("X"),
                    .icBoslukY = NAN},
        SahneBarkodu{.x = 0, .y = 0, .genislik = NAN, .yukseklik = 10, .veri = QStringLiteral("A")},
        SahneResmi{.x = 0, .y = 0, .genislik = 5, .yukseklik = -5, .resim = test::ornekLogo()},
    };
    const QImage resim = test::sahneResmi(EtiketSahnesi(60, 30, ogeler), {}, pikselMm);
    // The 1e300-high text box is real: its text may draw; everything else must not.
    EXPECT_FALSE(test::murekkepAlani(resim, QRect(0, 0, 480, 30)).isValid());
    EXPECT_FALSE(test::murekkepAlani(resim, QRect(200, 0, 280, 240)).isValid());

    for (const double genislik : {0.0, -5.0, double(NAN), double(INFINITY)}) {
        QImage bos(50, 50, QImage::Format_RGB32);
        bos.fill(Qt::magenta);
        QPainter boyaci(&bos);
        SahneCizici(EtiketSahnesi(genislik, 30, ogeler), {}).ciz(boyaci, QSizeF(50, 50));
        boyaci.end();
        EXPECT_EQ(bos.pixel(25, 25), qRgb(255, 255, 255));
    }
    QPainter hicbirYer; // a painter without a device: nothing happens
    sahneYazisiCiz(hicbirYer, SahneYazisi{.genislik = 5, .yukseklik = 5, .metin = QStringLiteral("A")}, 0, 0,
                   1, 1);
}

TEST_F(SahneCiziciTest, YenidenCizimKarari)
{
    const auto [logo, bir, sahne] = test::hazirSahne();
    const SahneCizici onceki(sahne, bir);

    // Same scene (a fresh equal value), a map with other contents but as many entries: no repaint.
    ResimHaritasi baska;
    const QByteArray digerLogo(logo.constData(), logo.size());
    baska.ekle(digerLogo, QImage(2, 2, QImage::Format_RGB32));
    EXPECT_FALSE(SahneCizici(test::ornekSahne(QByteArray(logo.constData(), logo.size())), baska)
                     .yenidenCizilmeli(onceki));
    EXPECT_TRUE(SahneCizici(sahne, ResimHaritasi()).yenidenCizilmeli(onceki));
    EXPECT_TRUE(SahneCizici(EtiketSahnesi(100, 60, {}, true), bir).yenidenCizilmeli(onceki));
    // The count is taken when the painter is made: adding to the map later changes nothing.
    ResimHaritasi buyuyen = bir;
    const SahneCizici simdiki(sahne, buyuyen);
    buyuyen.ekle(digerLogo, QImage(2, 2, QImage::Format_RGB32));
    EXPECT_FALSE(simdiki.yenidenCizilmeli(onceki));
}

// The same painter on a PDF page keeps real, extractable text in the catalogue's fonts, and the
// page rasterised by poppler still carries a readable barcode.
TEST_F(SahneCiziciTest, PdfSayfasindaGercekYazi)
{
    const auto [logo, resimler, sahne] = test::hazirSahne();
    const QString pdfYolu = QDir(test::ciktiDizini()).filePath(QStringLiteral("ornek_sahne.pdf"));
    {
        QPdfWriter pdf(pdfYolu);
        pdf.setResolution(600);
        pdf.setPageSize(QPageSize(QSizeF(100, 60), QPageSize::Millimeter));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter boyaci(&pdf);
        SahneCizici(sahne, resimler).ciz(boyaci, QSizeF(pdf.width(), pdf.height()));
    }
    const auto calistir = [](const QString& program, const QStringList& argumanlar) {
        QProcess surec;
        surec.start(program, argumanlar);
        surec.waitForFinished(30000);
        return QString::fromUtf8(surec.readAllStandardOutput());
    };
    const QString metin = calistir(QStringLiteral("pdftotext"), {pdfYolu, QStringLiteral("-")});
    for (const char* parca : {"NUVELO KARGO", "ALICI: Şükrü Güçlü Ltd. Şti.", "İzmir", "ADET 3/3", "KOLİ",
                              "DENEME", "TR 0000 0000 0123"})
        EXPECT_TRUE(metin.contains(QString::fromUtf8(parca))) << parca << "\n" << metin.toStdString();
    const QString yaziTipleri = calistir(QStringLiteral("pdffonts"), {pdfYolu});
    for (const char* aile : {"BarlowCondensed", "Lato", "Carlito", "FiraSansCondensed", "IBMPlexMono"})
        EXPECT_TRUE(yaziTipleri.contains(QString::fromLatin1(aile))) << aile << "\n"
                                                                     << yaziTipleri.toStdString();

    const QString onEk = QDir(test::ciktiDizini()).filePath(QStringLiteral("ornek_sahne_pdf"));
    calistir(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                          QStringLiteral("-singlefile"), pdfYolu, onEk});
    EXPECT_EQ(test::barkodlariOku(onEk + QStringLiteral(".png")),
              QStringList{QStringLiteral("TR000000000123")});
}

// The rasteriser paints on a worker thread: the result is the same image as on the UI thread, and
// measuring there gives the same widths.
TEST_F(SahneCiziciTest, IsciIsparcigindaAyniResim)
{
    const auto [logo, resimler, sahne] = test::hazirSahne();
    const QImage burada = test::sahneResmi(sahne, resimler, pikselMm);
    const YaziTipiKatalogu katalog = yaziTipleriniYukle();
    const QString metin = QStringLiteral("Gönderen: Çağrı Işık");
    auto is = QtConcurrent::run([&] {
        return std::make_pair(test::sahneResmi(sahne, resimler, pikselMm),
                              katalog.metinGenisligiPt(YaziTipi::kalin, metin, 10));
    });
    const auto [orada, genislik] = is.result();
    EXPECT_EQ(orada, burada);
    EXPECT_EQ(genislik, katalog.metinGenisligiPt(YaziTipi::kalin, metin, 10));
}
