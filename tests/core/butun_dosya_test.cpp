// Whole-file writes on a disk that fills up: the failure is reported, no file is left behind and
// a file already there keeps its bytes.
#include "core/butun_dosya.h"

#include "ortak/dolu_disk.h"
#include "ortak/salt_okunur_disk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace nuvelo {
namespace {

QByteArray oku(const QString& yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ButunDosya, YazilirVeVarOlaninYerineGecer)
{
    QTemporaryDir dizin;
    const QString yol = dizin.filePath(QStringLiteral("a.bin"));
    EXPECT_FALSE(butunDosyaYaz(yol, "eski"));
    EXPECT_FALSE(butunDosyaYaz(yol, "yeni içerik"));
    EXPECT_EQ(oku(yol), QByteArray("yeni içerik"));
    EXPECT_EQ(QDir(dizin.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.bin")})
        << "geçici dosya kalmaz";
}

TEST(ButunDosya, OlmayanKlasorHataVerir)
{
    QTemporaryDir dizin;
    const QString yol = dizin.filePath(QStringLiteral("yok/a.bin"));
    EXPECT_EQ(butunDosyaYaz(yol, "x"), QStringLiteral("dosya ya da klasör bulunamadı"));
    EXPECT_FALSE(QFile::exists(yol));
}

// Qt's own text here is the system's English "Read-only file system".
TEST(ButunDosya, SaltOkunurDiskteNedeniTurkceSoyler)
{
    test::SaltOkunurDisk disk;
    SALT_OKUNUR_DISK_GEREK(disk);
    const QString yol = disk.yol(QStringLiteral("rapor.xlsx"));
    EXPECT_EQ(butunDosyaYaz(yol, "x"), QStringLiteral("disk salt okunur, yazılamaz"));
    EXPECT_FALSE(QFile::exists(yol));
}

// Qt's own commit() reports success here and renames an empty file over the target.
TEST(ButunDosya, DoluDiskteHataVerirDosyaBirakmazEskiyiKorur)
{
    test::DoluDisk disk;
    DOLU_DISK_GEREK(disk);
    const QByteArray buyuk(8000, 'z');
    for (const int boyut : {100, 8000, 100000}) {
        const QString yol = disk.yol(QStringLiteral("yeni-%1.xlsx").arg(boyut));
        const std::optional<QString> hata = butunDosyaYaz(yol, QByteArray(boyut, 'z'));
        EXPECT_EQ(hata, QStringLiteral("diskte yer kalmadı")) << boyut;
        EXPECT_FALSE(QFile::exists(yol)) << boyut;
    }
    disk.dosyaKoy(QStringLiteral("eski.xlsx"), "ESKİ");
    EXPECT_TRUE(butunDosyaYaz(disk.yol(QStringLiteral("eski.xlsx")), buyuk));
    EXPECT_EQ(oku(disk.yol(QStringLiteral("eski.xlsx"))), QByteArray("ESKİ"));
    QStringList kalan = QDir(disk.yol(QString())).entryList(QDir::Files);
    kalan.sort();
    EXPECT_EQ(kalan, (QStringList{QStringLiteral("dolgu"), QStringLiteral("eski.xlsx")}));
}

} // namespace
} // namespace nuvelo
