// Stand-in application library for the runner's process tests: reports what the runner handed
// it into the file named by NUVELO_DENEME_RAPORU and closes the window once it is shown.
#include <QFile>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QStringList>
#include <QTimer>

#include <algorithm>

// Reads the title, size limits, current size, icon sizes and arguments at once into a JSON object,
// then leaves the rest to a zero-delay timer, which fires only after the caller has returned to
// its event loop. That slot adds the visibility, writes the report and closes the window, so a
// report on disk shows that the loop really ran.
extern "C" Q_DECL_EXPORT int nuveloUygulamaGirisi(QMainWindow* pencere, const QStringList* argumanlar)
{
    // A non-zero code leaves here before the timer is armed, so no report appears; an unset or
    // non-numeric variable reads as 0 and goes on.
    if (const int kod = qEnvironmentVariableIntValue("NUVELO_DENEME_GIRIS_KODU"); kod != 0)
        return kod;
    QJsonObject rapor;
    rapor["baslik"] = pencere->windowTitle();
    rapor["argumanlar"] = QJsonArray::fromStringList(*argumanlar);
    rapor["enKucukGenislik"] = pencere->minimumWidth();
    rapor["enKucukYukseklik"] = pencere->minimumHeight();
    rapor["genislik"] = pencere->width();
    rapor["yukseklik"] = pencere->height();
    rapor["driPrime"] = QString::fromLocal8Bit(qgetenv("DRI_PRIME"));
    QList<int> genislikler;
    for (const QSize& boyut : pencere->windowIcon().availableSizes())
        genislikler << boyut.width();
    // Sorting makes the joined text independent of the order in which the icon lists its sizes:
    // 64, 16, 32 becomes "16,32,64".
    std::sort(genislikler.begin(), genislikler.end());
    QStringList boyutlar;
    for (const int g : genislikler)
        boyutlar << QString::number(g);
    rapor["simgeBoyutlari"] = boyutlar.join(QLatin1Char(','));
    QTimer::singleShot(0, pencere, [pencere, rapor]() mutable {
        rapor["gorunur"] = pencere->isVisible();
        rapor["buyutulmus"] = pencere->isMaximized();
        QFile dosya(qEnvironmentVariable("NUVELO_DENEME_RAPORU"));
        if (dosya.open(QIODevice::WriteOnly))
            dosya.write(QJsonDocument(rapor).toJson());
        pencere->close();
    });
    return 0;
}
