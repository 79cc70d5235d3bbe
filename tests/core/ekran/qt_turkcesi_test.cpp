// Qt's own widgets once the program's Turkish is set up: month names and dates in Turkish, also in
// the file dialog's list, which Qt writes in the system's locale.
#include "core/qt_cevirileri.h"
#include "ortak/ortam_yardimci.h"
#include "ortak/test_yardimci.h"
#include "platform/ekran/kayit_yeri_sec.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace nuvelo;

namespace {

// Loads the program's Turkish before each test and puts the earlier default locale back
// afterwards, since the default is shared by the whole process and would carry over into later
// tests.
class QtTurkcesiTest : public ::testing::Test
{
protected:
    // A default-made QLocale copies the default in force; gtest builds the fixture before SetUp,
    // so this still holds the earlier one.
    QLocale onceki;
    void SetUp() override { qtCevirileriniYukle(); }
    void TearDown() override { QLocale::setDefault(onceki); }
};

TEST_F(QtTurkcesiTest, TakvimVeTarihAlaniTurkceAyAdlariYazar)
{
    QCalendarWidget takvim;
    takvim.setSelectedDate(QDate(2026, 12, 17));
    takvim.show();
    auto* ay = takvim.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(ay, nullptr);
    EXPECT_EQ(ay->text(), QStringLiteral("Aralık"));

    QDateTimeEdit alan(QDateTime(QDate(2026, 12, 17), QTime(10, 5)));
    // MMMM and dddd ask for the full month and day names, so both words must come from the Turkish
    // locale.
    alan.setDisplayFormat(QStringLiteral("d MMMM yyyy dddd"));
    EXPECT_EQ(alan.text(), QStringLiteral("17 Aralık 2026 Perşembe"));
}

TEST_F(QtTurkcesiTest, DosyaPenceresiTarihleriTurkceYazar)
{
    QTemporaryDir klasor;
    ASSERT_TRUE(QDir(klasor.path()).mkdir(QStringLiteral("yedek")));
    const QString yol = klasor.filePath(QStringLiteral("rapor.xlsx"));
    {
        QFile dosya(yol);
        ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
        dosya.write("x");
        // The byte must be written out before the time is set: a write left for the close would
        // move the modification time to now.
        dosya.flush();
        ASSERT_TRUE(dosya.setFileTime(QDateTime(QDate(2026, 12, 17), QTime(14, 30)),
                                      QFileDevice::FileModificationTime));
    }
    DosyaPenceresi pencere = dosyaPenceresiKur(QStringLiteral("Aç"), false, QStringLiteral("Aç"), {});
    pencere->setViewMode(QFileDialog::Detail);
    pencere->setDirectory(klasor.path());
    pencere->show();
    auto* liste = pencere->findChild<QAbstractItemView*>(QStringLiteral("treeView"));
    ASSERT_NE(liste, nullptr);
    // Rows count from the view's root, the opened folder. The root is read afresh at each call
    // because the model fills in the background, and the first calls may find no row yet.
    const auto hucre = [liste](int satir, int sutun) {
        return liste->model()->index(satir, sutun, liste->rootIndex()).data().toString();
    };
    // Folders first, then files.
    BEKLE_DOGRU(hucre(1, 0) == QStringLiteral("rapor.xlsx"));
    EXPECT_EQ(hucre(0, 0), QStringLiteral("yedek"));
    EXPECT_EQ(hucre(0, 2), QStringLiteral("Klasör"));
    EXPECT_EQ(hucre(1, 3), QStringLiteral("17.12.2026 14:30"));
    // The file holds the single byte written above.
    EXPECT_EQ(hucre(1, 1), QLocale(QLocale::Turkish).formattedDataSize(1));
    pencere->resize(800, 400);
    pencere->grab().save(QDir(test::ciktiDizini()).filePath(QStringLiteral("dosya_penceresi_turkce.png")));
}

} // namespace
