// The restore dialog "Yedekten geri yükle" in its file mode: choose a backup file, confirm, and the
// database is replaced and the program restarts; a refused file is named in red and nothing
// changes. Opened from the support card, the home shell and the first-run wizard through
// geriYuklemePenceresiAc.
#pragma once

#include "core/veritabani_servisi.h"

#include <QDialog>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;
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
    GeriYuklemePenceresi(VeritabaniServisi& veritabani, std::optional<QString> veriKlasoru,
                         GeriYuklemeIslemleri islemler = {}, QWidget* ust = nullptr);

    // "Yedek dosyası seç": file dialog, confirmation, then the restore.
    QCoro::Task<> dosyadanGeriYukle();
    // The restore of the file at `yol` (already confirmed).
    QCoro::Task<> geriYukle(QString yol);

    bool mesgul() const { return mesgul_; }
    const std::optional<QString>& hataMetni() const { return hataMetni_; }
    QPushButton* kapatDugmesi() const { return kapat_; }
    QPushButton* dosyaDugmesi() const { return dosya_; }
    QLabel* hataEtiketi() const { return hata_; }

public Q_SLOTS:
    // Not while a restore runs: the database may be half replaced.
    void reject() override;

private:
    void guncelle();

    VeritabaniServisi& veritabani_;
    std::optional<QString> veriKlasoru_;
    GeriYuklemeIslemleri islemler_;
    bool mesgul_ = false;
    std::optional<QString> hataMetni_;
    QLabel* hata_;
    Donen* donen_;
    QPushButton* kapat_;
    QPushButton* dosya_;
};

// Shows the restore dialog modally over `ust` and completes when it closes. `veriKlasoru` is the
// print service's data folder (where a downloaded cloud backup is staged).
QCoro::Task<> geriYuklemePenceresiAc(QWidget* ust, VeritabaniServisi& veritabani, std::optional<QString> veriKlasoru,
                                     GeriYuklemeIslemleri islemler = {});

} // namespace nuvelo
