// Restarts itself once through yenidenBaslat and writes what happened, line by line, into the
// file named by NUVELO_YENIDEN_DOSYA: "ilk <pid>", "kanca <pid>" (the exit hook of the first
// instance) and "ikinci <pid> <argument count>" of the new instance.
#include "platform/cikis_kancasi.h"
#include "platform/platform_islevleri.h"

#include <QCoreApplication>
#include <QFile>

namespace {
void satirYaz(const QByteArray& satir)
{
    QFile dosya(qEnvironmentVariable("NUVELO_YENIDEN_DOSYA"));
    if (dosya.open(QIODevice::Append))
        dosya.write(satir + '\n');
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication uygulama(argc, argv);
    const QByteArray kimlik = QByteArray::number(QCoreApplication::applicationPid());
    if (QFile(qEnvironmentVariable("NUVELO_YENIDEN_DOSYA")).size() > 0) {
        satirYaz("ikinci " + kimlik + ' ' + QByteArray::number(argc));
        return 0;
    }
    satirYaz("ilk " + kimlik);
    nuvelo::cikisKancasiKur([kimlik] { satirYaz("kanca " + kimlik); });
    try {
        nuvelo::yenidenBaslat();
    } catch (const std::exception& e) {
        satirYaz(QByteArray("hata ") + e.what());
        return 2;
    }
}
