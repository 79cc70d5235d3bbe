// The analysis page with data: cards with their comparison notes, the missing-fee warning, the
// daily chart with a bar for every day, the names card by role, the expense cards by mode, the
// empty state, and the page drawn to look at.
#include "reports/ekran/analiz_ekrani.h"

#include "contacts/kisi_deposu.h"
#include "core/ekran/gonderi_tablosu.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/ozet_karti.h"
#include "core/ekran/tema.h"
#include "core/isci_gorevi.h"
#include "ortak/ekran_yardimci.h"
#include "ortak/veritabani_yardimci.h"
#include "reports/ekran/analiz_grafikleri.h"
#include "reports/ekran/rapor_ogeleri.h"
#include "shipments/gonderi_deposu.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace nuvelo {
namespace {

class AnalizEkraniTest : public ::testing::Test
{
protected:
    test::GeciciVeritabani gecici;
    VeritabaniServisi* vt = nullptr;
    GonderiFiltresi filtre;
    std::unique_ptr<AnalizEkrani> ekran;
    const TarihAraligi hafta{QDate(2026, 3, 2), QDate(2026, 3, 8)};

    void kaydet(QDate gun, const QString& gonderen, const QString& alici, std::optional<double> ucret)
    {
        Gonderi g = test::ornekGonderi(gonderen, QString(), alici, QString());
        g.tarih = QDateTime(gun, QTime(11, 0));
        g.ucret = ucret;
        GonderiDeposu(*vt).gonderiKaydet(g, std::nullopt);
    }

    void SetUp() override
    {
        test::ekranOrtaminiHazirla();
        QApplication::setFont(tema::yazi(13.5));
        vt = &gecici.ac();
        // This week 10 (4 without a fee, on three days), the week before 8.
        for (int i = 0; i < 10; ++i)
            kaydet(hafta.bas.addDays(i % 3 * 2), i < 6 ? QStringLiteral("ALİ") : QStringLiteral("CAN"),
                   i % 2 ? QStringLiteral("VELİ") : QStringLiteral("AYŞE"),
                   i < 4 ? std::nullopt : std::optional<double>(150.0));
        for (int i = 0; i < 8; ++i)
            kaydet(hafta.bas.addDays(-7 + i % 7), QStringLiteral("CAN"), QStringLiteral("ALİ"), 100.0);
        QCoro::waitFor(filtre.yukle(*vt));
        filtre.donemSec(TarihFiltresi::aralik, hafta);
    }

    void ac(bool masrafModu, int genislik = 1200)
    {
        ekran = std::make_unique<AnalizEkrani>(*vt, filtre, masrafModu);
        ekran->resize(genislik, 1600);
        tema::uygula(ekran.get());
        ekran->show();
        BEKLE_DOGRU(!ekran->durum().yukleniyor() &&
                    ekran->findChild<QWidget*>(QStringLiteral("kartIzgarasi")));
    }

    QStringList metinler() const
    {
        QStringList m;
        for (QLabel* l : ekran->findChildren<QLabel*>())
            if (l->isVisibleTo(ekran.get()))
                m << l->text();
        return m;
    }
};

TEST_F(AnalizEkraniTest, KartlarNotlarUyariGrafikVeAdlar)
{
    ac(false);
    const QStringList m = metinler();
    EXPECT_TRUE(m.contains(QStringLiteral("02.03.2026 – 08.03.2026")));
    EXPECT_TRUE(m.contains(QStringLiteral("Önceki döneme göre %25 fazla"))) << "10 gönderi / 8";
    EXPECT_TRUE(m.contains(QStringLiteral("Önceki döneme göre %13 fazla")))
        << "900 ₺ / 800 ₺: +12,5 yukarı yuvarlanır";
    EXPECT_TRUE(m.contains(QStringLiteral("4 gönderinin ücreti girilmemiş; toplam tutar eksik olabilir.")));
    EXPECT_EQ(ekran->findChildren<OzetKarti*>().size(), 4) << "masraf kapalıyken masraf kartları yok";
    auto* grafik = ekran->findChild<GunlukGrafik*>();
    ASSERT_NE(grafik, nullptr);
    EXPECT_EQ(grafik->cubuklar().size(), 7);
    EXPECT_EQ(grafik->cubuklar()[1].ipucu, QStringLiteral("03.03: 0 gönderi"));
    // The default role `gonderen` ranks the recipients.
    EXPECT_TRUE(m.contains(QStringLiteral("EN ÇOK GÖNDERİLEN ALICI")));
    EXPECT_TRUE(m.contains(QStringLiteral("Mart 2026")));
    EXPECT_EQ(ekran->findChild<GonderiTablosu*>(QStringLiteral("analizTablosu"))->modeli()->rowCount(), 10);
    EXPECT_TRUE(ekran->findChild<QPushButton*>(QStringLiteral("excelAktar"))->isEnabled());
    ekran->grab(QRect(0, 0, 1200, 1300)).save(test::ciktiDizini() + QStringLiteral("/analiz_ekrani.png"));
}

TEST_F(AnalizEkraniTest, KisiSecimiKaydedilirAdKartiGondericileriListeler)
{
    ac(true);
    EXPECT_EQ(ekran->findChildren<OzetKarti*>().size(), 6);
    KisiKaydi ali = KisiDeposu(*vt).kisileriListele(QStringLiteral("ali")).first();
    ekran->durum().kisiSec(ali);
    ekran->durum().rolSec(std::nullopt);
    BEKLE_DOGRU(!ekran->durum().yukleniyor() && metinler().contains(QStringLiteral("EN ÇOK GÖNDEREN")));
    EXPECT_TRUE(
        metinler().contains(QStringLiteral("ALİ · gönderici ya da alıcı olarak · 02.03.2026 – 08.03.2026")));
    EXPECT_EQ(ekran->durum().veri().ozet.sayi, 6);
    // The choice is stored: a fresh filter reads the same contact back.
    // (after the filter's writes, which run in order on the write worker)
    QCoro::waitFor(isciyeYaptir([] {}, yazmaHavuzu()));
    GonderiFiltresi okunan;
    QCoro::waitFor(okunan.yukle(*vt));
    ASSERT_TRUE(okunan.kisi());
    EXPECT_EQ(okunan.kisi()->id, ali.id);
    EXPECT_FALSE(okunan.rol());
    ekran->grab(QRect(0, 0, 1200, 1300))
        .save(test::ciktiDizini() + QStringLiteral("/analiz_ekrani_kisi.png"));
}

// A row whose time does not read: the period's other shipments still show, the page names it above
// its cards, and the cards, the charts and the table all count the same nine shipments.
TEST_F(AnalizEkraniTest, OkunamayanTarihliSatirHicbirSayiyaGirmezUstteAdlandirilir)
{
    vt->veritabani().calistir(
        QStringLiteral("UPDATE gonderiler SET tarih = '2026-03-04Txx:00:00.000' WHERE id = 3"), {});
    ac(false);
    EXPECT_EQ(ekran->findChild<QWidget*>(QStringLiteral("okumaHatasi")), nullptr);
    const AnalizVerisi& v = ekran->durum().veri();
    EXPECT_EQ(v.ozet.sayi, 9);
    QMap<QString, QString> kartlar;
    for (OzetKarti* k : ekran->findChildren<OzetKarti*>())
        kartlar.insert(k->etiketYazisi()->text(), k->degerYazisi()->text());
    EXPECT_EQ(kartlar.value(QStringLiteral("Gönderi Sayısı")), QStringLiteral("9"));
    EXPECT_EQ(kartlar.value(QStringLiteral("Toplam Tutar")), QStringLiteral("900 ₺"));
    auto* grafik = ekran->findChild<GunlukGrafik*>();
    ASSERT_NE(grafik, nullptr);
    qint64 gunlerde = 0;
    for (const GunCubugu& c : grafik->cubuklar())
        gunlerde += c.sayi;
    EXPECT_EQ(gunlerde, 9);
    ASSERT_EQ(v.dagilim.aylar.size(), 1);
    EXPECT_EQ(v.dagilim.aylar.first().sayi, 9);
    qint64 adlarda = 0;
    for (const AnalizKisiSatiri& k : v.dagilim.kisiler)
        adlarda += k.sayi;
    EXPECT_EQ(adlarda, 9);
    auto* tablo = ekran->findChild<GonderiTablosu*>(QStringLiteral("analizTablosu"));
    ASSERT_NE(tablo, nullptr);
    EXPECT_EQ(tablo->modeli()->rowCount(), 9);
    const QStringList m = metinler();
    EXPECT_TRUE(m.contains(QStringLiteral("3 gönderinin ücreti girilmemiş; toplam tutar eksik olabilir.")));
    EXPECT_FALSE(std::any_of(m.begin(), m.end(), [](const QString& t) {
        return t.startsWith(QStringLiteral("Tabloda son"));
    })) << "the table holds every row that reads";
    auto* uyari = ekran->findChild<QLabel*>(QStringLiteral("okunamayanNotu"));
    ASSERT_NE(uyari, nullptr);
    EXPECT_EQ(uyari->text(),
              QStringLiteral("1 kayıt okunamadı: 000003. Bu kayıtlar analize dahil değildir."));
    auto* izgara = ekran->findChild<QWidget*>(QStringLiteral("kartIzgarasi"));
    BEKLE_DOGRU(uyari->isVisible() && izgara->height() > 40);
    EXPECT_LT(uyari->mapTo(ekran.get(), QPoint(0, uyari->height())).y(),
              izgara->mapTo(ekran.get(), QPoint()).y())
        << "the notice stands above the cards";
    EXPECT_TRUE(ekran->findChild<QPushButton*>(QStringLiteral("excelAktar"))->isEnabled());
    for (const QSize boyut : {QSize(760, 480), QSize(1400, 900)}) {
        ekran->resize(boyut);
        BEKLE_DOGRU(ekran->width() == boyut.width() && !ekran->durum().yukleniyor() &&
                    ekran->findChild<QLabel*>(QStringLiteral("okunamayanNotu")));
        ekran->grab(QRect(QPoint(), boyut))
            .save(test::ciktiDizini() + QStringLiteral("/analiz_okunamayan_satir_%1.png").arg(boyut.width()));
    }
}

// More shipments than the table shows: the note under it promises the Excel file only while the
// export can make it, that is while every row reads.
TEST_F(AnalizEkraniTest, TabloNotuExceliYalnizcaAktarilabilirkenVaatEder)
{
    for (int i = 0; i < 100; ++i)
        kaydet(hafta.bas.addDays(5), QStringLiteral("DENİZ"), QStringLiteral("ECE"), 10.0);
    const struct
    {
        const char* kosul;
        QString not_;
    } durumlar[] = {
        {"id = 0",
         QStringLiteral("Tabloda son 100 gönderi gösteriliyor; kartlar ve Excel dosyası 110 gönderinin "
                        "tamamını kapsar.")},
        {"id = 3",
         QStringLiteral("Tabloda son 100 gönderi gösteriliyor; kartlar 109 gönderinin tamamını kapsar.")},
    };
    for (const auto& d : durumlar) {
        vt->veritabani().calistir(
            QStringLiteral("UPDATE gonderiler SET tarih = '2026-03-04Txx:00:00.000' WHERE ") +
                QLatin1String(d.kosul),
            {});
        ac(false);
        EXPECT_TRUE(metinler().contains(d.not_)) << d.kosul << "\n"
                                                 << qPrintable(metinler().join(QLatin1Char('\n')));
    }
}

// A load the database cannot answer: the page says the records could not be read rather than
// spinning, and a later load that reads shows the results again.
TEST_F(AnalizEkraniTest, OkunamayanKayitlarDonmeyiDegilHatayiGosterir)
{
    vt->veritabani().calistir(QStringLiteral("ALTER TABLE gonderiler RENAME COLUMN ucret TO ucret_eski"), {});
    ekran = std::make_unique<AnalizEkrani>(*vt, filtre, false);
    ekran->resize(1200, 900);
    tema::uygula(ekran.get());
    ekran->show();
    BEKLE_DOGRU(ekran->findChild<QWidget*>(QStringLiteral("okumaHatasi")));
    EXPECT_FALSE(ekran->durum().yukleniyor());
    // The spinner's body goes at the next turn of the event loop.
    BEKLE_DOGRU(!ekran->findChild<QWidget*>(QStringLiteral("ilerlemeAlani")));
    EXPECT_TRUE(metinler().contains(
        QStringLiteral("Kayıtlar okunamadı. Dönemi ya da filtreyi değiştirip yeniden deneyin.")));
    EXPECT_FALSE(ekran->findChild<QPushButton*>(QStringLiteral("excelAktar"))->isEnabled());
    ekran->grab(QRect(0, 0, 1200, 500))
        .save(test::ciktiDizini() + QStringLiteral("/analiz_okuma_hatasi.png"));

    vt->veritabani().calistir(QStringLiteral("ALTER TABLE gonderiler RENAME COLUMN ucret_eski TO ucret"), {});
    // With the column back the period reads again: the error card leaves at once, and the cards the
    // error page has none of show the new period.
    ekran->durum().donemSec({TarihFiltresi::aralik, TarihAraligi{QDate(2026, 2, 23), QDate(2026, 3, 1)}});
    EXPECT_EQ(ekran->findChild<QWidget*>(QStringLiteral("okumaHatasi")), nullptr);
    BEKLE_DOGRU(!ekran->durum().yukleniyor() && !ekran->findChildren<OzetKarti*>().isEmpty());
    EXPECT_TRUE(ekran->durum().hata().isEmpty());
    EXPECT_EQ(ekran->durum().veri().ozet.sayi, 8);
}

TEST_F(AnalizEkraniTest, BosFiltreBosDurumVeDarEkranIkiSutun)
{
    filtre.donemSec(TarihFiltresi::aralik, TarihAraligi{QDate(2025, 1, 1), QDate(2025, 1, 2)});
    ac(false, 600);
    EXPECT_TRUE(metinler().contains(QStringLiteral("Bu filtre için gönderi yok")));
    EXPECT_FALSE(ekran->findChild<QPushButton*>(QStringLiteral("excelAktar"))->isEnabled());
    EXPECT_EQ(ekran->findChild<GunlukGrafik*>(), nullptr);
    auto* izgara = ekran->findChild<KartIzgarasi*>();
    BEKLE_DOGRU(izgara->sutun() == 2);
}

// The names of the names card take at most two lines: a shorter one is shown whole, a longer one
// (even one word longer than a line) ends the second line with an ellipsis; the widget is as high
// as its lines, and the whole name is in its tooltip.
TEST(SatirSinirliYazi, EnFazlaIkiSatirSonrasiUcNoktayla)
{
    test::ekranOrtaminiHazirla();
    const QString uzun = QStringLiteral("YENİ KARADENİZ ORMAN ÜRÜNLERİ KERESTE PALET AMBALAJ NAKLİYE İTHALAT "
                                        "İHRACAT SANAYİ VE TİCARET ANONİM ŞİRKETİ TRABZON");
    struct Durum
    {
        QString metin;
        int satirSiniri;
        int genislik;
        int satir;
        bool kesik;
    };
    const Durum durumlar[] = {
        {QStringLiteral("ŞAHİN GIDA"), 2, 300, 1, false},
        {QStringLiteral("ŞAHİN GIDA PAZARLAMA"), 2, 120, 2, false},
        {uzun, 2, 300, 2, true},
        {uzun, 1, 300, 1, true},
        {QString(60, u'W'), 2, 200, 2, true},
        {QStringLiteral("شركة النور للتجارة والنقل شركة النور للتجارة والنقل شركة النور"), 2, 150, 2, true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.metin.left(20).toStdString() + " @" + std::to_string(d.genislik));
        SatirSinirliYazi yazi(d.metin, d.satirSiniri);
        yazi.setFont(tema::yazi(13.5, 700));
        const QStringList satirlar = yazi.satirlar(d.genislik);
        ASSERT_EQ(satirlar.size(), d.satir) << qPrintable(satirlar.join(u'|'));
        EXPECT_EQ(satirlar.last().endsWith(u'…'), d.kesik) << qPrintable(satirlar.last());
        for (const QString& s : satirlar)
            EXPECT_LE(yazi.fontMetrics().horizontalAdvance(s), d.genislik) << qPrintable(s);
        if (!d.kesik) {
            EXPECT_EQ(satirlar.join(u' '), d.metin);
        }
        EXPECT_EQ(yazi.heightForWidth(d.genislik), d.satir * yazi.fontMetrics().lineSpacing());
        EXPECT_EQ(yazi.toolTip(), d.metin);
    }
}

} // namespace
} // namespace nuvelo
