#include "platform/ozel_klasor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <mutex>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace nuvelo {

namespace {

constexpr QFile::Permissions yalnizKullanici = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

#ifdef Q_OS_UNIX
// Takes away every right outside `kalabilir` and adds none; a mode already within it is left
// alone (a chmod that changes nothing is still a change of the attributes to whoever watches).
void daralt(const QString& yol, mode_t kip, mode_t kalabilir)
{
    const mode_t simdi = kip & 07777;
    const mode_t dar = simdi & kalabilir;
    if (dar != simdi)
        ::chmod(QFile::encodeName(yol).constData(), dar);
}

// The umask before the outermost scope, restored when the last one ends.
std::mutex kapsamKilidi;
int kapsamDerinligi = 0;
mode_t oncekiMaske = 0;
#endif

} // namespace

bool ozelKlasorHazirla(const QString& yol)
{
#ifdef Q_OS_UNIX
    // Each missing folder is made with the user's mode by mkdir(2) itself: a folder made open and
    // narrowed afterwards is readable by others for that moment, and its parents would stay open.
    const QString mutlak = QDir::cleanPath(QDir().absoluteFilePath(yol));
    QStringList eksikler;
    for (QString y = mutlak; !QFileInfo::exists(y);) {
        eksikler.prepend(y);
        const QString ust = QFileInfo(y).path();
        if (ust == y)
            break;
        y = ust;
    }
    for (const QString& klasor : std::as_const(eksikler)) {
        if (QDir().mkdir(klasor, yalnizKullanici))
            continue;
        const int neden = errno;
        // Made meanwhile by someone else.
        if (QFileInfo(klasor).isDir())
            continue;
        // The caller tells the clerk why (a read-only disk, a full one): the look above must not
        // leave its own "not found" in place of the reason.
        errno = neden;
        return false;
    }
    struct stat durum
    {
    };
    if (::stat(QFile::encodeName(mutlak).constData(), &durum) != 0 || !S_ISDIR(durum.st_mode))
        return false;
    // Older releases left the folder open. Narrowing only takes rights away: the group's and
    // others' go, the user's stay as they are, so a folder the user made read-only is not made
    // writable behind their back. One already narrow is not touched again.
    daralt(mutlak, durum.st_mode, 0700);
    return true;
#else
    return QDir().mkpath(yol);
#endif
}

void ozelDosyaYap(const QString& yol)
{
#ifdef Q_OS_UNIX
    // A file already private is not touched: a chmod that changes nothing is still a change of the
    // file's attributes to whoever watches it.
    struct stat durum
    {
    };
    if (::stat(QFile::encodeName(yol).constData(), &durum) == 0)
        daralt(yol, durum.st_mode, 0600);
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

OzelOlusturmaKapsami::OzelOlusturmaKapsami()
{
#ifdef Q_OS_UNIX
    const std::lock_guard kilit(kapsamKilidi);
    if (kapsamDerinligi++ == 0)
        oncekiMaske = ::umask(077);
#endif
}

OzelOlusturmaKapsami::~OzelOlusturmaKapsami()
{
#ifdef Q_OS_UNIX
    const std::lock_guard kilit(kapsamKilidi);
    if (--kapsamDerinligi == 0)
        ::umask(oncekiMaske);
#endif
}

} // namespace nuvelo
