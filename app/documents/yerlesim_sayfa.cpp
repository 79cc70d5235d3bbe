// Writing laid-out pages as PDF and the flow of blocks over pages.
#include "documents/yerlesim_sayfa.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace nuvelo {

// Splits a list of blocks over pages and writes finished pages as a PDF. sayfala measures the
// blocks at the content width, assigns them to pages and builds one column element per page.
// pdfYaz opens a writer whose unit is the point and has sayfaCiz draw each page into the rectangle
// icerikAlani leaves inside the margins. Page breaks are fixed by measuring, before anything is
// drawn, so they hold only if the size given to sayfala matches that rectangle.
BelgeYazmaHatasi::BelgeYazmaHatasi(const QString& mesaj) : std::runtime_error(mesaj.toStdString()) {}

QRectF YerlesikBelge::icerikAlani() const
{
    return QRectF(QPointF(0, 0), sayfaBoyutuPt).marginsRemoved(kenarPt);
}

void YerlesikBelge::sayfaCiz(QPainter& boyaci, std::size_t sayfa) const
{
    if (sayfa >= sayfalar.size() || !sayfalar[sayfa])
        return;
    boyaci.save();
    sayfalar[sayfa]->ciz(boyaci, icerikAlani());
    boyaci.restore();
}

QByteArray YerlesikBelge::pdfYaz() const
{
    // The inner scope destroys painter, writer and buffer, in that order, before the bytes are
    // returned.
    QByteArray baytlar;
    {
        QBuffer tampon(&baytlar);
        tampon.open(QIODevice::WriteOnly);
        QPdfWriter yazici(&tampon);
        yazici.setResolution(72); // one device unit is one point
        yazici.setCreator(QStringLiteral("Nuvelo"));
        yazici.setTitle(baslik);
        const bool yatay = sayfaBoyutuPt.width() > sayfaBoyutuPt.height();
        // The page size is given upright and the orientation turns it: 842 × 595 becomes 595 × 842
        // plus Landscape. The layout's own margins stay zero because icerikAlani already takes
        // them off.
        const QSizeF dik = yatay ? sayfaBoyutuPt.transposed() : sayfaBoyutuPt;
        QPageSize boyut(dik, QPageSize::Point, QString(), QPageSize::FuzzyMatch);
        yazici.setPageLayout(
            QPageLayout(boyut, yatay ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
        QPainter boyaci;
        if (!boyaci.begin(&yazici))
            throw BelgeYazmaHatasi(QStringLiteral("PDF oluşturulamadı"));
        boyaci.setRenderHint(QPainter::Antialiasing);
        // Logos go in as they are (Flate), not re-encoded as JPEG.
        boyaci.setRenderHint(QPainter::LosslessImageRendering);
        // A document without pages still gives one blank sheet, since sayfaCiz draws nothing for
        // an index past the end.
        const std::size_t sayi = std::max<std::size_t>(1, sayfalar.size());
        for (std::size_t i = 0; i < sayi; ++i) {
            if (i > 0 && !yazici.newPage())
                throw BelgeYazmaHatasi(QStringLiteral("PDF sayfası eklenemedi"));
            sayfaCiz(boyaci, i);
        }
        if (!boyaci.end())
            throw BelgeYazmaHatasi(QStringLiteral("PDF yazılamadı"));
    }
    return baytlar;
}

std::vector<OgeP> SayfaAkisi::sayfala(const QSizeF& icerikBoyutu) const
{
    const double w = icerikBoyutu.width();
    auto yukseklik = [w](const OgeP& o) { return o ? o->olc(w).height() : 0.0; };
    auto tekrar = [this](std::size_t blok, std::size_t sayfa) -> OgeP {
        return sayfa > 0 && blok < tekrarBasliklari.size() ? tekrarBasliklari[blok] : nullptr;
    };
    // Headers and footers may change height with the page count (a wider "Sayfa 10 / 12"), so
    // the flow is repeated until the page count it assumed is the one it produced.
    std::vector<std::vector<std::size_t>> dagilim;
    int toplam = 1;
    // If the count has not settled after four passes, the last distribution stands.
    for (int deneme = 0; deneme < 4; ++deneme) {
        dagilim.assign(1, {});
        double kullanilan = 0;
        auto govde = [&](int sayfa) {
            return icerikBoyutu.height() - yukseklik(ust ? ust(sayfa, toplam) : nullptr) -
                   yukseklik(alt ? alt(sayfa, toplam) : nullptr);
        };
        double kapasite = govde(1);
        for (std::size_t i = 0; i < bloklar.size(); ++i) {
            const double h =
                yukseklik(bloklar[i]) +
                (dagilim.back().empty() ? yukseklik(tekrar(i, dagilim.size() - 1)) : blokAraligi);
            // With capacity 700 and 650 used, a 60 point block after a 12 point gap reaches 722
            // and opens a new page. Stepping i back measures the same block again, now with its
            // repeated heading instead of the gap. An empty page takes its block whatever the
            // height, so an oversized one cannot loop forever.
            if (!dagilim.back().empty() && kullanilan + h > kapasite) {
                dagilim.emplace_back();
                kapasite = govde(int(dagilim.size()));
                kullanilan = 0;
                --i;
                continue;
            }
            dagilim.back().push_back(i);
            kullanilan += h;
        }
        if (int(dagilim.size()) == toplam)
            break;
        toplam = int(dagilim.size());
    }
    std::vector<OgeP> sayfalar;
    for (std::size_t s = 0; s < dagilim.size(); ++s) {
        const int no = int(s) + 1, sayi = int(dagilim.size());
        std::vector<Cocuk> cocuklar;
        if (OgeP u = ust ? ust(no, sayi) : nullptr)
            cocuklar.emplace_back(u);
        std::vector<Cocuk> govde;
        // Must add the same gaps and headings as the measuring loop above, or pages overflow.
        for (std::size_t k = 0; k < dagilim[s].size(); ++k) {
            if (k > 0)
                govde.push_back(bosluk(blokAraligi));
            else if (OgeP t = tekrar(dagilim[s][k], s))
                govde.emplace_back(t);
            govde.emplace_back(bloklar[dagilim[s][k]]);
        }
        // The body takes the space between header and footer and clips what overflows it.
        cocuklar.push_back(esnek(kutu(sutun(std::move(govde), Hiza::ger), KutuAyari{.dikey = Hiza::bas})));
        if (OgeP a = alt ? alt(no, sayi) : nullptr)
            cocuklar.emplace_back(a);
        sayfalar.push_back(sutun(std::move(cocuklar), Hiza::ger));
    }
    return sayfalar;
}

} // namespace nuvelo
