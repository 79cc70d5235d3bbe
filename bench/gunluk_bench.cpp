// Cost of a logging call on the caller's thread (formatting, masking, queuing) and of a flush.
#include "core/gunluk_servisi.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace nuvelo;

namespace {

// Times three costs apart: formatting one line, handing a line to the service, and a thousand
// lines together with their flush. Both services write into temporary folders.
const QString mesaj =
    QStringLiteral("Etiket basıldı: ZDesigner GK420d, 1 etiket, alıcı 0532 123 45 67, ali@ornek.com");

void BM_SatirOlustur(benchmark::State& durum)
{
    const QDateTime zaman = QDateTime::currentDateTime();
    for (auto _ : durum)
        benchmark::DoNotOptimize(
            gunlukSatiriOlustur(zaman, GunlukSeviye::bilgi, QStringLiteral("baski"), mesaj));
}
BENCHMARK(BM_SatirOlustur);

void BM_YaziciCagrisi(benchmark::State& durum)
{
    QTemporaryDir klasor;
    GunlukServisi servis([&] { return klasor.path(); });
    for (auto _ : durum)
        servis.yaz(GunlukSeviye::bilgi, QStringLiteral("baski"), mesaj);
    // Outside the timed loop, so the reading leaves this flush out; klasor is declared before
    // servis and so outlives it.
    servis.hemenBosalt();
}
BENCHMARK(BM_YaziciCagrisi);

void BM_BinSatirBosalt(benchmark::State& durum)
{
    QTemporaryDir klasor;
    GunlukServisi servis([&] { return klasor.path(); });
    for (auto _ : durum) {
        for (int i = 0; i < 1000; ++i)
            servis.yaz(GunlukSeviye::bilgi, QStringLiteral("baski"), mesaj);
        // Inside the timed loop: one iteration is a thousand calls plus their flush.
        servis.hemenBosalt();
    }
}
BENCHMARK(BM_BinSatirBosalt)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
