// Turning a chosen picture into the two office logos, the work the office card hands to its
// worker: a 4000 × 3000 photograph (JPEG, the usual camera picture) and a 1000 × 500 PNG with
// transparency (the usual drawn logo). The screen stays responsive either way; these show how
// long the clerk waits for the previews.
#include "settings/logo_donusumu.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>

using namespace nuvelo;

namespace {

QByteArray resimBaytlari(int genislik, int yukseklik, const char* bicim)
{
    QImage resim(genislik, yukseklik, QImage::Format_ARGB32);
    resim.fill(Qt::transparent);
    QPainter p(&resim);
    QLinearGradient gecis(0, 0, genislik, yukseklik);
    gecis.setColorAt(0, QColor(230, 180, 40));
    gecis.setColorAt(1, QColor(20, 90, 160));
    p.setBrush(gecis);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(0, 0, genislik, yukseklik));
    p.end();
    QByteArray baytlar;
    QBuffer tampon(&baytlar);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, bicim, 85);
    return baytlar;
}

void BM_LogoHazirla(benchmark::State& durum, int genislik, int yukseklik, const char* bicim)
{
    const QByteArray baytlar = resimBaytlari(genislik, yukseklik, bicim);
    for (auto _ : durum)
        benchmark::DoNotOptimize(logoResimleriniHazirla(baytlar));
    durum.counters["bayt"] = double(baytlar.size());
}

BENCHMARK_CAPTURE(BM_LogoHazirla, fotograf_4000x3000_jpeg, 4000, 3000, "JPEG")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LogoHazirla, logo_1000x500_png, 1000, 500, "PNG")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication uygulama(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
