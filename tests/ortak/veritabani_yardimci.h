// Test helpers for the database: a throw-away database file, sample records, raw reads.
#pragma once

#include "core/gonderi.h"
#include "core/sqlite.h"
#include "core/veritabani_servisi.h"

#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace nuvelo::test {

// A database file in its own temporary folder.
struct GeciciVeritabani
{
    QTemporaryDir dizin;
    QString yol = dizin.filePath(QStringLiteral("nuvelo.db"));
    std::unique_ptr<VeritabaniServisi> servis;

    // `kilitBeklemesiMs`: how long a lock of another program is waited for (short in the tests
    // that lock the book on purpose).
    VeritabaniServisi& ac(int kilitBeklemesiMs = 5000)
    {
        servis = veritabaniniAc(yol, kilitBeklemesiMs);
        return *servis;
    }
};

inline QByteArray dosyaBaytlari(const QString& yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The first column of the first row, or a null QVariant.
inline QVariant tekDeger(sqlite::Baglanti& vt, const QString& sql, const QVariantList& argumanlar = {})
{
    const QList<sqlite::Satir> s = vt.sorgula(sql, argumanlar);
    return s.isEmpty() || s.first().boyut() == 0 ? QVariant() : s.first().degerler().first();
}

inline Gonderi ornekGonderi(const QString& gonderen = QStringLiteral("ÖZEL KARGO"),
                            const QString& gonderenTel = QStringLiteral("0532 111 22 33"),
                            const QString& alici = QStringLiteral("ŞAHİN GIDA"),
                            const QString& aliciTel = QStringLiteral("0555 444 55 66"))
{
    Gonderi g;
    g.tarih = QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9, 250));
    g.sube = QStringLiteral("İSTANBUL OTOGAR");
    g.duzenleyen = QStringLiteral("AYŞE");
    g.duzenleyenTelefon = QStringLiteral("0212 000 00 00");
    g.gonderen =
        Kisi{gonderen, QStringLiteral("Esenler / İstanbul"), gonderenTel, QStringLiteral("1234567890")};
    g.alici = Kisi{alici, QStringLiteral("KAHRAMANMARAŞ"), aliciTel, QString()};
    g.adet = 3;
    g.kargoCinsi = QStringLiteral("KOLİ");
    g.en = QStringLiteral("40");
    g.kg = QStringLiteral("12,5");
    g.aracBilgisi = QStringLiteral("34 ABC 123");
    g.ucret = 1250.0;
    return g;
}

// True when a step of EXPLAIN QUERY PLAN does not walk the shipments or contacts table.
inline bool tarayanAdimYok(const QString& adim)
{
    return !adim.startsWith(QStringLiteral("SCAN gonderiler")) &&
           !adim.startsWith(QStringLiteral("SCAN kisiler"));
}

} // namespace nuvelo::test
