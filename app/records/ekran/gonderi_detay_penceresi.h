// One stored shipment in a dialog (`GonderiDetayPenceresi`): its facts, its correction log and
// cancellation, reprints of its receipt and label, and the guarded changes: cancel with a reason
// (`FisIptalPenceresi`), correct pieces and price (`FisDuzeltmePenceresi`) and the expense
// (`MasrafPenceresi`). A cancel, correction or expense change closes it with the changed shipment.
#pragma once

#include "core/ayarlar.h"
#include "core/gonderi.h"
#include "core/teslim_listesi.h"
#include "shipments/yeni_gonderi_durumu.h"

#include <QCoro/QCoroTask>
#include <QDialog>

#include <functional>
#include <optional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nuvelo {

class GonderiDegisiklikDeposu;
class VeritabaniServisi;

// The reason of a cancellation: one of three fixed texts, or "Diğer: " + the clerk's own words.
class FisIptalPenceresi : public QDialog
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

class FisDuzeltmePenceresi : public QDialog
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

class MasrafPenceresi : public QDialog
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
    bool mesgul() const { return basiliyor_ || iptalEdiliyor_ || duzeltiliyor_ || masrafKaydediliyor_; }

    // The actions of the buttons (tests call them with the answer of the inner dialog).
    QCoro::Task<> yenidenBas(bool etiket, bool fis);
    void iptalEt(const QString& neden);
    void duzelt(int adet, std::optional<double> ucret);
    void masrafGir(std::optional<double> masraf);
    // Moves the shipment into the chosen list (none takes it out); the dialog stays open and shows
    // the list again. A refusal is the orange notice.
    void listeDegistir(std::optional<qint64> hedefListeId);
    void listeyiYukle();
    const std::optional<TeslimListesi>& liste() const { return liste_; }

private:
    void kur();
    void dugmeleriGuncelle();
    void kapatVeDon(const Gonderi& yeni);
    void bildir(const QString& metin, bool turuncu = false);
    // A correction or an expense change: busy while the store works, then closed with the changed
    // shipment or a notice.
    void degistir(bool& bayrak, const std::function<std::optional<Gonderi>(GonderiDegisiklikDeposu&)>& islem,
                  const QString& hataOneki);

    VeritabaniServisi& veritabani_;
    Gonderi gonderi_;
    Ayarlar ayarlar_;
    YeniGonderiYazicilari yazicilar_;
    QString sube_;
    std::optional<Gonderi> sonuc_;
    bool basiliyor_ = false;
    bool iptalEdiliyor_ = false;
    bool duzeltiliyor_ = false;
    bool masrafKaydediliyor_ = false;
    QList<QPushButton*> eylemler_; // disabled while busy
    QPushButton* etiketDugmesi_ = nullptr;
    QPushButton* fisDugmesi_ = nullptr;
    std::optional<TeslimListesi> liste_;
    QLabel* listeEtiketi_ = nullptr;
    QPushButton* listeDugmesi_ = nullptr;
    bool listeSeciliyor_ = false; // one picker at a time
};

// "Fişi Yeniden Bas" answer: a shipment stored without an office name is printed with the
// installation's.
Gonderi subeyiTamamla(const Gonderi& gonderi, const QString& sube);

} // namespace nuvelo
