// Qt's waiting checks reworked for GoogleTest. Qt's own QTRY_* macros report a failure to the
// QTest log and return, which GoogleTest never hears of: a wait that timed out would let a test
// pass. This header is put in front of every test source by the build, so these versions stand
// wherever a test writes QTRY_VERIFY or QTRY_COMPARE.
#pragma once

#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace nuvelo::test {

// Polls `kosul` while the event loop runs, until it holds or `sureMs` has passed; checks it once
// more at the end.
inline bool bekleKosul(const std::function<bool()>& kosul, int sureMs)
{
    if (kosul())
        return true;
    QDeadlineTimer bitis(sureMs);
    while (!bitis.hasExpired()) {
        QTest::qWait(qBound(1, int(bitis.remainingTime()), 20));
        if (kosul())
            return true;
    }
    return kosul();
}

} // namespace nuvelo::test

#undef QTRY_VERIFY
#undef QTRY_VERIFY_WITH_TIMEOUT
#undef QTRY_COMPARE
#undef QTRY_COMPARE_WITH_TIMEOUT
#undef QTRY_VERIFY2
#undef QTRY_VERIFY2_WITH_TIMEOUT

#define QTRY_VERIFY_WITH_TIMEOUT(ifade, sureMs)                                                              \
    do {                                                                                                     \
        if (!::nuvelo::test::bekleKosul([&]() -> bool { return static_cast<bool>(ifade); }, (sureMs)))       \
            FAIL() << (sureMs) << " ms beklendi, koşul sağlanmadı: " #ifade;                                 \
    } while (false)

#define QTRY_VERIFY(ifade) QTRY_VERIFY_WITH_TIMEOUT(ifade, 5000)

#define QTRY_VERIFY2_WITH_TIMEOUT(ifade, mesaj, sureMs)                                                      \
    do {                                                                                                     \
        if (!::nuvelo::test::bekleKosul([&]() -> bool { return static_cast<bool>(ifade); }, (sureMs)))       \
            FAIL() << (sureMs) << " ms beklendi, koşul sağlanmadı: " #ifade " — " << (mesaj);                \
    } while (false)

#define QTRY_VERIFY2(ifade, mesaj) QTRY_VERIFY2_WITH_TIMEOUT(ifade, mesaj, 5000)

#define QTRY_COMPARE_WITH_TIMEOUT(gercek, beklenen, sureMs)                                                  \
    do {                                                                                                     \
        if (!::nuvelo::test::bekleKosul([&]() -> bool { return (gercek) == (beklenen); }, (sureMs))) {       \
            ASSERT_EQ(gercek, beklenen) << (sureMs) << " ms beklendi";                                       \
            FAIL() << (sureMs) << " ms beklendi, eşitlik sağlanmadı: " #gercek " == " #beklenen;             \
        }                                                                                                    \
    } while (false)

#define QTRY_COMPARE(gercek, beklenen) QTRY_COMPARE_WITH_TIMEOUT(gercek, beklenen, 5000)
