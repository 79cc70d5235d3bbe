// A folder on a disk with no room left: a 16 KiB tmpfs mounted on a temporary folder and filled.
// Mounting needs the right to (root in the test machine); where it is refused, hazir() is false and
// the tests that need it skip.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>

namespace nuvelo::test {

class DoluDisk
{
public:
    DoluDisk()
    {
        if (!dizin_.isValid())
            return;
        const QByteArray yol = QFile::encodeName(dizin_.path());
        if (::mount("tmpfs", yol.constData(), "tmpfs", 0, "size=16k") != 0)
            return;
        bagli_ = true;
        doldur();
        hazir_ = true;
    }

    ~DoluDisk()
    {
        if (bagli_)
            ::umount2(QFile::encodeName(dizin_.path()).constData(), MNT_DETACH);
    }

    DoluDisk(const DoluDisk&) = delete;
    DoluDisk& operator=(const DoluDisk&) = delete;

    bool hazir() const { return hazir_; }
    QString yol(const QString& ad) const { return dizin_.filePath(ad); }

    // Makes room for one small file (the one a test wants to see kept) and fills the disk again.
    void dosyaKoy(const QString& ad, const QByteArray& icerik)
    {
        QFile::remove(dizin_.filePath(QStringLiteral("dolgu")));
        QFile dosya(yol(ad));
        if (dosya.open(QIODevice::WriteOnly))
            dosya.write(icerik);
        dosya.close();
        doldur();
    }

private:
    // Writes until the disk refuses: what fits, fits.
    void doldur()
    {
        QFile dolgu(dizin_.filePath(QStringLiteral("dolgu")));
        if (!dolgu.open(QIODevice::WriteOnly))
            return;
        const QByteArray blok(1024, 'x');
        for (int i = 0; i < 64; ++i)
            if (dolgu.write(blok) != blok.size() || !dolgu.flush())
                break;
    }

    QTemporaryDir dizin_;
    bool bagli_ = false;
    bool hazir_ = false;
};

} // namespace nuvelo::test

// Skips the test when the full disk could not be made here.
#define DOLU_DISK_GEREK(disk)                                                                                \
    if (!(disk).hazir())                                                                                     \
    GTEST_SKIP() << "tmpfs bağlanamadı: dolu disk denemesi bu makinede yapılamaz"
