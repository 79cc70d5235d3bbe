// Entry of the application library, called by the runner with its main window.
#include <QLabel>
#include <QMainWindow>
#include <QStringList>

extern "C" Q_DECL_EXPORT int nuveloUygulamaGirisi(QMainWindow* pencere, const QStringList* /*argumanlar*/)
{
    if (!pencere)
        return 1;
    pencere->setCentralWidget(new QLabel());
    return 0;
}
