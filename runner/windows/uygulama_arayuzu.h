// The layer between the Windows runner and the application library: data\app.dll exports these
// C functions and the runner looks them up by name. The library makes the view (its own child
// window) and runs the application in it; the runner owns the top-level window and the loop.
#pragma once
#include <windows.h>

#include <cstdint>

extern "C" {

// What the view is created from. The strings stay valid for the call only.
struct NuveloMotorProjesi
{
    std::uint32_t yapiBoyutu; // sizeof(NuveloMotorProjesi): lets the library refuse another layout
    const wchar_t* assetsPath;
    const wchar_t* applicationLibraryPath;
    const char* const* entryArguments; // UTF-8
    std::int32_t entryArgumentCount;
    std::int32_t gpuPreference; // GpuPreference as its integer
};

struct NuveloGorunum; // owned by the library

using NuveloGorunumOlusturFn = NuveloGorunum* (*)(const NuveloMotorProjesi* proje, std::int32_t genislik,
                                                  std::int32_t yukseklik);
using NuveloGorunumPenceresiFn = HWND (*)(NuveloGorunum* gorunum);
// Answers non-zero when the library handled the top-level message; *sonuc is then its result.
using NuveloMesajIsleFn = int (*)(NuveloGorunum* gorunum, HWND pencere, UINT mesaj, WPARAM wparam,
                                  LPARAM lparam, LRESULT* sonuc);
using NuveloYaziTipleriniYenileFn = void (*)(NuveloGorunum* gorunum);
// Calls `geriCagri(veri)` once, on the UI thread, after the next frame has been drawn.
using NuveloSonrakiKaredeFn = void (*)(NuveloGorunum* gorunum, void (*geriCagri)(void* veri), void* veri);
using NuveloYenidenCizFn = void (*)(NuveloGorunum* gorunum);
using NuveloGorunumYokEtFn = void (*)(NuveloGorunum* gorunum);
}

namespace nuvelo {
inline constexpr char kGorunumOlusturAdi[] = "nuveloGorunumOlustur";
inline constexpr char kGorunumPenceresiAdi[] = "nuveloGorunumPenceresi";
inline constexpr char kMesajIsleAdi[] = "nuveloMesajIsle";
inline constexpr char kYaziTipleriniYenileAdi[] = "nuveloYaziTipleriniYenile";
inline constexpr char kSonrakiKaredeAdi[] = "nuveloSonrakiKarede";
inline constexpr char kYenidenCizAdi[] = "nuveloYenidenCiz";
inline constexpr char kGorunumYokEtAdi[] = "nuveloGorunumYokEt";
} // namespace nuvelo
