#include "core/oneri_okuyucu.h"

#include "core/gunluk_servisi.h"
#include "core/okuma_iscisi.h"

#include <QtConcurrent/QtConcurrentRun>

#include <sqlite3.h>

namespace nuvelo {

namespace {

// How many virtual machine steps SQLite takes between two looks at the stop flag: a few
// microseconds of a scan, so a superseded search ends at once and the look itself costs nothing.
constexpr int kesmeAdimi = 1000;

} // namespace

OneriOkuyucu::OneriOkuyucu(QString yol) : yol_(std::move(yol))
{
    // One thread that never expires: the connection is opened, used and closed on it alone.
    havuz_.setMaxThreadCount(1);
    havuz_.setExpiryTimeout(-1);
}

OneriOkuyucu::~OneriOkuyucu()
{
    try {
        kapat();
    } catch (const std::exception& e) {
        gunlukUyari(QStringLiteral("genel"), QStringLiteral("Öneri bağlantısı kapatılamadı"),
                    {.hata = QString::fromUtf8(e.what())});
    }
}

QFuture<std::exception_ptr> OneriOkuyucu::baslat(const void* kanal, Okuma okuma)
{
    quint64 no = 0;
    {
        const std::lock_guard<std::mutex> tut(kilit_);
        if (kapali_)
            return QtFuture::makeReadyFuture(std::exception_ptr());
        Kanal& k = kanallar_[kanal];
        no = ++k.sonNo;
        ++k.bekleyen;
        if (calisanKanal_ == kanal)
            kesilsin_ = true;
    }
    return QtConcurrent::run(&havuz_, [this, kanal, no, okuma = std::move(okuma)]() mutable {
        return calistir(kanal, no, okuma);
    });
}

std::exception_ptr OneriOkuyucu::calistir(const void* kanal, quint64 no, Okuma& okuma)
{
    {
        const std::lock_guard<std::mutex> tut(kilit_);
        Kanal& k = kanallar_[kanal];
        if (kapali_ || k.sonNo != no) {
            if (--k.bekleyen == 0)
                kanallar_.remove(kanal);
            return {};
        }
        calisanKanal_ = kanal;
        kesilsin_ = false;
    }
    std::exception_ptr hata;
    try {
        if (!vt_) {
            sqlite::Baglanti baglanti = okumaBaglantisiAc(yol_);
            sqlite3_progress_handler(baglanti.ham(), kesmeAdimi, &OneriOkuyucu::kesilsinMi, this);
            vt_ = std::make_unique<VeritabaniServisi>(std::move(baglanti), yol_);
        }
        okuma(*vt_);
    } catch (...) {
        // A stopped search fails with SQLITE_INTERRUPT; its answer is not wanted anyway.
        if (!kesilsin_)
            hata = std::current_exception();
    }
    const std::lock_guard<std::mutex> tut(kilit_);
    calisanKanal_ = nullptr;
    if (--kanallar_[kanal].bekleyen == 0)
        kanallar_.remove(kanal);
    return hata;
}

int OneriOkuyucu::kesilsinMi(void* okuyucu)
{
    return static_cast<OneriOkuyucu*>(okuyucu)->kesilsin_.load(std::memory_order_relaxed) ? 1 : 0;
}

void OneriOkuyucu::kapat()
{
    {
        const std::lock_guard<std::mutex> tut(kilit_);
        if (kapali_)
            return;
        kapali_ = true;
        kesilsin_ = true;
    }
    std::exception_ptr hata;
    // On the worker, after the searches still queued have skipped themselves. waitForDone, not a
    // future's wait: that may run a queued job on the waiting thread.
    havuz_.start([this, &hata] {
        try {
            if (vt_)
                vt_->kapat();
            vt_.reset();
        } catch (...) {
            hata = std::current_exception();
        }
    });
    havuz_.waitForDone();
    if (hata)
        std::rethrow_exception(hata);
}

} // namespace nuvelo
