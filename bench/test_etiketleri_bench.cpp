// The set-up prints' own work on the UI thread: building the diagnostic and calibration scenes,
// and drawing the alignment page (about 300 marks and numbers) on a label and on an A4 page.
#include "bench_ortak.h"

#include "labels/scene/etiket_pdf.h"
#include "print/test_etiketleri.h"

using namespace nuvelo;

namespace {

void taniSahnesi(benchmark::State& durum)
{
    for (auto _ : durum)
        benchmark::DoNotOptimize(taniEtiketiSahnesi(QStringLiteral("ZPL (Zebra)"), 203, 1, 50,
                                                    QStringLiteral("Zebra GK420d"), 104, 101.6));
}
BENCHMARK(taniSahnesi);

void ayarSahnesi(benchmark::State& durum)
{
    for (auto _ : durum)
        benchmark::DoNotOptimize(ayarEtiketiSahnesi(QStringLiteral("ZPL (Zebra)"), 203, 1, 65, 50,
                                                    QStringLiteral("Zebra GK420d"), 104, 101.6));
}
BENCHMARK(ayarSahnesi);

void hizalamaSayfasi(benchmark::State& durum)
{
    static const YaziTipiKatalogu katalog = bench::kaynakYaziTipleri();
    const QPageLayout sayfa = durum.range(0) == 0 ? sayfaBicimi(104 * ptMm, 101.6 * ptMm)
                                                  : sayfaBicimi(595.2755905511812, 841.8897637795276);
    for (auto _ : durum)
        benchmark::DoNotOptimize(hizalamaSayfasiPdf(sayfa, katalog, 104, 101.6));
}
BENCHMARK(hizalamaSayfasi)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::gorselBenchCalistir(argc, argv);
}
