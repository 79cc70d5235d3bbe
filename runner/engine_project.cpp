#include "engine_project.h"

#include <QDebug>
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

GpuPreferenceEffect GpuPreferenceEffectOn(GpuSystem system, GpuPreference preference, bool driPrimeSet)
{
    if (preference == GpuPreference::NoPreference)
        return {};
    const QString deger =
        preference == GpuPreference::HighPerformance ? QStringLiteral("high") : QStringLiteral("low");
    const QString bas = QStringLiteral("NUVELO_GPU=") + deger + QStringLiteral(": ");
    if (system == GpuSystem::Windows)
        return {std::nullopt,
                bas +
                    QStringLiteral("Windows'ta yok sayıldı: pencere Qt'nin yazılım çizicisiyle çiziliyor ve "
                                   "Qt 6.4 Windows'ta bir GPU seçimi almıyor")};
    if (driPrimeSet)
        return {std::nullopt, bas + QStringLiteral("DRI_PRIME zaten ayarlı, dokunulmadı")};
    const QByteArray driPrime = preference == GpuPreference::HighPerformance ? "1" : "0";
    return {driPrime, bas + QStringLiteral("DRI_PRIME=") + QString::fromLatin1(driPrime)};
}

void ApplyGpuPreference(GpuPreference preference)
{
#ifdef Q_OS_WIN
    const GpuSystem sistem = GpuSystem::Windows;
#else
    const GpuSystem sistem = GpuSystem::Linux;
#endif
    const GpuPreferenceEffect etki =
        GpuPreferenceEffectOn(sistem, preference, qEnvironmentVariableIsSet("DRI_PRIME"));
    if (etki.driPrime)
        qputenv("DRI_PRIME", *etki.driPrime);
    if (!etki.trace.isEmpty())
        qDebug().noquote() << "[nuvelo]" << etki.trace;
}

} // namespace nuvelo
