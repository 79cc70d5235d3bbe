#include "runner/windows/win32_window.h"

#include "runner/windows/resource.h"

#include <dwmapi.h>

#include <cwchar>

namespace nuvelo {
namespace {

constexpr wchar_t kWindowClassName[] = L"NUVELO_ANA_PENCERE";
// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK headers lack the name.
constexpr DWORD kImmersiveDarkMode = 20;
constexpr wchar_t kThemeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

int liveWindows = 0;
bool classRegistered = false;

double scaleAt(HMONITOR monitor)
{
    return DpiScale(static_cast<int>(MonitorDpi(monitor)));
}

void enableNonClientDpiScaling(HWND window)
{
    HMODULE user32 = ::LoadLibraryW(L"User32.dll");
    if (!user32)
        return;
    using Fn = BOOL(WINAPI*)(HWND);
    if (auto fn = reinterpret_cast<Fn>(
            reinterpret_cast<void*>(::GetProcAddress(user32, "EnableNonClientDpiScaling"))))
        fn(window);
    ::FreeLibrary(user32);
}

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

void ApplyTitleBarTheme(HWND window)
{
    DWORD deger = 0;
    DWORD boyut = sizeof(deger);
    std::optional<std::uint32_t> acikTema;
    if (::RegGetValueW(HKEY_CURRENT_USER, kThemeKey, L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &deger,
                       &boyut) == ERROR_SUCCESS)
        acikTema = deger;
    const std::optional<bool> koyu = DarkTitleBarFromTheme(acikTema);
    if (!koyu)
        return;
    const BOOL etkin = *koyu ? TRUE : FALSE;
    ::DwmSetWindowAttribute(window, kImmersiveDarkMode, &etkin, sizeof(etkin));
}

Win32Window::Win32Window()
{
    ++liveWindows;
}

Win32Window::~Win32Window()
{
    --liveWindows;
    Destroy();
}

void Win32Window::RegisterWindowClass()
{
    WNDCLASSW sinif{};
    sinif.style = CS_HREDRAW | CS_VREDRAW;
    sinif.lpfnWndProc = &Win32Window::WindowProc;
    sinif.hInstance = ::GetModuleHandleW(nullptr);
    sinif.hIcon = ::LoadIconW(sinif.hInstance, MAKEINTRESOURCEW(IDI_APP_ICON));
    sinif.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
    sinif.lpszClassName = kWindowClassName;
    ::RegisterClassW(&sinif);
}

bool Win32Window::Create(const std::wstring& title, const Point& origin, const Size& size)
{
    Destroy();
    if (!classRegistered) {
        RegisterWindowClass();
        classRegistered = true;
    }
    const double scale = scaleAt(::MonitorFromPoint(POINT{origin.x, origin.y}, MONITOR_DEFAULTTONEAREST));
    HWND window = ::CreateWindowExW(
        0, kWindowClassName, title.c_str(), WS_OVERLAPPEDWINDOW, static_cast<int>(origin.x * scale),
        static_cast<int>(origin.y * scale), static_cast<int>(size.width * scale),
        static_cast<int>(size.height * scale), nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
    if (!window)
        return false;
    ApplyTitleBarTheme(window);
    return AfterCreate();
}

bool Win32Window::Show()
{
    return ::ShowWindow(window_, startMaximized_ ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL) != 0;
}

void Win32Window::Destroy()
{
    BeforeDestroy();
    if (window_) {
        HWND pencere = window_;
        window_ = nullptr;
        ::DestroyWindow(pencere);
    }
    if (liveWindows == 0 && classRegistered) {
        ::UnregisterClassW(kWindowClassName, ::GetModuleHandleW(nullptr));
        classRegistered = false;
    }
}

void Win32Window::SetContent(HWND content)
{
    content_ = content;
    ::SetParent(content, window_);
    const RECT alan = ClientArea();
    ::MoveWindow(content, alan.left, alan.top, alan.right - alan.left, alan.bottom - alan.top, TRUE);
    ::SetFocus(content);
}

RECT Win32Window::ClientArea() const
{
    RECT alan{};
    ::GetClientRect(window_, &alan);
    return alan;
}

LRESULT CALLBACK Win32Window::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept
{
    if (message == WM_NCCREATE) {
        auto* olusturma = reinterpret_cast<CREATESTRUCTW*>(lparam);
        auto* nesne = static_cast<Win32Window*>(olusturma->lpCreateParams);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(nesne));
        enableNonClientDpiScaling(window);
        nesne->window_ = window;
        return ::DefWindowProcW(window, message, wparam, lparam);
    }
    if (auto* nesne = reinterpret_cast<Win32Window*>(::GetWindowLongPtrW(window, GWLP_USERDATA)))
        return nesne->HandleMessage(window, message, wparam, lparam);
    return ::DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept
{
    switch (message) {
    case WM_DESTROY:
        window_ = nullptr;
        Destroy();
        if (quitOnClose_)
            ::PostQuitMessage(0);
        return 0;
    case WM_DPICHANGED: {
        const auto* oneri = reinterpret_cast<const RECT*>(lparam);
        ::SetWindowPos(window, nullptr, oneri->left, oneri->top, oneri->right - oneri->left,
                       oneri->bottom - oneri->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SIZE:
        if (content_) {
            const RECT alan = ClientArea();
            ::MoveWindow(content_, alan.left, alan.top, alan.right - alan.left, alan.bottom - alan.top, TRUE);
        }
        return 0;
    case WM_ACTIVATE:
        if (content_)
            ::SetFocus(content_);
        return 0;
    case WM_GETMINMAXINFO: {
        if (minimumSize_.width == 0 || minimumSize_.height == 0)
            break;
        HMONITOR monitor = ::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
        MONITORINFO bilgi{};
        bilgi.cbSize = sizeof(bilgi);
        if (!::GetMonitorInfoW(monitor, &bilgi))
            break;
        const TrackSize enKucuk =
            MinimumTrackSize({minimumSize_.width, minimumSize_.height}, static_cast<int>(MonitorDpi(monitor)),
                             bilgi.rcWork.right - bilgi.rcWork.left, bilgi.rcWork.bottom - bilgi.rcWork.top);
        auto* minmax = reinterpret_cast<MINMAXINFO*>(lparam);
        minmax->ptMinTrackSize.x = enKucuk.width;
        minmax->ptMinTrackSize.y = enKucuk.height;
        return 0;
    }
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        ApplyTitleBarTheme(window);
        return 0;
    case WM_SETTINGCHANGE:
        // Switching between light and dark apps announces itself only here; waiting for a
        // colourisation change would leave the old title bar until the accent colour changes.
        if (lparam && std::wcscmp(reinterpret_cast<const wchar_t*>(lparam), L"ImmersiveColorScheme") == 0)
            ApplyTitleBarTheme(window);
        break;
    default:
        break;
    }
    return ::DefWindowProcW(window_ ? window_ : window, message, wparam, lparam);
}

} // namespace nuvelo
