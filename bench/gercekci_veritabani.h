// A counter's database after ten busy years, for the benchmarks of the new-shipment page's reads:
// 1,000,000 shipments and 250,000 contacts with Turkish names weighted as they occur, a third of
// the contacts without a phone, destinations written the several ways clerks write them, a few
// regular customers behind many shipments. Everything derives from the row number through a fixed
// hash, so every run builds the same file; it is built once into the build folder and copied
// for each run (the save benchmarks write into their copy).
#pragma once

#include "core/gonderi.h"
#include "core/iso_tarih.h"
#include "core/kisi.h"
#include "core/sqlite.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <QVector>

#include <cstdint>
#include <utility>

namespace nuvelo::bench {

// Generates contacts and shipments from hashes of their row numbers and writes them into an empty
// database. gercekciDoldur drives the work: it builds the contacts in memory, walks the shipments
// once to count senders, receivers and last uses, then inserts the contacts and after them the
// shipments. The parties drawn in the first walk are not kept; gercekciTaraf is asked again and
// gives the same answer for the same row and salt. Sizes, end time and spacing come from
// GercekciAyar, names and destinations from the weighted lists.
struct GercekciAyar
{
    int gonderiSayisi = 1000000;
    // At least 2000, because gercekciTaraf draws regular customers from indexes 0 to 1999 whatever
    // this number is, and those indexes go straight into vectors of this size.
    int kisiSayisi = 250000;
    // Time of the last shipment, fixed so that the dates do not depend on the day of the build.
    // With the defaults shipment 0 falls 999,999 * 5 minutes earlier, about nine and a half years.
    QDateTime son = QDateTime(QDate(2026, 12, 1), QTime(18, 0));
    int dakikaArasi = 5; // a million shipments five minutes apart: about ten years
};

// splitmix64: a fixed, well-spread hash of the row number.
inline std::uint64_t karistir(std::uint64_t x)
{
    // The mixing relies on unsigned arithmetic wrapping at 64 bits. Each step can be undone, so
    // different inputs never give the same result.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Picks from a list whose entries carry weights: {text, weight}.
template <std::size_t N>
inline const char* agirlikliSec(const std::pair<const char*, int> (&liste)[N], std::uint64_t h)
{
    int toplam = 0;
    for (const auto& [ad, agirlik] : liste)
        toplam += agirlik;
    // The remainder is walked down the list: the weights of sirketEkleri add up to 100, so h % 100
    // = 60 passes the first entry (60 - 50 = 10) and stops at the second, as 10 < 15. The sum must
    // be above zero, or the modulo divides by zero.
    int kalan = int(h % std::uint64_t(toplam));
    for (const auto& [ad, agirlik] : liste) {
        if (kalan < agirlik)
            return ad;
        kalan -= agirlik;
    }
    return liste[0].first;
}

// Surnames by how often they occur (per ten thousand, roughly).
inline const std::pair<const char*, int> soyadlari[] = {
    {"YILMAZ", 220},   {"KAYA", 160},   {"DEMİR", 150},   {"ŞAHİN", 130},   {"ÇELİK", 125},  {"YILDIZ", 120},
    {"YILDIRIM", 115}, {"ÖZTÜRK", 110}, {"AYDIN", 105},   {"ÖZDEMİR", 100}, {"ARSLAN", 95},  {"DOĞAN", 92},
    {"KILIÇ", 88},     {"ASLAN", 85},   {"ÇETİN", 82},    {"KARA", 80},     {"KOÇ", 78},     {"KURT", 75},
    {"ÖZKAN", 72},     {"ŞİMŞEK", 70},  {"POLAT", 66},    {"ÖZCAN", 64},    {"KORKMAZ", 62}, {"ÇAKIR", 60},
    {"ERDOĞAN", 58},   {"YAVUZ", 56},   {"CAN", 54},      {"ACAR", 52},     {"ŞEN", 50},     {"AKTAŞ", 48},
    {"GÜLER", 47},     {"YALÇIN", 46},  {"GÜNEŞ", 45},    {"BOZKURT", 44},  {"BULUT", 43},   {"KESKİN", 42},
    {"ÜNAL", 41},      {"TURAN", 40},   {"GÜL", 39},      {"ÖZER", 38},     {"IŞIK", 37},    {"KAPLAN", 36},
    {"AVCI", 35},      {"SARI", 34},    {"TEKİN", 33},    {"TAŞ", 32},      {"KÖSE", 31},    {"YÜKSEL", 30},
    {"ATEŞ", 29},      {"AKSOY", 28},   {"KARATAŞ", 27},  {"ERDEM", 26},    {"UYSAL", 25},   {"DURMAZ", 24},
    {"ALTUN", 23},     {"SEVİM", 22},   {"KAYAOĞLU", 12}, {"KARAKAYA", 20}};

inline const std::pair<const char*, int> adlar[] = {
    {"MEHMET", 120}, {"MUSTAFA", 100}, {"AHMET", 90},    {"ALİ", 85},      {"HÜSEYİN", 70}, {"HASAN", 68},
    {"İBRAHİM", 60}, {"İSMAİL", 50},   {"OSMAN", 45},    {"YUSUF", 44},    {"MURAT", 42},   {"ÖMER", 40},
    {"RAMAZAN", 36}, {"HALİL", 34},    {"SÜLEYMAN", 33}, {"ABDULLAH", 32}, {"MAHMUT", 30},  {"EMRE", 30},
    {"FATMA", 80},   {"AYŞE", 75},     {"EMİNE", 60},    {"HATİCE", 55},   {"ZEYNEP", 50},  {"ELİF", 45},
    {"MERYEM", 40},  {"ŞERİFE", 30},   {"ZEHRA", 30},    {"SULTAN", 28},   {"MERVE", 28},   {"ÖZLEM", 24},
    {"GÜLSÜM", 22},  {"İREM", 20},     {"ÇAĞLA", 15},    {"BURAK", 30},    {"SERKAN", 25},  {"GÖKHAN", 25}};

inline const std::pair<const char*, int> isKollari[] = {
    {"TEKSTİL", 10},   {"GIDA", 12},       {"OTO YEDEK PARÇA", 8}, {"MOBİLYA", 6},
    {"ELEKTRONİK", 7}, {"KIRTASİYE", 4},   {"TARIM ÜRÜNLERİ", 6},  {"HALI", 3},
    {"İNŞAAT", 6},     {"ECZA DEPOSU", 3}, {"KUYUMCULUK", 2},      {"NAKLİYAT", 5},
    {"BÜFE", 3},       {"MATBAA", 2},      {"ZÜCCACİYE", 2}};

inline const std::pair<const char*, int> sirketEkleri[] = {
    {"LTD. ŞTİ.", 50}, {"A.Ş.", 15}, {"TİC.", 20}, {"", 15}};

// Destinations weighted by traffic, each in the ways it gets written at the counter.
struct Varis
{
    // Slot 0 is used in 70 cases of 100, slots 1 to 3 in 15, 10 and 5, so the order matters. Fill
    // all four: a slot left out is a null pointer and comes out as an empty destination. Repeating
    // a spelling raises its share, as SAKARYA in slots 0 and 2 gets 80 in 100.
    const char* yazilis[4];
    int agirlik;
};
inline const Varis varislar[] = {{{"İSTANBUL", "İstanbul", "İST. ESENLER OTOGARI", "istanbul"}, 180},
                                 {{"ANKARA", "Ankara", "ANKARA AŞTİ", "ankara aşti"}, 120},
                                 {{"İZMİR", "İzmir", "İZMİR OTOGARI", "IZMIR"}, 100},
                                 {{"BURSA", "Bursa", "BURSA OTOGARI", "bursa"}, 60},
                                 {{"ANTALYA", "Antalya", "ANTALYA OTOGARI", "ANTALYA / MURATPAŞA"}, 55},
                                 {{"KONYA", "Konya", "KONYA OTOGARI", "konya"}, 45},
                                 {{"ADANA", "Adana", "ADANA OTOGARI", "ADANA SEYHAN"}, 45},
                                 {{"GAZİANTEP", "Gaziantep", "G.ANTEP", "GAZİANTEP OTOGARI"}, 45},
                                 {{"ŞANLIURFA", "Şanlıurfa", "URFA", "ŞANLIURFA OTOGARI"}, 35},
                                 {{"KOCAELİ", "İzmit", "KOCAELİ İZMİT", "kocaeli"}, 35},
                                 {{"MERSİN", "Mersin", "MERSİN OTOGARI", "İÇEL"}, 35},
                                 {{"DİYARBAKIR", "Diyarbakır", "DİYARBAKIR OTOGARI", "diyarbakir"}, 35},
                                 {{"HATAY", "Antakya", "HATAY İSKENDERUN", "hatay"}, 30},
                                 {{"MANİSA", "Manisa", "MANİSA AKHİSAR", "manisa"}, 28},
                                 {{"KAYSERİ", "Kayseri", "KAYSERİ OTOGARI", "kayseri"}, 28},
                                 {{"SAMSUN", "Samsun", "SAMSUN OTOGARI", "samsun"}, 25},
                                 {{"BALIKESİR", "Balıkesir", "BALIKESİR EDREMİT", "balikesir"}, 24},
                                 {{"KAHRAMANMARAŞ", "K.MARAŞ", "Kahramanmaraş", "MARAŞ"}, 22},
                                 {{"VAN", "Van", "VAN OTOGARI", "van"}, 22},
                                 {{"AYDIN", "Aydın", "AYDIN NAZİLLİ", "aydin"}, 22},
                                 {{"DENİZLİ", "Denizli", "DENİZLİ OTOGARI", "denizli"}, 20},
                                 {{"SAKARYA", "Adapazarı", "SAKARYA", "sakarya"}, 20},
                                 {{"TEKİRDAĞ", "Tekirdağ", "ÇORLU", "TEKİRDAĞ ÇORLU"}, 20},
                                 {{"MUĞLA", "Muğla", "MUĞLA FETHİYE", "BODRUM"}, 20},
                                 {{"ESKİŞEHİR", "Eskişehir", "ESKİŞEHİR OTOGARI", "eskişehir"}, 18},
                                 {{"MARDİN", "Mardin", "MARDİN KIZILTEPE", "mardin"}, 16},
                                 {{"MALATYA", "Malatya", "MALATYA OTOGARI", "malatya"}, 16},
                                 {{"TRABZON", "Trabzon", "TRABZON OTOGARI", "trabzon"}, 16},
                                 {{"ERZURUM", "Erzurum", "ERZURUM OTOGARI", "erzurum"}, 15},
                                 {{"ORDU", "Ordu", "ORDU ÜNYE", "ordu"}, 14},
                                 {{"SİVAS", "Sivas", "SİVAS OTOGARI", "sivas"}, 12},
                                 {{"ELAZIĞ", "Elazığ", "ELAZIG", "elazığ"}, 12},
                                 {{"BATMAN", "Batman", "BATMAN OTOGARI", "batman"}, 12},
                                 {{"AFYONKARAHİSAR", "Afyon", "AFYON", "AFYONKARAHİSAR OTOGARI"}, 11},
                                 {{"ZONGULDAK", "Zonguldak", "ZONGULDAK EREĞLİ", "zonguldak"}, 10},
                                 {{"TOKAT", "Tokat", "TOKAT ERBAA", "tokat"}, 9},
                                 {{"ÇORUM", "Çorum", "ÇORUM OTOGARI", "corum"}, 9},
                                 {{"AKSARAY", "Aksaray", "AKSARAY OTOGARI", "aksaray"}, 7},
                                 {{"NİĞDE", "Niğde", "NİĞDE BOR", "nigde"}, 6},
                                 {{"KARS", "Kars", "KARS OTOGARI", "kars"}, 4},
                                 {{"HAKKARİ", "Hakkari", "HAKKARİ YÜKSEKOVA", "hakkari"}, 3},
                                 {{"BAYBURT", "Bayburt", "BAYBURT OTOGARI", "bayburt"}, 2}};

inline QString varisYazilisi(std::uint64_t h)
{
    int toplam = 0;
    for (const Varis& v : varislar)
        toplam += v.agirlik;
    // Same walk as in agirlikliSec: a remainder of 200 passes the first city (200 - 180 = 20) and
    // stops at ANKARA, as 20 < 120.
    int kalan = int(h % std::uint64_t(toplam));
    for (const Varis& v : varislar) {
        if (kalan < v.agirlik) {
            // The plain capital form most of the time, the others now and then.
            const std::uint64_t b = (h >> 20) % 100;
            // b = 84 still gives slot 1, b = 85 gives slot 2.
            return QString::fromUtf8(v.yazilis[b < 70 ? 0 : b < 85 ? 1 : b < 95 ? 2 : 3]);
        }
        kalan -= v.agirlik;
    }
    return QString::fromUtf8(varislar[0].yazilis[0]);
}

// Contact i: seven in ten are people, the rest businesses; every third has no phone.
inline Kisi gercekciKisi(int i)
{
    // One hash decides the whole contact; the shifts by 8, 16 and 32 bits below give the choices
    // different parts of it, so that surname, first name and phone do not move together.
    const std::uint64_t h = karistir(std::uint64_t(i) * 2 + 1);
    const QString soyad = QString::fromUtf8(agirlikliSec(soyadlari, h));
    QString unvan;
    if (h % 10 < 7) {
        unvan = QString::fromUtf8(agirlikliSec(adlar, h >> 16)) + QLatin1Char(' ') + soyad;
    } else {
        unvan = soyad + QLatin1Char(' ') + QString::fromUtf8(agirlikliSec(isKollari, h >> 16));
        const QString ek = QString::fromUtf8(agirlikliSec(sirketEkleri, h >> 32));
        if (!ek.isEmpty())
            unvan += QLatin1Char(' ') + ek;
    }
    QString telefon;
    if (i % 3 != 0) {
        // Lands between 5300000000 and 5899999999, so there are ten digits for the cuts below:
        // 5300000000 becomes 0530 000 00 00.
        const std::uint64_t n = 5300000000ull + (h >> 8) % 600000000ull;
        const QString r = QString::number(n);
        telefon = QStringLiteral("0%1 %2 %3 %4").arg(r.mid(0, 3), r.mid(3, 3), r.mid(6, 2), r.mid(8, 2));
    }
    // Hashing h again keeps the destination from following the bits that picked the name.
    return Kisi{unvan, varisYazilisi(karistir(h)), telefon, {}};
}

// Regular customers: two shipments in five come from the first 2,000 contacts.
inline int gercekciTaraf(const GercekciAyar& a, int i, int tuz)
{
    // tuz tells the draws of one shipment apart: 0 for the sender, 1 for the receiver, while
    // gercekciGonderi adds 3 for the other fields. It must stay below 4, or the input would run
    // into that of the next shipment.
    const std::uint64_t h = karistir(std::uint64_t(i) * 4 + std::uint64_t(tuz));
    if (h % 5 < 2)
        return int((h >> 8) % 2000);
    // Draws from all contacts, the first 2,000 included, so with the defaults these get about 40.5
    // percent in total. The result is an index from 0, and sender and receiver may be the same
    // contact.
    return int((h >> 8) % std::uint64_t(a.kisiSayisi));
}

inline Gonderi gercekciGonderi(const GercekciAyar& a, int i, const QVector<Kisi>& kisiler)
{
    const std::uint64_t h = karistir(std::uint64_t(i) * 4 + 3);
    Gonderi g;
    // Row order is time order: the last row falls on a.son, each one before it a.dakikaArasi
    // minutes earlier. The cast comes first so that the product is computed in 64 bits and larger
    // settings do not overflow an int.
    g.tarih = a.son.addSecs(-qint64(a.gonderiSayisi - 1 - i) * 60 * a.dakikaArasi);
    g.sube = QStringLiteral("İSTANBUL ESENLER OTOGARI");
    g.duzenleyen = QStringLiteral("KASA 1");
    g.gonderen = kisiler[gercekciTaraf(a, i, 0)];
    g.alici = kisiler[gercekciTaraf(a, i, 1)];
    g.adet = int(h % 4) + 1;
    g.kargoCinsi = h % 3 ? QStringLiteral("KOLİ") : QStringLiteral("ZARF");
    g.aracBilgisi = QStringLiteral("34 NVL %1").arg(100 + (h >> 8) % 60);
    // One shipment in twenty goes without a price (paid at the other end, entered later).
    if ((h >> 16) % 20)
        g.ucret = 100.0 + double((h >> 24) % 40) * 25.0;
    return g;
}

// True for i = 96, 193, 290 and so on, which are the ids divisible by 97, as ids start at 1. The
// counting in gercekciDoldur does not ask it, so cancelled shipments still count for their
// contacts.
inline bool gercekciIptal(int i)
{
    return i % 97 == 96;
}

// Fills an empty database (schema already made) in one transaction: contacts with ids
// 1..kisiSayisi carrying the counters and last use the shipments give them, then the shipments.
inline void gercekciDoldur(sqlite::Baglanti& vt, const GercekciAyar& a)
{
    QVector<Kisi> kisiler;
    kisiler.reserve(a.kisiSayisi);
    for (int i = 0; i < a.kisiSayisi; ++i)
        kisiler << gercekciKisi(i);
    // The counters start at zero; son starts at -1 for a contact not drawn yet, since 0 is a real
    // shipment index.
    QVector<int> gonderen(a.kisiSayisi), alici(a.kisiSayisi), son(a.kisiSayisi, -1);
    for (int i = 0; i < a.gonderiSayisi; ++i) {
        const int g = gercekciTaraf(a, i, 0);
        const int al = gercekciTaraf(a, i, 1);
        ++gonderen[g];
        ++alici[al];
        // i rises, so the last write leaves the contact's newest shipment.
        son[g] = son[al] = i;
    }
    // Must stay the same formula as in gercekciGonderi, or a contact's last use would no longer
    // match the date of its last shipment.
    auto zaman = [&](int i) {
        return isoTarihYaz(a.son.addSecs(-qint64(a.gonderiSayisi - 1 - i) * 60 * a.dakikaArasi));
    };
    sqlite::islemde(vt, [&] {
        sqlite::Deyim kisi = vt.hazirla(
            "INSERT INTO kisiler (unvan, unvan_anahtar, adres, telefon, telefon_rakam, vergi_no, arama, "
            "gonderen_sayisi, alici_sayisi, son_kullanim) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Last use of contacts without a shipment: eleven years back lies before the first
        // shipment under the default settings.
        const QString eski = isoTarihYaz(a.son.addYears(-11));
        for (int i = 0; i < a.kisiSayisi; ++i) {
            // satiraCevir must give seven values in the order of the columns above; the two
            // counters and the last use fill the other three of the ten places.
            kisi.baglaHepsi(kisiler[i].satiraCevir().degerler() +
                            QVariantList{gonderen[i], alici[i], son[i] < 0 ? eski : zaman(son[i])});
            kisi.calistir();
            kisi.sifirla();
        }
        // A sample row supplies the column names, so the statement follows satiraCevir when its
        // columns change. Every shipment must therefore yield the same columns in the same order.
        const sqlite::Satir ornek = gercekciGonderi(a, 0, kisiler).satiraCevir();
        QString sql =
            QStringLiteral("INSERT INTO gonderiler (") + ornek.sutunlar().join(QStringLiteral(", ")) +
            QStringLiteral(", gonderen_id, alici_id, arama, iptal, iptal_tarih, iptal_neden) VALUES (");
        for (int i = 0; i < ornek.boyut() + 6; ++i)
            sql += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
        sql += QLatin1Char(')');
        sqlite::Deyim gonderi = vt.hazirla(sql);
        for (int i = 0; i < a.gonderiSayisi; ++i) {
            const Gonderi g = gercekciGonderi(a, i, kisiler);
            const bool iptal = gercekciIptal(i);
            // The + 1 turns indexes into ids. Salts 0 and 1 give the parties already copied into
            // g, so ids, names and counters agree. A cancelled shipment gets its own time as the
            // cancellation time.
            gonderi.baglaHepsi(
                g.satiraCevir().degerler() +
                QVariantList{gercekciTaraf(a, i, 0) + 1, gercekciTaraf(a, i, 1) + 1, g.aramaMetni(),
                             iptal ? 1 : 0, iptal ? QVariant(zaman(i)) : QVariant(),
                             iptal ? QVariant(QStringLiteral("Müşteri vazgeçti")) : QVariant()});
            gonderi.calistir();
            gonderi.sifirla();
        }
    });
}

} // namespace nuvelo::bench
