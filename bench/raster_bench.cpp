// Label rasterising: a one-page 104 × 101.6 mm label PDF rasterised and dithered at the two
// printer resolutions beside poppler's own pdftoppm on the same file, and a full label scene
// drawn straight into dots.
#include "labels/classic/klasik_ortak.h"
#include "labels/scene/etiket_bitmapi.h"
#include "labels/scene/rasterlestirici.h"
#include "labels/scene/sahne_cizici.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

using namespace nuvelo;

namespace {

constexpr double etiketGenislikMm = 104.0;
constexpr double etiketYukseklikMm = 101.6;

SahneYazisi metinKutusu(double x, double y, double w, double h, const QString& metin, double punto,
                        YaziTipi tip)
{
    SahneYazisi o = klasik::yaziOgesi(x, y, w, h, metin, tip, punto);
    o.icBoslukX = 1.0;
    return o;
}

// A strip label as the classic engine lays it out: frame, destination band, party blocks with
// wrapping addresses, piece count on grey, rules, barcode with its readable line, rotated office.
EtiketSahnesi etiketSahnesi()
{
    std::vector<SahneOgesi> o;
    o.push_back(SahneKutusu{0, 0, etiketGenislikMm, etiketYukseklikMm, SahneRengi::siyah, 0});
    o.push_back(SahneKutusu{2.2, 2.2, 99.6, 97.2, SahneRengi::beyaz, 0});
    SahneYazisi varis = metinKutusu(2.2, 2.2, 99.6, 18, QStringLiteral("KAHRAMANMARAŞ"), 34, YaziTipi::siyah);
    varis.ters = true;
    varis.yatayHiza = YatayHiza::orta;
    varis.dikeyHiza = DikeyHiza::orta;
    varis.tekSatir = true;
    o.push_back(varis);
    const QString bloklar[][2] = {
        {QStringLiteral("GÖNDERİCİ"), QStringLiteral("ÖRNEK TİCARET LTD. ŞTİ.\nİSTANBUL OTOGARI PERON 42")},
        {QStringLiteral("ALICI"),
         QStringLiteral("ÖRNEK ALICI\nKAHRAMANMARAŞ OTOGARI YAZIHANE 7 · 0555 123 45 67")},
    };
    double y = 22;
    for (const auto& blok : bloklar) {
        o.push_back(metinKutusu(3, y, 62, 5, blok[0], 9, YaziTipi::kalin));
        SahneYazisi icerik = metinKutusu(3, y + 5, 62, 12, blok[1], 11, YaziTipi::normal);
        icerik.enFazlaSatir = 2;
        o.push_back(icerik);
        o.push_back(SahneCizgisi{2.2, y + 18, 64, 0.6, true, SahneRengi::siyah});
        y += 19;
    }
    SahneYazisi adet = metinKutusu(68, 22, 31, 36, QStringLiteral("1/3"), 44, YaziTipi::siyah);
    adet.griZemin = true;
    adet.yatayHiza = YatayHiza::orta;
    adet.dikeyHiza = DikeyHiza::orta;
    o.push_back(adet);
    o.push_back(SahneCizgisi{66.2, 20.2, 38, 0.6, false, SahneRengi::siyah});
    o.push_back(
        SahneBarkodu{8, 64, 70, 18, BarkodTuru::code128, QStringLiteral("202612170000421"), 0.33, 0, false});
    SahneYazisi okunur = metinKutusu(8, 83, 70, 6, QStringLiteral("2026 1217 0000 421"), 12, YaziTipi::kalin);
    okunur.yatayHiza = YatayHiza::orta;
    o.push_back(okunur);
    SahneYazisi sube =
        metinKutusu(92, 60, 8, 36, QStringLiteral("DENEME ŞUBESİ · 17.12.2026"), 9, YaziTipi::normal);
    sube.dondurme = YaziDondurme::yukari90;
    o.push_back(sube);
    return EtiketSahnesi(etiketGenislikMm, etiketYukseklikMm, std::move(o), false);
}

// The scene painted into a one-page PDF of the label size, as the driver road builds it.
QByteArray etiketPdf()
{
    QByteArray pdf;
    QBuffer tampon(&pdf);
    tampon.open(QIODevice::WriteOnly);
    QPdfWriter yazici(&tampon);
    yazici.setResolution(600);
    yazici.setPageLayout(
        QPageLayout(QPageSize(QSizeF(etiketGenislikMm, etiketYukseklikMm), QPageSize::Millimeter),
                    QPageLayout::Portrait, QMarginsF()));
    QPainter boya(&yazici);
    const EtiketSahnesi sahne = etiketSahnesi();
    SahneCizici(sahne, ResimHaritasi()).ciz(boya, QSizeF(yazici.width(), yazici.height()));
    boya.end();
    return pdf;
}

const QByteArray& ornekPdf()
{
    static const QByteArray pdf = etiketPdf();
    return pdf;
}

// The road alone: the page drawn and reduced to dots, then thresholded.
void BM_PdfRasterleVeNoktala(benchmark::State& durum)
{
    const int dpi = int(durum.range(0));
    const QByteArray& pdf = ornekPdf();
    const int w = nokta(dpi, etiketGenislikMm), h = nokta(dpi, etiketYukseklikMm);
    for (auto _ : durum) {
        const EtiketResmi resim = pdfSayfasiRasterle(pdf, dpi).boyutla(w, h);
        benchmark::DoNotOptimize(resim.bitlereCevir());
    }
}
BENCHMARK(BM_PdfRasterleVeNoktala)
    ->ArgName("dpi")
    ->Arg(203)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Poppler's own command-line renderer on the same file, started as a separate process: the
// reference for the ratio. `-mono` makes the same kind of result (a 1-bit page at the printer's
// resolution); `-gray` at 609 and 900 dpi shows what anti-aliased drawing at 3 × costs.
class Pdftoppm
{
public:
    explicit Pdftoppm(QStringList secenekler)
    {
        const QString pdfYolu = dizin_.filePath(QStringLiteral("etiket.pdf"));
        QFile dosya(pdfYolu);
        dosya.open(QIODevice::WriteOnly);
        dosya.write(ornekPdf());
        dosya.close();
        argumanlar_ = secenekler << "-singlefile" << pdfYolu << dizin_.filePath("cikti");
    }
    bool calistir() const
    {
        QProcess surec;
        surec.start(QStringLiteral("pdftoppm"), argumanlar_);
        return surec.waitForFinished(60'000) && surec.exitStatus() == QProcess::NormalExit &&
               surec.exitCode() == 0;
    }

private:
    QTemporaryDir dizin_;
    QStringList argumanlar_;
};

void BM_Pdftoppm(benchmark::State& durum)
{
    const int dpi = int(durum.range(0));
    const Pdftoppm pdftoppm({durum.range(1) ? "-mono" : "-gray", "-r", QString::number(dpi)});
    for (auto _ : durum)
        if (!pdftoppm.calistir()) {
            durum.SkipWithError("pdftoppm çalıştırılamadı");
            break;
        }
}
BENCHMARK(BM_Pdftoppm)
    ->ArgNames({"dpi", "mono"})
    ->Args({203, 1})
    ->Args({300, 1})
    ->Args({609, 0})
    ->Args({900, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The label road and `pdftoppm -mono` taken in turns at the same resolution, so that a busy
// machine slows both alike; `oran` is the road's total time over pdftoppm's.
void BM_PdftoppmMonoyaOran(benchmark::State& durum)
{
    const int dpi = int(durum.range(0));
    const QByteArray& pdf = ornekPdf();
    const int w = nokta(dpi, etiketGenislikMm), h = nokta(dpi, etiketYukseklikMm);
    const Pdftoppm pdftoppm({"-mono", "-r", QString::number(dpi)});
    QElapsedTimer saat;
    qint64 yolNs = 0, pdftoppmNs = 0;
    for (auto _ : durum) {
        saat.start();
        const EtiketResmi resim = pdfSayfasiRasterle(pdf, dpi).boyutla(w, h);
        benchmark::DoNotOptimize(resim.bitlereCevir());
        yolNs += saat.nsecsElapsed();
        saat.start();
        if (!pdftoppm.calistir()) {
            durum.SkipWithError("pdftoppm çalıştırılamadı");
            break;
        }
        pdftoppmNs += saat.nsecsElapsed();
    }
    const double adet = double(std::max<qint64>(1, durum.iterations()));
    durum.counters["yol_ms"] = double(yolNs) / 1e6 / adet;
    durum.counters["pdftoppm_ms"] = double(pdftoppmNs) / 1e6 / adet;
    durum.counters["oran"] = pdftoppmNs > 0 ? double(yolNs) / double(pdftoppmNs) : 0.0;
}
BENCHMARK(BM_PdftoppmMonoyaOran)->Arg(203)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EtiketBitmapiOlustur(benchmark::State& durum)
{
    const EtiketSahnesi sahne = etiketSahnesi();
    const int dpi = int(durum.range(0));
    for (auto _ : durum)
        benchmark::DoNotOptimize(etiketBitmapiOlustur(sahne, dpi));
}
BENCHMARK(BM_EtiketBitmapiOlustur)->Arg(203)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Noktala(benchmark::State& durum)
{
    // Packing alone, on a page of mixed tones, to separate it from drawing.
    const int w = nokta(203, etiketGenislikMm), h = nokta(203, etiketYukseklikMm);
    QByteArray noktalar(qsizetype(w) * h, Qt::Uninitialized);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            noktalar[qsizetype(y) * w + x] = char((x / 40 + y / 40) % 2 ? 184 : (x * 7 + y * 3) % 256);
    const EtiketResmi resim = EtiketResmi::griden(w, h, noktalar);
    for (auto _ : durum)
        benchmark::DoNotOptimize(resim.bitlereCevir(160));
}
BENCHMARK(BM_Noktala)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication uygulama(argc, argv);
    yaziTipiDiziniAyarla(QDir(QStringLiteral(NUVELO_KAYNAK_DIZINI)).filePath(QStringLiteral("fonts")));
    yaziTipleriniYukle();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
