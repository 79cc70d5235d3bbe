// The label road end to end: the sample shipment to a finished ZPL job handed to the spooler,
// as a command job (scene bitmap and native barcode) and as a raster job (label page PDF,
// rasterised and dithered). The spooler only keeps the bytes, so the figures are the program's.
#include "core/gunluk_servisi.h"
#include "core/yazi_tipi_katalogu.h"
#include "labels/etiket_ayarlari.h"
#include "print/baski_servisi.h"
#include "printkit/deneme_gonderisi.h"

#include "bellekte_biriktirici.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <qcoro/qcorotask.h>

using namespace nuvelo;

namespace {

void etiketIsi(benchmark::State& durum, bool komut, int dpi)
{
    auto biriktirici = std::make_shared<bench::BellekteBiriktirici>();
    BaskiServisi servis(std::nullopt, biriktirici);
    const YaziTipiKatalogu katalog = yaziTipleriniYukle();
    const Gonderi gonderi = denemeGonderisiYap(QStringLiteral("MERKEZ ŞUBE"), false);
    const Ayarlar ayarlar = yaziciProfiliIle(
        varsayilanAyarlar().kopyala({.etiketYazici = QStringLiteral("Zebra")}),
        varsayilanYaziciProfili.kopyala({.dil = YaziciDili::zpl, .dpi = dpi, .komutlaBas = komut}));
    for (auto _ : durum) {
        const auto sonuc = QCoro::waitFor(servis.etiketBas(gonderi, ayarlar, katalog));
        benchmark::DoNotOptimize(sonuc);
    }
    durum.counters["is_bayt"] = double(biriktirici->sonUzunluk);
}

void BM_ZplKomutIsi203(benchmark::State& d)
{
    etiketIsi(d, true, 203);
}
void BM_ZplResimIsi203(benchmark::State& d)
{
    etiketIsi(d, false, 203);
}
void BM_ZplKomutIsi300(benchmark::State& d)
{
    etiketIsi(d, true, 300);
}
void BM_ZplResimIsi300(benchmark::State& d)
{
    etiketIsi(d, false, 300);
}

BENCHMARK(BM_ZplKomutIsi203)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZplResimIsi203)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZplKomutIsi300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZplResimIsi300)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication uygulama(argc, argv);
    yaziTipiDiziniAyarla(QStringLiteral(NUVELO_KAYNAK_DIZINI "/fonts"));
    // The log writes into a folder of its own, not the user's data folder.
    gunlukVeriKlasoruAyarla(QDir::temp().filePath(QStringLiteral("nuvelo-baski-bench")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
