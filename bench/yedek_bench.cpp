// Local backup work on a year-scale database (1,000,000 shipments, 100,000 contacts): the daily copy
// (VACUUM INTO, flushed and renamed), the extra-folder copy, the checks before a restore, and sealing
// the copy into the encrypted container and opening it again.
// NUVELO_YEDEK_BENCH_DB names a database file to reuse (it is made there when missing).
#include "backups/sifreli_yedek.h"
#include "backups/yerel_yedek.h"
#include "core/sema.h"
#include "core/veritabani_servisi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace nuvelo;

namespace {

constexpr int gonderiSayisi = 1000000;
constexpr int kisiSayisi = 100000;

// Rows made by SQLite itself from a counter: the file has the size and the page layout of real
// data (every text column filled, the search text as long as the program writes it).
void doldur(VeritabaniServisi& vt)
{
    sqlite::Baglanti& b = vt.veritabani();
    sqlite::islemde(b, [&] {
        b.calistir(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO kisiler (unvan, unvan_anahtar, adres, telefon, telefon_rakam, vergi_no, arama, "
                "gonderen_sayisi, alici_sayisi, son_kullanim) "
                "SELECT printf('ÖZEL KARGO TİCARET %d', i), printf('ozel kargo ticaret %d', i), 'Esenler / "
                "İstanbul', "
                "printf('0532 %03d %02d %02d', i % 1000, i % 97, i % 89), printf('0532%03d%02d%02d', i % "
                "1000, "
                "i % 97, i % 89), '', printf('ozel kargo ticaret %d esenler istanbul 0532', i), i % 17, i % "
                "11, "
                "'2024-06-01T12:00:00.000' FROM n"),
            {kisiSayisi});
        b.calistir(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO gonderiler (tarih, sube, duzenleyen, duzenleyen_telefon, gonderen_id, "
                "gonderen_unvan, "
                "gonderen_adres, gonderen_telefon, alici_id, alici_unvan, alici_adres, alici_telefon, adet, "
                "kargo_cinsi, kg, arac_bilgisi, ucret, arama) "
                "SELECT strftime('%Y-%m-%dT%H:%M:%S.000', '2024-01-01', printf('+%d minutes', i)), 'İSTANBUL "
                "OTOGAR', "
                "'KASA', '0212 000 00 00', i % ? + 1, printf('ÖZEL KARGO TİCARET %d', i % ?), 'Esenler / "
                "İstanbul', "
                "printf('0532 %03d %02d %02d', i % 1000, i % 97, i % 89), (i * 13) % ? + 1, "
                "printf('ŞAHİN GIDA %d', i % 5000), 'KAHRAMANMARAŞ', printf('0555 %03d %02d %02d', i % 999, "
                "i % 91, "
                "i % 83), i % 4 + 1, 'KOLİ', '12,5', '34 ABC 123', 150 + i % 100, "
                "printf('ozel kargo ticaret %d esenler istanbul sahin gida %d kahramanmaras koli 34 abc 123 "
                "kasa', "
                "i, i % 5000) FROM n"),
            {gonderiSayisi, kisiSayisi, kisiSayisi, kisiSayisi});
    });
}

struct BuyukVeritabani
{
    QTemporaryDir dizin;
    QString yol;

    BuyukVeritabani()
    {
        yol = qEnvironmentVariable("NUVELO_YEDEK_BENCH_DB");
        if (yol.isEmpty())
            yol = dizin.filePath(QStringLiteral("nuvelo.db"));
        const bool vardi = QFileInfo::exists(yol);
        std::unique_ptr<VeritabaniServisi> vt = veritabaniniAc(yol);
        if (!vardi)
            doldur(*vt);
    }
};

BuyukVeritabani& buyukVeritabani()
{
    static BuyukVeritabani vt;
    return vt;
}

// Copies into `klasor`, then removes each copy outside the timing.
void kopyala(benchmark::State& durum, const QString& klasor)
{
    BuyukVeritabani& vt = buyukVeritabani();
    int sira = 0;
    for (auto _ : durum) {
        const QString yol = QDir(klasor).filePath(QStringLiteral("gunluk_bench_%1.db").arg(sira++));
        kopyaYaz(vt.yol, yol);
        durum.PauseTiming();
        durum.counters["MiB"] = double(QFileInfo(yol).size()) / (1 << 20);
        QFile::remove(yol);
        durum.ResumeTiming();
    }
}

// The daily copy: into the "yedek" folder beside the database.
void BM_GunlukKopya(benchmark::State& durum)
{
    kopyala(durum, yedekKlasoruYolu(buyukVeritabani().yol));
}
BENCHMARK(BM_GunlukKopya)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The extra-folder copy: a snapshot beside the database, then carried to another folder as a file.
void BM_EkKlasoreKopya(benchmark::State& durum)
{
    QTemporaryDir hedef;
    kopyala(durum, hedef.path());
}
BENCHMARK(BM_EkKlasoreKopya)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_GeriYuklemeDenetimi(benchmark::State& durum)
{
    BuyukVeritabani& vt = buyukVeritabani();
    for (auto _ : durum)
        yedekDosyasiniDenetle(vt.yol);
}
BENCHMARK(BM_GeriYuklemeDenetimi)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// What a restore adds for the values the program would not read: one look through every numeric,
// record-number and date column, dates through the program's own reader.
void BM_OkunamayanDegerTaramasi(benchmark::State& durum)
{
    sqlite::Baglanti b(buyukVeritabani().yol, sqlite::Baglanti::Kip::OkuYaz);
    for (auto _ : durum)
        if (okunamayanDegerBul(b))
            durum.SkipWithError("the made-up book holds a value the readers would not read");
}
BENCHMARK(BM_OkunamayanDegerTaramasi)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The whole staging of a restore from the large book: copy, checks, upgrade, the rows carried over
// and checked, the trial save.
void BM_GeriYuklemeHazirligi(benchmark::State& durum)
{
    QTemporaryDir hedef;
    const QString hazirlik = hedef.filePath(QStringLiteral("nuvelo.db") + hazirlikUzantisi);
    for (auto _ : durum)
        hazirlikDosyasiYaz(buyukVeritabani().yol, hazirlik);
}
BENCHMARK(BM_GeriYuklemeHazirligi)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

QByteArray& kopyaBaytlari()
{
    static QByteArray baytlar = [] {
        QFile f(buyukVeritabani().yol);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    return baytlar;
}

void BM_Muhurle(benchmark::State& durum)
{
    const QByteArray& duz = kopyaBaytlari();
    for (auto _ : durum)
        benchmark::DoNotOptimize(sifreliYedekOlusturEs(duz, QStringLiteral("bulut-anahtari"),
                                                       rastgeleBaytlar(16), rastgeleBaytlar(12)));
    durum.SetBytesProcessed(durum.iterations() * duz.size());
}
BENCHMARK(BM_Muhurle)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_MuhuruAc(benchmark::State& durum)
{
    const QByteArray& duz = kopyaBaytlari();
    const QByteArray kap = sifreliYedekOlusturEs(duz, QStringLiteral("bulut-anahtari"), rastgeleBaytlar(16),
                                                 rastgeleBaytlar(12));
    for (auto _ : durum)
        benchmark::DoNotOptimize(sifreliYedegiCozEs(kap, QStringLiteral("bulut-anahtari")));
    durum.SetBytesProcessed(durum.iterations() * duz.size());
}
BENCHMARK(BM_MuhuruAc)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The key derivation alone (200,000 iterations), the fixed part of every seal and open.
void BM_AnahtarTuret(benchmark::State& durum)
{
    const QByteArray tuz = rastgeleBaytlar(16);
    for (auto _ : durum)
        benchmark::DoNotOptimize(
            yedekAnahtariTuretEs(QStringLiteral("bulut-anahtari"), tuz, sifreliYedekTekrari));
}
BENCHMARK(BM_AnahtarTuret)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
