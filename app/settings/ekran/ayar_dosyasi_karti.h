// The card AYAR DOSYASI of the settings page: the printer and label settings exported to a
// ".nuvelo-ayar" file, and imported from one (printer names matched against this computer's
// printers, a dialog for a missing one, and a list of what changed).
#pragma once

#include "settings/ayar_dosyasi.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

class QPushButton;

namespace nuvelo {

class AyarlarEkraniDurumu;

class AyarDosyasiKarti : public QWidget
{
    Q_OBJECT
public:
    // The dialogs; each empty one takes the program's own. Tests replace them.
    struct Islemler
    {
        std::function<QCoro::Task<std::optional<QString>>(QString onerilenAd)> kayitYeriSec;
        std::function<QCoro::Task<std::optional<QString>>()> dosyaSec;
        // EksikYaziciPenceresi: none when cancelled, "" to go on without, else the identifier.
        std::function<QCoro::Task<std::optional<QString>>(QWidget* ust, QString tur, QString dosyadakiAd,
                                                          std::vector<YaziciAdayi> adaylar, QString simdiki)>
            eksikYaziciSor;
    };
    // A message to the clerk; `turuncu` for a failure.
    using Bildir = std::function<void(const QString& metin, int sureMs, bool turuncu)>;

    // `ofisKartiniYenile` rebuilds the office card after an import, so its fields show the new
    // footnote.
    AyarDosyasiKarti(AyarlarEkraniDurumu& durum, Bildir bildir, std::function<void()> ofisKartiniYenile,
                     Islemler islemler = {}, QWidget* ust = nullptr);

    QCoro::Task<> ayarDosyasiDisaAktar();
    QCoro::Task<> ayarDosyasiIceAktar();

    // Replaces the dialogs (tests of the page, which builds the card with the program's own).
    void islemleriAyarla(Islemler islemler);

    bool dosyaMesgul() const { return dosyaMesgul_; }
    void guncelle();

private:
    void mesgulAyarla(bool mesgul);

    QPointer<AyarlarEkraniDurumu> durum_;
    Bildir bildir_;
    std::function<void()> ofisKartiniYenile_;
    Islemler islemler_;
    bool dosyaMesgul_ = false;
    QPushButton* disa_;
    QPushButton* ice_;
};

} // namespace nuvelo
