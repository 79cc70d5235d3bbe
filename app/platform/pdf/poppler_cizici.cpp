// The PDF module: poppler behind the classes of platform/pdf_cizici.h. Built as a library of its
// own (nuvelo_pdf) that links poppler and Qt Gui only; the engine loads it on first use.
#include "platform/pdf_cizici.h"

#include <poppler-qt6.h>

#include <QDebug>
#include <QtGlobal>

#include <atomic>
#include <mutex>

namespace nuvelo::platform {

namespace {

// Poppler keeps process-wide state (colour profiles among it) that it does not guard: two pages
// drawn at once, even of two documents, have freed the same profile twice. Every call into
// poppler, destructors included, holds this lock, so the module draws one page at a time
// whichever thread asks. The calls inside are counted, so that promise can be checked from
// outside; the count costs two atomic steps per call beside the mutex.
std::atomic_int icerdekiCagri = 0;
std::atomic_int enCokIcerdeki = 0;

class PopplerKilidi
{
public:
    PopplerKilidi() : tut_(kilit())
    {
        const int simdi = ++icerdekiCagri;
        int enCok = enCokIcerdeki.load(std::memory_order_relaxed);
        while (simdi > enCok &&
               !enCokIcerdeki.compare_exchange_weak(enCok, simdi, std::memory_order_relaxed)) {
        }
    }
    ~PopplerKilidi() { --icerdekiCagri; }
    PopplerKilidi(const PopplerKilidi&) = delete;
    PopplerKilidi& operator=(const PopplerKilidi&) = delete;

private:
    static std::mutex& kilit()
    {
        static std::mutex m;
        return m;
    }

    std::lock_guard<std::mutex> tut_;
};

class PopplerSayfasi final : public PdfSayfasi
{
public:
    explicit PopplerSayfasi(std::unique_ptr<Poppler::Page> sayfa) : sayfa_(std::move(sayfa)) {}
    ~PopplerSayfasi() override
    {
        const PopplerKilidi tut;
        sayfa_.reset();
    }

    QSizeF boyutPt() const override
    {
        const PopplerKilidi tut;
        return sayfa_->pageSizeF();
    }

    QImage ciz(double dpi) const override
    {
        const PopplerKilidi tut;
        return sayfa_->renderToImage(dpi, dpi);
    }

private:
    std::unique_ptr<Poppler::Page> sayfa_;
};

class PopplerBelgesi final : public PdfBelgesi
{
public:
    explicit PopplerBelgesi(std::unique_ptr<Poppler::Document> belge) : belge_(std::move(belge)) {}
    ~PopplerBelgesi() override
    {
        const PopplerKilidi tut;
        belge_.reset();
    }

    int sayfaSayisi() const override
    {
        const PopplerKilidi tut;
        return belge_->numPages();
    }

    std::unique_ptr<PdfSayfasi> sayfa(int sira) const override
    {
        std::unique_ptr<Poppler::Page> sayfa;
        {
            const PopplerKilidi tut;
            if (sira < 0 || sira >= belge_->numPages())
                return nullptr;
            sayfa = belge_->page(sira);
            if (!sayfa)
                return nullptr;
        }
        return std::make_unique<PopplerSayfasi>(std::move(sayfa));
    }

private:
    // The pages read the document while they draw: it outlives them as long as the caller keeps
    // the document, as with poppler itself.
    std::unique_ptr<Poppler::Document> belge_;
};

class PopplerAcici final : public PdfAcici
{
public:
    std::unique_ptr<PdfBelgesi> ac(const QByteArray& pdf, PdfCizimIpuclari ipuclari) const override
    {
        std::unique_ptr<Poppler::Document> belge;
        {
            const PopplerKilidi tut;
            belge = Poppler::Document::loadFromData(pdf);
            if (!belge || belge->isLocked()) {
                belge.reset();
                return nullptr;
            }
            belge->setRenderHint(Poppler::Document::Antialiasing, ipuclari.kenarYumusatma);
            belge->setRenderHint(Poppler::Document::TextAntialiasing, ipuclari.yaziYumusatma);
        }
        return std::make_unique<PopplerBelgesi>(std::move(belge));
    }

    int enCokEsZamanliCagri() const override { return enCokIcerdeki.load(); }
};

} // namespace

} // namespace nuvelo::platform

extern "C" Q_DECL_EXPORT const nuvelo::platform::PdfAcici* nuvelo_pdf_acici(int arayuzSurumu)
{
    using namespace nuvelo::platform;
    if (arayuzSurumu != pdfArayuzSurumu)
        return nullptr;
    static const PopplerAcici acici;
    // Poppler's parser complaints are development traces, not the clerk's business: a failure
    // itself reaches the caller as a null document or picture.
    static std::once_flag bayrak;
    std::call_once(bayrak, [] {
        const PopplerKilidi tut;
        Poppler::setDebugErrorFunction(
            [](const QString& ileti, const QVariant&) { qDebug().noquote() << "[nuvelo] poppler:" << ileti; },
            QVariant());
    });
    return &acici;
}
