// One notch of the mouse wheel as the window system delivers it: over whatever widget lies under
// the point, passed on to its parents when that widget does not take it (QApplication does this
// only for spontaneous events, so a sendEvent would not show the page scrolling).
#pragma once

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace nuvelo::test {

// `adim` notches: negative scrolls down, positive up. `yer` is in `oge`'s coordinates.
inline void tekerlekCevir(QWidget* oge, QPoint yer, int adim = -1)
{
    QWidget* pencere = oge->window();
    QWindow* w = pencere->windowHandle();
    if (!w)
        return;
    QWindowSystemInterface::handleWheelEvent(w, QPointF(oge->mapTo(pencere, yer)),
                                             QPointF(oge->mapToGlobal(yer)), QPoint(), QPoint(0, 120 * adim));
    QWindowSystemInterface::flushWindowSystemEvents();
    QCoreApplication::processEvents();
}

} // namespace nuvelo::test
