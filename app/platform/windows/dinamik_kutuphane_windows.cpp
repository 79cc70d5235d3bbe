// LoadLibraryExW / GetProcAddress under the first-use library loader.
#include "platform/dinamik_kutuphane_sistemi.h"
#include "platform/kutuphane_konumu.h"

#include <windows.h>

#include <string>

namespace nuvelo::platform::sistem {
namespace {

std::wstring genis(const char* metin)
{
    const int boy = MultiByteToWideChar(CP_UTF8, 0, metin, -1, nullptr, 0);
    if (boy <= 1)
        return {};
    std::wstring sonuc(static_cast<std::size_t>(boy), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, metin, -1, sonuc.data(), boy);
    sonuc.resize(static_cast<std::size_t>(boy - 1));
    return sonuc;
}

} // namespace

void* kutuphaneAc(const char* dosya, std::string& neden)
{
    const std::wstring ad = genis(dosya);
    HMODULE kutuphane = nullptr;
    // First beside the application library, with that folder searched for the library's own
    // dependencies; then the program's folder and System32 only: never the current folder, where
    // a planted DLL of the same name could be picked up.
    const std::filesystem::path klasor = buKutuphaneninKlasoru();
    if (!klasor.empty())
        kutuphane = LoadLibraryExW((klasor / ad).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (kutuphane == nullptr)
        kutuphane = LoadLibraryExW(ad.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (kutuphane == nullptr)
        neden = std::string(dosya) + ": Windows hata " + std::to_string(GetLastError());
    return kutuphane;
}

void* sembolBul(void* kutuphane, const char* ad)
{
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(kutuphane), ad));
}

void kutuphaneKapat(void* kutuphane)
{
    FreeLibrary(static_cast<HMODULE>(kutuphane));
}

} // namespace nuvelo::platform::sistem
