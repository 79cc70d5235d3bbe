// The full-window first-run wizard: header, step indicator, the five step cards and the buttons
// that move between them; while it finishes, only a progress indicator.
#pragma once

#include "settings/kurulum_sihirbazi_durumu.h"

#include <QWidget>

#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedLayout;

namespace nuvelo {

class BaskiServisi;
class BuroBilgileriKarti;
class DenemeAdimi;
class EtiketAdimi;
class FisAdimi;

class KurulumSihirbaziEkrani : public QWidget
{
    Q_OBJECT
public:
    // The column's widest.
    static constexpr int sutunGenisligi = 640;

    // `anahtar` is the shell's wizard counter: a wizard with another key is a fresh one.
    // `baskiServisi` (for the office card's logos) must outlive the screen.
    KurulumSihirbaziEkrani(int anahtar, KurulumSihirbaziDurumu::Girdiler girdiler, BaskiServisi& baskiServisi,
                           QWidget* ust = nullptr);
    ~KurulumSihirbaziEkrani() override;

    int anahtar() const { return anahtar_; }
    KurulumSihirbaziDurumu& durum() { return *durum_; }

    QLabel* gosterge() const { return gosterge_; }
    QProgressBar* ilerleme() const { return ilerleme_; }
    QLabel* baslik() const { return baslik_; }
    QLabel* aciklama() const { return aciklama_; }
    QPushButton* geriDugmesi() const { return geri_; }
    QPushButton* sonraYap() const { return sonraYap_; }
    QPushButton* devam() const { return devam_; }
    QPushButton* sonraTamamla() const { return sonraTamamla_; }
    QPushButton* geriYukleDugmesi() const { return geriYukle_; }
    QLabel* subeAdi() const { return subeAdi_; }
    // The notice above the buttons: why the finish, or else the last control's save, was not stored.
    QLabel* bitirmeHatasi() const { return hata_; }
    BuroBilgileriKarti* buroKarti() const { return buro_; }
    EtiketAdimi* etiketAdimi() const { return etiket_; }
    FisAdimi* fisAdimi() const { return fis_; }
    DenemeAdimi* denemeAdimi() const { return deneme_; }
    // The progress view of finishing is on show.
    bool bitirmeGorunumunde() const;

private:
    QWidget* baslikSatiri();
    QWidget* hosGeldinKarti();
    QWidget* dugmeSatiri();
    void guncelle();
    // Typed office details not yet saved go first, so finishing writes them too.
    void bekleyenleriGonder();

    int anahtar_;
    KurulumSihirbaziDurumu* durum_;
    QStackedLayout* gorunum_ = nullptr;
    QWidget* adimlarSayfasi_ = nullptr;
    QWidget* bitirmeSayfasi_ = nullptr;
    QLabel* gosterge_ = nullptr;
    QProgressBar* ilerleme_ = nullptr;
    QLabel* baslik_ = nullptr;
    QLabel* aciklama_ = nullptr;
    QLabel* hata_ = nullptr;
    std::vector<QWidget*> adimSayfalari_; // in step order
    QLabel* subeAdi_ = nullptr;
    QPushButton* geriYukle_ = nullptr;
    BuroBilgileriKarti* buro_ = nullptr;
    EtiketAdimi* etiket_ = nullptr;
    FisAdimi* fis_ = nullptr;
    DenemeAdimi* deneme_ = nullptr;
    QPushButton* geri_ = nullptr;
    QPushButton* sonraYap_ = nullptr;
    QPushButton* devam_ = nullptr;
    QPushButton* sonraTamamla_ = nullptr;
};

} // namespace nuvelo
