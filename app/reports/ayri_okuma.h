// A page's read run on a worker thread over a read-only connection of its own, so a large
// database never freezes the window. A failure reaches the process's error hook and answers none.
#pragma once

#include "core/hata_kancalari.h"
#include "core/sqlite.h"
#include "core/isci_gorevi.h"
#include "core/okuma_iscisi.h"

#include <QString>
#include <QCoro/QCoroTask>

#include <optional>
#include <type_traits>

namespace nuvelo {

// `oku(sqlite::Baglanti&)` on a worker; none when it threw (the error is reported).
template <typename Oku>
QCoro::Task<std::optional<std::invoke_result_t<Oku&, sqlite::Baglanti&>>> ayriOku(QString yol, Oku oku)
{
    using Sonuc = std::invoke_result_t<Oku&, sqlite::Baglanti&>;
    try {
        // Named before it is awaited: g++ 12 destroys temporaries of a co_await expression twice.
        auto is = isciyeYaptir([yol, oku]() mutable {
            sqlite::Baglanti b = okumaBaglantisiAc(yol);
            return oku(b);
        });
        Sonuc sonuc = co_await std::move(is);
        co_return std::optional<Sonuc>(std::move(sonuc));
    } catch (const std::exception& e) {
        yakalanmayanHataYakala(QString::fromUtf8(e.what()), {});
        co_return std::nullopt;
    }
}

} // namespace nuvelo
