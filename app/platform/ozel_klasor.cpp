#include "platform/ozel_klasor.h"

#include <QDir>
#include <QFile>

namespace nuvelo {

bool ozelKlasorHazirla(const QString& yol)
{
    if (!QDir().mkpath(yol))
        return false;
#ifdef Q_OS_UNIX
    QFile::setPermissions(yol, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
#endif
    return true;
}

void ozelDosyaYap(const QString& yol)
{
#ifdef Q_OS_UNIX
    if (QFile::exists(yol))
        QFile::setPermissions(yol, QFile::ReadOwner | QFile::WriteOwner);
#else
    (void)yol;
#endif
}

bool ozelDosyaOlustur(const QString& yol)
{
    // The mode is given to the call that creates the file (open(2) with O_EXCL), not set afterwards.
    QFile dosya(yol);
    return dosya.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace nuvelo
