// The runner's main window: takes the first geometry, minimum size and title, loads the
// application library from the data folder and hands the window to its entry.
#pragma once
#include "engine_project.h"
#include "pencere_kurallari.h"

#include <QLibrary>
#include <QMainWindow>

namespace nuvelo {

// Exported by the application library; answers 0 when it has taken over the window.
using UygulamaGirisi = int (*)(QMainWindow* pencere, const QStringList* argumanlar);
inline constexpr char kUygulamaGirisiAdi[] = "nuveloUygulamaGirisi";

class HostWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit HostWindow(EngineProject project, QWidget* parent = nullptr);

    void SetStartMaximized(bool flag) { startMaximized_ = flag; }
    // Logical pixels; clipped to the primary screen's work area when the window is created.
    void SetMinimumSize(TrackSize size) { minimumSize_ = size; }

    // Applies title, geometry and minimum size, then starts the application in the window.
    // False when the application cannot be started; LastError() then says why.
    bool Create(const QString& title, const WindowGeometry& geometry);
    void Show();
    const QString& LastError() const { return lastError_; }

private:
    bool AfterCreate();

    EngineProject project_;
    // Never unloaded: widgets made by the library's code live until the window is gone.
    QLibrary library_;
    bool startMaximized_ = false;
    TrackSize minimumSize_;
    QString lastError_;
};

} // namespace nuvelo
