#include "platform/kutuphane_konumu.h"

#include <windows.h>

#include <string>

namespace nuvelo::platform {

namespace {

const char isaret = 0;

} // namespace

std::filesystem::path buKutuphaneninKlasoru()
{
    // GetModuleHandleExW with FROM_ADDRESS: the DLL mapped at this address, without taking a
    // reference to it; GetModuleFileNameW: its full path, in a buffer grown until it fits.
    HMODULE modul = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&isaret), &modul))
        return {};
    std::wstring yol(MAX_PATH, L'\0');
    for (;;) {
        const DWORD uzunluk = GetModuleFileNameW(modul, yol.data(), DWORD(yol.size()));
        if (uzunluk == 0)
            return {};
        if (uzunluk < yol.size()) {
            yol.resize(uzunluk);
            return std::filesystem::path(yol).parent_path();
        }
        if (yol.size() >= 32'768)
            return {};
        yol.resize(yol.size() * 2);
    }
}

} // namespace nuvelo::platform
