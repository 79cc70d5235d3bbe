// Restores a backup onto a database and ends the process with exit code 7 at the named stage, as
// a power cut would: hazirlik, onceki, kapandi or yan. Arguments: database, backup, stage.
#include "backups/yedek_servisi.h"

#include <QCoreApplication>
#include <qcoro/qcorotask.h>

#include <cstdlib>

using namespace nuvelo;

int main(int argc, char** argv)
{
    QCoreApplication uygulama(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    if (a.size() != 4)
        return 2;
    const QMap<QString, GeriYuklemeAsamasi> asamalar{
        {QStringLiteral("hazirlik"), GeriYuklemeAsamasi::hazirlikYazildi},
        {QStringLiteral("onceki"), GeriYuklemeAsamasi::oncekiYedekAlindi},
        {QStringLiteral("kapandi"), GeriYuklemeAsamasi::veritabaniKapandi},
        {QStringLiteral("yan"), GeriYuklemeAsamasi::yanDosyalarSilindi}};
    if (!asamalar.contains(a[3]))
        return 2;
    const GeriYuklemeAsamasi durak = asamalar.value(a[3]);
    std::unique_ptr<VeritabaniServisi> vt = veritabaniniAc(a[1]);
    YedekServisi servis(*vt);
    servis.asamaKancasi = [durak](GeriYuklemeAsamasi asama) {
        if (asama == durak)
            std::_Exit(7);
    };
    int sonuc = 3;
    auto calis = [&]() -> QCoro::Task<> {
        try {
            co_await servis.geriYukle(a[2]);
            sonuc = 0;
        } catch (const std::exception& e) {
            fprintf(stderr, "%s\n", e.what());
            sonuc = 4;
        }
    };
    QCoro::waitFor(calis());
    return sonuc;
}
