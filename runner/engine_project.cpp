#include "engine_project.h"

#include <QDir>
#include <cstdlib>
#include <cstring>

namespace nuvelo {

QStringList EngineProject::entryArgumentList() const
{
    QStringList liste;
    for (const auto& arguman : entryArguments)
        liste << QString::fromUtf8(arguman.data(), static_cast<qsizetype>(arguman.size()));
    return liste;
}

EngineProject EngineProjectForProgram(const QString& programFolder, std::vector<std::string> entryArguments,
                                      GpuPreference gpuPreference)
{
    const QDir klasor(programFolder);
    EngineProject proje;
    proje.assetsPath = klasor.filePath(QStringLiteral("data"));
    proje.applicationLibraryPath =
        klasor.filePath(QStringLiteral("data/") + QLatin1String(NUVELO_UYGULAMA_KUTUPHANESI));
    proje.entryArguments = std::move(entryArguments);
    proje.gpuPreference = gpuPreference;
    return proje;
}

GpuPreference GpuPreferenceFromEnvironment()
{
    const char* deger = std::getenv("NUVELO_GPU");
    if (!deger)
        return GpuPreference::NoPreference;
    return GpuPreferenceFromValue<char>(std::string_view(deger, std::strlen(deger)));
}

void ApplyGpuPreference(GpuPreference preference)
{
    if (preference == GpuPreference::NoPreference || qEnvironmentVariableIsSet("DRI_PRIME"))
        return;
    qputenv("DRI_PRIME", preference == GpuPreference::HighPerformance ? "1" : "0");
}

} // namespace nuvelo
