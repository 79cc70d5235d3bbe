#include "runner/windows/utils.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <io.h>
#include <iostream>

namespace nuvelo {

void AttachDebugConsole()
{
    if (!::AllocConsole())
        return;
    FILE* akis = nullptr;
    if (::freopen_s(&akis, "CONOUT$", "w", stdout) != 0)
        ::_dup2(::_fileno(stdout), 1);
    if (::freopen_s(&akis, "CONOUT$", "w", stderr) != 0)
        ::_dup2(::_fileno(stdout), 2);
    std::ios::sync_with_stdio();
}

std::vector<std::string> CommandLineArgumentsUtf8()
{
    int sayi = 0;
    wchar_t** argumanlar = ::CommandLineToArgvW(::GetCommandLineW(), &sayi);
    if (!argumanlar)
        return {};
    std::vector<std::string> sonuc;
    for (int i = 1; i < sayi; ++i)
        sonuc.push_back(ToUtf8(argumanlar[i]));
    ::LocalFree(argumanlar);
    return sonuc;
}

std::string ToUtf8(const wchar_t* text)
{
    if (!text)
        return {};
    const int uzunluk =
        ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
    // The length counts the terminating NUL, so 1 is an empty text.
    if (uzunluk <= 1)
        return {};
    std::string sonuc(static_cast<std::size_t>(uzunluk), '\0');
    if (::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, sonuc.data(), uzunluk, nullptr,
                              nullptr) == 0)
        return {};
    sonuc.resize(static_cast<std::size_t>(uzunluk) - 1);
    return sonuc;
}

} // namespace nuvelo
