// A Win32 top-level window in logical pixels: scaled to its monitor's DPI, a minimum size, one
// child window filling the client area, the user's title-bar theme, and the quit message when it
// is destroyed.
#pragma once
#include "runner/pencere_kurallari.h"

#include <windows.h>

#include <string>

namespace nuvelo {

// Dots per inch of a monitor, 96 at 100 % scaling.
UINT MonitorDpi(HMONITOR monitor);

// Dark title bar when the user's apps use the dark theme; left alone when it cannot be read.
void ApplyTitleBarTheme(HWND window);

class Win32Window
{
public:
    struct Point
    {
        std::int32_t x;
        std::int32_t y;
    };
    struct Size
    {
        std::int32_t width;
        std::int32_t height;
    };

    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // True when the window exists and AfterCreate answered true. The window stays hidden.
    bool Create(const std::wstring& title, const Point& origin, const Size& size);
    // Answers whether the window was visible before.
    bool Show();
    void Destroy();
    void SetContent(HWND content);
    RECT ClientArea() const;
    HWND GetHandle() const { return window_; }
    void SetQuitOnClose(bool flag) { quitOnClose_ = flag; }
    void SetStartMaximized(bool flag) { startMaximized_ = flag; }
    void SetMinimumSize(const Size& size) { minimumSize_ = size; }

protected:
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;
    virtual bool AfterCreate() { return true; }
    virtual void BeforeDestroy() {}

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;
    static void RegisterWindowClass();

    bool quitOnClose_ = false;
    bool startMaximized_ = false;
    Size minimumSize_{0, 0};
    HWND window_ = nullptr;
    HWND content_ = nullptr;
};

} // namespace nuvelo
