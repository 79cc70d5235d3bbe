// The export from a page: file names, the messages of success, cancel and failure, and the save
// dialog that adds ".xlsx" itself so an existing workbook is never replaced without the question.
#include "reports/ekran/xlsx_kaydet.h"

#include "core/ekran/mesaj.h"
#include "ortak/dolu_disk.h"
#include "ortak/ekran_yardimci.h"
#include "ortak/veritabani_yardimci.h"
#include "reports/xlsx_dosyasi.h"
#include "reports/xlsx_okuma.h"
#include "shipments/gonderi_deposu.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace nuvelo {
namespace {

TEST(ExcelAktarimi, DosyaAdlari)
{
    const TarihAraligi gun{QDate(2026, 12, 17), QDate(2026, 12, 17)};
    const TarihAraligi ay{QDate(2026, 12, 1), QDate(2026, 12, 17)};
    EXPECT_EQ(xlsxDosyaAdi(std::nullopt, std::nullopt), QStringLiteral("gonderiler.xlsx"));
    EXPECT_EQ(xlsxDosyaAdi(gun, std::nullopt), QStringLiteral("gonderiler_17.12.2026.xlsx"));
    EXPECT_EQ(xlsxDosyaAdi(ay, QStringLiteral("'Ali & <Veli>")),
              QStringLiteral("gonderiler_Ali_Veli_01.12.2026_17.12.2026.xlsx"));
    EXPECT_EQ(xlsxDosyaAdi(std::nullopt, QStringLiteral("   ")), QStringLiteral("gonderiler.xlsx"));
    EXPECT_EQ(xlsxYolu(QStringLiteral("/t/rapor")), QStringLiteral("/t/rapor.xlsx"));
    EXPECT_EQ(xlsxYolu(QStringLiteral("/t/RAPOR.XLSX")), QStringLiteral("/t/RAPOR.XLSX"));
    EXPECT_EQ(xlsxYolu(QStringLiteral("/t/rapor.txt")), QStringLiteral("/t/rapor.txt.xlsx"));
}

class ExcelAktarimiTest : public ::testing::Test
{
protected:
    test::GeciciVeritabani gecici;
    VeritabaniServisi* vt = nullptr;
    QStringList mesajlar;
    QList<bool> hatalar; // per message: told as a failure
    QTemporaryDir dizin;

    void SetUp() override
    {
        test::ekranOrtaminiHazirla();
        vt = &gecici.ac();
        for (int i = 0; i < 3; ++i) {
            Gonderi g = test::ornekGonderi();
            g.tarih = QDateTime(QDate(2026, 12, 17), QTime(9, i));
            GonderiDeposu(*vt).gonderiKaydet(g, std::nullopt);
        }
        vt->veritabani().calistir(QStringLiteral("UPDATE gonderiler SET iptal = 1 WHERE id = 1"), {});
    }

    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QFileDialog*>(w) || qobject_cast<QMessageBox*>(w))
                delete w;
    }

    Bildirici bildir()
    {
        return [this](const QString& m, bool hata) {
            mesajlar << m;
            hatalar << hata;
        };
    }

    template <typename T> T* acik() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<T*>(w); d && d->isVisible())
                return d;
        return nullptr;
    }
};

TEST_F(ExcelAktarimiTest, GecerliGonderilerYazilirMesajSayiVeYoluSoyler)
{
    const QString yol = dizin.filePath(QStringLiteral("x.xlsx"));
    QString onerilen;
    auto kaydet = [&](QByteArray baytlar, QString ad) -> QCoro::Task<std::optional<QString>> {
        onerilen = ad;
        xlsxDosyayaYaz(yol, baytlar);
        co_return yol;
    };
    QCoro::waitFor(gonderileriExceleAktar(
        *vt, excelAktarimIstegi(TarihAraligi{QDate(2026, 12, 17), QDate(2026, 12, 17)}), kaydet, bildir()));
    EXPECT_EQ(onerilen, QStringLiteral("gonderiler_17.12.2026.xlsx"));
    ASSERT_EQ(mesajlar.size(), 1);
    EXPECT_EQ(mesajlar.first(), QStringLiteral("2 gönderi Excel'e aktarıldı: ") + yol);
    EXPECT_EQ(hatalar, QList<bool>{false});
    const QString sayfa =
        QString::fromUtf8(test::zipParcasi(test::dosyaBaytlari(yol), "xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sayfa.contains(QStringLiteral("2 gönderi")));
    EXPECT_TRUE(sayfa.contains(QStringLiteral("F-2026-000003")));
    EXPECT_FALSE(sayfa.contains(QStringLiteral("F-2026-000001"))) << "iptal edilen gönderi aktarılmaz";
}

TEST_F(ExcelAktarimiTest, VazgecmekSessizHataMesajli)
{
    auto vazgec = [](QByteArray, QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
    QCoro::waitFor(gonderileriExceleAktar(*vt, ExcelAktarimIstegi{}, vazgec, bildir()));
    EXPECT_TRUE(mesajlar.isEmpty());

    // A folder that does not exist: the write fails and says so, nothing is reported as saved.
    const QString olmayan = dizin.filePath(QStringLiteral("yok/x.xlsx"));
    auto yaz = [&](QByteArray baytlar, QString) -> QCoro::Task<std::optional<QString>> {
        xlsxDosyayaYaz(olmayan, baytlar);
        co_return olmayan;
    };
    QCoro::waitFor(gonderileriExceleAktar(*vt, ExcelAktarimIstegi{}, yaz, bildir()));
    ASSERT_EQ(mesajlar.size(), 1);
    EXPECT_TRUE(mesajlar.first().startsWith(QStringLiteral("Excel dosyası kaydedilemedi: ")))
        << qPrintable(mesajlar.first());
    EXPECT_EQ(hatalar, QList<bool>{true});
    EXPECT_FALSE(QFileInfo::exists(olmayan));
}

// On a page, a refused export is told in the warning colour every other failure wears.
TEST_F(ExcelAktarimiTest, SayfadaBasarisizAktarimTuruncuMesajdir)
{
    vt->veritabani().calistir(
        QStringLiteral("UPDATE gonderiler SET tarih = '2026-12-17T25:99:00.000' WHERE id = 2"), {});
    QWidget sayfa;
    sayfa.resize(760, 480);
    sayfa.show();
    QCoro::waitFor(gonderileriExceleAktar(&sayfa, *vt, ExcelAktarimIstegi{}));
    QWidget* cubuk = gosterilenMesaj(&sayfa);
    ASSERT_TRUE(cubuk);
    EXPECT_TRUE(
        cubuk->findChild<QLabel*>()->text().startsWith(QStringLiteral("Excel dosyası kaydedilemedi: ")))
        << qPrintable(cubuk->findChild<QLabel*>()->text());
    EXPECT_TRUE(cubuk->property("turuncu").toBool());
    sayfa.grab().save(test::ciktiDizini() + QStringLiteral("/excel-aktarim-hatasi.png"));
}

// Rows whose date does not read: the export is refused, and the message names their receipt numbers
// (what the clerk can look up), not the stored value that failed; nothing is offered for saving.
TEST_F(ExcelAktarimiTest, OkunamayanSatirliDonemReddedilirFisNumaralariSoylenir)
{
    vt->veritabani().calistir(
        QStringLiteral("UPDATE gonderiler SET tarih = '2026-12-17T25:99:00.000' WHERE id IN (2, 3)"), {});
    bool soruldu = false;
    auto kaydet = [&](QByteArray, QString) -> QCoro::Task<std::optional<QString>> {
        soruldu = true;
        co_return std::nullopt;
    };
    QCoro::waitFor(gonderileriExceleAktar(
        *vt, excelAktarimIstegi(TarihAraligi{QDate(2026, 12, 17), QDate(2026, 12, 17)}), kaydet, bildir()));
    EXPECT_FALSE(soruldu);
    ASSERT_EQ(mesajlar.size(), 1);
    EXPECT_EQ(mesajlar.first(),
              QStringLiteral("Excel dosyası kaydedilemedi: 2 kayıt okunamadı: 000003, 000002"));
}

// The page's own save step writing onto a full disk: the failure is the message, no file is made
// and a workbook already there keeps its bytes.
TEST_F(ExcelAktarimiTest, DoluDiskteBasariDegilHataSoylenirDosyaKalmaz)
{
    test::DoluDisk disk;
    DOLU_DISK_GEREK(disk);
    disk.dosyaKoy(QStringLiteral("eski.xlsx"), "ESKİ");
    for (const QString& ad : {QStringLiteral("dolu.xlsx"), QStringLiteral("eski.xlsx")}) {
        mesajlar.clear();
        const QString yol = disk.yol(ad);
        auto yaz = [&](QByteArray baytlar, QString) -> QCoro::Task<std::optional<QString>> {
            xlsxDosyayaYaz(yol, baytlar);
            co_return yol;
        };
        QCoro::waitFor(gonderileriExceleAktar(*vt, ExcelAktarimIstegi{}, yaz, bildir()));
        ASSERT_EQ(mesajlar.size(), 1) << qPrintable(ad);
        EXPECT_TRUE(mesajlar.first().startsWith(QStringLiteral("Excel dosyası kaydedilemedi: ") + yol))
            << qPrintable(mesajlar.first());
    }
    EXPECT_FALSE(QFileInfo::exists(disk.yol(QStringLiteral("dolu.xlsx"))));
    EXPECT_EQ(test::dosyaBaytlari(disk.yol(QStringLiteral("eski.xlsx"))), QByteArray("ESKİ"));
}

TEST_F(ExcelAktarimiTest, KayitPenceresiUzantiyiKendiEklerVarOlaniSormadanDegistirmez)
{
    const QString var = dizin.filePath(QStringLiteral("rapor.xlsx"));
    test::dosyaYaz(var, "eski");

    std::optional<std::optional<QString>> sonuc;
    auto secim = [&]() -> QCoro::Task<> {
        sonuc = co_await xlsxKonumuSec(QStringLiteral("gonderiler.xlsx"));
    };
    secim();
    BEKLE_DOGRU(acik<QFileDialog>() != nullptr);
    QFileDialog* d = acik<QFileDialog>();
    EXPECT_EQ(d->defaultSuffix(), QStringLiteral("xlsx"));
    d->setDirectory(dizin.path());
    // The clerk types the bare name of the existing workbook: the dialog asks before replacing.
    d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("rapor"));
    // The question runs its own event loop: it is answered "no" from a timer inside that loop.
    bool soruldu = false;
    QTimer yanitla;
    QObject::connect(&yanitla, &QTimer::timeout, [&] {
        if (auto* soru = acik<QMessageBox>()) {
            soruldu = true;
            soru->reject();
        }
    });
    yanitla.start(20);
    QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
    BEKLE_DOGRU(soruldu);
    EXPECT_FALSE(sonuc.has_value()) << "soru yanıtlanmadan seçim bitmez";
    BEKLE_DOGRU(acik<QFileDialog>() != nullptr);
    QMetaObject::invokeMethod(acik<QFileDialog>(), "reject", Qt::QueuedConnection);
    BEKLE_DOGRU(sonuc.has_value());
    EXPECT_EQ(*sonuc, std::nullopt);

    // A new bare name comes back with the extension, without a question.
    soruldu = false;
    sonuc.reset();
    secim();
    BEKLE_DOGRU(acik<QFileDialog>() != nullptr);
    acik<QFileDialog>()->setDirectory(dizin.path());
    acik<QFileDialog>()
        ->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
        ->setText(QStringLiteral("yeni"));
    QMetaObject::invokeMethod(acik<QFileDialog>(), "accept", Qt::QueuedConnection);
    BEKLE_DOGRU(sonuc.has_value());
    yanitla.stop();
    EXPECT_FALSE(soruldu);
    EXPECT_EQ(*sonuc, dizin.filePath(QStringLiteral("yeni.xlsx")));
    EXPECT_EQ(test::dosyaBaytlari(var), QByteArray("eski"));
}

} // namespace
} // namespace nuvelo
