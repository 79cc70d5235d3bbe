// PDF page rasterising through poppler, with the page size read from the MediaBox.
#include "labels/scene/rasterlestirici.h"
#include "core/birimler.h"

#include <poppler-qt6.h>

#include <QDebug>
#include <QImage>
#include <QRegularExpression>

#include <cmath>
#include <mutex>

namespace nuvelo {

namespace {

constexpr qsizetype aramaBoyu = 65'536;
constexpr double varsayilanGenislikMm = 104.0;
constexpr double varsayilanYukseklikMm = 101.6;

double sayiOku(const QString& metin)
{
    bool tamam = false;
    const double deger = metin.toDouble(&tamam);
    if (!tamam)
        throw PdfSayiHatasi(QStringLiteral("Geçersiz sayı: %1").arg(metin).toStdString());
    return deger;
}

std::optional<QRegularExpressionMatch> mediaBoxBul(QByteArrayView parca)
{
    static const QRegularExpression desen(QStringLiteral(
        R"(/MediaBox\s*\[\s*(-?[\d.]+)\s+(-?[\d.]+)\s+(-?[\d.]+)\s+(-?[\d.]+)\s*\])"));
    // Latin-1 keeps one character per byte, whatever binary streams lie around the box.
    QRegularExpressionMatch eslesme = desen.match(QString::fromLatin1(parca));
    if (!eslesme.hasMatch())
        return std::nullopt;
    return eslesme;
}

// The supersampled canvas must stay affordable also when the MediaBox was missed and the real
// page is far larger than the default label.
int guvenliCarpan(int dpi, const PdfSayfaBoyutu& boyut, QSizeF sayfaPt)
{
    int n = ornekCarpaniSec(dpi, boyut.genislikMm, boyut.yukseklikMm, 3);
    if (sayfaPt.isValid() && !sayfaPt.isEmpty())
        n = std::min(n, ornekCarpaniSec(dpi, sayfaPt.width() * mmInc / ptInc, sayfaPt.height() * mmInc / ptInc, 3));
    const double pikselW = std::ceil(ptdenNoktaKesir(sayfaPt.width(), dpi) * n);
    const double pikselH = std::ceil(ptdenNoktaKesir(sayfaPt.height(), dpi) * n);
    if (!(pikselW * pikselH * 4 <= 4.0 * EtiketResmi::enFazlaNokta))
        throw PdfRasterHatasi("PDF sayfası bu çözünürlükte çizilemeyecek kadar büyük.");
    return n;
}

// Poppler's parser complaints are development traces, not the clerk's business: the failure
// itself reaches the caller as PdfRasterHatasi.
void popplerIletileriniYonlendir()
{
    static std::once_flag bayrak;
    std::call_once(bayrak, [] {
        Poppler::setDebugErrorFunction(
            [](const QString& ileti, const QVariant&) { qDebug().noquote() << "[nuvelo] poppler:" << ileti; },
            QVariant());
    });
}

} // namespace

std::optional<PdfSayfaBoyutu> pdfSayfaBoyutuOku(const QByteArray& pdf)
{
    std::optional<QRegularExpressionMatch> eslesme = mediaBoxBul(QByteArrayView(pdf).first(std::min(pdf.size(), aramaBoyu)));
    if (!eslesme && pdf.size() > aramaBoyu)
        eslesme = mediaBoxBul(QByteArrayView(pdf).last(aramaBoyu));
    if (!eslesme)
        return std::nullopt;
    const double x1 = sayiOku(eslesme->captured(1)), y1 = sayiOku(eslesme->captured(2));
    const double x2 = sayiOku(eslesme->captured(3)), y2 = sayiOku(eslesme->captured(4));
    const double genislik = std::abs(x2 - x1) * mmInc / ptInc;
    const double yukseklik = std::abs(y2 - y1) * mmInc / ptInc;
    if (!(genislik > 0 && yukseklik > 0) || !std::isfinite(genislik) || !std::isfinite(yukseklik))
        return std::nullopt;
    return PdfSayfaBoyutu{genislik, yukseklik};
}

namespace {

// The first page drawn at `dpi` times the supersampling factor it returns in `carpan`.
QImage ilkSayfayiCiz(const QByteArray& pdf, int dpi, int& carpan)
{
    if (dpi < 1)
        throw PdfRasterHatasi(QStringLiteral("Geçersiz çözünürlük: %1 dpi.").arg(dpi).toStdString());
    const PdfSayfaBoyutu boyut =
        pdfSayfaBoyutuOku(pdf).value_or(PdfSayfaBoyutu{varsayilanGenislikMm, varsayilanYukseklikMm});

    popplerIletileriniYonlendir();
    std::unique_ptr<Poppler::Document> belge = Poppler::Document::loadFromData(pdf);
    if (!belge || belge->isLocked())
        throw PdfRasterHatasi("PDF açılamadı.");
    std::unique_ptr<Poppler::Page> sayfa = belge->page(0);
    if (!sayfa)
        throw PdfRasterHatasi("PDF'te sayfa yok.");
    belge->setRenderHint(Poppler::Document::Antialiasing);
    belge->setRenderHint(Poppler::Document::TextAntialiasing);

    carpan = guvenliCarpan(dpi, boyut, sayfa->pageSizeF());
    const double cozunurluk = double(dpi) * carpan;
    QImage resim = sayfa->renderToImage(cozunurluk, cozunurluk);
    if (resim.isNull())
        throw PdfRasterHatasi("PDF sayfası resme çevrilemedi.");
    return resim;
}

} // namespace

EtiketResmi pdfSayfasiRasterle(const QByteArray& pdf, int dpi)
{
    int n = 1;
    const QImage resim = ilkSayfayiCiz(pdf, dpi, n);
    return EtiketResmi::resimden(resim).kucult(n);
}

QImage pdfSayfaResmi(const QByteArray& pdf, int dpi)
{
    int n = 1;
    const QImage resim = ilkSayfayiCiz(pdf, dpi, n);
    if (n == 1)
        return resim;
    return resim.scaled(std::max(1, resim.width() / n), std::max(1, resim.height() / n), Qt::IgnoreAspectRatio,
                        Qt::SmoothTransformation);
}

QByteArray pdfNetResmeCevir(const QByteArray& pdf, const QPageLayout& sayfa, int dpi)
{
    return pdfSayfasiRasterle(pdf, dpi).pdfeCevir(sayfa);
}

} // namespace nuvelo
