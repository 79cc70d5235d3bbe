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
// the processor: a screen with nothing to do gets none. With `kok`, only the timers of `kok` and
// of the objects under it count: Qt's own (the pixmap cache's clean-up, a single-shot timer of
// an earlier case) come and go with the machine's load and are not the screen's.
inline QString zamanlayiciOlaylari(int sureMs, const QObject* kok, const QStringList& haric = {})
{
    struct Sayac : QObject
    {
        const QObject* kok = nullptr;
        QMap<QString, int> sayilar;
        bool altinda(const QObject* o) const
        {
            for (; o; o = o->parent())
                if (o == kok)
                    return true;
            return false;
        }
        bool eventFilter(QObject* alici, QEvent* olay) override
        {
            if (olay->type() == QEvent::Timer && (!kok || altinda(alici)))
                ++sayilar[QString::fromLatin1(alici->metaObject()->className())];
            return false;
        }
    } sayac;
    sayac.kok = kok;
    QCoreApplication::instance()->installEventFilter(&sayac);
    QTest::qWait(sureMs);
    QCoreApplication::instance()->removeEventFilter(&sayac);
    QStringList satirlar;
    for (auto it = sayac.sayilar.cbegin(); it != sayac.sayilar.cend(); ++it)
        if (!haric.contains(it.key()))
            satirlar << it.key() + QStringLiteral(": ") + QString::number(it.value());
    return satirlar.join(QLatin1Char('\n'));
}

inline QString zamanlayiciOlaylari(int sureMs, const QStringList& haric = {})
{
    return zamanlayiciOlaylari(sureMs, nullptr, haric);
}

} // namespace nuvelo::test
