// The one open database of the process (`VeritabaniServisi`): opening with schema creation or
// upgrade, the connection and its path. The stores of the features (shipments, contacts, lists,
// records) are small classes over it, constructed where they are used. Store calls are synchronous on the
// calling thread; screens make theirs through `okumaIscide` / `yazmaIscide` (core/okuma_iscisi.h),
// on a worker with a connection of its own opened on `yol()`, so that another program's lock is
// waited out off the window: a transaction on `veritabani()` belongs to the thread that began it,
// and statements from another thread would land inside it.
#pragma once

#include "core/sqlite.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

namespace nuvelo {

class OneriOkuyucu;

// The database could not be opened, created or upgraded. The message is Turkish and ready for the
// start-up error screen; `sqliteKodu` is SQLite's extended result code (0 when none).
class VeritabaniAcmaHatasi : public std::runtime_error
{
public:
    VeritabaniAcmaHatasi(const QString& mesaj, int sqliteKodu)
        : std::runtime_error(mesaj.toStdString()), sqliteKodu_(sqliteKodu)
    {
    }
    int sqliteKodu() const { return sqliteKodu_; }

private:
    int sqliteKodu_;
};

class VeritabaniServisi
{
public:
    VeritabaniServisi(sqlite::Baglanti baglanti, QString yol);
    // The process's own database (opened by veritabaniniAc) leaves its planner statistics fresh
    // for the next start; short-lived worker connections do not.
    ~VeritabaniServisi();
    VeritabaniServisi(const VeritabaniServisi&) = delete;
    VeritabaniServisi& operator=(const VeritabaniServisi&) = delete;

    sqlite::Baglanti& veritabani() { return veritabani_; }
    const QString& yol() const { return yol_; }
    // Whether a worker may open a connection of its own on the file (not for an in-memory one).
    bool ayriBaglantiAcilabilir() const;
    // How long a worker's own connection waits for another program's lock before it gives up.
    int kilitBeklemesiMs() const { return kilitBeklemesiMs_; }
    // The suggestion searches' long-lived read connection on its worker, made at the first use;
    // UI thread only.
    OneriOkuyucu& oneriOkuyucu();
    // Closes the suggestion reader's connection, then this one; throws when SQLite cannot release
    // the file (statements still open). Nothing may use the service afterwards.
    void kapat();

private:
    friend std::unique_ptr<VeritabaniServisi> veritabaniniAc(const QString& yol, int kilitBeklemesiMs);
    void istatistikleriBirak() noexcept;

    sqlite::Baglanti veritabani_;
    QString yol_;
    bool istatistikTut_ = false;
    int kilitBeklemesiMs_ = 5000;
    // Last, so its worker has stopped before anything else of the service goes.
    std::unique_ptr<OneriOkuyucu> oneriOkuyucu_;
};

// Opens (creating when missing) the database at `yol`, creates the schema in a new file or
// upgrades an older one, all in one exclusive transaction. A file written by a newer release is
// opened as it is. Throws VeritabaniAcmaHatasi; after a failure the file is as it was.
// `kilitBeklemesiMs`: how long to wait for another program's lock before giving up.
std::unique_ptr<VeritabaniServisi> veritabaniniAc(const QString& yol, int kilitBeklemesiMs = 5000);

} // namespace nuvelo
