// Local backups of the open database: the user copy, the daily copy and the extra-folder copy of
// every start, the copy before a restore, and the restore itself. The file work runs on a worker
// thread and is awaited; closing the database and the answer stay on the calling thread.
#pragma once

#include "backups/yerel_yedek.h"
#include "core/veritabani_servisi.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace nuvelo {

// The points of a restore after which nothing may fail quietly; tests stop the process there.
enum class GeriYuklemeAsamasi { hazirlikYazildi, oncekiYedekAlindi, veritabaniKapandi, yanDosyalarSilindi };

class YedekServisi
{
public:
    // Cheap: holds the service and reads its path when asked.
    explicit YedekServisi(VeritabaniServisi& veritabani) : veritabani_(veritabani) {}

    QString yedekKlasoru() const { return yedekKlasoruYolu(veritabani_.yol()); }

    // A consistent copy of the database at `hedef` (see kopyaYaz).
    QCoro::Task<> yedegiDosyayaYaz(QString hedef);
    // The user copy of the settings page; answers `yol`.
    QCoro::Task<QString> yedegiKaydet(QString yol);
    // Today's copy in the backup folder; none when it already existed. With `yenile` it is made
    // again from the database as it is now.
    QCoro::Task<std::optional<QString>> gunlukYedekAl(bool yenile = false);
    // Today's fresh copy in `klasor`/"Nuvelo Yedekleri"; none when it is there already. Throws
    // YedekDosyaHatasi "Ek yedek klasörüne ulaşılamıyor" when `klasor` does not exist (it is
    // never created here: an unplugged USB stick must not become a local folder).
    QCoro::Task<std::optional<QString>> ekKlasoreYedekAl(QString klasor);
    // The copy taken before a restore; answers its path.
    QCoro::Task<QString> manuelYedekAl();

    // Replaces the database by the file `kaynak`: checks it, stages it beside the database, takes
    // the pre-restore copy, closes the database and moves the staged file onto it. Answers the
    // pre-restore copy's path. YedekBicimHatasi while the old database is still open and
    // untouched; YarimGeriYuklemeHatasi once it is closed (the program must restart).
    QCoro::Task<QString> geriYukle(QString kaynak);

    // Called after each stage of a restore (tests).
    std::function<void(GeriYuklemeAsamasi)> asamaKancasi;

private:
    void asama(GeriYuklemeAsamasi a) const
    {
        if (asamaKancasi)
            asamaKancasi(a);
    }

    VeritabaniServisi& veritabani_;
};

// The checks before a restore, on the worker; throws YedekBicimHatasi with the clerk's message.
QCoro::Task<> yedekDosyasiniDogrula(QString yol);

// The start-up step "Günlük yedek alınıyor…": removes what interrupted copies left, awaits the
// daily copy (made again when a restore came before this start), then starts the extra-folder
// copy and, when cloud backup is on and `bulutCalistir` is given, the cloud run without awaiting
// them. Never throws: a failed copy is logged and start-up goes on.
QCoro::Task<> gunlukYedekAdimi(VeritabaniServisi& veritabani, std::function<void()> bulutCalistir = {});
// The extra-folder copy of the start: reads the settings now, then copies on the worker. Every
// failure is logged at level uyari and shown nowhere.
QCoro::Task<> ekKlasoreYedekAdimi(VeritabaniServisi& veritabani);

} // namespace nuvelo
