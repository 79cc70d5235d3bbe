// Turkish reasons for file failures; see dosya_hatasi.h.
#include "core/dosya_hatasi.h"

#include <cerrno>

namespace nuvelo {

namespace {

// The coarser fallback, used when the system code is 0 or not in the table below. Kinds without a
// text of their own, UnspecifiedError among them, get the general sentence.
QString turNedeni(QFileDevice::FileError tur)
{
    switch (tur) {
    case QFileDevice::ReadError:
        return QStringLiteral("dosya okunamadı");
    case QFileDevice::WriteError:
        return QStringLiteral("dosya yazılamadı");
    case QFileDevice::OpenError:
        return QStringLiteral("dosya açılamadı");
    case QFileDevice::PermissionsError:
        return QStringLiteral("erişim izni yok");
    case QFileDevice::ResourceError:
        return QStringLiteral("disk dolu ya da sistem kaynakları yetmedi");
    case QFileDevice::RenameError:
        return QStringLiteral("dosya yerine konamadı");
    case QFileDevice::RemoveError:
        return QStringLiteral("dosya silinemedi");
    case QFileDevice::CopyError:
        return QStringLiteral("dosya kopyalanamadı");
    case QFileDevice::ResizeError:
        return QStringLiteral("dosyanın boyu değiştirilemedi");
    default:
        return QStringLiteral("dosya işlemi yapılamadı");
    }
}

} // namespace

int sonSistemKodu()
{
#ifdef Q_OS_WIN
    return 0;
#else
    return errno;
#endif
}

QString dosyaHataNedeni(int sistemKodu, QFileDevice::FileError tur)
{
    switch (sistemKodu) {
    case 0:
        return turNedeni(tur);
    case ENOSPC:
        return QStringLiteral("diskte yer kalmadı");
#ifdef EDQUOT
    // Not every platform defines EDQUOT, so the case exists only where the macro does.
    case EDQUOT:
        return QStringLiteral("disk kotası doldu");
#endif
    case EROFS:
        return QStringLiteral("disk salt okunur, yazılamaz");
    case EACCES:
    case EPERM:
        return QStringLiteral("erişim izni yok");
    case ENOENT:
        return QStringLiteral("dosya ya da klasör bulunamadı");
    case ENOTDIR:
        return QStringLiteral("yolun bir parçası klasör değil");
    case EISDIR:
        return QStringLiteral("bu ad bir klasörün");
    case EEXIST:
        return QStringLiteral("bu adda bir dosya zaten var");
    case ENAMETOOLONG:
        return QStringLiteral("dosya adı çok uzun");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("açık dosya sınırına ulaşıldı");
    case EFBIG:
        return QStringLiteral("dosya bu disk için çok büyük");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("dosya başka bir program tarafından kullanılıyor");
    case EIO:
        return QStringLiteral("disk okunurken ya da yazılırken donanım hatası oldu");
    default:
        // The number is kept so that an unlisted failure can still be told apart: code 5000 with
        // WriteError gives "dosya yazılamadı (sistem hata kodu 5000)".
        return turNedeni(tur) + QStringLiteral(" (sistem hata kodu %1)").arg(sistemKodu);
    }
}

QString dosyaHataNedeni(const QFileDevice& dosya)
{
    // error() only reads a stored value, so it leaves errno alone whichever argument is evaluated
    // first.
    return dosyaHataNedeni(sonSistemKodu(), dosya.error());
}

QString dosyaHataNedeni(const std::error_code& hata, QFileDevice::FileError tur)
{
#ifdef Q_OS_WIN
    // On Windows the system category carries Win32 codes, whose numbers mean other things than
    // errno: 5 is access denied there but EIO in the table above. Only the generic category holds
    // errno values.
    const bool errnoMu = hata.category() == std::generic_category();
#else
    const bool errnoMu =
        hata.category() == std::generic_category() || hata.category() == std::system_category();
#endif
    // A code from another category is passed as 0, so the reason follows `tur` instead of matching
    // an unrelated errno number.
    return dosyaHataNedeni(errnoMu ? hata.value() : 0, tur);
}

} // namespace nuvelo
