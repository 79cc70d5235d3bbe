// The receipt PDF of the sample shipment per template, beside a bare QPdfWriter page that writes
// the same texts in the same fonts without any layout: the difference is what the layout costs.
#include "documents/fis_belgesi.h"
#include "printkit/deneme_gonderisi.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

using namespace nuvelo;

namespace {

// The sample shipment with a fixed number and time, so the page carries the same texts as the
// bare page below.
Gonderi ornekGonderi()
{
    Gonderi g = denemeGonderisiYap();
    g.id = 123;
    g.tarih = QDateTime(QDate(2025, 3, 14), QTime(9, 30));
    return g;
}

const SubeKimligi kimlik{
    QStringLiteral("0212 555 44 33"),
    QStringLiteral("Bu fiş gönderinin teslim alındığını gösterir. Teslimatta ibrazı gereklidir."),
    std::nullopt, std::nullopt};

void FisPdf(benchmark::State& durum, const QString& sablon)
{
    const auto katalog = yaziTipleriniYukle();
    const Gonderi gonderi = ornekGonderi();
    const BelgeTasarimi tasarim = BelgeTasarimi{}.kopyala({.sablon = sablon});
    for (auto _ : durum)
        benchmark::DoNotOptimize(fisPdfOlustur(gonderi, katalog, kimlik, tasarim).pdfYaz());
}

// The same texts at fixed places on an A5 landscape page, no measuring, no layout.
void YalinPdfSayfasi(benchmark::State& durum)
{
    const auto katalog = yaziTipleriniYukle().aileSec(QStringLiteral("carlito"));
    const QStringList metinler{QStringLiteral("TESLİM FİŞİ"),
                               QStringLiteral("DENEME ŞUBESİ"),
                               QStringLiteral("F-2025-000123"),
                               QStringLiteral("14.03.2025 09:30"),
                               QStringLiteral("ÖRNEK TİCARET"),
                               QStringLiteral("0500 000 00 00"),
                               QStringLiteral("İSTANBUL OTOGARI"),
                               QStringLiteral("ÖRNEK ALICI"),
                               QStringLiteral("0555 123 45 67"),
                               QStringLiteral("KAHRAMANMARAŞ"),
                               QStringLiteral("08:00 varış izmir otogar"),
                               QStringLiteral("1.200 TL"),
                               QStringLiteral("TESLİM EDEN — İMZA"),
                               kimlik.altNot};
    for (auto _ : durum) {
        QByteArray baytlar;
        QBuffer tampon(&baytlar);
        tampon.open(QIODevice::WriteOnly);
        QPdfWriter yazici(&tampon);
        yazici.setResolution(72);
        yazici.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF()));
        QPainter p(&yazici);
        double y = 30;
        for (const QString& m : metinler) {
            const auto yazi = katalog.varsayilanAile().olcekliYaziTipi(YaziTipi::kalin, 12);
            p.save();
            p.setFont(yazi.yazi);
            p.translate(20, y);
            p.scale(yazi.olcek, yazi.olcek);
            p.drawText(QPointF(0, 0), m);
            p.restore();
            y += 24;
        }
        p.end();
        benchmark::DoNotOptimize(baytlar);
    }
}
BENCHMARK(YalinPdfSayfasi)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication uygulama(argc, argv);
    yaziTipiDiziniAyarla(QDir(QStringLiteral(NUVELO_KAYNAK_DIZINI)).filePath(QStringLiteral("fonts")));
    for (const QString& sablon : fisSablonKimlikleri())
        benchmark::RegisterBenchmark((QStringLiteral("FisPdf/") + sablon).toStdString().c_str(), FisPdf,
                                     sablon)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
