// Printer jobs from label dots: a whole-label raster to a finished raster job, and a label scene
// (text drawn into the bitmap, native barcode) to a finished command job.
#include "core/yazi_tipi_katalogu.h"
#include "labels/languages/epl_yazici.h"
#include "labels/languages/tspl_yazici.h"
#include "labels/languages/zpl_yazici.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

using namespace nuvelo;

namespace {

// A 100 × 150 mm label with text-like edges and a grey band, so that packing meets all its rules.
EtiketResmi etiketResmi(int dpi)
{
    const int w = nokta(dpi, 100), h = nokta(dpi, 150);
    QByteArray gri(qsizetype(w) * h, char(255));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            char& g = gri[qsizetype(y) * w + x];
            if (y > h / 3 && y < h / 2)
                g = char(184);
            else if ((x / 7 + y / 11) % 3 == 0)
                g = 0;
        }
    return EtiketResmi::griden(w, h, gri);
}

void resimliIs(benchmark::State& durum, YaziciDili dil)
{
    const int dpi = int(durum.range(0));
    const std::vector<EtiketResmi> resimler{etiketResmi(dpi)};
    for (auto _ : durum)
        benchmark::DoNotOptimize(resimliHamIsOlustur(dil, resimler, dpi, 1, 50, 100, 150));
    durum.SetLabel(dpi == 203 ? "100x150mm 203dpi" : "100x150mm 300dpi");
}
BENCHMARK_CAPTURE(resimliIs, zpl, YaziciDili::zpl)->Arg(203)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(resimliIs, tspl, YaziciDili::tspl)->Arg(203)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(resimliIs, epl, YaziciDili::epl)->Arg(203)->Arg(300)->Unit(benchmark::kMillisecond);

EtiketSahnesi kargoEtiketi()
{
    std::vector<SahneOgesi> ogeler;
    const QString metinler[] = {QStringLiteral("İSTANBUL – ŞİŞLİ"), QStringLiteral("Alıcı: Ayşe Öztürk"),
                                QStringLiteral("Gönderen: Çağrı Kargo Ltd. Şti."), QStringLiteral("3 Parça")};
    double y = 3;
    for (const QString& metin : metinler) {
        SahneYazisi yazi;
        yazi.x = 4;
        yazi.y = y;
        yazi.genislik = 92;
        yazi.yukseklik = 12;
        yazi.metin = metin;
        yazi.yaziTipi = YaziTipi::kalin;
        yazi.punto = yazi.istenenPunto = 22;
        yazi.yaziAilesi = QStringLiteral("barlow-kosul-italik");
        ogeler.push_back(yazi);
        y += 14;
    }
    ogeler.push_back(SahneCizgisi{4, y, 92, 0.5, true, SahneRengi::siyah});
    SahneBarkodu barkod;
    barkod.x = 10;
    barkod.y = y + 4;
    barkod.genislik = 80;
    barkod.yukseklik = 25;
    barkod.veri = QStringLiteral("NV 2024 0001 2345");
    barkod.modulMm = 0.375;
    ogeler.push_back(barkod);
    return EtiketSahnesi(100, 150, std::move(ogeler));
}

void komutluZplIsi(benchmark::State& durum)
{
    const int dpi = int(durum.range(0));
    const std::vector<EtiketSahnesi> sahneler{kargoEtiketi()};
    for (auto _ : durum)
        benchmark::DoNotOptimize(komutProgramiOlustur(ZplYazici(), sahneler, dpi, 1, 50));
}
BENCHMARK(komutluZplIsi)->Arg(203)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication uygulama(argc, argv);
    yaziTipiDiziniAyarla(QStringLiteral(NUVELO_KAYNAK_DIZINI "/fonts"));
    yaziTipleriniYukle();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
