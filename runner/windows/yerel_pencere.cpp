#include "runner/windows/yerel_pencere.h"

#include <dwmapi.h>

#include <cwchar>

namespace nuvelo {
namespace {

// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK headers lack the name.
constexpr DWORD kImmersiveDarkMode = 20;
constexpr wchar_t kThemeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
// WM_SETTINGCHANGE's area when the user switches apps between light and dark.
constexpr wchar_t kAppModeSetting[] = L"ImmersiveColorSet";

} // namespace

UINT MonitorDpi(HMONITOR monitor)
{
    // Shcore's per-monitor query exists from Windows 8.1; looked up so that the program still
    // starts where it is missing.
    using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    static const GetDpiForMonitorFn getDpiForMonitor = [] {
        HMODULE shcore = ::LoadLibraryW(L"Shcore.dll");
        return shcore ? reinterpret_cast<GetDpiForMonitorFn>(
                            reinterpret_cast<void*>(::GetProcAddress(shcore, "GetDpiForMonitor")))
                      : nullptr;
    }();
    UINT x = 0;
    UINT y = 0;
    if (monitor && getDpiForMonitor &&
        SUCCEEDED(getDpiForMonitor(monitor, 0 /* MDT_EFFECTIVE_DPI */, &x, &y)) && x > 0)
        return x;
    HDC ekran = ::GetDC(nullptr);
    const int dpi = ekran ? ::GetDeviceCaps(ekran, LOGPIXELSX) : 0;
    if (ekran)
        ::ReleaseDC(nullptr, ekran);
    return dpi > 0 ? static_cast<UINT>(dpi) : static_cast<UINT>(kVarsayilanDpi);
}

WindowGeometry FirstWindowGeometry()
{
    HMONITOR monitor = ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO bilgi{};
    bilgi.cbSize = sizeof(bilgi);
    std::optional<WorkArea> alan;
    if (monitor && ::GetMonitorInfoW(monitor, &bilgi))
        alan = WorkArea{bilgi.rcWork.left, bilgi.rcWork.top, bilgi.rcWork.right, bilgi.rcWork.bottom};
    return InitialWindowGeometry(alan, alan ? static_cast<int>(MonitorDpi(monitor)) : kVarsayilanDpi);
}

std::optional<bool> ApplyTitleBarTheme(HWND window)
{
    DWORD deger = 0;
    DWORD boyut = sizeof(deger);
    std::optional<std::uint32_t> acikTema;
    if (::RegGetValueW(HKEY_CURRENT_USER, kThemeKey, L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &deger,
                       &boyut) == ERROR_SUCCESS)
        acikTema = deger;
    const std::optional<bool> koyu = DarkTitleBarFromTheme(acikTema);
    if (!koyu)
        return std::nullopt;
    const BOOL etkin = *koyu ? TRUE : FALSE;
    ::DwmSetWindowAttribute(window, kImmersiveDarkMode, &etkin, sizeof(etkin));
    return koyu;
}

bool HandleMainWindowMessage(HWND window, UINT message, WPARAM, LPARAM lparam, TrackSize minimumSize,
                             LRESULT* result)
{
    switch (message) {
    case WM_GETMINMAXINFO: {
        if (minimumSize.width == 0 || minimumSize.height == 0 || !lparam)
            return false;
        HMONITOR monitor = ::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
        MONITORINFO bilgi{};
        bilgi.cbSize = sizeof(bilgi);
        if (!::GetMonitorInfoW(monitor, &bilgi))
            return false;
        const TrackSize enKucuk =
            MinimumTrackSize(minimumSize, static_cast<int>(MonitorDpi(monitor)),
                             bilgi.rcWork.right - bilgi.rcWork.left, bilgi.rcWork.bottom - bilgi.rcWork.top);
        auto* minmax = reinterpret_cast<MINMAXINFO*>(lparam);
        minmax->ptMinTrackSize.x = enKucuk.width;
        minmax->ptMinTrackSize.y = enKucuk.height;
        *result = 0;
        return true;
    }
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        ApplyTitleBarTheme(window);
        return false;
    case WM_SETTINGCHANGE:
        // The colourisation message is DWM's news of the accent colour: switching between light
        // and dark apps does not send it, and a title bar re-read only there stays as it was until
        // the accent colour changes. The switch is announced to every top-level window as this
        // setting change named "ImmersiveColorSet" (Microsoft's "Support Dark and Light themes in
        // Win32 apps"), so the theme is read again here as well; other setting changes leave it.
        if (lparam && std::wcscmp(reinterpret_cast<const wchar_t*>(lparam), kAppModeSetting) == 0)
            ApplyTitleBarTheme(window);
        return false;
    default:
        return false;
    }
}

} // namespace nuvelo
