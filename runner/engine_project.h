// What the main window starts the application from: the data folder beside the program, the
// application library in it, the entry arguments and the GPU preference.
#pragma once
#include "pencere_kurallari.h"

#include <QByteArray>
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

enum class GpuSystem { Linux, Windows };

// What a preference does on a system: the DRI_PRIME value to set (none: leave the environment as
// it is) and the start-up trace line telling what happened (empty without a preference).
struct GpuPreferenceEffect
{
    std::optional<QByteArray> driPrime;
    QString trace;
};

// Linux: Mesa's GPU choice through DRI_PRIME ("1" high, "0" low), unless the user has set
// DRI_PRIME already (`driPrimeSet`), which wins. Windows: nothing to pass. The pages are drawn by
// Qt's software rasteriser; Qt 6.4's only graphics switches on Windows (QSG_RHI_BACKEND and
// QSG_RHI_PREFER_SOFTWARE_RENDERER for Qt Quick, QT_OPENGL for which OpenGL library is loaded)
// choose no adapter and concern nothing this program draws, so the trace says the value is
// ignored.
GpuPreferenceEffect GpuPreferenceEffectOn(GpuSystem system, GpuPreference preference, bool driPrimeSet);

// Applies the preference on this system and writes its trace line ("[nuvelo] …", qDebug). Must
// run before the GUI is created.
void ApplyGpuPreference(GpuPreference preference);

} // namespace nuvelo
