// The plain sqlite3 C API side of the store benchmarks: one statement with chained binds, as a
// careful hand-written C program would use it (header-only: every .cpp here is its own executable).
#pragma once

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <optional>
#include <stdexcept>

namespace nuvelo::bench {

inline void denetle(int kod, sqlite3* db)
{
    if (kod != SQLITE_OK && kod != SQLITE_DONE && kod != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

struct HamDeyim
{
    sqlite3* db;
    sqlite3_stmt* d = nullptr;
    int sira = 0;
    // `bayraklar`: SQLITE_PREPARE_PERSISTENT for a statement kept and reused.
    HamDeyim(sqlite3* db_, const char* sql, unsigned bayraklar = 0) : db(db_)
    {
        denetle(sqlite3_prepare_v3(db, sql, -1, bayraklar, &d, nullptr), db);
    }
    ~HamDeyim() { sqlite3_finalize(d); }
    HamDeyim(const HamDeyim&) = delete;
    HamDeyim& operator=(const HamDeyim&) = delete;
    // Ready for the next use: reset, bindings cleared.
    HamDeyim& bas()
    {
        sqlite3_reset(d);
        sqlite3_clear_bindings(d);
        sira = 0;
        return *this;
    }
    HamDeyim& metin(const QString& m)
    {
        const QByteArray u = m.toUtf8();
        denetle(sqlite3_bind_text(d, ++sira, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT),
                db);
        return *this;
    }
    HamDeyim& tamsayi(qint64 n)
    {
        denetle(sqlite3_bind_int64(d, ++sira, n), db);
        return *this;
    }
    HamDeyim& gercek(std::optional<double> x)
    {
        denetle(x ? sqlite3_bind_double(d, ++sira, *x) : sqlite3_bind_null(d, ++sira), db);
        return *this;
    }
    int adim()
    {
        const int kod = sqlite3_step(d);
        denetle(kod, db);
        return kod;
    }
};

} // namespace nuvelo::bench
