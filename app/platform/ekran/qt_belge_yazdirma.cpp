// Documents through QPrinter: each PDF page rasterised by the PDF module at the printer's resolution
// and drawn over the printable page.
#include "platform/ekran/qt_belge_yazdirma.h"

#include "platform/pdf_cizici.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace nuvelo::platform {
namespace {

constexpr double ptMm = 72.0 / 25.4;

QPageLayout duzene(const SayfaOlcusu& s)
{
    const QPageSize boyut(QSizeF(s.genislikPt / ptMm, s.yukseklikPt / ptMm), QPageSize::Millimeter, QString(),
                          QPageSize::ExactMatch);
    return QPageLayout(boyut, QPageLayout::Portrait, QMarginsF(s.solPt, s.ustPt, s.sagPt, s.altPt) / ptMm,
                       QPageLayout::Millimeter);
}

class QtBelgeYazdirma final : public BelgeYazdirmaServisi
{
public:
    std::vector<KuruluYazici> yazicilariListele() override
    {
        std::vector<KuruluYazici> liste;
        const QString varsayilan = QPrinterInfo::defaultPrinterName();
        for (const QString& ad : QPrinterInfo::availablePrinterNames())
            liste.push_back({ad.toStdString(), ad == varsayilan});
        return liste;
    }

    SayfaOlcusu sayfaSec(const std::string& yazici, const SayfaOlcusu& istenen, bool yaziciAyarlari) override
    {
        if (!yaziciAyarlari)
            return istenen;
        const QPrinterInfo bilgi = QPrinterInfo::printerInfo(QString::fromStdString(yazici));
        if (bilgi.isNull())
            return istenen;
        QPrinter yaziciNesnesi(bilgi, QPrinter::HighResolution);
        const QPageLayout duzen = yaziciNesnesi.pageLayout();
        const QSizeF boyut = duzen.fullRect(QPageLayout::Millimeter).size() * ptMm;
        if (boyut.isEmpty())
            return istenen;
        const QMarginsF kenar = duzen.margins(QPageLayout::Millimeter) * ptMm;
        return {boyut.width(), boyut.height(), kenar.left(), kenar.top(), kenar.right(), kenar.bottom()};
    }

    bool pdfYazdir(const std::string& yazici, const std::string& isAdi, const std::string& pdf,
                   const SayfaOlcusu& sayfa, bool yaziciAyarlari, std::string* neden) override
    {
        const QPrinterInfo bilgi = QPrinterInfo::printerInfo(QString::fromStdString(yazici));
        if (bilgi.isNull() || pdf.empty())
            return false;
        std::unique_ptr<PdfBelgesi> belge;
        try {
            belge = pdfAc(QByteArray(pdf.data(), qsizetype(pdf.size())),
                          {.kenarYumusatma = true, .yaziYumusatma = true});
        } catch (const PdfModuluHatasi& e) {
            // The job fails as any refused job does; the caller logs why.
            if (neden)
                *neden = e.what();
            return false;
        }
        if (!belge || belge->sayfaSayisi() < 1)
            return false;

        QPrinter cikti(bilgi, QPrinter::HighResolution);
        cikti.setDocName(QString::fromStdString(isAdi));
        cikti.setFullPage(true);
        if (!yaziciAyarlari)
            cikti.setPageLayout(duzene(sayfa));
        QPainter boyaci;
        if (!boyaci.begin(&cikti))
            return false;
        const QRectF alan = cikti.paperRect(QPrinter::DevicePixel);
        const int dpi = std::clamp(cikti.resolution(), 72, 1200);
        for (int i = 0; i < belge->sayfaSayisi(); ++i) {
            const std::unique_ptr<PdfSayfasi> sayfaNesnesi = belge->sayfa(i);
            if (!sayfaNesnesi) {
                cikti.abort(); // a half-drawn job is thrown away, not printed
                return false;
            }
            const QImage resim = sayfaNesnesi->ciz(dpi);
            if (resim.isNull()) {
                cikti.abort();
                return false;
            }
            if (i > 0 && !cikti.newPage()) {
                cikti.abort();
                return false;
            }
            boyaci.drawImage(alan, resim);
        }
        return boyaci.end();
    }
};

} // namespace

std::unique_ptr<BelgeYazdirmaServisi> qtBelgeYazdirmaOlustur()
{
    return std::make_unique<QtBelgeYazdirma>();
}

#ifdef Q_OS_WIN
// Windows has no spooler that takes a PDF: the toolkit's printer draws the pages through GDI.
std::unique_ptr<BelgeYazdirmaServisi> yerelBelgeYazdirmaOlustur()
{
    return qtBelgeYazdirmaOlustur();
}
#endif

} // namespace nuvelo::platform
