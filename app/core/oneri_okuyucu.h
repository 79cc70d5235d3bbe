// The read connection of the suggestion searches (`OneriOkuyucu`): one connection that lives as
// long as the database service, on a worker thread of its own, so that every keystroke's search
// finds the pages of the previous one still in its cache instead of opening the file afresh.
#pragma once

#include "core/veritabani_servisi.h"

#include <QFuture>
#include <QHash>
#include <QThreadPool>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

namespace nuvelo {

class OneriOkuyucu
{
public:
    using Okuma = std::function<void(VeritabaniServisi&)>;

    explicit OneriOkuyucu(QString yol);
    // Closes as kapat does; a failure only reaches the log.
    ~OneriOkuyucu();
    OneriOkuyucu(const OneriOkuyucu&) = delete;
    OneriOkuyucu& operator=(const OneriOkuyucu&) = delete;

    // Queues `okuma` for the worker, which opens the connection read-only at its first search and
    // runs one search at a time, each on fresh statements (so it sees every save made before it
    // began). A later search of the same `kanal` (one per suggestion field) supersedes this one:
    // still queued, it is skipped; already running, SQLite stops it. The future answers the
    // exception `okuma` threw, or none: it ran to the end, or it was superseded or closed
    // without a result.
    QFuture<std::exception_ptr> baslat(const void* kanal, Okuma okuma);

    // Drops the queued searches, stops the running one and closes the connection on its thread,
    // waiting for that. A restore calls it (through the service) before it replaces the file: an
    // open handle keeps the file in use on Windows. Afterwards no search runs and the file is
    // never opened again. Throws when SQLite cannot release the file.
    void kapat();

private:
    struct Kanal
    {
        quint64 sonNo = 0;
        int bekleyen = 0;
    };

    std::exception_ptr calistir(const void* kanal, quint64 no, Okuma& okuma);
    // sqlite3_progress_handler's callback: non-zero makes SQLite stop the running statement.
    static int kesilsinMi(void* okuyucu);

    const QString yol_;
    // Worker side only: the service over the long-lived connection, none until the first search.
    std::unique_ptr<VeritabaniServisi> vt_;

    std::mutex kilit_;
    // Guarded by kilit_: the latest search number of each suggestion field that has a search queued
    // or running, the field whose search runs now, and whether the reader is closed.
    QHash<const void*, Kanal> kanallar_;
    const void* calisanKanal_ = nullptr;
    bool kapali_ = false;
    // Read by SQLite's progress callback on the worker while a search runs.
    std::atomic<bool> kesilsin_ = false;

    // Last: destroyed first, so its thread is gone before the members it uses.
    QThreadPool havuz_;
};

// `okuma(VeritabaniServisi&)` as a suggestion search of `kanal` on the service's suggestion
// reader; none when a later search of the same field superseded it. An in-memory database has no
// second connection: it answers where it is. Throws what the read throws.
template <typename Okuma>
QCoro::Task<std::optional<std::invoke_result_t<Okuma&, VeritabaniServisi&>>>
oneriOku(VeritabaniServisi& vt, const void* kanal, Okuma okuma)
{
    using Sonuc = std::invoke_result_t<Okuma&, VeritabaniServisi&>;
    if (!vt.ayriBaglantiAcilabilir())
        co_return okuma(vt);
    auto sonuc = std::make_shared<std::optional<Sonuc>>();
    QFuture<std::exception_ptr> gorev = vt.oneriOkuyucu().baslat(
        kanal, [sonuc, okuma = std::move(okuma)](VeritabaniServisi& o) mutable { *sonuc = okuma(o); });
    const std::exception_ptr hata = co_await gorev;
    if (hata)
        std::rethrow_exception(hata);
    co_return std::move(*sonuc);
}

} // namespace nuvelo
