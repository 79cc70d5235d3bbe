#include "platform/ekran/klasor_sec.h"

#include "platform/ekran/kayit_yeri_sec.h"

#include <QFileDialog>

namespace nuvelo {

QCoro::Task<std::optional<QString>> klasorSec(QString baslik, std::optional<QString> baslangic,
                                              QString kabulMetni)
{
    DosyaPenceresi pencere = dosyaPenceresiKur(baslik, false, kabulMetni, {});
    pencere->setFileMode(QFileDialog::Directory);
    pencere->setOption(QFileDialog::ShowDirsOnly, true);
    if (baslangic && !baslangic->isEmpty())
        pencere->setDirectory(*baslangic);
    auto secim = dosyaPenceresiniAc(std::move(pencere));
    co_return co_await secim;
}

} // namespace nuvelo
