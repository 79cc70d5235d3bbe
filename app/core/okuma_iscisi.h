// Reads and writes of the program's database on a worker, each with a connection of its own, so
// that a search or a report over a large file never holds the window (at a quarter of a million
// contacts a short search reads every row), and another program's lock on the file is waited out
// there, never on the window. Statements of the UI thread's connection stay on it. An in-memory
// database has no second connection: it answers where it is.
#pragma once

#include "core/isci_gorevi.h"
#include "core/veritabani_servisi.h"

#include <qcoro/qcorotask.h>

#include <type_traits>
#include <utility>

namespace nuvelo {

// A read-only connection of its own on the database file. A save on the counter may hold the write
// lock for a moment: it waits rather than fails.
sqlite::Baglanti okumaBaglantisiAc(const QString& yol, int kilitBeklemesiMs = 5000);
// A read-write connection of its own, waiting `kilitBeklemesiMs` for another program's lock.
sqlite::Baglanti yazmaBaglantisiAc(const QString& yol, int kilitBeklemesiMs);

namespace detail {
// `is` on a worker of `havuz` over a connection of its own that `ac(yol, kilitBeklemesiMs)` opens;
// in place for a database that has no second connection.
template <typename Is, typename Acici>
QCoro::Task<std::invoke_result_t<Is&, VeritabaniServisi&>> kendiBaglantisinda(VeritabaniServisi& vt, Is is,
                                                                              Acici ac, QThreadPool& havuz)
{
    using Sonuc = std::invoke_result_t<Is&, VeritabaniServisi&>;
    if (!vt.ayriBaglantiAcilabilir())
        co_return is(vt);
    const QString yol = vt.yol();
    QCoro::Task<Sonuc> gorev = isciyeYaptir(
        [yol, bekleme = vt.kilitBeklemesiMs(), is = std::move(is), ac]() mutable {
            VeritabaniServisi isciVt(ac(yol, bekleme), yol);
            return is(isciVt);
        },
        havuz);
    co_return co_await std::move(gorev);
}
} // namespace detail

// `okuma(VeritabaniServisi&)` on a worker over such a connection; throws what the read throws.
template <typename Okuma>
QCoro::Task<std::invoke_result_t<Okuma&, VeritabaniServisi&>> okumaIscide(VeritabaniServisi& vt, Okuma okuma)
{
    return detail::kendiBaglantisinda(vt, std::move(okuma), &okumaBaglantisiAc, isciHavuzu());
}

// `yazma(VeritabaniServisi&)` on the write worker over a read-write connection of its own; throws
// what the write throws. Writes run one at a time in the order they were started. The write's own
// transaction is its unit: nothing of the UI thread's connection is joined.
template <typename Yazma>
QCoro::Task<std::invoke_result_t<Yazma&, VeritabaniServisi&>> yazmaIscide(VeritabaniServisi& vt, Yazma yazma)
{
    return detail::kendiBaglantisinda(vt, std::move(yazma), &yazmaBaglantisiAc, yazmaHavuzu());
}

} // namespace nuvelo
