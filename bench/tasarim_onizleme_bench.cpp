// The two live previews of the design page, each of which must stay well under the 150 ms pause
// after the last change: the label editor's draft (scene laid out by the design-based engine and
// painted at the preview's width) and the document editor's sample receipt (PDF built and its
// first page rasterised at 110 dpi).
#include "bench_ortak.h"
#include "designs/belge_ornekleri.h"
#include "designs/etiket_tasarim_ornekleri.h"
#include "documents/fis_belgesi.h"
#include "labels/designed/hazir_etiket_ayari.h"
#include "labels/etiket_sahnesi_girisi.h"
#include "labels/scene/sahne_cizici.h"
#include "printkit/belge_yapi_taslari.h"
#include "shipments/onizleme_paneli_durumu.h"

#include <QImage>
#include <QPainter>

using namespace nuvelo;

namespace {

void EtiketOnizlemesi(benchmark::State& durum, EtiketOrnegi ornek)
{
    const YaziTipiKatalogu katalog = bench::kaynakYaziTipleri();
    const Gonderi gonderi = ornekGonderiYap(ornek, QStringLiteral("KIRIKKALE"));
    const EtiketTasarimi tasarim =
        hazirAyarBul(QStringLiteral("y-kurumsal"))->tasarim.kopyala({.yaziOlcegi = 1.1});
    QImage resim(440, 430, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : durum) {
        const EtiketSahnesi sahne = etiketSahnesiOlustur(gonderi, katalog, std::nullopt, EtiketMotoru::yeni,
                                                         tasarim, false, 104, 101.6);
        QPainter boyaci(&resim);
        SahneCizici(sahne, {}).ciz(boyaci, QSizeF(440, 430));
        benchmark::DoNotOptimize(resim.constBits());
    }
}
BENCHMARK_CAPTURE(EtiketOnizlemesi, kisa, EtiketOrnegi::kisa)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EtiketOnizlemesi, cokUzun, EtiketOrnegi::cokUzun)->Unit(benchmark::kMillisecond);

void BelgeOnizlemesi(benchmark::State& durum, bool uzun)
{
    const YaziTipiKatalogu katalog = bench::kaynakYaziTipleri();
    const Gonderi gonderi = ornekFisGonderisiYap(QStringLiteral("KIRIKKALE"), uzun);
    const SubeKimligi kimlik{QStringLiteral("0318 224 10 10"), varsayilanFisAltNotu(), std::nullopt,
                             std::nullopt};
    const BelgeTasarimi tasarim = BelgeTasarimi{}.kopyala({.sablon = QStringLiteral("rota")});
    for (auto _ : durum) {
        const QByteArray pdf = fisPdfOlustur(gonderi, katalog, kimlik, tasarim, 1).pdfYaz();
        benchmark::DoNotOptimize(pdfOnizlemeResmiCiz(pdf, 110));
    }
}
BENCHMARK_CAPTURE(BelgeOnizlemesi, kisa, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BelgeOnizlemesi, uzun, true)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::gorselBenchCalistir(argc, argv);
}
