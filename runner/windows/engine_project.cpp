/*
 * Reads the GPU preference from the environment and anchors relative paths at the folder of the
 * running program.
 */
#include "runner/windows/engine_project.h"

#include <windows.h>

namespace nuvelo {

GpuPreference GpuPreferenceFromEnvironment()
{
    wchar_t deger[kGpuPreferenceBuffer];
    // Answers the length without the NUL when the value fits, else the size it would need.
    const DWORD uzunluk =
        ::GetEnvironmentVariableW(L"NUVELO_GPU", deger, static_cast<DWORD>(kGpuPreferenceBuffer));
    // Zero covers both an unset and an empty variable.
    if (uzunluk == 0 || uzunluk >= kGpuPreferenceBuffer)
        return GpuPreference::NoPreference;
    return GpuPreferenceFromValue<wchar_t>(std::wstring_view(deger, uzunluk));
}

std::wstring ProgramRelativePath(const std::wstring& path)
{
    if (path.size() > 1 && (path[1] == L':' || (path[0] == L'\\' && path[1] == L'\\')))
        return path;
    std::wstring program(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
        if (n == 0)
            return path;
        // A truncated name answers the full buffer size, so only a smaller count is a whole path;
        // otherwise the buffer doubles, from 260 to 520 first.
        if (n < program.size()) {
            program.resize(n);
            break;
        }
        program.resize(program.size() * 2);
    }
    // The separator is kept: C:\Nuvelo\run.exe and data\app.dll give C:\Nuvelo\data\app.dll.
    const auto ayrac = program.find_last_of(L"\\/");
    return (ayrac == std::wstring::npos ? std::wstring() : program.substr(0, ayrac + 1)) + path;
}

} // namespace nuvelo
