// Awaits a task from a test body. QCoro::waitFor never returns when the task throws, so the task
// is awaited inside a wrapper that keeps the exception and rethrows it here.
#pragma once
#include <exception>
#include <optional>
#include <qcoro/qcorotask.h>

namespace nuvelo::test {

template <typename T> T bekle(QCoro::Task<T> gorev)
{
    std::optional<T> sonuc;
    std::exception_ptr hata;
    auto sarici = [&]() -> QCoro::Task<void> {
        try {
            sonuc = co_await std::move(gorev);
        } catch (...) {
            hata = std::current_exception();
        }
    };
    QCoro::waitFor(sarici());
    if (hata)
        std::rethrow_exception(hata);
    return std::move(*sonuc);
}

} // namespace nuvelo::test
