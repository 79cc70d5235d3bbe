// Starting a coroutine that no caller awaits. QCoro keeps the exception of such a task in its
// promise and drops it with the frame, so a failure would vanish without a trace; started through
// here, it reaches the uncaught-error hook instead.
#pragma once

#include <QCoro/QCoroTask>

#include <exception>
#include <utility>

namespace nuvelo {

// The uncaught-error hook's entry for tasks (core/hata_kancalari.cpp). Never throws.
void bekleyensizGorevHatasi(std::exception_ptr hata) noexcept;

namespace detail {
template <typename T> QCoro::Task<> hatasiniBildirerekBekle(QCoro::Task<T> gorev)
{
    try {
        co_await gorev;
    } catch (...) {
        bekleyensizGorevHatasi(std::current_exception());
    }
}
} // namespace detail

// Lets `gorev` run on by itself; an exception it ends with is logged, the program carries on.
template <typename T> void bekleyensizBaslat(QCoro::Task<T>&& gorev)
{
    static_cast<void>(detail::hatasiniBildirerekBekle(std::move(gorev)));
}

} // namespace nuvelo
