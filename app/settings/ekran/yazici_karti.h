// The two printer cards of the settings page (label and receipt), and the label card's size and
// offset sections.
#pragma once

#include "settings/ayarlar_ekrani_durumu.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace nuvelo {

class Adimlayici;
class AnahtarSatiri;
class DugmeDonencesi;

// One printer card: title, subtitle, "Cihaz" with the printer drop-down (a progress bar while the
// printers are listed), the card's own extra content, and "Test Baskısı".
class YaziciKarti : public QWidget
{
    Q_OBJECT
public:
    // `anahtar` ("etiket" or "fis") prefixes the element names.
    YaziciKarti(const QString& anahtar, const QString& baslik,
                std::function<void(const QString&)> yaziciSecildi, std::function<void()> testBas,
                QWidget* ekIcerik = nullptr, QWidget* ust = nullptr);

    void guncelle(const QString& altBaslik, const YaziciSecimi& secim, bool yukleniyor, bool basiliyor);

    QComboBox* yaziciKutusu() const { return yaziciKutusu_; }
    QProgressBar* ilerleme() const { return ilerleme_; }
    QPushButton* testDugmesi() const { return testDugmesi_; }
    QLabel* altBaslik() const { return altBaslik_; }
    bool testDonuyor() const;

private:
    QLabel* altBaslik_;
    QComboBox* yaziciKutusu_;
    QProgressBar* ilerleme_;
    QPushButton* testDugmesi_;
    DugmeDonencesi* bekleme_;
    std::function<void(const QString&)> yaziciSecildi_;
    std::vector<YaziciSecenegi> gosterilen_;
};

// A drop-down in the settings cards' style; `anahtar` is its object name.
QComboBox* acilirKutu(const QString& anahtar, QWidget* ust);
// The round "Yazıcıları yenile" icon button; `anahtar` is its object name.
QToolButton* yazicilariYenileDugmesi(const QString& anahtar, QWidget* ust);

// "ETİKET YAZICISI" subtitle: "104×101,6mm · 203dpi · Termal".
QString etiketKartiAltBasligi(const Ayarlar& ayarlar);

// Preset drop-down and the width and height steppers.
class EtiketBoyutuBolumu : public QWidget
{
    Q_OBJECT
public:
    explicit EtiketBoyutuBolumu(AyarlarEkraniDurumu& durum, QWidget* ust = nullptr);
    void guncelle();

    QComboBox* hazirAyar() const { return hazirAyar_; }
    Adimlayici* genislik() const { return genislik_; }
    Adimlayici* yukseklik() const { return yukseklik_; }

private:
    AyarlarEkraniDurumu& durum_;
    QComboBox* hazirAyar_;
    Adimlayici* genislik_;
    Adimlayici* yukseklik_;
};

// The offset section: the driver switch, the alignment page, the driver page box, the ruler entry
// and the two offset steppers.
class KaymaBolumu : public QWidget
{
    Q_OBJECT
public:
    explicit KaymaBolumu(AyarlarEkraniDurumu& durum, QWidget* ust = nullptr);
    void guncelle();

    AnahtarSatiri* surucuAnahtari() const { return surucuAnahtari_; }
    QLabel* surucuKutusu() const { return surucuKutusu_; }
    QLineEdit* solKenar() const { return solKenar_; }
    QLineEdit* sagKenar() const { return sagKenar_; }
    QPushButton* uygula() const { return uygula_; }
    Adimlayici* solSag() const { return solSag_; }
    Adimlayici* yukariAsagi() const { return yukariAsagi_; }

private:
    AyarlarEkraniDurumu& durum_;
    AnahtarSatiri* surucuAnahtari_;
    QPushButton* hizalama_ = nullptr;
    DugmeDonencesi* hizalamaBekleme_ = nullptr;
    QLabel* surucuKutusu_;
    QLineEdit* solKenar_;
    QLineEdit* sagKenar_;
    QPushButton* uygula_;
    Adimlayici* solSag_;
    Adimlayici* yukariAsagi_;
};

} // namespace nuvelo
