// The waybill of a 1,000-line delivery list: laying it out over its pages, and laying it out and
// writing the PDF, for the plain klasik template and the grouped varisa-gore one.
#include "bench_ortak.h"

#include "core/bicimlendirici.h"
#include "documents/liste_belgesi.h"

using namespace nuvelo;

namespace {

// Builds the same list on each call, with every value computed from the line number, so timings of
// different runs and templates can be compared. The lines are gathered first and handed over
// together with the plate, the amount and the closing time; the list returned by
// `kalemlerleKopyala` is the one measured.
TeslimListesi binSatirlikListe()
{
    const QStringList varislar{QStringLiteral("ANKARA"), QStringLiteral("İzmir"), QStringLiteral("Çanakkale"),
                               QString(), QStringLiteral("KAHRAMANMARAŞ")};
    QList<ListeKalemi> kalemler;
    for (int i = 1; i <= 1000; ++i) {
        ListeKalemi k;
        k.id = i;
        k.fisNo = altiHane(i);
        k.tarih = QDateTime(QDate(2025, 3, 14), QTime(9, 30));
        k.gonderen = QStringLiteral("GÖNDEREN TİCARET %1").arg(i);
        k.gonderenTel = QStringLiteral("0532 111 22 33");
        k.alici = QStringLiteral("ALICI ŞAHİN GIDA %1").arg(i);
        k.aliciTel = QStringLiteral("0555 444 55 66");
        k.varis = varislar[i % varislar.size()];
        // Cycles 2, 3, 1 from the first line, 2,000 pieces in all.
        k.adet = 1 + i % 3;
        kalemler << k;
    }
    TeslimListesi l;
    l.id = 7;
    l.ad = QStringLiteral("ANKARA");
    l.acilis = QDateTime(QDate(2025, 3, 14), QTime(8, 0));
    return l.kalemlerleKopyala(QStringLiteral("34 ABC 123"), 1250.0, kalemler,
                               QDateTime(QDate(2025, 3, 14), QTime(18, 45)));
}

const SubeKimligi kimlik{QStringLiteral("0212 555 44 33"), QString(), std::nullopt, std::nullopt};

// Fonts, list and design are prepared before the loop, so only the layout is timed, along with
// freeing the document at the end of each round.
void ListeYerlesimi(benchmark::State& durum, const QString& sablon)
{
    const auto katalog = bench::kaynakYaziTipleri();
    const TeslimListesi liste = binSatirlikListe();
    const BelgeTasarimi tasarim = BelgeTasarimi{}.kopyala({.sablon = sablon});
    std::size_t sayfa = 0;
    for (auto _ : durum) {
        const YerlesikBelge b = listePdfOlustur(liste, katalog, QStringLiteral("AYŞE"), kimlik,
                                                QStringLiteral("DENEME ŞUBESİ"), tasarim, true);
        // The page count is copied out because `b` is gone once the round ends; the counter shows
        // the last round's value.
        sayfa = b.sayfalar.size();
        benchmark::DoNotOptimize(sayfa);
    }
    durum.counters["sayfa"] = double(sayfa);
}

// Times layout and writing together; subtracting the `ListeYerlesimi` figure for the same template
// gives roughly the cost of writing.
void ListePdf(benchmark::State& durum, const QString& sablon)
{
    const auto katalog = bench::kaynakYaziTipleri();
    const TeslimListesi liste = binSatirlikListe();
    const BelgeTasarimi tasarim = BelgeTasarimi{}.kopyala({.sablon = sablon});
    qint64 bayt = 0;
    for (auto _ : durum) {
        const QByteArray pdf = listePdfOlustur(liste, katalog, QStringLiteral("AYŞE"), kimlik,
                                               QStringLiteral("DENEME ŞUBESİ"), tasarim, true)
                                   .pdfYaz();
        bayt = pdf.size();
        benchmark::DoNotOptimize(bayt);
    }
    durum.counters["bayt"] = double(bayt);
}

} // namespace

BENCHMARK_CAPTURE(ListeYerlesimi, klasik, QStringLiteral("klasik"))->Unit(benchmark::kMillisecond);
// The second argument is only the label in the results, `ListeYerlesimi/varisa_gore`; the string
// after it is what selects the template.
BENCHMARK_CAPTURE(ListeYerlesimi, varisa_gore, QStringLiteral("varisa-gore"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ListePdf, klasik, QStringLiteral("klasik"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ListePdf, varisa_gore, QStringLiteral("varisa-gore"))->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::gorselBenchCalistir(argc, argv);
}
