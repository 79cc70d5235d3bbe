// The design-based scene of the sample shipment for each of the 31 presets, per call: the label
// designer lays every preset card out and the print road lays the chosen one out on every print.
// Also the first reading of the preset table, which the first label of a session pays for.
#include "labels/designed/hazir_etiket_ayari.h"
#include "labels/designed/yeni_motor.h"
#include "labels/designed/yerlesim_agaci_okuyucu.h"
#include "printkit/deneme_gonderisi.h"

#include "bench_ortak.h"

#include <QFile>

#include <benchmark/benchmark.h>

using namespace nuvelo;

namespace {

using bench::kaynakYaziTipleri;

void HazirAyarSahnesi(benchmark::State& durum)
{
    const YaziTipiKatalogu k = kaynakYaziTipleri();
    const Gonderi g = denemeGonderisiYap();
    const HazirEtiketAyari& ayar = hazirAyarlar().at(std::size_t(durum.range(0)));
    const EtiketTasarimi t = ayar.tasarim.kopyala({.barkodGoster = true});
    durum.SetLabel(ayar.id.toStdString());
    for (auto _ : durum)
        benchmark::DoNotOptimize(yeniMotorEtiketi(g, k, std::nullopt, t, false, 104, 101.6));
}
BENCHMARK(HazirAyarSahnesi)->DenseRange(0, 30);

// All 31 in a row, as the designer's preset cards are drawn.
void TumHazirAyarlar(benchmark::State& durum)
{
    const YaziTipiKatalogu k = kaynakYaziTipleri();
    const Gonderi g = denemeGonderisiYap();
    for (auto _ : durum)
        for (const HazirEtiketAyari& a : hazirAyarlar())
            benchmark::DoNotOptimize(yeniMotorEtiketi(g, k, std::nullopt, a.tasarim, false, 104, 101.6));
}
BENCHMARK(TumHazirAyarlar);

void TabloOkuma(benchmark::State& durum)
{
    QFile dosya(QStringLiteral(":/etiket/hazir_etiketler.txt"));
    dosya.open(QIODevice::ReadOnly);
    const QString metin = QString::fromUtf8(dosya.readAll());
    for (auto _ : durum)
        benchmark::DoNotOptimize(yerlesimTablosunuOku(metin));
}
BENCHMARK(TabloOkuma);

} // namespace

int main(int argc, char** argv)
{
    return nuvelo::bench::gorselBenchCalistir(argc, argv);
}
