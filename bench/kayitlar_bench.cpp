// The records page's loads over 1,000,000 shipments: the newest 100 rows (shown first) and the
// count (shown after them) for an empty filter, name searches, a receipt number, a contact and a
// month. The database is
// built once into the build folder and reused by later runs.
#include "buyuk_veritabani.h"

#include "records/gonderi_filtresi.h"
#include "records/kayit_deposu.h"

#include <QCoreApplication>
#include <QDir>

#include <benchmark/benchmark.h>

using namespace nuvelo;

namespace {

VeritabaniServisi& veritabani()
{
    static std::unique_ptr<VeritabaniServisi> db = [] {
        const QString yol = QDir::current().filePath(QStringLiteral("kayitlar_bench_1m.db"));
        return bench::buyukVeritabaniAc(yol, bench::BuyukVeriAyari{});
    }();
    return *db;
}

// What the page shows first (the newest 100 rows) and what follows them (the count).
void satirlar(benchmark::State& state, const GonderiSorgusu& sorgu)
{
    KayitDeposu depo(veritabani());
    for (auto _ : state)
        benchmark::DoNotOptimize(depo.gonderileriSorgula(sorgu, 100, 0).size());
}

void sayi(benchmark::State& state, const GonderiSorgusu& sorgu)
{
    KayitDeposu depo(veritabani());
    qint64 toplam = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(toplam = depo.gonderiSay(sorgu));
    state.counters["toplam"] = double(toplam);
}

GonderiSorgusu aramali(const char* metin)
{
    GonderiSorgusu s;
    s.arama = QString::fromUtf8(metin);
    return s;
}

GonderiSorgusu kisili(std::optional<KisiRolu> rol)
{
    GonderiSorgusu s;
    s.kisiId = 4242;
    s.rol = rol;
    return s;
}

GonderiSorgusu buAy()
{
    GonderiSorgusu s;
    const TarihAraligi ay = donemAraligi(TarihFiltresi::buAy, bench::BuyukVeriAyari{}.son.addDays(-20));
    s.bas = ay.bas;
    s.bit = ay.bit;
    return s;
}

void BM_SonrakiSayfa_Sayfa50(benchmark::State& state)
{
    KayitDeposu depo(veritabani());
    for (auto _ : state)
        benchmark::DoNotOptimize(depo.gonderileriSorgula({}, 100, 5000).size());
}

BENCHMARK_CAPTURE(satirlar, BosFiltre, GonderiSorgusu{})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sayi, BosFiltre, GonderiSorgusu{})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(satirlar, IsimAramasi, aramali("kaya fırın"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sayi, IsimAramasi, aramali("kaya fırın"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(satirlar, NadirIsim, aramali("kaya fırın 17"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sayi, NadirIsim, aramali("kaya fırın 17"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(satirlar, FisNo, aramali("004242"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(satirlar, KisiIkiRol, kisili(std::nullopt))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sayi, KisiIkiRol, kisili(std::nullopt))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(satirlar, KisiGonderen, kisili(KisiRolu::gonderen))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sayi, KisiGonderen, kisili(KisiRolu::gonderen))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(satirlar, BuAy, buAy())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sayi, BuAy, buAy())->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SonrakiSayfa_Sayfa50)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication uygulama(argc, argv);
    benchmark::Initialize(&argc, argv);
    veritabani(); // built before timing starts
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
