// The live preview: real receipt and label pictures, one attempt per pause in typing, tabs that
// keep a current picture, failures that keep the old picture dimmed, closing mid-attempt.
#include "ortak/golge_yardimci.h"
#include "ortak/pdf_modulsuz.h"
#include "ortak/test_yardimci.h"
#include "ortak/veritabani_yardimci.h"
#include "platform/pdf_cizici.h"
#include "shipments/ekran/onizleme_paneli.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace nuvelo {
namespace {

QByteArray kucukPng(QColor renk)
{
    QImage resim(30, 20, QImage::Format_RGB32);
    resim.fill(renk);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    resim.save(&b, "PNG");
    return png;
}

class OnizlemeTest : public ::testing::Test
{
protected:
    OnizlemeUretici eskiUretici = onizlemeUretici();
    PdfOnizlemeCizici eskiCizici = pdfOnizlemeCizici();

    void TearDown() override
    {
        onizlemeUretici() = eskiUretici;
        pdfOnizlemeCizici() = eskiCizici;
    }

public:
    static YaziTipiKatalogu katalog()
    {
        yaziTipiDiziniAyarla(QDir(test::veriDizini()).filePath(u"fonts"_qs));
        return yaziTipleriniYukle();
    }

    static OnizlemeGirdisi girdi(const QString& alici = u"ŞAHİN GIDA"_qs)
    {
        Gonderi g = test::ornekGonderi();
        g.alici.unvan = alici;
        g.tarih = QDateTime(QDate(2025, 3, 7), QTime(14, 5));
        return OnizlemeGirdisi{g, Ayarlar{}, katalog(),
                               SubeKimligi{u"0212 000 00 00"_qs, u"İyi yolculuklar"_qs, {}, {}}};
    }
};

TEST_F(OnizlemeTest, FisVeEtiketGercekCizicilerleCizilirSekmeGeriDonuldugundeYenidenUretilmez)
{
    GonderiOnizlemePaneli panel(girdi());
    panel.resize(440, 420);
    panel.show();
    auto& durum = panel.durum();
    QTRY_VERIFY_WITH_TIMEOUT(durum.sekme(OnizlemeTuru::fis).resim.has_value(), 20000);
    ASSERT_FALSE(durum.sekme(OnizlemeTuru::fis).hata.has_value());
    QImage fis;
    ASSERT_TRUE(fis.loadFromData(*durum.sekme(OnizlemeTuru::fis).resim, "PNG"));
    // A5 landscape at 90 dpi.
    EXPECT_NEAR(double(fis.width()) / fis.height(), 595.28 / 419.53, 0.01);
    EXPECT_NEAR(fis.width(), 744, 2);
    EXPECT_EQ(panel.altYazi()->text(), u"A5 yatay"_qs);
    ASSERT_TRUE(panel.grab().save(test::ciktiDizini() + u"/onizleme_fis.png"_qs));

    QTest::mouseClick(panel.sekmeDugmesi(OnizlemeTuru::etiket), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(durum.sekme(OnizlemeTuru::etiket).resim.has_value(), 20000);
    EXPECT_EQ(durum.sekme(OnizlemeTuru::etiket).denemeSayisi, 1);
    EXPECT_EQ(panel.altYazi()->text(), u"104 × 101,6 mm"_qs);
    ASSERT_TRUE(panel.grab().save(test::ciktiDizini() + u"/onizleme_etiket.png"_qs));

    QTest::mouseClick(panel.sekmeDugmesi(OnizlemeTuru::fis), Qt::LeftButton);
    EXPECT_EQ(durum.sekme(OnizlemeTuru::fis).denemeSayisi, 1);
    EXPECT_FALSE(durum.sekme(OnizlemeTuru::fis).hazirlaniyor);
    EXPECT_TRUE(panel.sekmeDugmesi(OnizlemeTuru::fis)->isChecked());
}

TEST_F(OnizlemeTest, HizliYazmaTekDenemeHataSolukResimVeYenidenDene)
{
    std::atomic<int> cizim{0};
    std::atomic<bool> bozuk{false};
    onizlemeUretici() = [](OnizlemeTuru, const Gonderi& g, const Ayarlar&, const YaziTipiKatalogu&,
                           const SubeKimligi&) { return g.alici.unvan.toUtf8(); };
    pdfOnizlemeCizici() = [&](const QByteArray&, int dpi) {
        EXPECT_EQ(dpi, 90);
        ++cizim;
        if (bozuk)
            throw std::runtime_error("bozuk sayfa");
        return kucukPng(Qt::darkGreen);
    };
    GonderiOnizlemePaneli panel(girdi());
    panel.show();
    auto& durum = panel.durum();
    QTRY_VERIFY(durum.sekme(OnizlemeTuru::fis).resim.has_value());
    EXPECT_EQ(cizim, 1);

    // Unchanged inputs cost nothing.
    panel.girdiDegisti(girdi());
    EXPECT_FALSE(durum.bekliyor());
    // Five keystrokes: one attempt after the pause.
    for (const QString& ad : {u"A"_qs, u"AH"_qs, u"AHM"_qs, u"AHME"_qs, u"AHMET"_qs})
        panel.girdiDegisti(girdi(ad));
    EXPECT_TRUE(durum.bekliyor());
    QTRY_COMPARE(cizim.load(), 2);
    QTRY_VERIFY(!durum.sekme(OnizlemeTuru::fis).hazirlaniyor);
    EXPECT_EQ(durum.sekme(OnizlemeTuru::fis).denemeSayisi, 2);

    bozuk = true;
    panel.girdiDegisti(girdi(u"MEHMET"_qs));
    QTRY_VERIFY(durum.sekme(OnizlemeTuru::fis).hata.has_value());
    EXPECT_TRUE(durum.sekme(OnizlemeTuru::fis).resim.has_value()); // kept, shown dimmed
    EXPECT_FALSE(durum.sekme(OnizlemeTuru::fis).anahtar.has_value());
    EXPECT_TRUE(panel.hataYazisi()->isVisible());
    EXPECT_EQ(panel.hataYazisi()->text(), u"Önizleme oluşturulamadı"_qs);
    ASSERT_TRUE(panel.grab().save(test::ciktiDizini() + u"/onizleme_hata.png"_qs));

    bozuk = false;
    QTest::mouseClick(panel.yenidenDeneDugmesi(), Qt::LeftButton);
    QTRY_VERIFY(!durum.sekme(OnizlemeTuru::fis).hata.has_value() &&
                !durum.sekme(OnizlemeTuru::fis).hazirlaniyor);
    EXPECT_FALSE(panel.hataYazisi()->isVisible());
}

// Without the PDF module the tab keeps its error with the missing file's name.
TEST_F(OnizlemeTest, PdfModuluYoksaSekmeHataVerir)
{
    if (!test::pdfModulsuzSurecMi())
        return test::pdfModulsuzCalistir();
    GonderiOnizlemePaneli panel(girdi());
    panel.show();
    auto& durum = panel.durum();
    QTRY_VERIFY_WITH_TIMEOUT(durum.sekme(OnizlemeTuru::fis).hata.has_value(), 20000);
    EXPECT_EQ(*durum.sekme(OnizlemeTuru::fis).hata, u"PDF çizim modülü bulunamadı: "_qs +
                                                        platform::pdfModuluYolu() +
                                                        u". Nuvelo'yu yeniden kurun."_qs);
    EXPECT_FALSE(durum.sekme(OnizlemeTuru::fis).resim.has_value());
    EXPECT_TRUE(panel.hataYazisi()->isVisible());
}

TEST_F(OnizlemeTest, KapatilanPanelGecGelenSonucuKullanmaz)
{
    QSemaphore baslatildi;
    QSemaphore birak;
    std::atomic<int> bitti{0};
    onizlemeUretici() = [](OnizlemeTuru, const Gonderi&, const Ayarlar&, const YaziTipiKatalogu&,
                           const SubeKimligi&) { return QByteArray("pdf"); };
    pdfOnizlemeCizici() = [&](const QByteArray&, int) {
        baslatildi.release();
        birak.acquire();
        ++bitti;
        return kucukPng(Qt::red);
    };
    {
        GonderiOnizlemePaneli panel(girdi());
        panel.show();
        QTRY_VERIFY(baslatildi.available() == 1);
        EXPECT_TRUE(panel.durum().sekme(OnizlemeTuru::fis).hazirlaniyor);
    }
    birak.release();
    QTRY_COMPARE(bitti.load(), 1);
    // The finished work lands on nothing; let its continuation run.
    QTest::qWait(0);
}

// A picture is drawn with at least as many device pixels across as the widest box shows it with,
// never fewer than at 90 dpi, and a sliver of a label cannot ask for a huge one.
// The sheet under the page picture paints its shadow around itself, in the room it keeps for it.
TEST_F(OnizlemeTest, KagidinGolgesiEskisiGibi)
{
    QWidget sayfa;
    sayfa.setAutoFillBackground(true);
    sayfa.setPalette(QPalette(Qt::white));
    auto* duzen = new QVBoxLayout(&sayfa);
    duzen->setContentsMargins(20, 20, 20, 20);
    auto* panel = new GonderiOnizlemePaneli(girdi());
    duzen->addWidget(panel);
    sayfa.resize(480, 460);
    sayfa.show();
    QTRY_VERIFY_WITH_TIMEOUT(panel->durum().sekme(OnizlemeTuru::fis).resim.has_value(), 20000);
    QWidget* kagit = panel->findChild<QWidget*>(u"onizleme-resim-fis"_qs);
    ASSERT_NE(kagit, nullptr);
    // The sheet is at most 420 wide in the receipt's proportions; the shadow's room lies around it.
    const QRect alan = kagit->contentsRect();
    EXPECT_EQ(alan, kagit->rect().marginsRemoved(golgeKenarlari(GonderiOnizlemePaneli::resimGolgesi)));
    EXPECT_EQ(alan.width(), GonderiOnizlemePaneli::enFazlaGenislik);
    EXPECT_NEAR(alan.height(),
                alan.width() / onizlemeOrani(OnizlemeTuru::fis, panel->durum().girdi().ayarlar), 1);
    for (const qreal oran : {1.0, 2.0}) {
        SCOPED_TRACE(oran);
        const auto k =
            test::kendiGolgesiniKarsilastir(sayfa, kagit, alan, GonderiOnizlemePaneli::resimGolgesi, oran,
                                            u"golge-onizleme-kagidi-%1x"_qs.arg(oran));
        EXPECT_GT(k.boyanGolge, 1000);
        EXPECT_LE(k.enBuyukFark, 1);
    }
}

TEST(OnizlemeCozunurlugu, KutuyuCihazPikseliyleDoldurur)
{
    struct Satir
    {
        OnizlemeTuru tur;
        double enMm;
        double cihazOrani;
        int dpi;
    };
    const Satir satirlar[] = {
        {OnizlemeTuru::fis, 104, 1, 90},     // A5 at 90 dpi is 744 pixels for a box of 420
        {OnizlemeTuru::fis, 104, 1.5, 90},   // 630 still fit in 744
        {OnizlemeTuru::fis, 104, 2, 102},    // 840 device pixels over 8.27 inches
        {OnizlemeTuru::etiket, 104, 1, 103}, // 420 over 4.09 inches
        {OnizlemeTuru::etiket, 104, 2, 206},
        {OnizlemeTuru::etiket, 150, 1, 90}, // 531 pixels at 90 dpi are enough
        {OnizlemeTuru::etiket, 0, 2, 90},   // no label size: the plain resolution
        {OnizlemeTuru::etiket, 10, 2, 360}, // capped at four times 90
    };
    for (const Satir& s : satirlar) {
        SCOPED_TRACE(testing::Message() << int(s.tur) << " " << s.enMm << " mm ×" << s.cihazOrani);
        OnizlemeGirdisi girdi = OnizlemeTest::girdi();
        girdi.ayarlar = Ayarlar{}.kopyala({.etiketGenislikMm = s.enMm});
        girdi.cihazOrani = s.cihazOrani;
        EXPECT_EQ(GonderiOnizlemePaneliDurumu::cozunurluk(s.tur, girdi), s.dpi);
    }
    // A move to a denser screen is a change of input: the picture is drawn again for it.
    const OnizlemeGirdisi bir = OnizlemeTest::girdi();
    OnizlemeGirdisi iki = bir;
    iki.cihazOrani = 2;
    EXPECT_NE(GonderiOnizlemePaneliDurumu::degisiklikAnahtari(bir),
              GonderiOnizlemePaneliDurumu::degisiklikAnahtari(iki));
}

TEST(OnizlemeAltYazisi, KopyaVeEtiketOlculeri)
{
    struct Satir
    {
        OnizlemeTuru tur;
        int kopya;
        double en;
        double boy;
        QString yazi;
        double oran;
    };
    const Satir satirlar[] = {
        {OnizlemeTuru::fis, 1, 100, 50, u"A5 yatay"_qs, 595.275590551181 / 419.5275590551181},
        {OnizlemeTuru::fis, 3, 100, 50, u"A5 yatay · 3 kopya basılır"_qs,
         595.275590551181 / 419.5275590551181},
        {OnizlemeTuru::etiket, 3, 100, 50, u"100 × 50 mm"_qs, 2.0},
        {OnizlemeTuru::etiket, 1, 57.5, 40, u"57,5 × 40 mm"_qs, 57.5 / 40},
        {OnizlemeTuru::etiket, 1, 0, 40, u"0 × 40 mm"_qs, 1.0},
    };
    for (const Satir& s : satirlar) {
        const Ayarlar a =
            Ayarlar{}.kopyala({.fisKopya = s.kopya, .etiketGenislikMm = s.en, .etiketYukseklikMm = s.boy});
        EXPECT_EQ(onizlemeAltYazisi(s.tur, a), s.yazi);
        EXPECT_DOUBLE_EQ(onizlemeOrani(s.tur, a), s.oran) << s.yazi.toStdString();
    }
}

} // namespace
} // namespace nuvelo
