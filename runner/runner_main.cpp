#include "runner_main.h"

#include "host_window.h"
#include "komut_satiri.h"

#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace nuvelo {
namespace {

void hataYaz(const QString& metin)
{
    std::fprintf(stderr, "nuvelo: %s\n", metin.toUtf8().constData());
    std::fflush(stderr);
}

// Qt ends the process with abort() when no window system can be reached; the runner's contract
// is exit code 1 with a message, so fatal messages while the GUI is being created end it so.
void acilisMesajIsleyicisi(QtMsgType tur, const QMessageLogContext&, const QString& mesaj)
{
    if (tur == QtFatalMsg) {
        hataYaz(QStringLiteral("ana pencere oluşturulamadı: %1").arg(mesaj));
        std::_Exit(1);
    }
    std::fprintf(stderr, "%s\n", mesaj.toLocal8Bit().constData());
}

std::optional<WorkArea> birincilCalismaAlani()
{
    const QScreen* ekran = QGuiApplication::primaryScreen();
    if (!ekran)
        return std::nullopt;
    const QRect alan = ekran->availableGeometry();
    if (alan.isEmpty())
        return std::nullopt;
    return WorkArea{alan.left(), alan.top(), alan.left() + alan.width(), alan.top() + alan.height()};
}

} // namespace

int RunnerMain(int argc, char** argv)
{
    const GpuPreference gpu = GpuPreferenceFromEnvironment();
    ApplyGpuPreference(gpu);

    const QtMessageHandler oncekiIsleyici = qInstallMessageHandler(acilisMesajIsleyicisi);
    QApplication uygulama(argc, argv);
    qInstallMessageHandler(oncekiIsleyici);

    EngineProject proje = EngineProjectForProgram(
        QCoreApplication::applicationDirPath(), CommandLineArgumentsUtf8(QCoreApplication::arguments()), gpu);
    auto pencere = std::make_unique<HostWindow>(std::move(proje));
    // Qt's screens report logical pixels already.
    const WindowGeometry geometri = InitialWindowGeometry(birincilCalismaAlani(), kVarsayilanDpi);
    pencere->SetStartMaximized(geometri.startMaximized);
    pencere->SetMinimumSize({kMinimumWidth, kMinimumHeight});
    if (!pencere->Create(QString::fromUtf8(kWindowTitleUtf8), geometri)) {
        hataYaz(pencere->LastError());
        return 1;
    }
    pencere->Show();
    const int kod = QApplication::exec();
    pencere.reset();
    return kod;
}

} // namespace nuvelo
