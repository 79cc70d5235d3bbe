// Helpers of the office card tests: awaiting a task without a result, small files.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <qcoro/qcorotask.h>

#include <exception>

namespace nuvelo::test {

// Awaits a task without a result from a test body; its exception is rethrown here (waitFor alone
// never returns when the task throws).
inline void bekleBos(QCoro::Task<> gorev)
{
    std::exception_ptr hata;
    auto sarici = [&]() -> QCoro::Task<> {
        try {
            co_await std::move(gorev);
        } catch (...) {
            hata = std::current_exception();
        }
    };
    QCoro::waitFor(sarici());
    if (hata)
        std::rethrow_exception(hata);
}

inline QByteArray dosyaIcerigi(const QString& yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

inline bool dosyaYaz(const QString& yol, const QByteArray& baytlar)
{
    QFile f(yol);
    return f.open(QIODevice::WriteOnly) && f.write(baytlar) == baytlar.size();
}

} // namespace nuvelo::test
