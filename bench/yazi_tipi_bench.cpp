// Font catalogue and scene painting: building the catalogue from the font files, taking the ready
// catalogue, measuring a text, and painting a full label scene into an image at printer resolution.
#include "core/yazi_tipi_katalogu.h"
#include "labels/scene/kod128.h"
#include "labels/scene/sahne_cizici.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace nuvelo;

namespace {

const QString fontDizini = QStringLiteral(NUVELO_KAYNAK_DIZINI "/fonts");

EtiketSahnesi tamSahne()
{
    const QString veri = QStringLiteral("TR000000000123");
    const double barkodGenislik = kod128Kodla(veri).modulSayisi * 0.375;
    std::vector<SahneOgesi> ogeler{
        SahneKutusu{.x = 0, .y = 0, .genislik = 104, .yukseklik = 101.6, .renk = SahneRengi::siyah},
        SahneKutusu{.x = 0.8, .y = 0.8, .genislik = 102.4, .yukseklik = 100, .renk = SahneRengi::beyaz},
        SahneYazisi{.x = 2,
                    .y = 2,
                    .genislik = 100,
                    .yukseklik = 10,
                    .metin = QStringLiteral("NUVELO KARGO"),
                    .yaziTipi = YaziTipi::siyah,
                    .punto = 20,
                    .istenenPunto = 20,
                    .yatayHiza = YatayHiza::orta,
                    .dikeyHiza = DikeyHiza::orta,
                    .tekSatir = true,
                    .harfAraligi = 2,
                    .ters = true},
        SahneCizgisi{.x = 2, .y = 13, .uzunluk = 100, .kalinlik = 0.4},
        SahneResmi{.x = 3, .y = 80, .genislik = 12, .yukseklik = 12, .resim = QByteArray("x", 1)},
    };
    const char* basliklar[] = {"GÖNDEREN", "ALICI", "VARIŞ", "ADET", "CİNS", "ÜCRET"};
    for (int i = 0; i < 6; ++i) {
        ogeler.push_back(SahneYazisi{.x = 2,
                                     .y = 14 + i * 8.0,
                                     .genislik = 24,
                                     .yukseklik = 7,
                                     .metin = QString::fromUtf8(basliklar[i]),
                                     .yaziTipi = YaziTipi::kalin,
                                     .punto = 9,
                                     .istenenPunto = 9,
                                     .dikeyHiza = DikeyHiza::orta,
                                     .griZemin = true});
        ogeler.push_back(
            SahneYazisi{.x = 27,
                        .y = 14 + i * 8.0,
                        .genislik = 75,
                        .yukseklik = 7,
                        .metin = QStringLiteral("Şükrü Güçlü Nakliyat Ltd. Şti. İzmir Otogarı Peron 12"),
                        .punto = 10,
                        .istenenPunto = 10,
                        .enFazlaSatir = 2,
                        .yaziAilesi = QStringLiteral("lato")});
    }
    ogeler.push_back(SahneYazisi{.x = 96,
                                 .y = 62,
                                 .genislik = 6,
                                 .yukseklik = 36,
                                 .metin = QStringLiteral("DENEME"),
                                 .yaziTipi = YaziTipi::kalin,
                                 .punto = 12,
                                 .istenenPunto = 12,
                                 .yatayHiza = YatayHiza::orta,
                                 .dikeyHiza = DikeyHiza::orta,
                                 .dondurme = YaziDondurme::yukari90});
    ogeler.push_back(SahneBarkodu{.x = (104 - barkodGenislik) / 2,
                                  .y = 64,
                                  .genislik = barkodGenislik,
                                  .yukseklik = 20,
                                  .veri = veri,
                                  .modulMm = 0.375});
    ogeler.push_back(SahneYazisi{.x = 2,
                                 .y = 86,
                                 .genislik = 100,
                                 .yukseklik = 7,
                                 .metin = QStringLiteral("TR 0000 0000 0123"),
                                 .yaziTipi = YaziTipi::kalin,
                                 .punto = 12,
                                 .istenenPunto = 12,
                                 .yatayHiza = YatayHiza::orta,
                                 .tekSatir = true,
                                 .harfAraligi = 1.4,
                                 .yaziAilesi = QStringLiteral("plex-mono")});
    return EtiketSahnesi(104, 101.6, std::move(ogeler));
}

// Every build registers the faces again, so keep the iterations few.
void BM_KatalogOlustur(benchmark::State& durum)
{
    for (auto _ : durum) {
        YaziTipiYukleyici yukleyici(fontDizini);
        benchmark::DoNotOptimize(yukleyici.yukle());
    }
}
BENCHMARK(BM_KatalogOlustur)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_HazirKatalog(benchmark::State& durum)
{
    yaziTipleriniYukle();
    for (auto _ : durum)
        benchmark::DoNotOptimize(yaziTipleriniYukle());
}
BENCHMARK(BM_HazirKatalog);

void BM_MetinGenisligi(benchmark::State& durum)
{
    const YaziTipiKatalogu katalog = yaziTipleriniYukle();
    const QString metin = QStringLiteral("Şükrü Güçlü Nakliyat Ltd. Şti. İzmir Otogarı");
    for (auto _ : durum)
        benchmark::DoNotOptimize(katalog.metinGenisligiPt(YaziTipi::kalin, metin, 11));
}
BENCHMARK(BM_MetinGenisligi);

// A 104 × 101.6 mm label at 8 and 24 pixels per millimetre (203 dpi; a 3× raster).
void BM_SahneCiz(benchmark::State& durum)
{
    yaziTipleriniYukle();
    const EtiketSahnesi sahne = tamSahne();
    const double pikselMm = double(durum.range(0));
    QImage resim(int(104 * pikselMm), int(101.6 * pikselMm), QImage::Format_RGB32);
    for (auto _ : durum) {
        QPainter boyaci(&resim);
        SahneCizici(sahne, {}).ciz(boyaci, QSizeF(resim.size()));
        boyaci.end();
        benchmark::DoNotOptimize(resim.constBits());
    }
}
BENCHMARK(BM_SahneCiz)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication uygulama(argc, argv);
    yaziTipiDiziniAyarla(fontDizini);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
