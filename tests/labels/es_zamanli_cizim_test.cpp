// Label jobs and previews at the same time: raster labels, command jobs and previews drawn on
// several threads at once must neither crash nor change a single dot, and never have two calls
// inside the PDF library at once. The library keeps process-wide state of its own, so this is the
// case that once freed a colour profile twice.
#include "core/yazi_tipi_katalogu.h"
#include "labels/languages/zpl_yazici.h"
#include "labels/scene/etiket_bitmapi.h"
#include "labels/scene/etiket_pdf.h"
#include "labels/scene/rasterlestirici.h"
#include "labels/scene/sahne_cizici.h"
#include "ortak/sahne_ornegi.h"
#include "platform/pdf_cizici.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <atomic>
#include <functional>
#include <latch>
#include <thread>
#include <vector>

using namespace nuvelo;

namespace {

// The scene without its logo: the command road draws images from the print service's own map.
EtiketSahnesi resimsiz(const EtiketSahnesi& sahne)
{
    std::vector<SahneOgesi> ogeler;
    for (const SahneOgesi& oge : sahne.ogeler())
        if (!std::holds_alternative<SahneResmi>(oge))
            ogeler.push_back(oge);
    return EtiketSahnesi(sahne.genislikMm(), sahne.yukseklikMm(), std::move(ogeler));
}

struct Beklenen
{
    int dpi;
    EtiketResmi raster;
    QByteArray komutIsi;
};

} // namespace

TEST(EsZamanliCizim, RasterKomutVeOnizlemeBirbiriniBozmaz)
{
    test::yaziTipleriHazirla();
    const EtiketSahnesi sahne = test::ornekSahne(test::ornekLogo());
    const QSizeF sayfaPt(sahne.genislikMm() * 72 / 25.4, sahne.yukseklikMm() * 72 / 25.4);
    const QByteArray pdf = sahneSayfasiYaz(sahne, yaziTipleriniYukle(), sayfaPt, QPointF(0, 0));
    const EtiketSahnesi komutSahnesi = resimsiz(sahne);

    // What each job gives when it runs alone.
    std::vector<Beklenen> beklenen;
    for (int dpi : {203, 300})
        beklenen.push_back({dpi, pdfSayfasiRasterle(pdf, dpi),
                            komutProgramiOlustur(ZplYazici(), {komutSahnesi}, dpi, 1, 50)});
    const auto onizlemeAc = [&] {
        return platform::pdfAc(pdf, {.kenarYumusatma = true, .yaziYumusatma = true});
    };
    const QImage onizleme = onizlemeAc()->sayfa(0)->ciz(96);
    ASSERT_FALSE(onizleme.isNull());

    // A bounded run: every worker does its rounds, and the threads start together.
    constexpr int rasterIscisi = 3, komutIscisi = 3, tur = 4;
    std::latch baslangic(rasterIscisi + komutIscisi + 1);
    std::atomic_int yanlis = 0, hata = 0, biten = 0;
    const auto isci = [&](const std::function<bool(const Beklenen&)>& is) {
        return [&, is] {
            baslangic.arrive_and_wait();
            for (int i = 0; i < tur; ++i)
                try {
                    yanlis += !is(beklenen[size_t(i) % beklenen.size()]);
                } catch (...) {
                    ++hata;
                }
            ++biten;
        };
    };
    std::vector<std::thread> isler;
    for (int i = 0; i < rasterIscisi; ++i)
        isler.emplace_back(
            isci([&](const Beklenen& b) { return pdfSayfasiRasterle(pdf, b.dpi) == b.raster; }));
    for (int i = 0; i < komutIscisi; ++i)
        isler.emplace_back(isci([&](const Beklenen& b) {
            return komutProgramiOlustur(ZplYazici(), {komutSahnesi}, b.dpi, 1, 50) == b.komutIsi;
        }));

    // Meanwhile this thread draws previews as the window does: the label page through the PDF
    // module with smoothing, and the scene with the screen painter.
    baslangic.arrive_and_wait();
    const SahneCizici cizici(sahne, ResimHaritasi());
    int onizlemeSayisi = 0, farkliOnizleme = 0;
    while (biten < rasterIscisi + komutIscisi || onizlemeSayisi < 2) {
        const auto belge = onizlemeAc();
        ASSERT_TRUE(belge);
        farkliOnizleme += belge->sayfa(0)->ciz(96) != onizleme;
        QImage ekran(400, 390, QImage::Format_RGB32);
        ekran.fill(Qt::white);
        QPainter boya(&ekran);
        cizici.ciz(boya, QSizeF(ekran.size()));
        ++onizlemeSayisi;
    }
    for (std::thread& is : isler)
        is.join();
    EXPECT_EQ(hata, 0);
    EXPECT_EQ(yanlis, 0);
    EXPECT_EQ(farkliOnizleme, 0);
    // A wrong dot is only the luckiest sign of two threads inside the library; the module counts
    // them, and one at a time is the promise itself.
    EXPECT_EQ(platform::pdfAcici().enCokEsZamanliCagri(), 1);
}
