// The shared shipment elements: the period menu's calendar across month changes, the cancelled
// receipt number beside or under its badge, the table's "more rows" item and the coloured badge.
#include "core/ekran/gonderi_tablosu.h"
#include "core/ekran/ozet_karti.h"
#include "core/ekran/tarih_araligi_dugmesi.h"
#include "ortak/ekran_yardimci.h"
#include "ortak/test_yardimci.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

namespace nuvelo::test {
namespace {

class GonderiOgeleri : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ekranOrtaminiHazirla();
        tema::ekranYaziTipleriniYukle();
    }
};

// The menu opens on December 2026 (five week rows); one month back, November 2026 starts on a
// Sunday and needs six: every day must still lie inside the calendar the clerk sees.
TEST_F(GonderiOgeleri, AltiHaftalikAyGezintidenSonraTamGorunur)
{
    TarihAraligiDugmesi dugme(true);
    tema::uygula(&dugme);
    dugme.show();
    dugme.menuyuAc(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
    ASSERT_TRUE(dugme.acikSecici());
    TarihAraligiSecici* secici = dugme.acikSecici();
    QWidget* menu = secici->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QApplication::processEvents();
    const QSize ilkBoyut = menu->size();
    struct Ay
    {
        int ay;
        int yil;
    };
    // Back through November (six rows), October (five), then forward again.
    const Ay aylar[] = {{11, 2026}, {10, 2026}, {9, 2026}, {8, 2026}, {2, 2026}};
    for (const Ay& a : aylar) {
        SCOPED_TRACE(a.ay);
        QTest::mouseClick(secici->findChild<QToolButton*>(QStringLiteral("onceki-ay")), Qt::LeftButton);
        while (secici->durum().ay() != QDate(a.yil, a.ay, 1))
            QTest::mouseClick(secici->findChild<QToolButton*>(QStringLiteral("onceki-ay")), Qt::LeftButton);
        QApplication::processEvents();
        const QDate ilk(a.yil, a.ay, 1);
        for (int g = 1; g <= ilk.daysInMonth(); ++g) {
            const QRect hucre = secici->gunHucresi(QDate(a.yil, a.ay, g));
            ASSERT_FALSE(hucre.isEmpty()) << g;
            EXPECT_TRUE(secici->rect().contains(hucre)) << g;
            EXPECT_TRUE(menu->rect().contains(QRect(secici->mapTo(menu, hucre.topLeft()), hucre.size())))
                << g;
        }
        EXPECT_EQ(menu->size(), ilkBoyut);
    }
    ASSERT_TRUE(menu->grab().save(ciktiDizini() + QStringLiteral("/takvim-subat-2026.png")));
    // November 2026 again: the last day lies in the sixth row and answers a tap there.
    while (secici->durum().ay() != QDate(2026, 11, 1))
        QTest::mouseClick(secici->findChild<QToolButton*>(QStringLiteral("sonraki-ay")), Qt::LeftButton);
    QApplication::processEvents();
    const QRect otuz = secici->gunHucresi(QDate(2026, 11, 30));
    EXPECT_EQ(otuz.top() - secici->gunHucresi(QDate(2026, 11, 1)).top(), 5 * otuz.height());
    QWidget* izgara = secici->findChild<QWidget*>(QStringLiteral("gunIzgarasi"));
    ASSERT_TRUE(izgara);
    const QPoint izgaradaki = izgara->mapFrom(secici, otuz.center());
    QTest::mouseClick(izgara, Qt::LeftButton, {}, izgaradaki);
    ASSERT_TRUE(secici->durum().baslangic());
    EXPECT_EQ(*secici->durum().baslangic(), QDate(2026, 11, 30));
    ASSERT_TRUE(menu->grab().save(ciktiDizini() + QStringLiteral("/takvim-kasim-2026.png")));
    menu->close();
}

// A cancelled number stays whole: beside the badge where both fit, above it where they do not,
// cut only when the number alone is wider than the cell.
TEST_F(GonderiOgeleri, IptalEdilenFisNoTamKalir)
{
    const QString no = QStringLiteral("F-2026-001234");
    const QFontMetrics olcu(tema::yazi(13, 700));
    const int noGenisligi = olcu.horizontalAdvance(no);
    struct Durum
    {
        int genislik;
        bool iptal;
        bool tam;
        bool yanYana;
    };
    const Durum durumlar[] = {
        {400, false, true, true},
        {400, true, true, true},
        {141, true, true, false}, // the receipt column of the default 1360 px window
        {noGenisligi, true, true, false},
        {noGenisligi - 10, true, false, false},
        {noGenisligi - 10, false, false, true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(testing::Message() << d.genislik << (d.iptal ? " iptal" : ""));
        const QRect alan(16, 100, d.genislik, 46);
        const FisNoYerlesimi y = fisNoYerlesimi(alan, no, d.iptal);
        EXPECT_EQ(y.metin == no, d.tam);
        EXPECT_TRUE(alan.contains(y.metinAlani));
        EXPECT_EQ(y.rozet.isEmpty(), !d.iptal);
        if (!d.iptal)
            continue;
        EXPECT_TRUE(alan.contains(y.rozet)) << "the badge stays inside the cell";
        const QRect metinKutusu(y.metinAlani.left(), y.metinAlani.center().y() - olcu.height() / 2,
                                olcu.horizontalAdvance(y.metin), olcu.height());
        EXPECT_FALSE(metinKutusu.intersects(y.rozet)) << "the badge never covers the number";
        if (d.yanYana)
            EXPECT_NEAR(y.rozet.center().y(), alan.center().y(), 1);
        else
            EXPECT_GT(y.rozet.top(), metinKutusu.bottom());
    }
}

Gonderi gonderi(qint64 id, bool iptal = false)
{
    Gonderi g;
    g.id = id;
    g.tarih = QDateTime(QDate(2026, 3, 2), QTime(9, 30));
    g.gonderen.unvan = QStringLiteral("ŞAHİN GIDA");
    g.alici.unvan = QStringLiteral("ÇİÇEKÇİ İLKNUR");
    g.ucret = 150;
    g.iptal = iptal;
    return g;
}

// Widths by share with floors: the floored columns never go below their text, the others give
// way, and every width of the view is given out.
TEST(SutunGenislikleri, TabanlarTutulurDigerleriYerVerir)
{
    const QList<GonderiSutunu> sutunlar = gonderiSutunlari(true); // shares 2 3 3 1 2 2
    struct Durum
    {
        int genislik;
        QList<int> asgari;
        QList<int> beklenen;
    };
    const Durum durumlar[] = {
        {1300, {0, 0, 0, 0, 0, 0}, {200, 300, 300, 100, 200, 200}},     // by share alone
        {1300, {150, 0, 0, 0, 0, 150}, {200, 300, 300, 100, 200, 200}}, // floors under their share
        {520, {150, 0, 0, 0, 0, 140}, {150, 77, 76, 26, 51, 140}},      // floors above: the rest shrink
        {520, {150, 0, 0, 0, 0, 0}, {150, 101, 101, 33, 68, 67}},
        {200, {150, 0, 0, 0, 0, 140}, {150, 0, 0, 0, 0, 140}}, // narrower than the floors
        {0, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(testing::Message() << d.genislik);
        const QList<int> g = sutunGenislikleri(sutunlar, d.asgari, d.genislik);
        EXPECT_EQ(g, d.beklenen);
        int toplam = 0;
        for (int i = 0; i < g.size(); ++i) {
            EXPECT_GE(g[i], d.asgari[i]);
            toplam += g[i];
        }
        EXPECT_EQ(toplam, std::max(d.genislik, d.asgari[0] + d.asgari[5]));
    }
}

// The "more rows" item is the list's last item, carries no shipment, and its arc turns only while
// a page loads.
TEST_F(GonderiOgeleri, DevamOgesiSonSatirVeYalnizYuklenirkenDoner)
{
    GonderiTablosu tablo(true, true);
    tema::uygula(&tablo);
    tablo.resize(1058, 400);
    QList<Gonderi> liste;
    for (int i = 0; i < 5; ++i)
        liste << gonderi(300 - i, i == 1);
    tablo.gonderileriAyarla(liste);
    tablo.show();
    int secilen = 0;
    QObject::connect(&tablo, &GonderiTablosu::satirSecildi, [&] { ++secilen; });

    tablo.devamGoster(true, false);
    GonderiTablosuModeli* model = tablo.modeli();
    EXPECT_EQ(model->rowCount(), 6);
    EXPECT_TRUE(model->devamSatiriMi(5));
    EXPECT_EQ(model->gonderiler().size(), 5);
    EXPECT_FALSE(tablo.devamDonuyor()) << "nothing loads: nothing turns";
    const int aci = tablo.devamAcisi();
    QTest::qWait(60);
    EXPECT_EQ(tablo.devamAcisi(), aci);
    // A click on it opens nothing.
    QTest::mouseClick(tablo.viewport(), Qt::LeftButton, {}, tablo.satirAlani(5).center());
    EXPECT_EQ(secilen, 0);

    tablo.devamGoster(true, true);
    EXPECT_TRUE(tablo.devamDonuyor());
    QTRY_VERIFY(tablo.devamAcisi() != aci);
    ASSERT_TRUE(tablo.grab().save(ciktiDizini() + QStringLiteral("/gonderi-tablosu-devam.png")));

    // Rows appended go before it; with no more pages it goes.
    tablo.gonderileriEkle({gonderi(290)});
    EXPECT_TRUE(model->devamSatiriMi(6));
    EXPECT_EQ(*model->gonderi(5).id, 290);
    tablo.devamGoster(false, false);
    EXPECT_EQ(model->rowCount(), 6);
    EXPECT_FALSE(tablo.devamDonuyor());
    QTest::mouseClick(tablo.viewport(), Qt::LeftButton, {}, tablo.satirAlani(5).center());
    EXPECT_EQ(secilen, 1);
}

// The pointing hand over a row promises that a tap opens it: only a table whose page listens for
// the row (records) shows it; analysis and end-of-day tables open nothing and keep the arrow.
TEST_F(GonderiOgeleri, ElImleciYalnizcaSatirAcilanTablodaGorunur)
{
    for (const bool acilir : {false, true}) {
        SCOPED_TRACE(acilir);
        GonderiTablosu tablo(true, false);
        tema::uygula(&tablo);
        tablo.resize(1058, 300);
        tablo.gonderileriAyarla({gonderi(301), gonderi(300)});
        if (acilir)
            QObject::connect(&tablo, &GonderiTablosu::satirSecildi, [] {});
        tablo.show();
        const QPoint yer = tablo.satirAlani(1).center();
        QMouseEvent hareket(QEvent::MouseMove, yer, tablo.viewport()->mapToGlobal(yer), Qt::NoButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tablo.viewport(), &hareket);
        EXPECT_EQ(tablo.fareSatiri(), 1) << "the row is still tinted under the pointer";
        EXPECT_EQ(tablo.viewport()->cursor().shape(), acilir ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

TEST_F(GonderiOgeleri, RenkliRozetIcBosluguVeRenkleri)
{
    const QColor zemin(0xFD, 0xF3, 0xE7);
    const QColor yazi(0xB8, 0x71, 0x0F);
    RenkliRozet rozet(QStringLiteral("Alıcı"), zemin, yazi);
    const QFontMetrics olcu(RenkliRozet::yazi());
    EXPECT_EQ(rozet.sizeHint(),
              QSize(olcu.horizontalAdvance(QStringLiteral("Alıcı")) + 20, olcu.height() + 8));
    rozet.resize(rozet.sizeHint());
    const QImage resim = rozet.grab().toImage();
    const qreal oran = resim.devicePixelRatio();
    // Inside the pill left of the text: the background; its corners stay clear.
    EXPECT_EQ(resim.pixelColor(int(5 * oran), int(rozet.height() / 2 * oran)), zemin);
    EXPECT_NE(resim.pixelColor(0, 0), zemin);
    bool yaziVar = false;
    for (int x = 0; x < resim.width() && !yaziVar; ++x)
        yaziVar = resim.pixelColor(x, resim.height() / 2) == yazi;
    EXPECT_TRUE(yaziVar);
}

} // namespace
} // namespace nuvelo::test
