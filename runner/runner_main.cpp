#include "runner_main.h"

#include "host_window.h"
#include "komut_satiri.h"
#include "nuvelo_uygulamasi.h"

#include <QApplication>
#ifdef Q_OS_WIN
#include "windows/utils.h"
#include "windows/yerel_olay_suzgeci_qt.h"
#include "windows/yerel_pencere.h"
#endif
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

#ifndef Q_OS_WIN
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
#endif

} // namespace

int RunnerMain(int argc, char** argv)
{
#ifdef Q_OS_WIN
    AttachConsoleForOutput();
#endif
    const GpuPreference gpu = GpuPreferenceFromEnvironment();
    ApplyGpuPreference(gpu);

    const QtMessageHandler oncekiIsleyici = qInstallMessageHandler(acilisMesajIsleyicisi);
    NuveloUygulamasi uygulama(argc, argv);
    qInstallMessageHandler(oncekiIsleyici);

    EngineProject proje = EngineProjectForProgram(
        QCoreApplication::applicationDirPath(), CommandLineArgumentsUtf8(QCoreApplication::arguments()), gpu);
    auto pencere = std::make_unique<HostWindow>(std::move(proje));
#ifdef Q_OS_WIN
    // The work area and dpi of the monitor at (0, 0), as the system reports them.
    const WindowGeometry geometri = FirstWindowGeometry();
#else
    // Qt's screens report logical pixels already.
    const WindowGeometry geometri = InitialWindowGeometry(birincilCalismaAlani(), kVarsayilanDpi);
#endif
    pencere->SetStartMaximized(geometri.startMaximized);
#ifndef Q_OS_WIN
    pencere->SetMinimumSize({kMinimumWidth, kMinimumHeight});
#endif
    if (!pencere->Create(QString::fromUtf8(kWindowTitleUtf8), geometri)) {
        if (pencere->AnotherCopyRuns())
            return 0;
        hataYaz(pencere->LastError());
        return 1;
    }
#ifdef Q_OS_WIN
    // Per-monitor dpi changes are Qt's own (the manifest asks for PerMonitorV2); the minimum size
    // on the window's monitor and the title bar's theme are answered on the native handle.
    const auto yerel = reinterpret_cast<HWND>(pencere->winId());
    YerelOlaySuzgeci suzgec(yerel, {kMinimumWidth, kMinimumHeight});
    uygulama.installNativeEventFilter(&suzgec);
    ApplyTitleBarTheme(yerel);
#endif
    pencere->Show();
    const int kod = QApplication::exec();
    pencere.reset();
    return kod;
}

} // namespace nuvelo
