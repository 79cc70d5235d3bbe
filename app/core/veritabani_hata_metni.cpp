/*
 * Turns a caught exception into text, in one form for the user and another for the log. Both
 * functions recognise a SQLite error by its dynamic type, so the exception must arrive by
 * reference and not as a sliced copy; other exceptions give their own text, read as UTF-8.
 */
#include "core/veritabani_hata_metni.h"

#include "core/sqlite.h"

#include <sqlite3.h>

namespace nuvelo {

QString veritabaniHataMetni(const std::exception& hata)
{
    const auto* sqliteHatasi = dynamic_cast<const sqlite::SqliteHatasi*>(&hata);
    if (!sqliteHatasi)
        return QString::fromUtf8(hata.what());
    // The low byte of an extended code is its primary code: SQLITE_IOERR_READ is 266, and 266 &
    // 0xff is 10, SQLITE_IOERR. Without the mask, extended codes would miss their case.
    switch (sqliteHatasi->kod() & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral(
            "Veritabanı başka bir program tarafından kullanılıyor. Nuvelo'nun başka bir penceresi "
            "açıksa kapatıp yeniden deneyin.");
    case SQLITE_FULL:
        return QStringLiteral("Diskte yer kalmadı. Diskte yer açıp yeniden deneyin.");
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral(
            "Veritabanı dosyasına yazılamıyor. Dosyanın ve veri klasörünün yazma iznini denetleyin.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("Veritabanı dosyası bozuk. Bir yedekten geri yükleyebilirsiniz.");
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        return QStringLiteral(
            "Veritabanı dosyası okunurken ya da yazılırken hata oluştu. Diski denetleyip yeniden "
            "deneyin.");
    default:
        // Shows the unmasked code, which keeps the detail that the switch dropped.
        return QStringLiteral("Beklenmeyen bir veritabanı hatası oluştu (kod %1).").arg(sqliteHatasi->kod());
    }
}

QString veritabaniHataAyrintisi(const std::exception& hata)
{
    const QString metin = QString::fromUtf8(hata.what());
    if (const auto* sqliteHatasi = dynamic_cast<const sqlite::SqliteHatasi*>(&hata))
        return metin + QStringLiteral(" (SQLite kodu %1)").arg(sqliteHatasi->kod());
    return metin;
}

} // namespace nuvelo
