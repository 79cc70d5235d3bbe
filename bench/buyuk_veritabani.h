// A large database of made-up shipments and contacts for benchmarks and screen tests (header-only:
// every .cpp here is its own executable). Everything derives from the row number, so a test can
// say which shipment holds which name: shipment i is sent by contact (i * 7) % kisiSayisi to
// contact (i * 13 + 5) % kisiSayisi, `dakikaArasi` minutes after the previous one, counting back
// from `son` so the newest id is the latest shipment.
#pragma once

#include "core/gonderi.h"
#include "core/iso_tarih.h"
#include "core/sqlite.h"
#include "core/veritabani_servisi.h"

#include <QDateTime>
#include <QFile>
#include <QString>

#include <memory>

namespace nuvelo::bench {

inline Kisi uretilenKisi(int i)
{
    static const char* const adlar[] = {"Özel", "Şahin", "Işık",    "Çelik", "Ümit",   "Gül",    "Doğan",
                                        "İpek", "Kaya",  "Yıldız",  "Aydın", "Öztürk", "Arslan", "Koç",
                                        "Kurt", "Polat", "Erdoğan", "Güneş", "Aksoy",  "Tekin"};
    static const char* const ekler[] = {"Kargo",    "Gıda",     "Tekstil", "Yapı",    "Büfe",
                                        "Ticaret",  "Nakliyat", "Halı",    "Mobilya", "Kırtasiye",
                                        "Elektrik", "Oto",      "Kuyumcu", "Eczane",  "Fırın"};
    static const char* const sehirler[] = {"İstanbul",  "Ankara", "İzmir", "Kahramanmaraş",
                                           "Gaziantep", "Adana",  "Bursa"};
    const QString ad = QString::fromUtf8(adlar[i % 20]) + QLatin1Char(' ') +
                       QString::fromUtf8(ekler[(i / 20) % 15]) + QLatin1Char(' ') +
                       QString::number(i / 300 + 1);
    return Kisi{ad.toUpper(),
                QString::fromUtf8(sehirler[(i / 7) % 7]),
                QStringLiteral("05%1").arg(300000000 + i * 37, 9, 10, QLatin1Char('0')),
                {}};
}

struct BuyukVeriAyari
{
    int gonderiSayisi = 1000000;
    int kisiSayisi = 20000;
    QDateTime son = QDateTime(QDate(2026, 12, 1), QTime(18, 0));
    int dakikaArasi = 3;
    int iptalAraligi = 97; // every 97th shipment is cancelled
};

inline int gonderenNo(const BuyukVeriAyari& a, int i)
{
    return int((qint64(i) * 7) % a.kisiSayisi);
}
inline int aliciNo(const BuyukVeriAyari& a, int i)
{
    return int((qint64(i) * 13 + 5) % a.kisiSayisi);
}

inline Gonderi uretilenGonderi(const BuyukVeriAyari& a, int i)
{
    Gonderi g;
    g.tarih = a.son.addSecs(-qint64(a.gonderiSayisi - 1 - i) * 60 * a.dakikaArasi);
    g.sube = QStringLiteral("İSTANBUL OTOGAR");
    g.duzenleyen = QStringLiteral("KASA");
    g.gonderen = uretilenKisi(gonderenNo(a, i));
    g.alici = uretilenKisi(aliciNo(a, i));
    g.adet = i % 4 + 1;
    g.kargoCinsi = QStringLiteral("KOLİ");
    g.aracBilgisi = QStringLiteral("34 ABC 123");
    g.ucret = 150.0 + i % 100;
    return g;
}

// Fills an empty database (schema already made): contacts get ids 1..kisiSayisi in order and
// shipments ids 1..gonderiSayisi in order, in one transaction.
inline void buyukVeriDoldur(VeritabaniServisi& db, const BuyukVeriAyari& a)
{
    sqlite::Baglanti& vt = db.veritabani();
    sqlite::islemde(vt, [&] {
        const QString zaman = isoTarihYaz(a.son);
        sqlite::Deyim kisi = vt.hazirla(
            "INSERT INTO kisiler (unvan, unvan_anahtar, adres, telefon, telefon_rakam, vergi_no, arama, "
            "gonderen_sayisi, alici_sayisi, son_kullanim) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (int i = 0; i < a.kisiSayisi; ++i) {
            const sqlite::Satir s = uretilenKisi(i).satiraCevir();
            kisi.baglaHepsi(s.degerler() + QVariantList{1, 1, zaman});
            kisi.calistir();
            kisi.sifirla();
        }
        const sqlite::Satir ornek = uretilenGonderi(a, 0).satiraCevir();
        QString sql = QStringLiteral("INSERT INTO gonderiler (") +
                      ornek.sutunlar().join(QStringLiteral(", ")) +
                      QStringLiteral(", gonderen_id, alici_id, arama, iptal) VALUES (");
        for (int i = 0; i < ornek.boyut() + 4; ++i)
            sql += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
        sql += QLatin1Char(')');
        sqlite::Deyim gonderi = vt.hazirla(sql);
        for (int i = 0; i < a.gonderiSayisi; ++i) {
            const Gonderi g = uretilenGonderi(a, i);
            gonderi.baglaHepsi(g.satiraCevir().degerler() +
                               QVariantList{gonderenNo(a, i) + 1, aliciNo(a, i) + 1, g.aramaMetni(),
                                            i % a.iptalAraligi == a.iptalAraligi - 1 ? 1 : 0});
            gonderi.calistir();
            gonderi.sifirla();
        }
    });
}

// Opens the database at `yol`, filling it first when the file is new; a filled file is reused
// (building a million shipments takes a while).
inline std::unique_ptr<VeritabaniServisi> buyukVeritabaniAc(const QString& yol, const BuyukVeriAyari& a)
{
    const bool vardi = QFile::exists(yol);
    std::unique_ptr<VeritabaniServisi> db = veritabaniniAc(yol);
    if (!vardi)
        buyukVeriDoldur(*db, a);
    return db;
}

} // namespace nuvelo::bench
