// The classic strip scene of the sample shipment, every text fitted, per call: the print road and
// the designer preview lay a label out on every print and every change.
#include "labels/classic/klasik_serit.h"
#include "labels/classic/klasik_tablo.h"
#include "printkit/deneme_gonderisi.h"

#include "bench_ortak.h"

#include <benchmark/benchmark.h>

using namespace nuvelo;

namespace {

using bench::kaynakYaziTipleri;

void SeritSahnesi(benchmark::State& durum)
{
    const YaziTipiKatalogu k = kaynakYaziTipleri();
    const Gonderi g = denemeGonderisiYap();
    const EtiketTasarimi t;
    for (auto _ : durum)
        benchmark::DoNotOptimize(seritSahnesiKur(g, k, std::nullopt, t, false, 104, 101.6));
}
BENCHMARK(SeritSahnesi);

// Long names make the fitting searches step down many sizes.
void SeritSahnesiUzunAdlar(benchmark::State& durum)
{
    const YaziTipiKatalogu k = kaynakYaziTipleri();
    Gonderi g = denemeGonderisiYap();
    g.gonderen.unvan =
        QStringLiteral("ULUSLARARASI TAŞIMACILIK LOJİSTİK DEPOLAMA VE DAĞITIM HİZMETLERİ ANONİM ŞİRKETİ");
    g.alici.unvan = g.gonderen.unvan;
    g.alici.adres = QStringLiteral("KAHRAMANMARAŞ ONİKİŞUBAT ŞEHİRLERARASI OTOBÜS TERMİNALİ");
    const EtiketTasarimi t;
    for (auto _ : durum)
        benchmark::DoNotOptimize(seritSahnesiKur(g, k, std::nullopt, t, false, 104, 101.6));
}
BENCHMARK(SeritSahnesiUzunAdlar);

void TabloSahnesi(benchmark::State& durum)
{
    const YaziTipiKatalogu k = kaynakYaziTipleri();
    const Gonderi g = denemeGonderisiYap();
    EtiketTasarimi t;
    t.duzen = durum.range(0) == 0 ? EtiketDuzeni::tabloOrta : EtiketDuzeni::tabloSol;
    for (auto _ : durum)
        benchmark::DoNotOptimize(
            tabloSahnesiKur(g, k, t, std::nullopt, std::nullopt, std::nullopt, 104, 101.6, false));
}
BENCHMARK(TabloSahnesi)->Arg(0)->Arg(1);

} // namespace

int main(int argc, char** argv)
{
    return nuvelo::bench::gorselBenchCalistir(argc, argv);
}
