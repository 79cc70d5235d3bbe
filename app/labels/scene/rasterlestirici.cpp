// PDF page rasterising through the PDF module, with the page size read from the MediaBox.
#include "labels/scene/rasterlestirici.h"
#include "core/birimler.h"
#include "platform/pdf_cizici.h"

#include <QImage>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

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
    static const QRegularExpression desen(
        QStringLiteral(R"(/MediaBox\s*\[\s*(-?[\d.]+)\s+(-?[\d.]+)\s+(-?[\d.]+)\s+(-?[\d.]+)\s*\])"));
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
        n = std::min(
            n, ornekCarpaniSec(dpi, sayfaPt.width() * mmInc / ptInc, sayfaPt.height() * mmInc / ptInc, 3));
    const double pikselW = std::ceil(ptdenNoktaKesir(sayfaPt.width(), dpi) * n);
    const double pikselH = std::ceil(ptdenNoktaKesir(sayfaPt.height(), dpi) * n);
    if (!(pikselW * pikselH * 4 <= 4.0 * EtiketResmi::enFazlaNokta))
        throw PdfRasterHatasi("PDF sayfası bu çözünürlükte çizilemeyecek kadar büyük.");
    return n;
}

} // namespace

std::optional<PdfSayfaBoyutu> pdfSayfaBoyutuOku(const QByteArray& pdf)
{
    std::optional<QRegularExpressionMatch> eslesme =
        mediaBoxBul(QByteArrayView(pdf).first(std::min(pdf.size(), aramaBoyu)));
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

// The PDF's first page, opened, with the supersampling factor it is drawn at.
struct AcikSayfa
{
    std::unique_ptr<platform::PdfBelgesi> belge;
    std::unique_ptr<platform::PdfSayfasi> sayfa;
    int carpan = 1;
};

// Drawn without smoothing: the dots are thresholded and dithered afterwards.
std::unique_ptr<platform::PdfBelgesi> belgeAc(const QByteArray& pdf)
{
    std::unique_ptr<platform::PdfBelgesi> belge;
    try {
        belge = platform::pdfAc(pdf, platform::PdfCizimIpuclari{});
    } catch (const platform::PdfModuluHatasi& e) {
        throw PdfRasterHatasi(e.what());
    }
    if (!belge)
        throw PdfRasterHatasi("PDF açılamadı.");
    return belge;
}

AcikSayfa ilkSayfayiAc(const QByteArray& pdf, int dpi)
{
    if (dpi < 1)
        throw PdfRasterHatasi(QStringLiteral("Geçersiz çözünürlük: %1 dpi.").arg(dpi).toStdString());
    const PdfSayfaBoyutu boyut =
        pdfSayfaBoyutuOku(pdf).value_or(PdfSayfaBoyutu{varsayilanGenislikMm, varsayilanYukseklikMm});

    AcikSayfa acik;
    acik.belge = belgeAc(pdf);
    acik.sayfa = acik.belge->sayfa(0);
    if (!acik.sayfa)
        throw PdfRasterHatasi("PDF'te sayfa yok.");
    acik.carpan = guvenliCarpan(dpi, boyut, acik.sayfa->boyutPt());
    return acik;
}

} // namespace

EtiketResmi pdfSayfasiRasterle(const QByteArray& pdf, int dpi)
{
    const AcikSayfa acik = ilkSayfayiAc(pdf, dpi);
    const int n = acik.carpan;
    // The dots are thresholded and dithered to black and white afterwards, so poppler draws
    // without anti-aliasing: at n × the resolution each dot still gets one of n² + 1 grey levels
    // from the box reduction, and an edge dot lands on the same side of the threshold.
    const QImage resim = acik.sayfa->ciz(double(dpi) * n);
    if (resim.isNull())
        throw PdfRasterHatasi("PDF sayfası resme çevrilemedi.");
    return EtiketResmi::resimdenKucult(resim, n);
}

QByteArray pdfNetResmeCevir(const QByteArray& pdf, const QPageLayout& sayfa, int dpi)
{
    return pdfSayfasiRasterle(pdf, dpi).pdfeCevir(sayfa);
}

} // namespace nuvelo
