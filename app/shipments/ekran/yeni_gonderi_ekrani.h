// The new-shipment page: sender and recipient blocks, shipment details, the print card with the
// one-press save-and-print, the live preview, and the reprint of the last saved shipment.
#pragma once

#include "core/ekran/mesgul_kilidi.h"
#include "core/yazi_tipi_katalogu.h"
#include "printkit/belge_yapi_taslari.h"
#include "shipments/yeni_gonderi_durumu.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <optional>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;

namespace nuvelo {

class DugmeDonencesi;
class DuyarliSatir;
class GonderiOnizlemePaneli;
class KisiBlogu;
class ListeSecici;

class YeniGonderiEkrani : public QWidget
{
    Q_OBJECT
public:
    YeniGonderiEkrani(VeritabaniServisi& vt, Ayarlar ayarlar, YaziTipiKatalogu katalog, QString subeAdi,
                      YeniGonderiYazicilari yazicilar, SubeKimligi kimlik, QWidget* ebeveyn = nullptr);
    ~YeniGonderiEkrani() override;

    YeniGonderiEkraniDurumu& durum() { return *durum_; }
    KisiBlogu* gonderenBlogu() const { return gonderen_; }
    KisiBlogu* aliciBlogu() const { return alici_; }
    QLineEdit* adetAlani() const { return adet_; }
    QLineEdit* ucretAlani() const { return ucret_; }
    QLineEdit* aracAlani() const { return arac_; }
    QPushButton* sonUcretDugmesi() const { return sonUcretDugmesi_; }
    QPushButton* anaDugme() const { return anaDugme_; }
    DugmeDonencesi* anaDonencesi() const { return anaDonencesi_; }
    DuyarliSatir* tekrarSatiri() const { return tekrarSatiri_; }
    ListeSecici* listeSecici() const { return listeSecici_; }
    GonderiOnizlemePaneli* onizlemePaneli() const { return onizleme_; }
    // The orange message (with "TEKRAR BAS" after a failed print) while it is shown, else null.
    QWidget* tekrarMesaji() const { return tekrarMesaji_; }

protected:
    void mousePressEvent(QMouseEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;

private:
    QWidget* formSutunuKur();
    QWidget* yanSutunKur();
    void formdanOku();
    void formaYaz();
    void guncelle();
    QCoro::Task<> gondereniVeUcretiGuncelle();
    void mesajiGoster(const YeniGonderiMesaji& mesaj);
    void tekrarMesajiniKapat();
    void turuncuyuYerlestir();
    void turuncuGoster(const YeniGonderiMesaji& mesaj);

    VeritabaniServisi& vt_;
    YaziTipiKatalogu katalog_;
    SubeKimligi kimlik_;
    YeniGonderiEkraniDurumu* durum_;
    QString gonderenAdresi_;
    std::optional<double> sonUcret_;
    QTimer guncellemeZamanlayicisi_;
    bool yaziliyor_ = false;
    int ipucuSayaci_ = 0;
    bool ipucuHatasiGosterildi_ = false;
    int gorulenSayac_ = 0;
    QBoxLayout* govde_ = nullptr;
    QWidget* formSutunu_ = nullptr;

    QLabel* altBaslik_ = nullptr;
    QFrame* tekrarKarti_ = nullptr;
    QLabel* tekrarYazisi_ = nullptr;
    QPushButton* tekrarEtiket_ = nullptr;
    QPushButton* tekrarFis_ = nullptr;
    KisiBlogu* gonderen_ = nullptr;
    KisiBlogu* alici_ = nullptr;
    QLineEdit* adet_ = nullptr;
    QLineEdit* ucret_ = nullptr;
    QLineEdit* arac_ = nullptr;
    QPushButton* sonUcretDugmesi_ = nullptr;
    ListeSecici* listeSecici_ = nullptr;
    QPushButton* anaDugme_ = nullptr;
    DugmeDonencesi* anaDonencesi_ = nullptr;
    DuyarliSatir* tekrarSatiri_ = nullptr;
    QPushButton* sadeceEtiket_ = nullptr;
    QPushButton* sadeceFis_ = nullptr;
    GonderiOnizlemePaneli* onizleme_ = nullptr;
    QPointer<QWidget> tekrarMesaji_;
    std::deque<YeniGonderiMesaji> turuncuKuyrugu_;
    // Held while the state's form is locked; last, so it lets go before the fields go.
    std::optional<MesgulKilidi> formKilidi_;
};

} // namespace nuvelo
