#include "host_window.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace nuvelo {

HostWindow::HostWindow(EngineProject project, QWidget* parent)
    : QMainWindow(parent), project_(std::move(project))
{
}

bool HostWindow::Create(const QString& title, const WindowGeometry& geometry)
{
    lastError_.clear();
    setWindowTitle(title);
    if (minimumSize_.width > 0 && minimumSize_.height > 0) {
        TrackSize enKucuk = minimumSize_;
        if (const QScreen* ekran = QGuiApplication::primaryScreen()) {
            const QRect alan = ekran->availableGeometry();
            // availableGeometry is in logical pixels already, so the scale is 1.
            enKucuk = MinimumTrackSize(minimumSize_, kVarsayilanDpi, alan.width(), alan.height());
        }
        setMinimumSize(enKucuk.width, enKucuk.height);
    }
    resize(geometry.width, geometry.height);
    move(geometry.x, geometry.y);
    return AfterCreate();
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
    const QStringList argumanlar = project_.entryArgumentList();
    if (const int kod = giris(this, &argumanlar); kod != 0) {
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
