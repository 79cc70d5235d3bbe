// One stored shipment in a dialog (`GonderiDetayPenceresi`): its facts, its correction log and
// cancellation, reprints of its receipt and label, and the guarded changes: cancel with a reason
// (`FisIptalPenceresi`), correct pieces and price (`FisDuzeltmePenceresi`) and the expense
// (`MasrafPenceresi`). A cancel, correction or expense change closes it with the changed shipment.
#pragma once

#include "core/ayarlar.h"
#include "core/ekran/mesgul_kilidi.h"
#include "core/gonderi.h"
#include "core/teslim_listesi.h"
#include "records/gonderi_detay_durumu.h"
#include "shipments/yeni_gonderi_durumu.h"

#include <QCoro/QCoroTask>
#include <QDialog>

#include <QPointer>

#include <functional>
#include <optional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nuvelo {

class VeritabaniServisi;

// The reason of a cancellation: one of three fixed texts, or "Diğer: " + the clerk's own words.
class FisIptalPenceresi : public KaydedenPencere
{
    Q_OBJECT
public:
    static const QStringList nedenler; // "Yanlış bilgi", "Müşteri vazgeçti", "Mükerrer kayıt", "Diğer"
    FisIptalPenceresi(const QString& fisNo, QWidget* ust = nullptr);
    // None while no reason is chosen, or "Diğer" has no text.
    std::optional<QString> neden() const;
    void nedenSec(int sira);
    QLineEdit* digerAlani() const { return diger_; }
    QPushButton* onayDugmesi() const { return onay_; }

private:
    void guncelle();
    QButtonGroup* secim_;
    QLineEdit* diger_;
    QPushButton* onay_;
};

class FisDuzeltmePenceresi : public KaydedenPencere
{
    Q_OBJECT
public:
    FisDuzeltmePenceresi(const Gonderi& gonderi, QWidget* ust = nullptr);
    QLineEdit* adetAlani() const { return adet_; }
    QLineEdit* ucretAlani() const { return ucret_; }
    QPushButton* kaydetDugmesi() const { return kaydet_; }
    int adet() const;
    std::optional<double> ucret() const;

private:
    void guncelle();
    Gonderi gonderi_;
    QLineEdit* adet_;
    QLineEdit* ucret_;
    QPushButton* kaydet_;
};

class MasrafPenceresi : public KaydedenPencere
{
    Q_OBJECT
public:
    MasrafPenceresi(const Gonderi& gonderi, QWidget* ust = nullptr);
    QLineEdit* tutarAlani() const { return tutar_; }
    QPushButton* kaydetDugmesi() const { return kaydet_; }
    std::optional<double> masraf() const;

private:
    void guncelle();
    Gonderi gonderi_;
    QLineEdit* tutar_;
    QLabel* kalan_;
    QPushButton* kaydet_;
};

// The choice of an open delivery list for a shipment ("İrsaliye"): every open list but the current
// one, and "Listeden çıkar" while the shipment is in a list.
class ListeSecimPenceresi : public QDialog
{
    Q_OBJECT
public:
    ListeSecimPenceresi(const QList<TeslimListesi>& acikListeler, std::optional<qint64> mevcutListe,
                        QWidget* ust = nullptr);
    // After a choice: the list id, or none for "Listeden çıkar". Unset when closed otherwise.
    const std::optional<std::optional<qint64>>& secim() const { return secim_; }

private:
    std::optional<std::optional<qint64>> secim_;
};

// "İR-" + the list id in six digits.
QString irsaliyeNumarasi(qint64 listeId);

class GonderiDetayPenceresi : public QDialog
{
    Q_OBJECT
public:
    GonderiDetayPenceresi(VeritabaniServisi& veritabani, Gonderi gonderi, Ayarlar ayarlar,
                          YeniGonderiYazicilari yazicilar, QString sube, QWidget* ust = nullptr);

    // Shows the dialog and answers the changed shipment, or none when it was closed otherwise.
    static std::optional<Gonderi> ac(QWidget* ust, VeritabaniServisi& veritabani, Gonderi gonderi,
                                     Ayarlar ayarlar, YeniGonderiYazicilari yazicilar, QString sube);

    const std::optional<Gonderi>& sonuc() const { return sonuc_; }
    bool mesgul() const { return basiliyor_ || durum_->mesgul(); }
    GonderiDetayDurumu& durum() const { return *durum_; }

    // The actions of the buttons (tests call them with the answer of the inner dialog). The store
    // work runs on a worker: the dialog stays live while a locked book is waited for.
    QCoro::Task<> yenidenBas(bool etiket, bool fis);
    QCoro::Task<> iptalEt(QString neden);
    QCoro::Task<> duzelt(int adet, std::optional<double> ucret);
    QCoro::Task<> masrafGir(std::optional<double> masraf);
    // Moves the shipment into the chosen list (none takes it out); the dialog stays open and shows
    // the list again. A refusal is the orange notice.
    QCoro::Task<> listeDegistir(std::optional<qint64> hedefListeId);
    QCoro::Task<> listeyiYukle();
    const std::optional<TeslimListesi>& liste() const { return durum_->liste(); }

private:
    void kur();
    void dugmeleriGuncelle();
    // Closes with the changed shipment; none (a refusal, already told) leaves the dialog open.
    void kapatVeDon(const std::optional<Gonderi>& yeni);
    // One change written while its inner dialog stays open; true once written, the changed
    // shipment then waiting in `yazilan_` for the dialog to close with it.
    QCoro::Task<bool> degisiklikYaz(QCoro::Task<std::optional<Gonderi>> yazma);
    // Runs the inner dialog whose confirm writes through `kaydet`; closes with the change once
    // written. Its messages go to the inner dialog while it is open.
    void icPencereyleYaz(KaydedenPencere& pencere, KaydedenPencere::Kaydedici kaydet);
    void bildir(const QString& metin, bool turuncu = false);
    void listeyiGoster();
    QCoro::Task<> listeSec();

    GonderiDetayDurumu* durum_;
    Gonderi gonderi_;
    Ayarlar ayarlar_;
    YeniGonderiYazicilari yazicilar_;
    QString sube_;
    std::optional<Gonderi> sonuc_;
    std::optional<Gonderi> yazilan_;
    QPointer<QDialog> icPencere_;
    bool basiliyor_ = false;
    QList<QPushButton*> eylemler_; // disabled while busy
    QPushButton* etiketDugmesi_ = nullptr;
    QPushButton* fisDugmesi_ = nullptr;
    QLabel* listeEtiketi_ = nullptr;
    QPushButton* listeDugmesi_ = nullptr;
    bool listeSeciliyor_ = false; // one picker at a time
};

// "Fişi Yeniden Bas" answer: a shipment stored without an office name is printed with the
// installation's.
Gonderi subeyiTamamla(const Gonderi& gonderi, const QString& sube);

} // namespace nuvelo
