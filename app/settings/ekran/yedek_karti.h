// The card YEDEK of the settings page: a copy of the database wherever the clerk wants it, the
// program's backup folder, and the extra folder (a USB stick, another disk) that also receives the
// daily copy once a real copy into it has worked.
#pragma once

#include "core/ayarlar.h"
#include "core/veritabani_servisi.h"

#include <QDateTime>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace nuvelo {

class DugmeDonencesi;

class YedekKarti : public QWidget
{
    Q_OBJECT
public:
    // The dialogs and the file manager; each empty one takes the program's own. Tests replace them.
    struct Islemler
    {
        std::function<QCoro::Task<std::optional<QString>>(QString onerilenAd,
                                                          std::optional<QString> baslangic)>
            kayitYeriSec;
        std::function<QCoro::Task<std::optional<QString>>(std::optional<QString> baslangic)> klasorSec;
        std::function<QCoro::Task<>(QString klasor)> klasorAc;
        std::function<QDateTime()> simdi;
    };
    // A message to the clerk; `turuncu` for a failure.
    using Bildir = std::function<void(const QString& metin, bool turuncu)>;

    // `ayarlar` answers the page's working copy at the moment of asking; `kaydet` saves a changed
    // copy through the page's save road.
    YedekKarti(VeritabaniServisi& veritabani, QString sube, std::function<Ayarlar()> ayarlar,
               std::function<QCoro::Task<>(Ayarlar)> kaydet, Bildir bildir, Islemler islemler = {},
               QWidget* ust = nullptr);

    // Redraws the extra-folder part from the working copy.
    void guncelle();

    // "Yedek Al…": save location, then a consistent copy there.
    QCoro::Task<> yedekAl();
    // "Program yedekleri": the folder "yedek" beside the database, made when missing, shown.
    QCoro::Task<> yedekKlasorunuAc();
    // "Klasör seç…"/"Değiştir…": a folder proven by today's copy written into it, then saved.
    QCoro::Task<> ekYedekKlasoruSec();

    bool yedekMesgul() const { return yedekMesgul_; }
    QPushButton* yedekAlDugmesi() const { return yedekAl_; }
    QPushButton* ekSecDugmesi() const { return ekSec_; }
    QPushButton* ekKaldirDugmesi() const { return ekKaldir_; }
    QLabel* ekYazisi() const { return ekYazi_; }

private:
    void mesgulAyarla(bool mesgul);

    VeritabaniServisi& veritabani_;
    QString sube_;
    std::function<Ayarlar()> ayarlar_;
    std::function<QCoro::Task<>(Ayarlar)> kaydet_;
    Bildir bildir_;
    Islemler islemler_;
    bool yedekMesgul_ = false;
    QPushButton* yedekAl_;
    DugmeDonencesi* donence_;
    QPushButton* klasor_;
    QLabel* ekYazi_;
    QPushButton* ekSec_;
    QPushButton* ekKaldir_;
};

} // namespace nuvelo
