// Process entry of the Windows runner: console, COM, the project, the first geometry, the main
// window and the message loop.
#include "runner/pencere_kurallari.h"
#include "runner/windows/engine_project.h"
#include "runner/windows/host_window.h"
#include "runner/windows/utils.h"

#include <windows.h>

#include <objbase.h>

#include <memory>
#include <optional>

namespace {

// The point (0, 0) lies on the primary monitor. A work area of 1920 × 1040 from that origin at 144
// dpi has scale 1.5, which leaves 1280 × 693 logical pixels; that is below 1400 × 900, so the
// window becomes 1152 × 623 at (64, 35) and starts maximized.
nuvelo::WindowGeometry firstGeometry()
{
    HMONITOR monitor = ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO bilgi{};
    // GetMonitorInfoW fails unless the structure's size is filled in first.
    bilgi.cbSize = sizeof(bilgi);
    std::optional<nuvelo::WorkArea> alan;
    if (monitor && ::GetMonitorInfoW(monitor, &bilgi))
        alan = nuvelo::WorkArea{bilgi.rcWork.left, bilgi.rcWork.top, bilgi.rcWork.right, bilgi.rcWork.bottom};
    // Without a work area the fixed geometry is used and the dpi plays no part.
    return nuvelo::InitialWindowGeometry(alan, alan ? static_cast<int>(nuvelo::MonitorDpi(monitor)) : 96);
}

} // namespace

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int)
{
    if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent())
        nuvelo::AttachDebugConsole();
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    nuvelo::EngineProject project;
    project.gpuPreference = nuvelo::GpuPreferenceFromEnvironment();
    project.entryArguments = nuvelo::CommandLineArgumentsUtf8();

    auto window = std::make_unique<nuvelo::HostWindow>(project);
    const nuvelo::WindowGeometry g = firstGeometry();
    // Set before Create, which takes only the title, origin and size.
    window->SetStartMaximized(g.startMaximized);
    window->SetMinimumSize({nuvelo::kMinimumWidth, nuvelo::kMinimumHeight});
    if (!window->Create(nuvelo::kWindowTitleWide, {g.x, g.y}, {g.width, g.height})) {
        window.reset();
        ::CoUninitialize();
        return 1;
    }
    window->SetQuitOnClose(true);

    MSG message;
    // WM_QUIT answers 0 and an error -1; both end the loop.
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    ::CoUninitialize();
    window.reset();
    return 0;
}
