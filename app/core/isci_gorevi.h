// Blocking label work (spooler calls, drawing scene bitmaps) run on a worker thread and awaited,
// its exception carried back to the awaiting coroutine unchanged.
//
// The co_await rule for every coroutine of the program: a full-expression that holds a co_await
// creates no temporary closure or aggregate whose members have destructors: no lambda capturing a
// QString, QByteArray, shared_ptr or struct by value, no `Ayar{...}` of such members. g++ 12 runs
// those members' destructors twice there (a double free). Name the lambda, or the task built from
// it, in a local first: `auto gorev = isciyeYaptir([yol] {...}); co_await std::move(gorev);`.
// Sound, and measured so: `co_await f()` on a task, `co_await qCoro(...)`, temporaries of classes
// with constructors (QString, std::string), lambdas capturing only references or `this`.
// tests/coroutine/olcum measures every form under AddressSanitizer; scripts/co-await-denetimi
// refuses the wrong one in app/ and runner/. Code elsewhere points here with a one-line reference.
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
// front of it there. scripts/co-await-denetimi refuses QtConcurrent::run on the global pool.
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
