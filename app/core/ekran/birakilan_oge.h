// Replacing a page body, a card or a whole page: the old widget is let go here.
#pragma once

#include "core/ekran/denetim_kurallari.h"

#include <QWidget>

namespace nuvelo {

// The old widget leaves the tree at once, so findChild, the focus chain and the layout see only
// its successor from this moment on; the widget itself is deleted by the event loop, because it
// may be the sender of the signal that asked for its replacement.
inline void ogeyiBirak(QWidget* oge)
{
    if (!oge)
        return;
    // Hidden through the rule of controls taken out of use: a focus inside it goes to the window,
    // not on to the next control.
    kullanimdaAyarla(oge, false, true);
    oge->setParent(nullptr);
    oge->deleteLater();
}

} // namespace nuvelo
