// Entry of the application library, called by the runner with its main window: prepares the
// process (SQLite, error hooks, first log line) and puts the application root into the window.
#include "core/ekran/tema.h"
#include "shell/ekran/uygulama.h"
#include "core/gunluk_servisi.h"
#include "core/hata_kancalari.h"
#include "core/sqlite.h"
#include "shell/uygulama_durumu.h"
#include "platform/bellek_iadesi.h"

#include <QApplication>
#include <QMainWindow>
#include <QStringList>

#include <chrono>

namespace {

// Only the screenshot script sets this: it slows every step so that the loading screen can be
// captured. Bounded so that a stray value cannot hang the start.
std::chrono::milliseconds adimBeklemesi()
{
    bool tamam = false;
    const int ms = qEnvironmentVariableIntValue("NUVELO_ADIM_BEKLEMESI_MS", &tamam);
    return std::chrono::milliseconds(tamam && ms > 16 ? qMin(ms, 10000) : 16);
}

} // namespace

extern "C" Q_DECL_EXPORT int nuveloUygulamaGirisi(QMainWindow* pencere, const QStringList* /*argumanlar*/)
{
    using namespace nuvelo;
    if (!pencere)
        return 1;
    bellekAyiricisiniAyarla();
    // The data folder is QStandardPaths' AppDataLocation under these names.
    if (QCoreApplication::organizationName().isEmpty())
        QCoreApplication::setOrganizationName(QStringLiteral("Derava"));
    if (QCoreApplication::applicationName().isEmpty() || QCoreApplication::applicationName() == QLatin1String("nuvelo"))
        QCoreApplication::setApplicationName(QStringLiteral("Nuvelo"));

    // Loads SQLite on the UI thread before anything else needs it; a failure here ends the start.
    try {
        sqlite::Baglanti bellek(QStringLiteral(":memory:"));
    } catch (const std::exception& e) {
        qCritical("[nuvelo] SQLite başlatılamadı: %s", e.what());
        return 1;
    }
    hataKancalariniKur();
    const QString veriKlasoru = veriKlasorunuBul();
    if (!veriKlasoru.isEmpty())
        gunlukVeriKlasoruAyarla(veriKlasoru);
    gunlukBilgi(QStringLiteral("genel"), QStringLiteral("Uygulama başlatıldı"));

    tema::uygulamaStiliniKur();
    tema::ekranYaziTipleriniYukle();
    QApplication::setFont(tema::yazi(13.5));
    UygulamaSecenekleri secenekler;
    secenekler.veriKlasoru = veriKlasoru;
    secenekler.adimBeklemesi = adimBeklemesi();
    pencere->setCentralWidget(new Uygulama(std::move(secenekler)));
    return 0;
}
