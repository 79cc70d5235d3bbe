// LoadLibraryExW / GetProcAddress under the first-use library loader.
#include "platform/dinamik_kutuphane_sistemi.h"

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

// The folder of the module this code is linked into: the application library's data folder,
// where the libraries it ships with lie beside it.
std::wstring modulKlasoru()
{
    HMODULE modul = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&modulKlasoru), &modul))
        return {};
    std::wstring yol(MAX_PATH, L'\0');
    while (true) {
        const DWORD boy = GetModuleFileNameW(modul, yol.data(), static_cast<DWORD>(yol.size()));
        if (boy == 0)
            return {};
        if (boy < yol.size()) {
            yol.resize(boy);
            break;
        }
        yol.resize(yol.size() * 2);
    }
    const std::size_t ayrac = yol.find_last_of(L"\\/");
    return ayrac == std::wstring::npos ? std::wstring() : yol.substr(0, ayrac + 1);
}

} // namespace

void* kutuphaneAc(const char* dosya, std::string& neden)
{
    const std::wstring ad = genis(dosya);
    HMODULE kutuphane = nullptr;
    // First beside the application library, with that folder searched for the library's own
    // dependencies; then the program's folder and System32 only: never the current folder, where
    // a planted DLL of the same name could be picked up.
    const std::wstring klasor = modulKlasoru();
    if (!klasor.empty())
        kutuphane = LoadLibraryExW((klasor + ad).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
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
