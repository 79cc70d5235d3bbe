// Stand-in application library whose handlers throw: from a button's slot, from a timer and from
// a task that nobody awaits. It reports whether the window outlived them, then closes it.
#include "core/bekleyensiz_gorev.h"
#include "core/gunluk_servisi.h"
#include "core/hata_kancalari.h"
#include "platform/cikis_kancasi.h"

#include <QCoro/QCoroTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <stdexcept>

namespace {

QCoro::Task<int> bekleyensizGorev()
{
    // The wait suspends the task, so the throw comes later from the event loop and not inside the
    // call to bekleyensizBaslat.
    co_await QCoro::sleepFor(std::chrono::milliseconds(20));
    throw std::runtime_error("görev hatası");
}

} // namespace

extern "C" Q_DECL_EXPORT void nuveloOlayHatasi(const char* hataUtf8)
{
    nuvelo::olayHatasiYakala(QString::fromUtf8(hataUtf8));
}

extern "C" Q_DECL_EXPORT int nuveloUygulamaGirisi(QMainWindow* pencere, const QStringList*)
{
    using namespace nuvelo;
    // Set before any handler is armed, so the folder is in place when the first error is thrown.
    gunlukVeriKlasoruAyarla(qEnvironmentVariable("NUVELO_DENEME_VERI"));
    auto* dugme = new QPushButton(QStringLiteral("Kaydet"));
    pencere->setCentralWidget(dugme);
    QObject::connect(dugme, &QPushButton::clicked, [] { throw std::runtime_error("düğme hatası"); });
    QTimer::singleShot(0, pencere, [] { throw std::runtime_error("zamanlayıcı hatası"); });
    // At 10 ms the zero-delay timer has already thrown, so this click also needs a loop that
    // survived that.
    QTimer::singleShot(10, dugme, [dugme] { dugme->click(); });
    bekleyensizBaslat(bekleyensizGorev());
    // By 400 ms the click at 10 ms and the task at 20 ms have had ample time to throw, so the
    // visibility read here is the one after all three errors.
    QTimer::singleShot(400, pencere, [pencere] {
        QJsonObject rapor;
        rapor["gorunur"] = pencere->isVisible();
        cikisKancasiniCalistir();
        QFile dosya(qEnvironmentVariable("NUVELO_DENEME_RAPORU"));
        if (dosya.open(QIODevice::WriteOnly))
            dosya.write(QJsonDocument(rapor).toJson());
        pencere->close();
    });
    return 0;
}
