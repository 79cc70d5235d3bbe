// Blocking label work (spooler calls, drawing scene bitmaps) run on a worker thread and awaited,
// its exception carried back to the awaiting coroutine unchanged.
#pragma once

#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace nuvelo {

// The program's own pool for blocking work. Qt's drawing code splits large image work over the
// global pool and waits for it on the UI thread, so spooler and database calls must never queue in
// front of it there.
QThreadPool& isciHavuzu();

template <typename Is> QCoro::Task<std::invoke_result_t<Is&>> isciyeYaptir(Is is)
{
    using Sonuc = std::invoke_result_t<Is&>;
    // The futures are named locals, not temporaries of the co_await: g++ 12 destroys temporaries
    // of a co_await expression twice.
    if constexpr (std::is_void_v<Sonuc>) {
        QFuture<std::exception_ptr> gorev = QtConcurrent::run(&isciHavuzu(), [is = std::move(is)]() mutable {
            try {
                is();
                return std::exception_ptr();
            } catch (...) {
                return std::current_exception();
            }
        });
        const std::exception_ptr hata = co_await gorev;
        if (hata)
            std::rethrow_exception(hata);
    } else {
        using Cift = std::pair<std::optional<Sonuc>, std::exception_ptr>;
        QFuture<Cift> gorev = QtConcurrent::run(&isciHavuzu(), [is = std::move(is)]() mutable {
            try {
                return Cift(is(), nullptr);
            } catch (...) {
                return Cift(std::nullopt, std::current_exception());
            }
        });
        Cift sonuc = co_await gorev;
        if (sonuc.second)
            std::rethrow_exception(sonuc.second);
        co_return std::move(*sonuc.first);
    }
}

} // namespace nuvelo
