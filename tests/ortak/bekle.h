// Awaits a task from a test body. QCoro::waitFor never returns when the task throws, so the task
// is awaited inside a wrapper that keeps the exception and rethrows it here.
#pragma once
#include <exception>
#include <optional>
#include <qcoro/qcorotask.h>
#include <type_traits>

namespace nuvelo::test {

template <typename T> T bekle(QCoro::Task<T> gorev)
{
    constexpr bool bos = std::is_void_v<T>;
    std::optional<std::conditional_t<bos, bool, T>> sonuc;
    std::exception_ptr hata;
    auto sarici = [&]() -> QCoro::Task<void> {
        try {
            if constexpr (bos)
                co_await std::move(gorev);
            else
                sonuc = co_await std::move(gorev);
        } catch (...) {
            hata = std::current_exception();
        }
    };
    QCoro::waitFor(sarici());
    if (hata)
        std::rethrow_exception(hata);
    if constexpr (!bos)
        return std::move(*sonuc);
}

} // namespace nuvelo::test
