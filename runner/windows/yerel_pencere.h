// The Win32 behaviours of the main window, on its native handle: the first geometry from the
// primary monitor's work area, the minimum size on the monitor the window is on, the dark or light
// title bar of the user's theme and its changes, and the console. Win32 and the standard library
// only: the Qt runner reaches them through its native event filter, and the Wine tests run them
// against a plain Win32 window.
#pragma once
#include "runner/pencere_kurallari.h"

#include <windows.h>

#include <optional>

namespace nuvelo {

// Dots per inch of a monitor, 96 at 100 % scaling.
UINT MonitorDpi(HMONITOR monitor);

// First geometry in logical pixels from the work area of the primary monitor (the one at (0, 0)).
WindowGeometry FirstWindowGeometry();

// Dark title bar when the user's apps use the dark theme. Answers the darkness applied; none when
// the theme cannot be read and the title bar is left as the system draws it.
std::optional<bool> ApplyTitleBarTheme(HWND window);

// The main window's messages that the runner answers itself. The minimum track size (logical
// `minimumSize` scaled to the window's monitor, never beyond its work area) is answered: true with
// *result set. A change of the user's theme (the colourisation message, or the setting change
// "ImmersiveColorSet" that a switch between light and dark apps sends) re-applies the title bar
// and answers false, so that the system and the toolkit see the message as well.
bool HandleMainWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam, TrackSize minimumSize,
                             LRESULT* result);

} // namespace nuvelo
