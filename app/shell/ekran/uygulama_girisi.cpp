// Entry of the application library, called by the runner with its main window: prepares the
// process (SQLite, error hooks, first log line) and puts the application root into the window.
#include "core/ekran/tema.h"
#include "core/gunluk_servisi.h"
#include "core/hata_kancalari.h"
#include "core/qt_cevirileri.h"
#include "core/sqlite.h"
#include "platform/bellek_iadesi.h"
#include "shell/ekran/uygulama.h"
#include "shell/tek_kopya.h"
#include "shell/uygulama_durumu.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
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

// The runner's answer for "another copy runs and came forward": it ends without a message.
constexpr int kBaskaKopyaAcik = 2;

// Brings the main window in front of the clerk when a second start asks for it.
void oneGetir(QMainWindow* pencere)
{
    if (pencere->isMinimized())
        pencere->setWindowState(pencere->windowState() & ~Qt::WindowMinimized);
    pencere->show();
    pencere->raise();
    pencere->activateWindow();
}

} // namespace

// The runner's application object hands an exception that left an event handler to this hook.
extern "C" Q_DECL_EXPORT void nuveloOlayHatasi(const char* hataUtf8)
{
    nuvelo::olayHatasiYakala(QString::fromUtf8(hataUtf8 ? hataUtf8 : "bilinmeyen hata"));
}

extern "C" Q_DECL_EXPORT int nuveloUygulamaGirisi(QMainWindow* pencere, const QStringList* /*argumanlar*/)
{
    using namespace nuvelo;
    if (!pencere)
        return 1;
    bellekAyiricisiniAyarla();
    // The data folder is QStandardPaths' AppDataLocation under these names.
    if (QCoreApplication::organizationName().isEmpty())
        QCoreApplication::setOrganizationName(QStringLiteral("Derava"));
    if (QCoreApplication::applicationName().isEmpty() ||
        QCoreApplication::applicationName() == QLatin1String("nuvelo"))
        QCoreApplication::setApplicationName(QStringLiteral("Nuvelo"));

    // Loads SQLite on the UI thread before anything else needs it; a failure here ends the start.
    try {
        sqlite::Baglanti bellek(QStringLiteral(":memory:"));
    } catch (const std::exception& e) {
        qCritical("[nuvelo] SQLite başlatılamadı: %s", e.what());
        return 1;
    }
    const QString veriKlasoru = veriKlasorunuBul();
    // Before the log or anything else touches the folder: a second copy must leave it alone.
    if (!veriKlasoru.isEmpty()) {
        auto* tekKopya = new TekKopya(veriKlasoru, pencere);
        switch (tekKopya->al()) {
        case TekKopya::Sonuc::alindi:
            QObject::connect(tekKopya, &TekKopya::oneGetirIstendi, pencere, [pencere] { oneGetir(pencere); });
            break;
        case TekKopya::Sonuc::kilitsiz:
            break;
        case TekKopya::Sonuc::oneGetirildi:
            delete tekKopya;
            return kBaskaKopyaAcik;
        case TekKopya::Sonuc::baskaKopyaAcik:
            delete tekKopya;
            qtCevirileriniYukle();
            QMessageBox::information(nullptr, QStringLiteral("Nuvelo"),
                                     QStringLiteral("Nuvelo bu bilgisayarda zaten açık."));
            return kBaskaKopyaAcik;
        }
    }
    hataKancalariniKur();
    if (!veriKlasoru.isEmpty())
        gunlukVeriKlasoruAyarla(veriKlasoru);
    qtCevirileriniYukle();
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
