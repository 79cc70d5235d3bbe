// What a receipt preview leaves in the process: the A5 receipt drawn for the new-shipment panel
// (90 dpi) on a worker thread, as the program does, and the resident memory the process holds
// afterwards beyond what it held before (counter `kalan_kB`). Beside it, the earlier road: the page
// drawn at three times the resolution and scaled down, with nothing handed back.
// On the UI thread: a new preview picture taken in and scaled to its box, its full page then handed
// back to the system (`GosterilenPng`), and that hand-back alone.
// Run the two in separate processes (--benchmark_filter) for clean figures: what one leaves in
// the heap the other reuses.
#include "bellekte_biriktirici.h"
#include "bench_ortak.h"
#include "core/ekran/onizleme_resmi.h"
#include "designs/belge_ornekleri.h"
#include "documents/fis_belgesi.h"
#include "platform/bellek_iadesi.h"
#include "printkit/belge_yapi_taslari.h"
#include "shipments/onizleme_paneli_durumu.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QtConcurrent/QtConcurrentRun>

#include <poppler-qt6.h>

using namespace nuvelo;

namespace {

QByteArray ornekFisPdfi()
{
    const YaziTipiKatalogu katalog = bench::kaynakYaziTipleri();
    const Gonderi gonderi = ornekFisGonderisiYap(QStringLiteral("KIRIKKALE"), false);
    const SubeKimligi kimlik{QStringLiteral("0318 224 10 10"), varsayilanFisAltNotu(), std::nullopt,
                             std::nullopt};
    return fisPdfOlustur(gonderi, katalog, kimlik, BelgeTasarimi{}, 1).pdfYaz();
}

// The earlier preview road, kept here only to be measured against.
QByteArray ucKatCizilipKucultulmus(const QByteArray& pdf, int dpi)
{
    const std::unique_ptr<Poppler::Document> belge = Poppler::Document::loadFromData(pdf);
    const std::unique_ptr<Poppler::Page> sayfa = belge->page(0);
    belge->setRenderHint(Poppler::Document::Antialiasing);
    belge->setRenderHint(Poppler::Document::TextAntialiasing);
    const QImage buyuk = sayfa->renderToImage(3.0 * dpi, 3.0 * dpi);
    const QImage resim =
        buyuk.scaled(buyuk.width() / 3, buyuk.height() / 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, "PNG");
    return png;
}

void FisOnizlemesiBellegi(benchmark::State& durum, QByteArray (*ciz)(const QByteArray&, int))
{
    const QByteArray pdf = ornekFisPdfi();
    const double once = bench::yerlesikKb();
    for (auto _ : durum) {
        QByteArray png = QtConcurrent::run([&pdf, ciz] {
                             return ciz(pdf, GonderiOnizlemePaneliDurumu::cozunurlukDpi);
                         }).result();
        benchmark::DoNotOptimize(png);
    }
    durum.counters["kalan_kB"] = bench::yerlesikKb() - once;
}
BENCHMARK_CAPTURE(FisOnizlemesiBellegi, boyutundaVeGeriVerilen, &pdfOnizlemeResmiCiz)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(FisOnizlemesiBellegi, ucKatVeTutulan, &ucKatCizilipKucultulmus)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// Two receipts taken in turn, so that every round decodes and scales a new picture, in the
// panel's box (360 px wide) at 1× and 2×.
void GosterilenPngAlinmasi(benchmark::State& durum)
{
    const QByteArray pdf = ornekFisPdfi();
    const QByteArray pngler[] = {pdfOnizlemeResmiCiz(pdf, GonderiOnizlemePaneliDurumu::cozunurlukDpi),
                                 ucKatCizilipKucultulmus(pdf, GonderiOnizlemePaneliDurumu::cozunurlukDpi)};
    const qreal oran = qreal(durum.range(0));
    GosterilenPng gosterilen;
    gosterilen.ayarla(pngler[1]);
    benchmark::DoNotOptimize(gosterilen.boyutta(QSize(360, 254), oran));
    int sira = 0;
    for (auto _ : durum) {
        gosterilen.ayarla(pngler[sira++ % 2]);
        benchmark::DoNotOptimize(gosterilen.boyutta(QSize(360, 254), oran).constBits());
    }
}
BENCHMARK(GosterilenPngAlinmasi)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BellegiSistemeGeriVerme(benchmark::State& durum)
{
    for (auto _ : durum)
        bellegiSistemeGeriVer();
}
BENCHMARK(BellegiSistemeGeriVerme)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::gorselBenchCalistir(argc, argv);
}
