// The main window that embeds the application library's view and shows itself only once the view
// has drawn its first frame.
#pragma once
#include "runner/windows/engine_project.h"
#include "runner/windows/view_controller.h"
#include "runner/windows/win32_window.h"

#include <memory>

namespace nuvelo {

class HostWindow : public Win32Window
{
public:
    explicit HostWindow(EngineProject project);
    ~HostWindow() override;

protected:
    bool AfterCreate() override;
    void BeforeDestroy() override;
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept override;

private:
    EngineProject project_;
    std::unique_ptr<ViewController> viewController_;
};

} // namespace nuvelo
