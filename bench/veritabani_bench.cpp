// Store calls on a large database: saving one shipment among 100,000 and a two-word contact search
// over 100,000 contacts, each beside the same SQL run through the plain sqlite3 C API on the same
// file, so the ratio shows what our layer adds.
#include "contacts/kisi_deposu.h"
#include "core/bicimlendirici.h"
#include "core/iso_tarih.h"
#include "core/veritabani_servisi.h"
#include "lists/teslim_listesi_deposu.h"
#include "shipments/gonderi_deposu.h"

#include <QTemporaryDir>

#include "ham_deyim.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>

using namespace nuvelo;
using bench::denetle;
using bench::HamDeyim;

namespace {

// Counts both the contacts and the shipments of the seed data. uretilenGonderi takes its party
// numbers modulo this value, so each party it names is a seeded contact.
constexpr int kayitSayisi = 100000;

// uretilenKisi writes the lengths of these three arrays out as 20, 15 and 14. An entry added or
// removed needs the matching number changed there, or the index runs past the end or misses the
// new entry.
const char* const adlar[] = {"Özel", "Şahin", "Işık",    "Çelik", "Ümit",   "Gül",    "Doğan",
                             "İpek", "Kaya",  "Yıldız",  "Aydın", "Öztürk", "Arslan", "Koç",
                             "Kurt", "Polat", "Erdoğan", "Güneş", "Aksoy",  "Tekin"};
const char* const ekler[] = {"Kargo",    "Gıda",     "Tekstil", "Yapı",    "Büfe",
                             "Ticaret",  "Nakliyat", "Halı",    "Mobilya", "Kırtasiye",
                             "Elektrik", "Oto",      "Kuyumcu", "Eczane",  "Fırın"};
const char* const sehirler[] = {"İstanbul",  "Ankara",     "İzmir",  "Kahramanmaraş", "Gaziantep",
                                "Adana",     "Bursa",      "Konya",  "Kayseri",       "Malatya",
                                "Şanlıurfa", "Diyarbakır", "Mersin", "Hatay"};

// Builds contact i from its number alone, so the same i gives the same contact in the seed and in
// every benchmark. The two words repeat after 20 * 15 = 300 contacts and i / 300 then moves on,
// which keeps the names distinct. For i = 12345: adlar[5], ekler[617 % 15 = 2] and 41 give "Gül
// Tekstil 41", the city is sehirler[1763 % 14 = 13], "Hatay", and the phone is 05300456765.
Kisi uretilenKisi(int i)
{
    const QString ad = QString::fromUtf8(adlar[i % 20]) + QLatin1Char(' ') +
                       QString::fromUtf8(ekler[(i / 20) % 15]) + QLatin1Char(' ') + QString::number(i / 300);
    return Kisi{ad,
                QString::fromUtf8(sehirler[(i / 7) % 14]),
                QStringLiteral("05%1").arg(300000000 + i * 37, 9, 10, QLatin1Char('0')),
                {}};
}

// Shipment i pairs two seeded contacts: i = 10 goes from contact 70 to contact 135. As 7 and 13
// share no factor with 100,000, the seed uses each contact once as sender and once as recipient,
// and the two are never the same contact, because 6 * i + 5 is odd.
Gonderi uretilenGonderi(int i)
{
    Gonderi g;
    // One shipment a minute, so the 100,000 seeded ones span a little over 69 days.
    g.tarih = QDateTime(QDate(2024, 1, 1), QTime(8, 0)).addSecs(i * 60);
    g.sube = QStringLiteral("İSTANBUL OTOGAR");
    g.duzenleyen = QStringLiteral("KASA");
    g.gonderen = uretilenKisi((i * 7) % kayitSayisi);
    g.alici = uretilenKisi((i * 13 + 5) % kayitSayisi);
    g.adet = i % 4 + 1;
    g.kargoCinsi = QStringLiteral("KOLİ");
    g.aracBilgisi = QStringLiteral("34 ABC 123");
    g.ucret = 150.0 + i % 100;
    return g;
}

// One database with 100,000 contacts and 100,000 shipments, built once per process in one
// transaction.
struct BuyukVeritabani
{
    // Declared before servis so that it is destroyed after it: the database is closed before its
    // folder is removed.
    QTemporaryDir dizin;
    std::unique_ptr<VeritabaniServisi> servis;
    sqlite3* ham = nullptr;
    qint64 liste = 0;

    BuyukVeritabani()
    {
        servis = veritabaniniAc(dizin.filePath(QStringLiteral("nuvelo.db")));
        sqlite::Baglanti& vt = servis->veritabani();
        sqlite::islemde(vt, [&] {
            const QString zaman = isoTarihYaz(QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
            sqlite::Deyim kisi = vt.hazirla(
                "INSERT INTO kisiler (unvan, unvan_anahtar, adres, telefon, telefon_rakam, vergi_no, arama, "
                "gonderen_sayisi, alici_sayisi, son_kullanim) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            for (int i = 0; i < kayitSayisi; ++i) {
                const sqlite::Satir s = uretilenKisi(i).satiraCevir();
                // The row supplies the first seven columns in the order of the statement; the two
                // use counts and the time fill the last three. The counts run over 0 to 16 and 0
                // to 10, which gives the ranked search different values to sort.
                kisi.baglaHepsi(s.degerler() + QVariantList{i % 17, i % 11, zaman});
                kisi.calistir();
                // SQLite refuses new bindings on a stepped statement until it is reset.
                kisi.sifirla();
            }
            sqlite::Deyim gonderi = vt.hazirla("INSERT INTO gonderiler (tarih, sube, duzenleyen, "
                                               "duzenleyen_telefon, gonderen_unvan, gonderen_adres, "
                                               "gonderen_telefon, gonderen_vergi_no, alici_unvan, "
                                               "alici_adres, alici_telefon, adet, kargo_cinsi, en, "
                                               "boy, yuks, kg, arac_bilgisi, ucret, masraf, gonderen_id, "
                                               "alici_id, arama) VALUES (?, ?, ?, ?, ?, ?, "
                                               "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            for (int i = 0; i < kayitSayisi; ++i) {
                const Gonderi g = uretilenGonderi(i);
                // The first contact inserted into the empty table gets id 1, so contact i has id i
                // + 1. The two formulas repeat those of uretilenGonderi and must change with them:
                // shipment 10 stores ids 71 and 136 for contacts 70 and 135.
                gonderi.baglaHepsi(g.satiraCevir().degerler() + QVariantList{(i * 7) % kayitSayisi + 1,
                                                                             (i * 13 + 5) % kayitSayisi + 1,
                                                                             g.aramaMetni()});
                gonderi.calistir();
                gonderi.sifirla();
            }
        });
        liste = TeslimListesiDeposu(*servis).listeOlustur(QStringLiteral("ANKARA SEFERİ")).id;
        ham = vt.ham();
    }
};

BuyukVeritabani& buyukVeritabani()
{
    // Built by the first benchmark that asks for it, before its timed loop. The later ones get the
    // same database, including the shipments that earlier save benchmarks added.
    static BuyukVeritabani vt;
    return vt;
}

// Argument 1: the program's durable setting (a sync at every commit, which dominates and varies
// with the disk); argument 0: synchronous off, which leaves the CPU work and shows the layer's share.
void senkronAyarla(const benchmark::State& durum)
{
    // The setting stays on the shared connection until it is changed, so each save benchmark sets
    // it before its loop.
    sqlite3_exec(buyukVeritabani().ham,
                 durum.range(0) ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF", nullptr, nullptr,
                 nullptr);
}

void BM_GonderiKaydet(benchmark::State& durum)
{
    BuyukVeritabani& vt = buyukVeritabani();
    senkronAyarla(durum);
    // Starts again at 0 whenever the library calls the function anew, so shipments may repeat.
    // Their parties are already in the contacts table, so these saves measure known parties, not
    // new ones.
    int i = 0;
    for (auto _ : durum)
        benchmark::DoNotOptimize(GonderiDeposu(*vt.servis).gonderiKaydet(uretilenGonderi(i++), vt.liste));
}
BENCHMARK(BM_GonderiKaydet)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The statements of one save through the C API: prepared, bound, stepped and finalised per call,
// exactly as the store issues them.

qint64 hamKisiKaydet(sqlite3* db, const Kisi& kisi, const char* sayac, const QString& zaman)
{
    // Covers only a contact that already exists, found by name key and phone digits. An unknown
    // one would leave id at 0, and the updates below would then match no contact.
    const QString anahtar = aramaAnahtari(kisi.unvan.trimmed());
    const QString rakam = rakamlariAyikla(kisi.telefon);
    qint64 id = 0;
    {
        HamDeyim bul(db, "SELECT * FROM kisiler WHERE unvan_anahtar = ? AND telefon_rakam = ? LIMIT ?");
        bul.metin(anahtar).metin(rakam).tamsayi(1);
        // Column 0 of SELECT * is taken as the id, which holds as long as id is the table's first
        // column.
        if (bul.adim() == SQLITE_ROW)
            id = sqlite3_column_int64(bul.d, 0);
    }
    const sqlite::Satir s = kisi.satiraCevir();
    {
        HamDeyim g(
            db, "UPDATE kisiler SET unvan = ?, unvan_anahtar = ?, adres = ?, telefon = ?, telefon_rakam = ?, "
                "vergi_no = ?, arama = ?, son_kullanim = ? WHERE id = ?");
        // Binds the seven values in the order of the SET list; the time and the id take the last
        // two places.
        for (const QVariant& v : s.degerler())
            g.metin(v.toString());
        g.metin(zaman).tamsayi(id).adim();
    }
    // A column name cannot be a bound parameter, so it is joined into the text; the callers pass
    // fixed names. The variable keeps the bytes alive while the statement is prepared from them.
    const QByteArray sql = QByteArray("UPDATE kisiler SET ") + sayac + " = " + sayac + " + 1 WHERE id = ?";
    HamDeyim(db, sql.constData()).tamsayi(id).adim();
    return id;
}

void BM_GonderiKaydet_HamC(benchmark::State& durum)
{
    BuyukVeritabani& vt = buyukVeritabani();
    sqlite3* db = vt.ham;
    senkronAyarla(durum);
    // Starts in the middle of the data, at sender 50000 and recipient 50005, while the store's run
    // starts at sender 0 and recipient 5.
    int i = 50000;
    for (auto _ : durum) {
        const Gonderi g = uretilenGonderi(i++);
        // Takes the write lock at once, so the list cannot be changed by another connection
        // between the check below and the insert.
        denetle(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
        {
            HamDeyim liste(db, "SELECT kesilis FROM teslim_listeleri WHERE id = ? LIMIT ?");
            liste.tamsayi(vt.liste).tamsayi(1);
            // Only an existing list whose kesilis is still NULL accepts a shipment.
            if (liste.adim() != SQLITE_ROW || sqlite3_column_type(liste.d, 0) != SQLITE_NULL)
                throw std::runtime_error("liste kapalı");
        }
        const QString zaman = isoTarihYaz(QDateTime::currentDateTime());
        const qint64 gonderen = hamKisiKaydet(db, g.gonderen, "gonderen_sayisi", zaman);
        const qint64 alici = hamKisiKaydet(db, g.alici, "alici_sayisi", zaman);
        HamDeyim ekle(
            db, "INSERT INTO gonderiler (tarih, sube, duzenleyen, duzenleyen_telefon, gonderen_unvan, "
                "gonderen_adres, gonderen_telefon, gonderen_vergi_no, alici_unvan, alici_adres, "
                "alici_telefon, adet, kargo_cinsi, en, boy, yuks, kg, arac_bilgisi, ucret, masraf, "
                "gonderen_id, alici_id, arama, liste_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Each call binds the next placeholder, so the chain has to follow the column list
        // exactly, through all 24 values.
        ekle.metin(isoTarihYaz(g.tarih)).metin(g.sube).metin(g.duzenleyen).metin(g.duzenleyenTelefon);
        ekle.metin(g.gonderen.unvan)
            .metin(g.gonderen.adres)
            .metin(g.gonderen.telefon)
            .metin(g.gonderen.vergiNo);
        ekle.metin(g.alici.unvan)
            .metin(g.alici.adres)
            .metin(g.alici.telefon)
            .tamsayi(g.adet)
            .metin(g.kargoCinsi);
        ekle.metin(g.en)
            .metin(g.boy)
            .metin(g.yuks)
            .metin(g.kg)
            .metin(g.aracBilgisi)
            .gercek(g.ucret)
            .gercek(g.masraf);
        ekle.tamsayi(gonderen).tamsayi(alici).metin(g.aramaMetni()).tamsayi(vt.liste).adim();
        benchmark::DoNotOptimize(sqlite3_last_insert_rowid(db));
        denetle(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    }
}
BENCHMARK(BM_GonderiKaydet_HamC)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Mixed case on purpose for the search key. About 400 seeded contacts match both words, for
// example number 408, "Kaya Ticaret 1" in İzmir, so a limit of 8 is always filled.
const QString aramaMetni = QStringLiteral("KAYA izmir");

void BM_KisiAra(benchmark::State& durum)
{
    BuyukVeritabani& vt = buyukVeritabani();
    for (auto _ : durum) {
        const QList<KisiKaydi> sonuc = KisiDeposu(*vt.servis).kisiAra(aramaMetni, 8);
        // Any other count means that the data or the search has changed, and the time would no
        // longer compare with the C API run.
        if (sonuc.size() != 8)
            durum.SkipWithError("sekiz sonuç beklenirdi");
        benchmark::DoNotOptimize(sonuc);
    }
}
BENCHMARK(BM_KisiAra)->Unit(benchmark::kMillisecond);

void BM_KisiAra_HamC(benchmark::State& durum)
{
    BuyukVeritabani& vt = buyukVeritabani();
    for (auto _ : durum) {
        HamDeyim d(vt.ham,
                   "SELECT * FROM kisiler WHERE (arama LIKE ?) AND (arama LIKE ?) ORDER BY (unvan_anahtar "
                   "LIKE ?) DESC, (gonderen_sayisi + alici_sayisi) DESC, son_kullanim DESC LIMIT ?");
        // The patterns are written in their folded form, so this run does not pay for turning the
        // typed text into search keys.
        d.metin(QStringLiteral("%kaya%"))
            .metin(QStringLiteral("%izmir%"))
            .metin(QStringLiteral("kaya%"))
            .tamsayi(8);
        int n = 0;
        while (d.adim() == SQLITE_ROW) {
            // Reads one text column per row, whereas the store's call returns a list of whole
            // contact records; that difference is part of the ratio.
            benchmark::DoNotOptimize(sqlite3_column_text(d.d, 1));
            ++n;
        }
        if (n != 8)
            durum.SkipWithError("sekiz sonuç beklenirdi");
    }
}
BENCHMARK(BM_KisiAra_HamC)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
