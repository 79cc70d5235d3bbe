#include "runner/windows/yerel_olay_suzgeci_qt.h"

#include "runner/windows/yerel_pencere.h"

#include <QByteArray>

namespace nuvelo {

bool YerelOlaySuzgeci::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result)
{
    if (eventType != "windows_generic_MSG")
        return false;
    const MSG* mesaj = static_cast<const MSG*>(message);
    if (mesaj->hwnd != window_)
        return false;
    LRESULT sonuc = 0;
    if (!HandleMainWindowMessage(mesaj->hwnd, mesaj->message, mesaj->wParam, mesaj->lParam, minimumSize_,
                                 &sonuc))
        return false;
    *result = static_cast<qintptr>(sonuc);
    return true;
}

} // namespace nuvelo
