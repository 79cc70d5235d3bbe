// The restore dialog "Yedekten geri yükle": choose a backup file or, with cloud backup on, a backup
// from the cloud list; confirm, and the database is replaced and the program restarts; a refused
// file or a failed download is named in red and nothing changes. Opened from the support card, the
// home shell and the first-run wizard through geriYuklemePenceresiAc.
#pragma once

#include "backups/bulut_yedek_servisi.h"
#include "core/veritabani_servisi.h"

#include <QDialog>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

namespace nuvelo {

class Donen;

// What the dialog asks of the platform; each empty one takes the program's own (file dialog,
// confirmation dialog, restart of the process). Tests replace them.
struct GeriYuklemeIslemleri
{
    std::function<QCoro::Task<std::optional<QString>>(QWidget* ust)> dosyaSec;
    // The question "Geri yüklensin mi?" for a subject such as "Seçilen dosyadaki"; true for yes.
    std::function<QCoro::Task<bool>(QWidget* ust, QString konu)> onayla;
    std::function<void()> yenidenBaslat;
};

// The confirmation dialog of a restore; closing it any other way than "Geri Yükle" answers false.
QCoro::Task<bool> geriYuklemeOnayi(QWidget* ust, QString konu);

class GeriYuklemePenceresi : public QDialog
{
    Q_OBJECT
public:
    // With `bulut` the dialog is in cloud mode: it loads the cloud list at once (the downloaded
    // backup is staged in `veriKlasoru`, which cloud mode needs).
    GeriYuklemePenceresi(VeritabaniServisi& veritabani, std::optional<QString> veriKlasoru,
                         GeriYuklemeIslemleri islemler = {}, QWidget* ust = nullptr,
                         std::optional<BulutYedekServisi> bulut = std::nullopt);

    // "Yedek dosyası seç" / "Dosyadan seç": file dialog, confirmation, then the restore.
    QCoro::Task<> dosyadanGeriYukle();
    // The restore of the file at `yol` (already confirmed).
    QCoro::Task<> geriYukle(QString yol);
    // Cloud mode: (re)loads the list; a failure shows its message and "Yeniden dene".
    QCoro::Task<> bulutListesiniYukle();
    // Cloud mode: confirmation, download into the data folder, then the restore of that file.
    QCoro::Task<> buluttanGeriYukle(BulutYedekKaydi kayit);

    bool mesgul() const { return mesgul_; }
    const std::optional<QString>& hataMetni() const { return hataMetni_; }
    const std::optional<QList<BulutYedekKaydi>>& bulutYedekleri() const { return bulutYedekleri_; }
    QPushButton* kapatDugmesi() const { return kapat_; }
    QPushButton* dosyaDugmesi() const { return dosya_; }
    QPushButton* yenidenDeneDugmesi() const { return yenidenDene_; }
    QListWidget* bulutListesi() const { return liste_; }
    QLabel* hataEtiketi() const { return hata_; }

public Q_SLOTS:
    // Not while a restore runs: the database may be half replaced.
    void reject() override;

private:
    void guncelle();
    void listeyiDoldur();
    int listeSiniri() const;

    VeritabaniServisi& veritabani_;
    std::optional<QString> veriKlasoru_;
    GeriYuklemeIslemleri islemler_;
    std::optional<BulutYedekServisi> bulut_;
    bool mesgul_ = false;
    std::optional<QString> hataMetni_;
    std::optional<QList<BulutYedekKaydi>> bulutYedekleri_;
    QLabel* hata_;
    Donen* donen_;
    QListWidget* liste_ = nullptr;
    QLabel* bos_ = nullptr;
    QPushButton* kapat_;
    QPushButton* yenidenDene_ = nullptr;
    QPushButton* dosya_;
};

// Shows the restore dialog modally over `ust` and completes when it closes. `veriKlasoru` is the
// print service's data folder (where a downloaded cloud backup is staged). With cloud backup on,
// the dialog gets the installation's cloud service (kurulum.ini of that folder).
QCoro::Task<> geriYuklemePenceresiAc(QWidget* ust, VeritabaniServisi& veritabani,
                                     std::optional<QString> veriKlasoru, GeriYuklemeIslemleri islemler = {});

} // namespace nuvelo
