// Shared set-up of the tests that run services: fonts from the build's data folder, one log folder
// for the whole test process, and a wait that processes events until a condition holds.
#pragma once

#include "core/gunluk_servisi.h"
#include "core/yazi_tipi_katalogu.h"
#include "ortak/test_yardimci.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <exception>

#include <gtest/gtest.h>

// Waits (processing events, as QTRY_* does) up to 5 s for the condition, then asserts it.
#define BEKLE_DOGRU(kosul) ASSERT_TRUE(QTest::qWaitFor([&] { return bool(kosul); }, 5000)) << #kosul

namespace nuvelo::test {

// The log service takes its folder once per process: every test shares this one.
inline const QString& gunlukKokDizini()
{
    static QTemporaryDir dizin;
    static const QString yol = dizin.path();
    return yol;
}

inline void ortamiHazirla()
{
    static const bool hazir = [] {
        yaziTipiDiziniAyarla(veriDizini() + QStringLiteral("/fonts"));
        gunlukVeriKlasoruAyarla(gunlukKokDizini());
        return true;
    }();
    (void)hazir;
}

// Everything logged so far by this process (into the shared folder, or the one given).
inline QString gunlukMetni(const QString& veriKlasoru = gunlukKokDizini())
{
    GunlukServisi::ornek().hemenBosalt();
    QString metin;
    QDirIterator it(QDir(veriKlasoru).filePath(QStringLiteral("log")), {QStringLiteral("*.log")});
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            metin += QString::fromUtf8(f.readAll());
    }
    return metin;
}

// Awaits a task and answers the exception it ended with (null when none). QCoro's waitFor never
// returns when the awaited task throws, so the exception is caught inside a coroutine first.
inline std::exception_ptr hatasiniBekle(QCoro::Task<> gorev)
{
    std::exception_ptr hata;
    auto sarici = [](QCoro::Task<> g, std::exception_ptr& h) -> QCoro::Task<> {
        try {
            co_await std::move(g);
        } catch (...) {
            h = std::current_exception();
        }
    };
    QCoro::waitFor(sarici(std::move(gorev), hata));
    return hata;
}

template <typename Hata> bool hataTuruMu(const std::exception_ptr& hata)
{
    if (!hata)
        return false;
    try {
        std::rethrow_exception(hata);
    } catch (const Hata&) {
        return true;
    } catch (...) {
        return false;
    }
}

inline void dosyaYaz(const QString& yol, const QByteArray& icerik)
{
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(icerik);
}

} // namespace nuvelo::test
