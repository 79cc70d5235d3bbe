// A folder on a read-only disk: an empty tmpfs mounted read-only on a temporary folder. Root
// ignores file modes, so a chmod'd folder would not refuse the tests' writes. Where mounting is
// refused, hazir() is false and the tests that need it skip.
#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>

namespace nuvelo::test {

class SaltOkunurDisk
{
public:
    SaltOkunurDisk()
    {
        if (dizin_.isValid())
            bagli_ = ::mount("tmpfs", QFile::encodeName(dizin_.path()).constData(), "tmpfs", MS_RDONLY,
                             "size=16k") == 0;
    }

    ~SaltOkunurDisk()
    {
        if (bagli_)
            ::umount2(QFile::encodeName(dizin_.path()).constData(), MNT_DETACH);
    }

    SaltOkunurDisk(const SaltOkunurDisk&) = delete;
    SaltOkunurDisk& operator=(const SaltOkunurDisk&) = delete;

    bool hazir() const { return bagli_; }
    QString yol(const QString& ad) const { return dizin_.filePath(ad); }

private:
    QTemporaryDir dizin_;
    bool bagli_ = false;
};

} // namespace nuvelo::test

#define SALT_OKUNUR_DISK_GEREK(disk)                                                                         \
    if (!(disk).hazir())                                                                                     \
    GTEST_SKIP() << "tmpfs bağlanamadı: salt okunur disk denemesi bu makinede yapılamaz"
