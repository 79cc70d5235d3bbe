/*
 * Loads the application library, looks up its C functions and wraps the view they make. Create
 * answers a controller only when library, functions, view and child window are all there, so the
 * other methods call the function pointers without testing them. The frame callback is stored here
 * and comes back through the static NextFrame, since the C interface carries only a function
 * pointer and a data pointer.
 */
#include "runner/windows/view_controller.h"

#include <vector>

namespace nuvelo {
namespace {

template <typename Fn> bool bul(HMODULE kutuphane, const char* ad, Fn& hedef)
{
    hedef = reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(kutuphane, ad)));
    return hedef != nullptr;
}

} // namespace

std::unique_ptr<ViewController> ViewController::Create(const EngineProject& project, int width, int height)
{
    // A full path beside the program, never the current folder: a DLL planted in the working
    // folder must not be run. The altered search path lets app.dll find its own DLLs in data\.
    const std::wstring kutuphaneYolu = ProgramRelativePath(project.applicationLibraryPath);
    const std::wstring varliklarYolu = ProgramRelativePath(project.assetsPath);
    HMODULE kutuphane = ::LoadLibraryExW(kutuphaneYolu.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!kutuphane)
        return nullptr;
    std::unique_ptr<ViewController> denetci(new ViewController);
    // Owned from here on: each early return below destroys the controller, which frees the
    // library.
    denetci->library_ = kutuphane;
    NuveloGorunumOlusturFn olustur = nullptr;
    if (!bul(kutuphane, kGorunumOlusturAdi, olustur) ||
        !bul(kutuphane, kGorunumPenceresiAdi, denetci->pencere_) ||
        !bul(kutuphane, kMesajIsleAdi, denetci->mesajIsle_) ||
        !bul(kutuphane, kYaziTipleriniYenileAdi, denetci->yaziTipleriniYenile_) ||
        !bul(kutuphane, kSonrakiKaredeAdi, denetci->sonrakiKarede_) ||
        !bul(kutuphane, kYenidenCizAdi, denetci->yenidenCiz_) ||
        !bul(kutuphane, kGorunumYokEtAdi, denetci->yokEt_))
        return nullptr;

    // The pointers refer to the strings in project, which outlive the call; the array has no
    // closing null, so the count tells its length.
    std::vector<const char*> argumanlar;
    for (const auto& arguman : project.entryArguments)
        argumanlar.push_back(arguman.c_str());
    NuveloMotorProjesi proje{};
    proje.yapiBoyutu = sizeof(NuveloMotorProjesi);
    proje.assetsPath = varliklarYolu.c_str();
    proje.applicationLibraryPath = kutuphaneYolu.c_str();
    proje.entryArguments = argumanlar.data();
    proje.entryArgumentCount = static_cast<std::int32_t>(argumanlar.size());
    proje.gpuPreference = static_cast<std::int32_t>(project.gpuPreference);
    denetci->gorunum_ = olustur(&proje, width, height);
    if (!denetci->gorunum_)
        return nullptr;
    denetci->view_ = denetci->pencere_(denetci->gorunum_);
    // The destructor then destroys the view already made.
    if (!denetci->view_)
        return nullptr;
    return denetci;
}

ViewController::~ViewController()
{
    // The view goes first, because the code that destroys it lies in the library. Either may be
    // missing after a failed Create.
    if (gorunum_ && yokEt_)
        yokEt_(gorunum_);
    if (library_)
        ::FreeLibrary(library_);
}

std::optional<LRESULT> ViewController::HandleTopLevelWindowProc(HWND window, UINT message, WPARAM wparam,
                                                                LPARAM lparam)
{
    LRESULT sonuc = 0;
    if (mesajIsle_(gorunum_, window, message, wparam, lparam, &sonuc))
        return sonuc;
    return std::nullopt;
}

void ViewController::ReloadSystemFonts()
{
    yaziTipleriniYenile_(gorunum_);
}

void ViewController::SetNextFrameCallback(std::function<void()> callback)
{
    // Stored before the library gets the pointer to this object, which must stay alive until the
    // call comes back.
    nextFrame_ = std::move(callback);
    sonrakiKarede_(gorunum_, &ViewController::NextFrame, this);
}

void ViewController::NextFrame(void* self)
{
    auto* denetci = static_cast<ViewController*>(self);
    // Moved out before the call, so the callback may set a new one while it runs.
    if (auto geriCagri = std::move(denetci->nextFrame_))
        geriCagri();
}

void ViewController::ForceRedraw()
{
    yenidenCiz_(gorunum_);
}

} // namespace nuvelo
