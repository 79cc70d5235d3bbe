#include "platform/ekran/dosya_sec.h"

#include <QFileDialog>
#include <memory>
#include <qcoro/qcorosignal.h>

namespace nuvelo {

QCoro::Task<std::optional<QString>> dosyaSec(QList<TurGrubu> turGruplari, QString baslik)
{
    auto secim = dosyaPenceresiniAc(dosyaPenceresiKur(baslik, false, QStringLiteral("Aç"), turGruplari));
    co_return co_await secim;
}

} // namespace nuvelo
