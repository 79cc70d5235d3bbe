// The application library's view inside the runner's window: loads data\app.dll, asks it for a
// view of a size and passes the window's messages to it.
#pragma once
#include "runner/windows/engine_project.h"
#include "runner/windows/uygulama_arayuzu.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>

namespace nuvelo {

class ViewController
{
public:
    // None when the library cannot be loaded, lacks an entry or makes no view.
    static std::unique_ptr<ViewController> Create(const EngineProject& project, int width, int height);
    ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    HWND view() const { return view_; }
    // The message's result when the view handled it.
    std::optional<LRESULT> HandleTopLevelWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    void ReloadSystemFonts();
    // `callback` runs once, on this thread, after the next frame has been drawn.
    void SetNextFrameCallback(std::function<void()> callback);
    void ForceRedraw();

private:
    ViewController() = default;
    static void NextFrame(void* self);

    HMODULE library_ = nullptr;
    NuveloGorunum* gorunum_ = nullptr;
    HWND view_ = nullptr;
    NuveloGorunumPenceresiFn pencere_ = nullptr;
    NuveloMesajIsleFn mesajIsle_ = nullptr;
    NuveloYaziTipleriniYenileFn yaziTipleriniYenile_ = nullptr;
    NuveloSonrakiKaredeFn sonrakiKarede_ = nullptr;
    NuveloYenidenCizFn yenidenCiz_ = nullptr;
    NuveloGorunumYokEtFn yokEt_ = nullptr;
    std::function<void()> nextFrame_;
};

} // namespace nuvelo
