// Blocking label work (spooler calls, drawing scene bitmaps) run on a worker thread and awaited,
// its exception carried back to the awaiting coroutine unchanged.
//
// The rule for every coroutine of the program: name a task, future or other awaitable in a local
// before awaiting it (`auto gorev = ...; co_await std::move(gorev);`), never `co_await f()`.
// g++ 12 destroys the temporaries of a co_await expression twice, which frees a task's frame or a
// reply wrapper a second time. Code elsewhere points here with a one-line reference.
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
// One thread for the writes of the program's database: two writes started one after the other
// commit in that order (two settings changes, two saves), which separate workers would not keep.
QThreadPool& yazmaHavuzu();

// The answer of a work item started with isciyeBaslat: its value, or the exception it threw.
template <typename Sonuc> struct IsciSonucu
{
    std::optional<Sonuc> deger;
    std::exception_ptr hata;

    // The value, or the work's exception thrown again.
    Sonuc al() &&
    {
        if (hata)
            std::rethrow_exception(hata);
        return std::move(*deger);
    }
};

// Starts `is` on a worker at once and answers its future, to be awaited later (or dropped: the
// work then ends on its own and its answer is thrown away).
template <typename Is>
QFuture<IsciSonucu<std::invoke_result_t<Is&>>> isciyeBaslat(Is is, QThreadPool& havuz = isciHavuzu())
{
    using Sonuc = IsciSonucu<std::invoke_result_t<Is&>>;
    return QtConcurrent::run(&havuz, [is = std::move(is)]() mutable {
        try {
            return Sonuc{is(), nullptr};
        } catch (...) {
            return Sonuc{std::nullopt, std::current_exception()};
        }
    });
}

template <typename Is>
QCoro::Task<std::invoke_result_t<Is&>> isciyeYaptir(Is is, QThreadPool& havuz = isciHavuzu())
{
    using Sonuc = std::invoke_result_t<Is&>;
    // The futures are named locals (the rule above).
    if constexpr (std::is_void_v<Sonuc>) {
        QFuture<std::exception_ptr> gorev = QtConcurrent::run(&havuz, [is = std::move(is)]() mutable {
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
        QFuture<IsciSonucu<Sonuc>> gorev = isciyeBaslat(std::move(is), havuz);
        IsciSonucu<Sonuc> sonuc = co_await gorev;
        co_return std::move(sonuc).al();
    }
}

} // namespace nuvelo
