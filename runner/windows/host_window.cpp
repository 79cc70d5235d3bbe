/*
 * Ties the view's lifetime to the native window: AfterCreate builds it and embeds its child
 * window, messages then go to the view before the base class, and it is released before the base
 * class does its own teardown.
 */
#include "runner/windows/host_window.h"

namespace nuvelo {

HostWindow::HostWindow(EngineProject project) : project_(std::move(project)) {}

HostWindow::~HostWindow()
{
    viewController_.reset();
}

bool HostWindow::AfterCreate()
{
    if (!Win32Window::AfterCreate())
        return false;
    const RECT alan = ClientArea();
    viewController_.reset();
    viewController_ = ViewController::Create(project_, alan.right - alan.left, alan.bottom - alan.top);
    if (!viewController_)
        return false;
    SetContent(viewController_->view());
    // Registered before the redraw is asked for, so that the frame it causes can show the window.
    viewController_->SetNextFrameCallback([this] { Show(); });
    viewController_->ForceRedraw();
    return true;
}

void HostWindow::BeforeDestroy()
{
    viewController_.reset();
    Win32Window::BeforeDestroy();
}

LRESULT HostWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept
{
    // Messages can arrive while no view exists, before AfterCreate and after BeforeDestroy.
    if (viewController_) {
        if (const auto sonuc = viewController_->HandleTopLevelWindowProc(window, message, wparam, lparam))
            return *sonuc;
    }
    if (message == WM_FONTCHANGE && viewController_)
        viewController_->ReloadSystemFonts();
    return Win32Window::HandleMessage(window, message, wparam, lparam);
}

} // namespace nuvelo
