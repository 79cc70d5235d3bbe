// The end-of-day page with data: an empty day, 250 shipments of which 200 are listed, the report
// printed through the system print dialog to a CUPS raw queue (received whole at its listener)
// and to a file.
#include "reports/ekran/gun_sonu_raporu_ekrani.h"

#include "core/ekran/gonderi_tablosu.h"
#include "core/ekran/mesaj.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/ozet_karti.h"
#include "core/ekran/tarih_araligi_dugmesi.h"
#include "ortak/cups_kuyrugu.h"
#include "ortak/dolu_disk.h"
#include "ortak/ekran_yardimci.h"
#include "ortak/veritabani_yardimci.h"
#include "reports/ekran/rapor_yazdirma.h"
#include "reports/gun_sonu_raporu.h"
#include "shipments/gonderi_deposu.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace nuvelo {
namespace {

QString pdfMetni(const QByteArray& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-"), QStringLiteral("-")});
    p.write(pdf);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class GunSonuEkraniTest : public ::testing::Test
{
protected:
    test::GeciciVeritabani gecici;
    VeritabaniServisi* vt = nullptr;
    const QDateTime simdi{QDate(2026, 12, 17), QTime(18, 0)};
    std::unique_ptr<GunSonuRaporuEkrani> ekran;

    void SetUp() override
    {
        test::ekranOrtaminiHazirla();
        QApplication::setFont(tema::yazi(13.5));
        vt = &gecici.ac();
    }

    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QPrintDialog*>(w))
                delete w;
    }

    void kaydet(int n, QDate gun)
    {
        for (int i = 0; i < n; ++i) {
            Gonderi g = test::ornekGonderi(QStringLiteral("GÖNDEREN %1").arg(i), {},
                                           QStringLiteral("ALICI %1").arg(i), {});
            g.tarih = QDateTime(gun, QTime(8, 0).addSecs(60 * i));
            g.ucret = i % 2 ? std::optional<double>(100.0) : std::nullopt;
            GonderiDeposu(*vt).gonderiKaydet(g, std::nullopt);
        }
    }

    void ac()
    {
        ekran = std::make_unique<GunSonuRaporuEkrani>(
            *vt,
            [] {
                yaziTipiDiziniAyarla(test::veriDizini() + QStringLiteral("/fonts"));
                return yaziTipleriniYukle();
            }(),
            QStringLiteral("İSTANBUL OTOGAR"), platform::yerelBelgeYazdirmaOlustur(), simdi);
        ekran->resize(1100, 1400);
        tema::uygula(ekran.get());
        ekran->show();
        BEKLE_DOGRU(!ekran->durum().yukleniyor());
    }

    // Presses "Raporu Yazdır" and prints to the file `yol` through the dialog's last entry (the file
    // printer); answers when the file is written.
    void dosyayaYazdir(const QString& yol)
    {
        ekran->findChild<QPushButton*>(QStringLiteral("raporuYazdir"))->click();
        BEKLE_DOGRU(diyalog() != nullptr);
        auto* yazicilar = diyalog()->findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_NE(yazicilar, nullptr);
        yazicilar->setCurrentIndex(yazicilar->count() - 1);
        EXPECT_EQ(diyalog()->printer()->docName(),
                  raporBelgeAdi(ekran->durum().aralik()) + QStringLiteral(".pdf"));
        auto* dosya = diyalog()->findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(dosya, nullptr);
        dosya->setText(yol);
        diyalog()->accept();
        BEKLE_DOGRU(QFileInfo::exists(yol) && QFileInfo(yol).size() > 0);
    }

    QString bosDurumMetni() const
    {
        const auto* etiket = ekran->findChild<QLabel*>(QStringLiteral("bosDurumMetni"));
        return etiket ? etiket->text() : QString();
    }

    QPrintDialog* diyalog() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QPrintDialog*>(w); d && d->isVisible())
                return d;
        return nullptr;
    }
};

TEST_F(GunSonuEkraniTest, BosGundeDugmeYokBosMetinVar)
{
    ac();
    EXPECT_EQ(ekran->findChild<QPushButton*>(QStringLiteral("excelAktar")), nullptr);
    EXPECT_EQ(ekran->findChild<QPushButton*>(QStringLiteral("raporuYazdir")), nullptr);
    EXPECT_NE(ekran->findChild<QToolButton*>(QStringLiteral("yenile")), nullptr);
    auto* bos = ekran->findChild<QLabel*>(QStringLiteral("bosDurumMetni"));
    ASSERT_NE(bos, nullptr);
    EXPECT_EQ(bos->text(), QStringLiteral("Bu gün için kayıt yok"));
    EXPECT_EQ(ekran->findChild<QLabel*>(QStringLiteral("sayfaAltBasligi"))->text(),
              QStringLiteral("17.12.2026"));

    // A week without shipments says so for a range.
    ekran->durum().donemSec({TarihFiltresi::buHafta, donemAraligi(TarihFiltresi::buHafta, simdi)});
    BEKLE_DOGRU(!ekran->durum().yukleniyor() && ekran->findChild<QLabel*>(QStringLiteral("bosDurumMetni")));
    BEKLE_DOGRU(ekran->findChild<QLabel*>(QStringLiteral("bosDurumMetni"))->text() ==
                QStringLiteral("Bu tarih aralığı için kayıt yok"));
}

TEST_F(GunSonuEkraniTest, IkiYuzElliGonderidenIkiYuzuListelenirNotTamaminiSoyler)
{
    kaydet(250, simdi.date());
    kaydet(3, simdi.date().addDays(-1));
    vt->veritabani().calistir(QStringLiteral("UPDATE gonderiler SET iptal = 1 WHERE id IN (1, 2)"), {});
    ac();
    auto* tablo = ekran->findChild<GonderiTablosu*>(QStringLiteral("gunSonuTablosu"));
    ASSERT_NE(tablo, nullptr);
    EXPECT_EQ(tablo->modeli()->rowCount(), 200);
    EXPECT_FALSE(tablo->modeli()->tarihGoster());
    EXPECT_EQ(ekran->durum().ozet().sayi, 248);
    QStringList notlar;
    for (QLabel* l : ekran->findChildren<QLabel*>())
        notlar << l->text();
    EXPECT_TRUE(notlar.contains(QStringLiteral("2 iptal edilen fiş rapora dahil değil")));
    EXPECT_TRUE(notlar.contains(QStringLiteral(
        "Tabloda son 200 kayıt gösteriliyor; kartlar ve yazdırılan rapor 248 kaydın tamamını kapsar.")));
    EXPECT_TRUE(notlar.contains(QStringLiteral("12.400 ₺"))) << "124 ücretli gönderi × 100";
    EXPECT_NE(ekran->findChild<QPushButton*>(QStringLiteral("excelAktar")), nullptr);
    EXPECT_NE(ekran->findChild<QPushButton*>(QStringLiteral("raporuYazdir")), nullptr);
    auto* kartlar = ekran->findChild<QWidget*>(QStringLiteral("kartIzgarasi"));
    ASSERT_NE(kartlar, nullptr);
    BEKLE_DOGRU(kartlar->height() > 40);
    ekran->grab(QRect(0, 0, 1100, 900))
        .save(test::ciktiDizini() + QStringLiteral("/gun_sonu_raporu_ekrani.png"));

    // A range shows the date column.
    ekran->durum().donemSec({TarihFiltresi::son30, donemAraligi(TarihFiltresi::son30, simdi)});
    BEKLE_DOGRU(!ekran->durum().yukleniyor() &&
                ekran->findChild<GonderiTablosu*>(QStringLiteral("gunSonuTablosu")));
    BEKLE_DOGRU(ekran->findChild<GonderiTablosu*>(QStringLiteral("gunSonuTablosu"))->modeli()->tarihGoster());
    EXPECT_EQ(ekran->durum().ozet().sayi, 251);
}

TEST_F(GunSonuEkraniTest, RaporDiyalogdanCupsKuyruguDinleyicisineTamOlarakUlasir)
{
    CUPS_GEREK();
    test::DinleyiciYazici yazici;
    test::GeciciKuyruk kuyruk(yazici.port());
    ASSERT_TRUE(kuyruk.hata().isEmpty()) << kuyruk.hata().toStdString();
    kaydet(250, simdi.date());
    ac();

    ekran->findChild<QPushButton*>(QStringLiteral("raporuYazdir"))->click();
    BEKLE_DOGRU(diyalog() != nullptr);
    auto* yazicilar = diyalog()->findChild<QComboBox*>(QStringLiteral("printers"));
    ASSERT_NE(yazicilar, nullptr);
    const int sira = yazicilar->findText(kuyruk.ad());
    ASSERT_GE(sira, 0) << "kuyruk diyalogda yok";
    yazicilar->setCurrentIndex(sira);
    diyalog()->grab().save(test::ciktiDizini() + QStringLiteral("/gun_sonu_yazdirma_diyalogu.png"));
    diyalog()->accept();

    QTRY_VERIFY_WITH_TIMEOUT(yazici.kapananBaglanti() > 0, 60000);
    const QByteArray alinan = yazici.alinan();
    ASSERT_TRUE(alinan.startsWith("%PDF")) << alinan.left(20).toStdString();
    EXPECT_TRUE(alinan.trimmed().endsWith("%%EOF"));
    const QString metin = pdfMetni(alinan);
    EXPECT_EQ(metin.count(QStringLiteral("FİŞ NO")), 1);
    EXPECT_GT(metin.count(QStringLiteral("GÜN SONU RAPORU")), 1);
    for (int i = 0; i < 250; ++i)
        ASSERT_TRUE(metin.contains(QStringLiteral("GÖNDEREN %1 ").arg(i))) << i;
}

// The print dialog suggests a file from the document name it is given, taking what follows its last
// dot for an ending: the dates of a report name must not be taken for one.
TEST(RaporYazdirma, DiyalogaVerilenAdPdfIleBiter)
{
    const struct
    {
        QString ad;
        QString beklenen;
    } durumlar[] = {
        {raporBelgeAdi({QDate(2026, 12, 7), QDate(2026, 12, 7)}), QStringLiteral("rapor_07.12.2026.pdf")},
        {raporBelgeAdi({QDate(2026, 12, 7), QDate(2026, 12, 10)}),
         QStringLiteral("rapor_07.12.2026_10.12.2026.pdf")},
        {QStringLiteral("rapor.pdf"), QStringLiteral("rapor.pdf")},
        {QStringLiteral("RAPOR.PDF"), QStringLiteral("RAPOR.PDF")},
        {QStringLiteral("rapor"), QStringLiteral("rapor.pdf")},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(yazdirmaBelgeAdi(d.ad), d.beklenen) << qPrintable(d.ad);
}

// A load the database cannot answer: the page says so instead of spinning; another load that
// reads shows the page again.
TEST_F(GunSonuEkraniTest, OkunamayanKayitlarDonmeyiDegilHatayiGosterir)
{
    kaydet(3, simdi.date());
    vt->veritabani().calistir(QStringLiteral("ALTER TABLE gonderiler RENAME COLUMN ucret TO ucret_eski"), {});
    ac();
    auto* hata = ekran->findChild<QWidget*>(QStringLiteral("okumaHatasi"));
    ASSERT_NE(hata, nullptr);
    // The spinner's body goes at the next turn of the event loop.
    BEKLE_DOGRU(!ekran->findChild<QWidget*>(QStringLiteral("ilerlemeAlani")));
    EXPECT_EQ(hata->findChild<QLabel*>(QStringLiteral("bosDurumMetni"))->text(),
              QStringLiteral("Kayıtlar okunamadı. Dönemi değiştirip yeniden deneyin."));
    EXPECT_EQ(ekran->findChild<QPushButton*>(QStringLiteral("raporuYazdir")), nullptr);
    ekran->grab(QRect(0, 0, 1100, 600))
        .save(test::ciktiDizini() + QStringLiteral("/gun_sonu_okuma_hatasi.png"));

    vt->veritabani().calistir(QStringLiteral("ALTER TABLE gonderiler RENAME COLUMN ucret_eski TO ucret"), {});
    // With the column back another day reads. The error card leaves the page with the new period, not when
    // the event loop gets round to deleting it; its own label is no sign of the new day.
    ekran->durum().donemSec({TarihFiltresi::dun, donemAraligi(TarihFiltresi::dun, simdi)});
    EXPECT_EQ(ekran->findChild<QWidget*>(QStringLiteral("okumaHatasi")), nullptr);
    BEKLE_DOGRU(!ekran->durum().yukleniyor() && bosDurumMetni() == QStringLiteral("Bu gün için kayıt yok"));
    EXPECT_TRUE(ekran->durum().hata().isEmpty());
    EXPECT_TRUE(ekran->findChild<QLabel*>(QStringLiteral("bosDurumMetni")));
}

// Two rows of the day whose time does not read, among six with distinct piece counts and one cancelled:
// the cards, the table and the printed report count the same four shipments, and the page and the
// paper name the two left out in the same words, before any figure.
TEST_F(GunSonuEkraniTest, OkunamayanSatirlarKartTabloVeRaporAyniSayar)
{
    for (int i = 0; i < 7; ++i) {
        Gonderi g = test::ornekGonderi(QStringLiteral("GÖNDEREN %1").arg(i), {},
                                       QStringLiteral("ALICI %1").arg(i), {});
        g.tarih = QDateTime(simdi.date(), QTime(8, i));
        g.adet = i + 1;
        g.ucret = 100.0 * (i + 1);
        GonderiDeposu(*vt).gonderiKaydet(g, std::nullopt);
    }
    vt->veritabani().calistir(
        QStringLiteral("UPDATE gonderiler SET tarih = '2026-12-17T25:99:00.000' WHERE id IN (2, 5)"), {});
    vt->veritabani().calistir(QStringLiteral("UPDATE gonderiler SET iptal = 1 WHERE id = 7"), {});
    // Read: ids 1, 3, 4, 6 with 1 + 3 + 4 + 6 = 14 pieces and 1.400 of fees.
    const QString not_ =
        QStringLiteral("2 kayıt okunamadı: 000005, 000002. Bu kayıtlar rapora dahil değildir.");
    ac();
    EXPECT_EQ(ekran->findChild<QWidget*>(QStringLiteral("okumaHatasi")), nullptr);

    QMap<QString, QString> kartlar;
    for (OzetKarti* k : ekran->findChildren<OzetKarti*>())
        kartlar.insert(k->etiketYazisi()->text(), k->degerYazisi()->text());
    EXPECT_EQ(kartlar.value(QStringLiteral("Gönderi Sayısı")), QStringLiteral("4"));
    EXPECT_EQ(kartlar.value(QStringLiteral("Toplam Adet")), QStringLiteral("14"));
    EXPECT_EQ(kartlar.value(QStringLiteral("Toplam Ücret")), QStringLiteral("1.400 ₺"));
    EXPECT_EQ(kartlar.value(QStringLiteral("Ortalama Ücret")), QStringLiteral("350 ₺"));

    auto* tablo = ekran->findChild<GonderiTablosu*>(QStringLiteral("gunSonuTablosu"));
    ASSERT_NE(tablo, nullptr);
    ASSERT_EQ(tablo->modeli()->rowCount(), 4);
    int tabloAdedi = 0;
    for (const Gonderi& g : tablo->modeli()->gonderiler())
        tabloAdedi += g.adet;
    EXPECT_EQ(tabloAdedi, 14);

    auto* uyari = ekran->findChild<QLabel*>(QStringLiteral("okunamayanNotu"));
    ASSERT_NE(uyari, nullptr);
    EXPECT_EQ(uyari->text(), not_);
    auto* izgara = ekran->findChild<QWidget*>(QStringLiteral("kartIzgarasi"));
    BEKLE_DOGRU(uyari->isVisible() && izgara->height() > 40);
    EXPECT_LT(uyari->mapTo(ekran.get(), QPoint(0, uyari->height())).y(),
              izgara->mapTo(ekran.get(), QPoint()).y())
        << "the notice stands above the cards";
    for (const QSize boyut : {QSize(760, 480), QSize(1400, 900)}) {
        ekran->resize(boyut);
        BEKLE_DOGRU(ekran->width() == boyut.width() && izgara->width() <= boyut.width());
        ekran->grab(QRect(QPoint(), boyut))
            .save(test::ciktiDizini() + QStringLiteral("/gun_sonu_okunamayan_%1.png").arg(boyut.width()));
    }

    QTemporaryDir dizin;
    const QString yol = dizin.filePath(QStringLiteral("rapor.pdf"));
    ASSERT_NO_FATAL_FAILURE(dosyayaYazdir(yol));
    const QByteArray pdf = test::dosyaBaytlari(yol);
    QFile kopya(test::ciktiDizini() + QStringLiteral("/gun_sonu_okunamayan.pdf"));
    if (kopya.open(QIODevice::WriteOnly))
        kopya.write(pdf);
    const QString metin = pdfMetni(pdf);
    for (int i : {0, 2, 3, 5})
        EXPECT_TRUE(metin.contains(QStringLiteral("GÖNDEREN %1").arg(i))) << i;
    for (int i : {1, 4, 6})
        EXPECT_FALSE(metin.contains(QStringLiteral("GÖNDEREN %1").arg(i))) << i;
    EXPECT_TRUE(metin.contains(QStringLiteral("1 iptal edilen fiş rapora dahil değildir.")));
    // The paper's boxes: the line under their titles holds the same four figures as the cards.
    const QStringList satirlar = metin.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const auto basliklar = std::find_if(satirlar.begin(), satirlar.end(), [](const QString& l) {
        return l.contains(QStringLiteral("Toplam Adet"));
    });
    ASSERT_NE(basliklar, satirlar.end()) << qPrintable(metin);
    const QStringList kutular =
        std::next(basliklar)->split(QRegularExpression(QStringLiteral("\\s{2,}")), Qt::SkipEmptyParts);
    EXPECT_EQ(kutular, (QStringList{QStringLiteral("4"), QStringLiteral("14"), QStringLiteral("1.400 TL"),
                                    QStringLiteral("350 TL")}))
        << qPrintable(*std::next(basliklar));
    const qsizetype notYeri = metin.simplified().indexOf(not_);
    EXPECT_GE(notYeri, 0) << qPrintable(metin);
    EXPECT_LT(notYeri, metin.simplified().indexOf(QStringLiteral("Toplam Adet"))) << "named before the boxes";
}

TEST_F(GunSonuEkraniTest, DoluDiskeYazdirmaBasarisizSayilirDosyaKalmaz)
{
    test::DoluDisk disk;
    DOLU_DISK_GEREK(disk);
    const QString yol = disk.yol(QStringLiteral("rapor.pdf"));
    const std::optional<QString> hata = QCoro::waitFor(
        raporuGonder(BaskiHedefi{QString(), yol}, QByteArray(6000, 'p'), QStringLiteral("rapor"), nullptr));
    EXPECT_EQ(hata, QStringLiteral("Rapor dosyaya kaydedilemedi: diskte yer kalmadı."));
    EXPECT_FALSE(QFileInfo::exists(yol));
}

TEST_F(GunSonuEkraniTest, DosyayaYazdirmaPdfiSecilenDosyayaYazar)
{
    kaydet(5, simdi.date());
    ac();
    QTemporaryDir dizin;
    const QString yol = dizin.filePath(QStringLiteral("rapor.pdf"));
    EXPECT_EQ(raporBelgeAdi(ekran->durum().aralik()), QStringLiteral("rapor_17.12.2026"));
    ASSERT_NO_FATAL_FAILURE(dosyayaYazdir(yol));
    const QString metin = pdfMetni(test::dosyaBaytlari(yol));
    EXPECT_TRUE(metin.contains(QStringLiteral("GÜN SONU RAPORU")));
    EXPECT_TRUE(metin.contains(QStringLiteral("İSTANBUL OTOGAR")));
    EXPECT_TRUE(metin.contains(QStringLiteral("GÖNDEREN 4")));
}

// The clerk reads the disk's reason, not the printer advice of a refused job.
TEST_F(GunSonuEkraniTest, DoluDiskeDosyaYazdirmaDiskinNedeniniGosterir)
{
    test::DoluDisk disk;
    DOLU_DISK_GEREK(disk);
    kaydet(2, simdi.date());
    ac();
    const QString yol = disk.yol(QStringLiteral("rapor.pdf"));
    ekran->findChild<QPushButton*>(QStringLiteral("raporuYazdir"))->click();
    BEKLE_DOGRU(diyalog() != nullptr);
    auto* yazicilar = diyalog()->findChild<QComboBox*>(QStringLiteral("printers"));
    ASSERT_NE(yazicilar, nullptr);
    yazicilar->setCurrentIndex(yazicilar->count() - 1);
    diyalog()->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(yol);
    diyalog()->accept();
    BEKLE_DOGRU(gosterilenMesaj(ekran.get()) != nullptr);
    EXPECT_EQ(gosterilenMesaj(ekran.get())->findChild<QLabel*>()->text(),
              QStringLiteral("Rapor dosyaya kaydedilemedi: diskte yer kalmadı."));
    EXPECT_FALSE(QFileInfo::exists(yol));
}

} // namespace
} // namespace nuvelo
