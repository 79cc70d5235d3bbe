// Replacing a page body, a card or a whole page: the old widget is let go here.
#pragma once

#include "core/ekran/denetim_kurallari.h"

#include <QObject>
#include <QWidget>

namespace nuvelo {

// The old widget leaves the tree at once, so findChild, the focus chain and the layout see only
// its successor from this moment on; the widget itself is deleted by the event loop, because it
// may be the sender of the signal that asked for its replacement.
//
// It never outlives the widgets that held it: a page's loads resume after their co_await only while
// the page lives, and the page reads what its holders own (the shell's shared filter, the services
// the shell was given). A holder deleted before the event loop came round (the program's shell
// replaced and its window closed, a test's shell at the end of a case) takes its released widgets
// with it. QWidget emits `destroyed` before it deletes its children, and the outermost holder goes
// first, so they go while every holder's own state still stands.
inline void ogeyiBirak(QWidget* oge)
{
    if (!oge)
        return;
    for (QWidget* tutan = oge->parentWidget(); tutan; tutan = tutan->parentWidget())
        QObject::connect(tutan, &QObject::destroyed, oge, [oge] { delete oge; });
    // Hidden through the rule of controls taken out of use: a focus inside it goes to the window
    // (to the form's field on a form page), not on to the next control.
    kullanimdaAyarla(oge, false, true);
    oge->setParent(nullptr);
    oge->deleteLater();
}

} // namespace nuvelo
