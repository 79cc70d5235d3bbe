// Reading and writing stored label designs and printer profiles, and printer recognition: the
// designer compares designs on every change, the settings read both on every load.
#include "labels/etiket_tasarimi.h"
#include "labels/printer/yazici_profili.h"
#include "labels/printer/yazici_tahmini.h"
#include <benchmark/benchmark.h>

using namespace nuvelo;

namespace {

// The design that the read, write and compare benchmarks share. Two of its strings hold Turkish
// letters, so the JSON text carries non-ASCII characters as well.
const EtiketTasarimi ornekTasarim = varsayilanEtiketTasarimi.kopyala({
    .aile = QStringLiteral("lato"),
    .yaziOlcegi = 1.2,
    .varisStili = VarisStili::gri,
    .markaYazisi = QStringLiteral("DERAVA TURİZM"),
    .altYazi = QStringLiteral("KIRILACAK EŞYA"),
});

void TasarimOku(benchmark::State& durum)
{
    // Written out once before the loop, so only the parsing is timed.
    const QString metin = ornekTasarim.jsonMetni();
    for (auto _ : durum)
        benchmark::DoNotOptimize(EtiketTasarimi::jsondanCoz(metin));
}
BENCHMARK(TasarimOku);

void TasarimYaz(benchmark::State& durum)
{
    for (auto _ : durum)
        benchmark::DoNotOptimize(ornekTasarim.jsonMetni());
}
BENCHMARK(TasarimYaz);

void TasarimKarsilastir(benchmark::State& durum)
{
    // The copy departs from the sample in yaziOlcegi alone (1.3 against 1.2), so no other field
    // can end the comparison early.
    const EtiketTasarimi diger = ornekTasarim.kopyala({.yaziOlcegi = 1.3});
    for (auto _ : durum)
        benchmark::DoNotOptimize(ornekTasarim == diger);
}
BENCHMARK(TasarimKarsilastir);

void ProfilOku(benchmark::State& durum)
{
    const QString metin = YaziciProfili{.dil = YaziciDili::zpl, .dpi = 300}.jsonMetni();
    for (auto _ : durum)
        benchmark::DoNotOptimize(YaziciProfili::jsondanCoz(metin));
}
BENCHMARK(ProfilOku);

void YaziciTani(benchmark::State& durum)
{
    // The name suggests a label printer and the driver string a page printer, so the guess works
    // on hints that disagree. Both strings are built outside the timed loop.
    const QString ad = QStringLiteral("Kargo Etiket");
    const std::optional<QString> surucu = QStringLiteral("HP Universal Printing PCL 6");
    for (auto _ : durum)
        benchmark::DoNotOptimize(yaziciTahminEt(ad, surucu, 600));
}
BENCHMARK(YaziciTani);

} // namespace

BENCHMARK_MAIN();
