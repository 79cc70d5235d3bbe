// The Qt runner's way into the Win32 behaviours of yerel_pencere.h: a native event filter on the
// main window's handle. Built only with Qt for Windows.
#pragma once
#include "runner/pencere_kurallari.h"

#include <QAbstractNativeEventFilter>

#include <windows.h>

namespace nuvelo {

class YerelOlaySuzgeci : public QAbstractNativeEventFilter
{
public:
    YerelOlaySuzgeci(HWND window, TrackSize minimumSize) : window_(window), minimumSize_(minimumSize) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    HWND window_;
    TrackSize minimumSize_;
};

} // namespace nuvelo
