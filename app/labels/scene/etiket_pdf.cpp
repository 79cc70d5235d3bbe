// Label pages drawn with the scene painter onto a PDF writer page.
#include "labels/scene/etiket_pdf.h"
#include "core/birimler.h"

#include "labels/scene/resim_haritasi.h"
#include "labels/scene/sahne_cizici.h"
#include "printkit/belge_yapi_taslari.h"
#include "printkit/logolar.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace nuvelo {

namespace {

// Turns a label scene into the bytes of a one-page PDF. Page formats are stored in millimetres but
// computed with in points, and only the painter sees device pixels, through the pikselPt factor. A
// centred page starts in ortaliSahnePdfOlustur, which finds the label's corner and calls
// sahneSayfasiYaz; that hands a drawing callback to tekSayfaPdfYaz, the owner of buffer, writer
// and painter. Failures travel back through a second callback that throws the caller's error type.
constexpr double kenarPayiMm = 4.0;
constexpr double filigranPuntosu = 60.0;
constexpr int pdfCozunurlugu = 1200; // device pixels per inch of the writer's page

class EtiketPdfHatasi : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Image items whose bytes do not decode are dropped, as the page shows no placeholder.
EtiketSahnesi cizilebilirSahne(const EtiketSahnesi& sahne, ResimHaritasi& resimler)
{
    std::vector<SahneOgesi> ogeler;
    ogeler.reserve(sahne.ogeler().size());
    bool atlandi = false;
    for (const SahneOgesi& oge : sahne.ogeler()) {
        if (const auto* r = std::get_if<SahneResmi>(&oge)) {
            // Bytes already in the map are not decoded again, so a picture used twice costs one
            // decode. The same map then goes to the painter, which is why it is filled here.
            if (resimler.bul(r->resim) == nullptr) {
                const std::optional<QImage> resim = logoCoz(r->resim);
                if (!resim) {
                    atlandi = true;
                    continue;
                }
                resimler.ekle(r->resim, *resim);
            }
        }
        ogeler.push_back(oge);
    }
    if (!atlandi)
        return sahne;
    return EtiketSahnesi(sahne.genislikMm(), sahne.yukseklikMm(), std::move(ogeler), sahne.deneme());
}

} // namespace

// QPageSize keeps point sizes as whole numbers (294.8 pt would become 295); millimetres keep
// the real value, so formats are defined and read back in millimetres.
QPageLayout sayfaBicimi(double genislikPt, double yukseklikPt, const QMarginsF& kenarPt)
{
    // ExactMatch keeps a label close to a standard paper size from being snapped to it.
    const QPageSize boyut(QSizeF(genislikPt / ptMm, yukseklikPt / ptMm), QPageSize::Millimeter, QString(),
                          QPageSize::ExactMatch);
    // Portrait leaves width and height as given, so a label wider than it is high stays that way;
    // Landscape would swap the two sides.
    return QPageLayout(boyut, QPageLayout::Portrait, kenarPt / ptMm, QPageLayout::Millimeter, QMarginsF());
}

QSizeF sayfaBoyutuPt(const QPageLayout& sayfa)
{
    return sayfa.fullRect(QPageLayout::Millimeter).size() * ptMm;
}

QMarginsF sayfaKenarlariPt(const QPageLayout& sayfa)
{
    return sayfa.margins(QPageLayout::Millimeter) * ptMm;
}

bool ayniSayfaBicimi(const QPageLayout& a, const QPageLayout& b)
{
    // Points go to millimetres and back, which leaves tiny floating-point differences; an exact
    // comparison would call equal formats different.
    const auto yakin = [](double x, double y) { return std::abs(x - y) < 1e-6; };
    const QSizeF ab = sayfaBoyutuPt(a), bb = sayfaBoyutuPt(b);
    const QMarginsF ak = sayfaKenarlariPt(a), bk = sayfaKenarlariPt(b);
    return yakin(ab.width(), bb.width()) && yakin(ab.height(), bb.height()) && yakin(ak.left(), bk.left()) &&
           yakin(ak.top(), bk.top()) && yakin(ak.right(), bk.right()) && yakin(ak.bottom(), bk.bottom());
}

QPageLayout etiketSayfaBicimi(const Ayarlar& ayarlar)
{
    return sayfaBicimi(ayarlar.etiketGenislikMm * ptMm, ayarlar.etiketYukseklikMm * ptMm);
}

// Works in a frame shifted right by the 4 mm allowance (11.34 pt), so the horizontal range starts
// at 0. For a 200 pt label on a 300 pt page, X is 50 + 11.34 within 0 to 122.68, and taking the
// allowance off again gives 50. A large right offset stops at 122.68, which puts the label at
// 111.34, 4 mm past the flush-right position of 100. If the label is over 8 mm wider than the
// page, the range shrinks to 0 and its left edge lies 4 mm outside.
EtiketSayfaKonumu etiketSayfaKonumu(double genislikMm, double yukseklikMm, double solOfsetMm,
                                    double ustOfsetMm, const std::optional<QPageLayout>& sayfa)
{
    const double m = genislikMm * ptMm;
    const double pay = kenarPayiMm * ptMm;
    const QSizeF boyut = sayfa ? sayfaBoyutuPt(*sayfa) : QSizeF(m, yukseklikMm * ptMm);
    const double W = boyut.width();
    const double X = std::clamp((W - m) / 2 + pay + solOfsetMm * ptMm, 0.0, std::max(0.0, W - m + 2 * pay));
    // A page lower than 4 mm would make the clamp's bounds cross; the label then sits at its top.
    const double Y = std::clamp(ustOfsetMm * ptMm, -pay, std::max(-pay, boyut.height()));
    return {boyut, QPointF(X - pay, Y)};
}

QByteArray tekSayfaPdfYaz(QSizeF sayfaPt, const std::function<void(QPainter& boyaci, double pikselPt)>& ciz,
                          PdfSayfaHatalari metinler, const std::function<void(const char* metin)>& hata)
{
    const auto dur = [&](const char* metin) {
        hata(metin);
        throw std::logic_error(metin); // `hata` throws; this is only its safety net
    };
    // Written as "not greater than zero" so that NaN is refused too; infinity needs the separate
    // test.
    if (!(sayfaPt.width() > 0) || !(sayfaPt.height() > 0) || !std::isfinite(sayfaPt.width()) ||
        !std::isfinite(sayfaPt.height()))
        dur(metinler.boyut);
    QByteArray pdf;
    QBuffer tampon(&pdf);
    tampon.open(QIODevice::WriteOnly);
    {
        QPdfWriter yazici(&tampon);
        yazici.setCreator(QStringLiteral("Nuvelo"));
        yazici.setResolution(pdfCozunurlugu);
        // The layout has to be set before the painter begins, because beginning opens the first
        // page.
        if (!yazici.setPageLayout(sayfaBicimi(sayfaPt.width(), sayfaPt.height())))
            dur(metinler.kurulum);
        QPainter boyaci;
        if (!boyaci.begin(&yazici))
            dur(metinler.yazma);
        ciz(boyaci, pdfCozunurlugu / ptInc);
        // Ending the painter completes the document in the buffer, so its result is the last
        // chance to notice a failed write.
        if (!boyaci.end())
            dur(metinler.yazma);
    }
    return pdf;
}

QByteArray sahneSayfasiYaz(const EtiketSahnesi& sahne, const YaziTipiKatalogu& katalog, QSizeF sayfaPt,
                           QPointF konumPt)
{
    // Capturing by reference works because tekSayfaPdfYaz calls this before it returns.
    const auto ciz = [&](QPainter& boyaci, double pikselPt) {
        ResimHaritasi resimler;
        const EtiketSahnesi cizilecek = cizilebilirSahne(sahne, resimler);
        // A scene left without items still gives a valid page, with the watermark if it is a test
        // scene.
        if (!cizilecek.bos()) {
            boyaci.save();
            boyaci.translate(konumPt * pikselPt);
            SahneCizici(cizilecek, resimler)
                .ciz(boyaci, QSizeF(cizilecek.genislikMm() * ptMm * pikselPt,
                                    cizilecek.yukseklikMm() * ptMm * pikselPt));
            // Undoes the move to the label's corner: the watermark below is laid out over the
            // whole page, not the label.
            boyaci.restore();
        }
        if (sahne.deneme())
            denemeFiligrani(katalog, filigranPuntosu)
                .ciz(boyaci, QRectF(0, 0, sayfaPt.width() * pikselPt, sayfaPt.height() * pikselPt));
    };
    return tekSayfaPdfYaz(
        sayfaPt, ciz,
        {"Etiket sayfasının boyutu geçersiz.", "Etiket sayfası kurulamadı.", "Etiket PDF'i yazılamadı."},
        [](const char* metin) { throw EtiketPdfHatasi(metin); });
}

QCoro::Task<QByteArray> ortaliSahnePdfOlustur(EtiketSahnesi sahne, YaziTipiKatalogu katalog,
                                              QPageLayout sayfa)
{
    const QSizeF boyut = sayfaBoyutuPt(sayfa);
    const QPointF konum((boyut.width() - sahne.genislikMm() * ptMm) / 2,
                        (boyut.height() - sahne.yukseklikMm() * ptMm) / 2);
    // There is no co_await, so the whole page is built in one go on the thread that runs the
    // coroutine. The by-value parameters live in its frame.
    co_return sahneSayfasiYaz(sahne, katalog, boyut, konum);
}

EtiketSayfasiKurucusu sahneSayfaUretici(EtiketSahnesi sahne, YaziTipiKatalogu katalog, Ayarlar ayarlar)
{
    return [sahne = std::move(sahne), katalog = std::move(katalog),
            ayarlar = std::move(ayarlar)](int, std::optional<QPageLayout> sayfa) -> QCoro::Task<QByteArray> {
        // The captures are copied into the coroutine's parameters on each call, so the builder can
        // be called again and the task does not depend on the lambda staying alive.
        return ortaliSahnePdfOlustur(sahne, katalog, sayfa.value_or(etiketSayfaBicimi(ayarlar)));
    };
}

EtiketSahnesi kaydir(const EtiketSahnesi& sahne, double dxMm, double dyMm)
{
    if (dxMm == 0 && dyMm == 0)
        return sahne;
    std::vector<SahneOgesi> ogeler;
    ogeler.reserve(sahne.ogeler().size());
    // Each item is taken by value, so the caller's scene stays unchanged. Positions are not
    // clipped and may end up negative.
    for (SahneOgesi oge : sahne.ogeler()) {
        std::visit(
            [&](auto& o) {
                o.x += dxMm;
                o.y += dyMm;
            },
            oge);
        ogeler.push_back(std::move(oge));
    }
    return EtiketSahnesi(sahne.genislikMm(), sahne.yukseklikMm(), std::move(ogeler), sahne.deneme());
}

} // namespace nuvelo
