// The settings page: header, printer-list error box, the office card, the MASRAF, İRSALİYE, YEDEK and
// AYAR DOSYASI cards, the label and receipt printer cards (side by side from 800 px) and the
// support card, all on one working copy.
#pragma once

#include "settings/ayarlar_ekrani_durumu.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <deque>
#include <functional>

class QBoxLayout;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace nuvelo {

class AnahtarSatiri;
class AyarDosyasiKarti;
class BuroBilgileriKarti;
class DestekBilgileriKarti;
class EtiketBoyutuBolumu;
class EtiketMotoruKarti;
class KaymaBolumu;
class SecimDizisi;
class YaziciModelSecici;
class YaziciKarti;
class YedekKarti;
class VeritabaniServisi;

class AyarlarEkrani : public QWidget
{
    Q_OBJECT
public:
    // Below this width the receipt card stands under the label card.
    static constexpr int yanYanaSiniri = 800;

    struct Girdiler
    {
        Ayarlar ayarlar;
        QString sube;
        AyarlarEkraniIslemleri islemler;
        std::function<void(const Ayarlar&)> ayarlarDegisti; // the shell's
        std::optional<QString> veriKlasoru;                 // the print service's data folder
        QString destekTelefonu;
        // For the office card and its logos; without it the page has no office card.
        BaskiServisi* baskiServisi = nullptr;
        // For the backup card; without it the page has none.
        VeritabaniServisi* veritabani = nullptr;
        // The shell's restore dialog shown over the page; without it the support card has no
        // restore button.
        std::function<QCoro::Task<>(QWidget* ust)> geriYuklemePenceresiAc;
        // Asks the shell for the first-run wizard; without it the page has no "Kurulum Sihirbazı".
        std::function<void()> kurulumuAc = {};
        // With cloud backup on: the time of the last upload for the support card (no row without it).
        std::function<QCoro::Task<std::optional<QDateTime>>()> sonBulutYedegi = {};
    };
    explicit AyarlarEkrani(Girdiler girdiler, QWidget* ust = nullptr);
    ~AyarlarEkrani() override;

    AyarlarEkraniDurumu& durum() { return *durum_; }

    // 4 seconds unless told; a bar already shown (this page's or another part's) stays and the new
    // one follows it.
    void bildirimGoster(const QString& metin, int sureMs = 4000, bool turuncu = false);

    QToolButton* yenileDugmesi() const { return yenile_; }
    QPushButton* sihirbazDugmesi() const { return sihirbaz_; }
    QFrame* hataKutusu() const { return hataKutusu_; }
    SecimDizisi* masrafModu() const { return masrafModu_; }
    AnahtarSatiri* teslimListesi() const { return teslimListesi_; }
    YaziciKarti* etiketKarti() const { return etiketKarti_; }
    YaziciKarti* fisKarti() const { return fisKarti_; }
    EtiketBoyutuBolumu* boyutBolumu() const { return boyut_; }
    KaymaBolumu* kaymaBolumu() const { return kayma_; }
    EtiketMotoruKarti* motorKarti() const { return motor_; }
    DestekBilgileriKarti* destekKarti() const { return destek_; }
    BuroBilgileriKarti* buroKarti() const { return buro_; }
    YedekKarti* yedekKarti() const { return yedek_; }
    AyarDosyasiKarti* ayarDosyasiKarti() const { return ayarDosyasi_; }
    // Advanced after an import: the office card is built again with fresh text fields.
    int firmaKartiSayaci() const { return firmaKartiSayaci_; }
    bool yaziciKartlariYanYana() const;
    // The bar shown now, or null.
    QWidget* gosterilenBildirim() const { return bildirimCubugu_; }

protected:
    void resizeEvent(QResizeEvent* olay) override;

private:
    QWidget* masrafKarti();
    QWidget* irsaliyeKarti();
    BuroBilgileriKarti* buroKartiKur();
    void ofisKartiniYenile();
    void guncelle();
    void siradakiBildirim();

    AyarlarEkraniDurumu* durum_;
    QToolButton* yenile_ = nullptr;
    QPushButton* sihirbaz_ = nullptr;
    QFrame* hataKutusu_ = nullptr;
    QLabel* hataYazisi_ = nullptr;
    SecimDizisi* masrafModu_ = nullptr;
    AnahtarSatiri* teslimListesi_ = nullptr;
    QWidget* yaziciAlani_ = nullptr;
    QBoxLayout* yaziciDuzeni_ = nullptr;
    YaziciKarti* etiketKarti_ = nullptr;
    YaziciKarti* fisKarti_ = nullptr;
    EtiketBoyutuBolumu* boyut_ = nullptr;
    KaymaBolumu* kayma_ = nullptr;
    EtiketMotoruKarti* motor_ = nullptr;
    DestekBilgileriKarti* destek_ = nullptr;
    BuroBilgileriKarti* buro_ = nullptr;
    BaskiServisi* baskiServisi_ = nullptr;
    int firmaKartiSayaci_ = 0;
    YedekKarti* yedek_ = nullptr;
    AyarDosyasiKarti* ayarDosyasi_ = nullptr;
    YaziciModelSecici* modelSecici_ = nullptr;

    struct Bildirim
    {
        QString metin;
        int sureMs;
        bool turuncu;
    };
    std::deque<Bildirim> bekleyenler_;
    QPointer<QWidget> bildirimCubugu_;
    QPointer<QWidget> beklenenCubuk_;
};

} // namespace nuvelo
