// The runner's main window: takes the first geometry, minimum size and title, loads the
// application library from the data folder and hands the window to its entry.
#pragma once
#include "engine_project.h"
#include "pencere_kurallari.h"

#include <QLibrary>
#include <QMainWindow>

class QScreen;

namespace nuvelo {

// Exported by the application library; answers 0 when it has taken over the window.
using UygulamaGirisi = int (*)(QMainWindow* pencere, const QStringList* argumanlar);
inline constexpr char kUygulamaGirisiAdi[] = "nuveloUygulamaGirisi";
// The entry's answer when another copy of the program already runs on the same data folder and
// has been asked to come forward: this copy ends quietly.
inline constexpr int kGirisBaskaKopyaAcik = 2;

class HostWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit HostWindow(EngineProject project, QWidget* parent = nullptr);

    void SetStartMaximized(bool flag) { startMaximized_ = flag; }
    // Logical pixels; clipped to the work area of the screen the window is on, again whenever it
    // moves to another screen.
    void SetMinimumSize(TrackSize size) { minimumSize_ = size; }

    // Applies title, geometry and minimum size, then starts the application in the window.
    // False when the application cannot be started; LastError() then says why.
    bool Create(const QString& title, const WindowGeometry& geometry);
    void Show();
    const QString& LastError() const { return lastError_; }
    // Create answered false because another copy of the program runs: not a failure.
    bool AnotherCopyRuns() const { return anotherCopyRuns_; }

private:
    bool AfterCreate();
    void ApplyMinimumSize(const QScreen* screen);

    EngineProject project_;
    // Never unloaded: widgets made by the library's code live until the window is gone.
    QLibrary library_;
    bool startMaximized_ = false;
    TrackSize minimumSize_;
    QString lastError_;
    bool anotherCopyRuns_ = false;
};

} // namespace nuvelo
