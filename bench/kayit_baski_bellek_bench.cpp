// Resident memory over a day at the counter: 1,000 rounds of saving a shipment through the store,
// drawing its receipt preview (the PDF built here, its page rasterised on a worker thread, as the
// new-shipment panel does) and printing its label (a ZPL job handed to a spooler that keeps the
// bytes in memory). Counters: resident memory after a few warm-up rounds (`once_MB`), after the
// rounds (`sonra_MB`) and the growth between (`artis_MB`; budget 10 MB over 1,000 rounds).
// Run with --benchmark_filter to measure one road at a time in a clean process.
#include "bellekte_biriktirici.h"
#include "bench_ortak.h"
#include "core/gunluk_servisi.h"
#include "core/veritabani_servisi.h"
#include "labels/etiket_ayarlari.h"
#include "platform/bellek_iadesi.h"
#include "print/baski_servisi.h"
#include "printkit/belge_yapi_taslari.h"
#include "printkit/deneme_gonderisi.h"
#include "shipments/gonderi_deposu.h"
#include "shipments/onizleme_paneli_durumu.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorotask.h>

#include <stdexcept>

using namespace nuvelo;

namespace {

struct Tezgah
{
    QTemporaryDir dizin;
    std::unique_ptr<VeritabaniServisi> veritabani =
        veritabaniniAc(dizin.filePath(QStringLiteral("nuvelo.db")));
    std::shared_ptr<bench::BellekteBiriktirici> biriktirici = std::make_shared<bench::BellekteBiriktirici>();
    BaskiServisi baski{std::nullopt, biriktirici};
    YaziTipiKatalogu katalog = bench::kaynakYaziTipleri();
    SubeKimligi kimlik{QStringLiteral("0318 224 10 10"), QStringLiteral("Kargonuz için teşekkür ederiz."),
                       std::nullopt, std::nullopt};
    Ayarlar ayarlar;
    int sira = 0;

    explicit Tezgah(bool komutla)
        : ayarlar(yaziciProfiliIle(
              varsayilanAyarlar().kopyala({.etiketYazici = QStringLiteral("Zebra")}),
              varsayilanYaziciProfili.kopyala({.dil = YaziciDili::zpl, .dpi = 203, .komutlaBas = komutla})))
    {
    }

    // One shipment as a clerk enters it: every round a new receiver and fee, so no picture repeats.
    void tur()
    {
        ++sira;
        Gonderi yeni = denemeGonderisiYap(QStringLiteral("KIRIKKALE OTOGAR"), false);
        yeni.alici.unvan = QStringLiteral("ÖZTÜRK ŞAHİN GIDA %1").arg(sira);
        yeni.ucret = 150.0 + sira % 100;
        const Gonderi kayitli = GonderiDeposu(*veritabani).gonderiKaydet(yeni, std::nullopt);

        const QByteArray pdf = onizlemePdfUret(OnizlemeTuru::fis, kayitli, ayarlar, katalog, kimlik);
        const QByteArray png =
            QtConcurrent::run([&pdf] {
                return pdfOnizlemeResmiCiz(pdf, GonderiOnizlemePaneliDurumu::cozunurlukDpi);
            }).result();
        if (png.isEmpty())
            throw std::runtime_error("fiş önizlemesi çizilemedi");

        const std::optional<bool> basildi = QCoro::waitFor(baski.etiketBas(kayitli, ayarlar, katalog));
        if (basildi != true)
            throw std::runtime_error("etiket işi gönderilemedi");
    }
};

void KayitOnizlemeVeEtiket(benchmark::State& durum, bool komutla)
{
    Tezgah tezgah(komutla);
    // Fonts, the PDF module, the worker pool and the statement cache all load in the first rounds.
    for (int i = 0; i < 20; ++i)
        tezgah.tur();
    const double once = bench::yerlesikKb() / 1024;
    for (auto _ : durum)
        tezgah.tur();
    const double sonra = bench::yerlesikKb() / 1024;
    durum.counters["once_MB"] = once;
    durum.counters["sonra_MB"] = sonra;
    durum.counters["artis_MB"] = sonra - once;
    durum.counters["etiket_bayt"] = double(tezgah.biriktirici->toplamBayt);
}
BENCHMARK_CAPTURE(KayitOnizlemeVeEtiket, komutIsi, true)->Iterations(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KayitOnizlemeVeEtiket, resimIsi, false)->Iterations(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The allocator as the program sets it up at start-up.
    bellekAyiricisiniAyarla();
    // The log writes into a folder of its own, not the user's data folder.
    gunlukVeriKlasoruAyarla(QDir::temp().filePath(QStringLiteral("nuvelo-kayit-baski-bench")));
    return bench::gorselBenchCalistir(argc, argv);
}
