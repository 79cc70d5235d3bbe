// A read of the program's database on a worker, with a read connection of its own: at a quarter
// of a million contacts a short search reads every row (tens of milliseconds), which must not hold
// the window between two keys. Statements of the UI thread's connection stay on it. An in-memory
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
sqlite::Baglanti okumaBaglantisiAc(const QString& yol);

template <typename Okuma>
QCoro::Task<std::invoke_result_t<Okuma&, VeritabaniServisi&>> okumaIscide(VeritabaniServisi& vt, Okuma okuma)
{
    using Sonuc = std::invoke_result_t<Okuma&, VeritabaniServisi&>;
    const QString yol = vt.yol();
    if (yol.isEmpty() || yol == QStringLiteral(":memory:"))
        co_return okuma(vt);
    // Named, not a temporary of the co_await: g++ 12 destroys those twice.
    QCoro::Task<Sonuc> gorev = isciyeYaptir([yol, okuma = std::move(okuma)]() mutable {
        VeritabaniServisi okumaVt(okumaBaglantisiAc(yol), yol);
        return okuma(okumaVt);
    });
    co_return co_await std::move(gorev);
}

} // namespace nuvelo
