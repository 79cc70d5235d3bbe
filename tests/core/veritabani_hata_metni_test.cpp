// Every database failure a clerk can meet is told in Turkish; SQLite's words stay out of it.
#include "core/sqlite.h"
#include "core/veritabani_hata_metni.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <stdexcept>

namespace nuvelo {
namespace {

// Each row builds the exception the database layer would throw and checks two texts made from it:
// the message for the clerk and the detail for the log.
TEST(VeritabaniHataMetni, SqliteKodunaGoreTurkce)
{
    const struct
    {
        // May be an extended code, whose low byte is the primary one: SQLITE_BUSY_SNAPSHOT is 517,
        // or 5 + 2 * 256, and must read the same as SQLITE_BUSY, which is 5.
        int kod;
        const char* ingilizce;
        // Only a fragment of the message, so the wording around it can change without touching the
        // table.
        const char* beklenen;
    } tablo[] = {
        {SQLITE_BUSY, "database is locked", "başka bir program tarafından kullanılıyor"},
        {SQLITE_BUSY_SNAPSHOT, "database is locked", "başka bir program tarafından kullanılıyor"},
        {SQLITE_LOCKED, "database table is locked", "başka bir program tarafından kullanılıyor"},
        {SQLITE_FULL, "database or disk is full", "Diskte yer kalmadı"},
        {SQLITE_READONLY, "attempt to write a readonly database", "yazılamıyor"},
        {SQLITE_READONLY_DBMOVED, "attempt to write a readonly database", "yazılamıyor"},
        {SQLITE_CORRUPT, "database disk image is malformed", "bozuk"},
        {SQLITE_NOTADB, "file is not a database", "bozuk"},
        {SQLITE_IOERR_WRITE, "disk I/O error", "okunurken ya da yazılırken"},
        {SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: kisiler.id",
         "Beklenmeyen bir veritabanı hatası"},
    };
    for (const auto& s : tablo) {
        // Adds the code to any failure inside the loop, since several rows share the same texts.
        SCOPED_TRACE(s.kod);
        const QString metin =
            veritabaniHataMetni(sqlite::SqliteHatasi(s.kod, std::string("sqlite3_step: ") + s.ingilizce));
        EXPECT_TRUE(metin.contains(QString::fromUtf8(s.beklenen))) << metin.toStdString();
        EXPECT_FALSE(metin.contains(QString::fromUtf8(s.ingilizce))) << metin.toStdString();
        // The exception text starts with a function name, so this catches a message that passes
        // the raw text through, in any letter case.
        EXPECT_FALSE(metin.contains(QStringLiteral("sqlite"), Qt::CaseInsensitive)) << metin.toStdString();
        // The log keeps what SQLite said.
        const QString ayrinti =
            veritabaniHataAyrintisi(sqlite::SqliteHatasi(s.kod, std::string("sqlite3_step: ") + s.ingilizce));
        EXPECT_TRUE(ayrinti.contains(QString::fromUtf8(s.ingilizce)));
        // The detail carries the full extended code, which the clerk's message folds into its
        // general case.
        EXPECT_TRUE(ayrinti.contains(QString::number(s.kod)));
    }
    // The program's own errors are Turkish already.
    EXPECT_EQ(veritabaniHataMetni(std::runtime_error("Seçilen irsaliye kapatılmış")),
              QStringLiteral("Seçilen irsaliye kapatılmış"));
}

} // namespace
} // namespace nuvelo
