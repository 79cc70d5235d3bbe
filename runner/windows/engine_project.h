// What the view is created from on Windows: the data folder beside the program, the application
// library in it, the entry arguments and the GPU preference.
#pragma once
#include "runner/pencere_kurallari.h"

#include <string>
#include <vector>

namespace nuvelo {

struct EngineProject
{
    std::wstring assetsPath = L"data";
    std::wstring applicationLibraryPath = L"data\\app.dll";
    std::vector<std::string> entryArguments; // UTF-8
    GpuPreference gpuPreference = GpuPreference::NoPreference;
};

// `NUVELO_GPU` read into a buffer of 32 wide characters.
GpuPreference GpuPreferenceFromEnvironment();

// `path` (relative to the program's folder when not absolute) as a full path.
std::wstring ProgramRelativePath(const std::wstring& path);

} // namespace nuvelo
