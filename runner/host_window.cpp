#include "host_window.h"

#include "nuvelo_uygulamasi.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QWindow>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace nuvelo {

HostWindow::HostWindow(EngineProject project, QWidget* parent)
    : QMainWindow(parent), project_(std::move(project))
{
}

namespace {

// The program's icon set in the data folder, every size it has; the window system picks per dpi.
QIcon programSimgesi(const QString& veriKlasoru)
{
    QIcon simge;
    const QDir klasor(QDir(veriKlasoru).filePath(QStringLiteral("assets/simge")));
    for (const QString& ad : klasor.entryList({QStringLiteral("nuvelo_*.png")}, QDir::Files))
        simge.addFile(klasor.filePath(ad));
    return simge;
}

} // namespace

bool HostWindow::Create(const QString& title, const WindowGeometry& geometry)
{
    lastError_.clear();
    setWindowTitle(title);
    // Set on the application, so that dialogs carry it too.
    QApplication::setWindowIcon(programSimgesi(project_.assetsPath));
    const QRect ilk(geometry.x, geometry.y, geometry.width, geometry.height);
    const QScreen* ekran = QGuiApplication::screenAt(ilk.center());
    ApplyMinimumSize(ekran ? ekran : QGuiApplication::primaryScreen());
    resize(geometry.width, geometry.height);
    move(geometry.x, geometry.y);
    winId(); // the native window exists from here, so its screen can be followed
    if (QWindow* yerel = windowHandle())
        connect(yerel, &QWindow::screenChanged, this, [this](QScreen* yeni) { ApplyMinimumSize(yeni); });
    return AfterCreate();
}

void HostWindow::ApplyMinimumSize(const QScreen* screen)
{
    if (minimumSize_.width <= 0 || minimumSize_.height <= 0)
        return;
    TrackSize enKucuk = minimumSize_;
    if (screen) {
        const QRect alan = screen->availableGeometry();
        // availableGeometry is in logical pixels already, so the scale is 1.
        enKucuk = MinimumTrackSize(minimumSize_, kVarsayilanDpi, alan.width(), alan.height());
    }
    setMinimumSize(enKucuk.width, enKucuk.height);
}

bool HostWindow::AfterCreate()
{
    if (!QDir(project_.assetsPath).exists()) {
        lastError_ =
            QStringLiteral("veri klasörü bulunamadı: %1").arg(QDir::toNativeSeparators(project_.assetsPath));
        return false;
    }
    if (!QFileInfo::exists(project_.applicationLibraryPath)) {
        lastError_ = QStringLiteral("uygulama kütüphanesi bulunamadı: %1")
                         .arg(QDir::toNativeSeparators(project_.applicationLibraryPath));
        return false;
    }
#ifdef Q_OS_WIN
    // The library's own libraries (app_motor.dll) lie beside it in the data folder, which the
    // system loader does not search for a library loaded by its full path (Linux has the rpath).
    ::SetDllDirectoryW(
        reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(project_.assetsPath).utf16()));
#endif
    library_.setFileName(project_.applicationLibraryPath);
    library_.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library_.load()) {
        lastError_ =
            QStringLiteral("uygulama kütüphanesi yüklenemedi: %1 (%2)")
                .arg(QDir::toNativeSeparators(project_.applicationLibraryPath), library_.errorString());
        return false;
    }
    auto giris = reinterpret_cast<UygulamaGirisi>(library_.resolve(kUygulamaGirisiAdi));
    if (!giris) {
        lastError_ = QStringLiteral("uygulama girişi bulunamadı: %1 (%2)")
                         .arg(QLatin1String(kUygulamaGirisiAdi),
                              QDir::toNativeSeparators(project_.applicationLibraryPath));
        return false;
    }
    // Optional: a library without it still runs; its event-handler errors then go to stderr.
    if (auto* uygulama = qobject_cast<NuveloUygulamasi*>(QCoreApplication::instance()))
        uygulama->olayHatasiIsleyicisiAyarla(
            reinterpret_cast<OlayHatasiIsleyicisi>(library_.resolve(kOlayHatasiAdi)));
    const QStringList argumanlar = project_.entryArgumentList();
    const int kod = giris(this, &argumanlar);
    if (kod == kGirisBaskaKopyaAcik) {
        anotherCopyRuns_ = true;
        return false;
    }
    if (kod != 0) {
        lastError_ = QStringLiteral("uygulama başlatılamadı: giriş %1 ile döndü").arg(kod);
        return false;
    }
    return true;
}

void HostWindow::Show()
{
    if (startMaximized_)
        showMaximized();
    else
        showNormal();
}

} // namespace nuvelo
