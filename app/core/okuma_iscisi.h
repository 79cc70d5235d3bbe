// Reads of the program's database on a worker, each with a read connection of its own, so that a
// search or a report over a large file never holds the window (at a quarter of a million contacts
// a short search reads every row). Statements of the UI thread's connection stay on it. An
// in-memory database has no second connection: it answers where it is.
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

// `okuma(VeritabaniServisi&)` on a worker over such a connection; throws what the read throws.
template <typename Okuma>
QCoro::Task<std::invoke_result_t<Okuma&, VeritabaniServisi&>> okumaIscide(VeritabaniServisi& vt, Okuma okuma)
{
    using Sonuc = std::invoke_result_t<Okuma&, VeritabaniServisi&>;
    if (!vt.ayriBaglantiAcilabilir())
        co_return okuma(vt);
    const QString yol = vt.yol();
    QCoro::Task<Sonuc> gorev = isciyeYaptir([yol, okuma = std::move(okuma)]() mutable {
        VeritabaniServisi okumaVt(okumaBaglantisiAc(yol), yol);
        return okuma(okumaVt);
    });
    co_return co_await std::move(gorev);
}

} // namespace nuvelo
