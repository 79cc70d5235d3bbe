// What the main window starts the application from: the data folder beside the program, the
// application library in it, the entry arguments and the GPU preference.
#pragma once
#include "pencere_kurallari.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuvelo {

struct EngineProject
{
    QString assetsPath;                      // the data folder: fonts/ and assets/ live there
    QString applicationLibraryPath;          // the application library inside it
    std::vector<std::string> entryArguments; // UTF-8
    GpuPreference gpuPreference = GpuPreference::NoPreference;

    // The entry arguments as the application library takes them.
    QStringList entryArgumentList() const;
};

// The project of the program in `programFolder`: "data" beside it and the application library in it
// under the name the build gives it on this system ("app.dll" on Windows, "libapp.so" on Linux).
EngineProject EngineProjectForProgram(const QString& programFolder, std::vector<std::string> entryArguments,
                                      GpuPreference gpuPreference);

// `NUVELO_GPU` of this process.
GpuPreference GpuPreferenceFromEnvironment();

// On Linux the preference reaches Mesa's GPU choice through DRI_PRIME, unless the user has set
// DRI_PRIME already. Must run before the GUI is created.
void ApplyGpuPreference(GpuPreference preference);

} // namespace nuvelo
