// Shared set-up of the screen tests: the service set-up plus the theme's assets.
#pragma once

#include "core/ekran/tema.h"
#include "ortak/ortam_yardimci.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMap>
#include <QStringList>
#include <QTest>

namespace nuvelo::test {

inline void ekranOrtaminiHazirla()
{
    static const bool hazir = [] {
        ortamiHazirla();
        tema::varlikDiziniAyarla(veriDizini());
        return true;
    }();
    (void)hazir;
}

// The timer events the program's main thread receives over `sureMs`, as "receiver class: count"
// lines, leaving out the receiver classes in `haric`; empty when there were none. Each one wakes
// the processor: a screen with nothing to do gets none.
inline QString zamanlayiciOlaylari(int sureMs, const QStringList& haric = {})
{
    struct Sayac : QObject
    {
        QMap<QString, int> sayilar;
        bool eventFilter(QObject* alici, QEvent* olay) override
        {
            if (olay->type() == QEvent::Timer)
                ++sayilar[QString::fromLatin1(alici->metaObject()->className())];
            return false;
        }
    } sayac;
    QCoreApplication::instance()->installEventFilter(&sayac);
    QTest::qWait(sureMs);
    QCoreApplication::instance()->removeEventFilter(&sayac);
    QStringList satirlar;
    for (auto it = sayac.sayilar.cbegin(); it != sayac.sayilar.cend(); ++it)
        if (!haric.contains(it.key()))
            satirlar << it.key() + QStringLiteral(": ") + QString::number(it.value());
    return satirlar.join(QLatin1Char('\n'));
}

} // namespace nuvelo::test
