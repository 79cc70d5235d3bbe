// Helpers of the backup tests: files of a folder and the shipments of a database file (tasks are
// awaited with bekle, files written with the shared dosyaYaz).
#pragma once

#include "ortak/bekle.h"
#include "ortak/ortam_yardimci.h"
#include "ortak/veritabani_yardimci.h"
#include "shipments/gonderi_deposu.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace nuvelo::test {

// Saves a sample shipment from `gonderen`.
inline void gonderiEkle(VeritabaniServisi& vt, const QString& gonderen)
{
    GonderiDeposu(vt).gonderiKaydet(ornekGonderi(gonderen), std::nullopt);
}

inline QStringList dosyalar(const QString& klasor)
{
    return QDir(klasor).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The number of shipments in the database file at `yol`, read on a connection of its own.
inline qint64 gonderiSayisi(const QString& yol)
{
    sqlite::Baglanti b(yol, sqlite::Baglanti::Kip::SaltOku);
    return tekDeger(b, QStringLiteral("SELECT COUNT(*) FROM gonderiler")).toLongLong();
}

// The senders of the stored shipments in id order.
inline QStringList gonderenler(const QString& yol)
{
    sqlite::Baglanti b(yol, sqlite::Baglanti::Kip::SaltOku);
    QStringList adlar;
    for (const sqlite::Satir& s :
         b.sorgula(QStringLiteral("SELECT gonderen_unvan FROM gonderiler ORDER BY id")))
        adlar << s.deger(QStringLiteral("gonderen_unvan")).toString();
    return adlar;
}

} // namespace nuvelo::test
