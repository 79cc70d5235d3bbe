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
// drawn at once, even of two documents, have freed the same profile twice. Every method below takes
// PopplerKilidi around its calls into poppler, destructors included, so the module draws one page
// at a time whichever thread asks.
//
// That promise is checked from outside (PdfAcici::enCokEsZamanliCagri) by a count kept apart from
// the lock: every entry into poppler is counted whether or not its caller took the lock, so a call
// left outside it shows as two threads inside the library, not as nothing. Poppler's objects are
// held only in a Sayilan, whose `->` counts the call it leads to and whose end counts the
// destruction; its functions outside an object are called through popplerde. The count costs two
// atomic steps per call beside the mutex.
std::atomic_int icerdekiCagri = 0;
std::atomic_int enCokIcerdeki = 0;

class PopplerGirisi
{
public:
    PopplerGirisi()
    {
        const int simdi = ++icerdekiCagri;
        int enCok = enCokIcerdeki.load(std::memory_order_relaxed);
        while (simdi > enCok &&
               !enCokIcerdeki.compare_exchange_weak(enCok, simdi, std::memory_order_relaxed)) {
        }
    }
    ~PopplerGirisi() { --icerdekiCagri; }
    PopplerGirisi(const PopplerGirisi&) = delete;
    PopplerGirisi& operator=(const PopplerGirisi&) = delete;
};

class PopplerKilidi
{
public:
    PopplerKilidi() : tut_(kilit()) {}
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

// A call into poppler that belongs to no object (opening a document, the error hook).
template <class Islev> auto popplerde(Islev islev)
{
    const PopplerGirisi giris;
    return islev();
}

// A poppler object. `nesne->f()` counts one entry for the whole expression: the Erisim that `->`
// answers lives until the call has returned.
template <class T> class Sayilan
{
public:
    explicit Sayilan(std::unique_ptr<T> nesne) : nesne_(std::move(nesne)) {}
    Sayilan(Sayilan&&) noexcept = default;
    Sayilan& operator=(Sayilan&&) = delete;
    ~Sayilan() { birak(); }

    explicit operator bool() const { return nesne_ != nullptr; }

    class Erisim
    {
    public:
        explicit Erisim(T* nesne) : nesne_(nesne) {}
        T* operator->() const { return nesne_; }

    private:
        const PopplerGirisi giris_;
        T* nesne_;
    };

    Erisim operator->() const { return Erisim(nesne_.get()); }

    // Destroys the object now (the caller holds the lock).
    void birak()
    {
        if (nesne_) {
            const PopplerGirisi giris;
            nesne_.reset();
        }
    }

private:
    std::unique_ptr<T> nesne_;
};

class PopplerSayfasi final : public PdfSayfasi
{
public:
    explicit PopplerSayfasi(Sayilan<Poppler::Page> sayfa) : sayfa_(std::move(sayfa)) {}
    ~PopplerSayfasi() override
    {
        const PopplerKilidi kilit;
        sayfa_.birak();
    }

    QSizeF boyutPt() const override
    {
        const PopplerKilidi kilit;
        return sayfa_->pageSizeF();
    }

    QImage ciz(double dpi) const override
    {
        const PopplerKilidi kilit;
        return sayfa_->renderToImage(dpi, dpi);
    }

private:
    Sayilan<Poppler::Page> sayfa_;
};

class PopplerBelgesi final : public PdfBelgesi
{
public:
    explicit PopplerBelgesi(Sayilan<Poppler::Document> belge) : belge_(std::move(belge)) {}
    ~PopplerBelgesi() override
    {
        const PopplerKilidi kilit;
        belge_.birak();
    }

    int sayfaSayisi() const override
    {
        const PopplerKilidi kilit;
        return belge_->numPages();
    }

    std::unique_ptr<PdfSayfasi> sayfa(int sira) const override
    {
        const PopplerKilidi kilit;
        if (sira < 0 || sira >= belge_->numPages())
            return nullptr;
        Sayilan<Poppler::Page> sayfa(belge_->page(sira));
        if (!sayfa)
            return nullptr;
        return std::make_unique<PopplerSayfasi>(std::move(sayfa));
    }

private:
    // The pages read the document while they draw: it outlives them as long as the caller keeps
    // the document, as with poppler itself.
    Sayilan<Poppler::Document> belge_;
};

class PopplerAcici final : public PdfAcici
{
public:
    std::unique_ptr<PdfBelgesi> ac(const QByteArray& pdf, PdfCizimIpuclari ipuclari) const override
    {
        const PopplerKilidi kilit;
        Sayilan<Poppler::Document> belge(popplerde([&] { return Poppler::Document::loadFromData(pdf); }));
        if (!belge || belge->isLocked())
            return nullptr;
        belge->setRenderHint(Poppler::Document::Antialiasing, ipuclari.kenarYumusatma);
        belge->setRenderHint(Poppler::Document::TextAntialiasing, ipuclari.yaziYumusatma);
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
        const PopplerKilidi kilit;
        popplerde([] {
            Poppler::setDebugErrorFunction(
                [](const QString& ileti, const QVariant&) {
                    qDebug().noquote() << "[nuvelo] poppler:" << ileti;
                },
                QVariant());
        });
    });
    return &acici;
}
