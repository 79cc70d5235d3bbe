// The printer model and language selector of the label printer: a known model applied in one go,
// the printer language with recognition's proposal, resolution and darkness, the diagnostic card
// and an advanced section (media, speed, the barcode and sharp-image switches).
// It never writes settings: every change goes to the owner's save as one changed copy of the
// settings, and the owner hands the saved settings back through `ayarlariGoster`.
#pragma once

#include "core/ayarlar.h"
#include "labels/printer/yazici_profili.h"
#include "labels/printer/yazici_tahmini.h"
#include "settings/yazici_ayari_durumu.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace nuvelo {

class KoyulukSecici;
class TaniKarti;
class AcilirBolum;
class AnahtarSatiri;
class SecimDizisi;

class YaziciModelSecici : public QWidget
{
    Q_OBJECT
public:
    // `tanici` recognises the label printer; left empty, the spooler is asked (`yaziciTahminiAl`).
    YaziciModelSecici(Ayarlar ayarlar, AyarKaydetici kaydet, TaniBasici taniBas, YaziciTanici tanici = {},
                      QWidget* ust = nullptr);
    ~YaziciModelSecici() override;

    // The owner's current settings: the controls show them without saving anything. A new label
    // printer name starts a new recognition; other changes keep the current one.
    void ayarlariGoster(const Ayarlar& ayarlar);

    // Hands the settings with `profil` to the owner's save (not awaited). Should the save fail
    // later, the failure is logged and shown as "Kaydedilemedi: " with its text.
    void profilKaydet(const YaziciProfili& profil);

    const Ayarlar& ayarlar() const { return ayarlar_; }
    const std::optional<YaziciTahmini>& tahmin() const { return tahmin_; }
    const QString& istenenYazici() const { return istenenYazici_; }
    TaniKarti* taniKarti() const { return taniKarti_; }

private:
    QCoro::Task<> tahminYenile();
    void kaydiBaslat(Ayarlar yeni);
    void kur();
    QWidget* gelismisIcerigi();
    void guncelle();
    void modelSecildi(int sira);
    void dilSecildi(int sira);
    void dilListesiniKur(const YaziciProfili& p, std::optional<YaziciDili> oneri);
    void dilUygula(std::optional<YaziciDili> dil);
    YaziciProfili profil() const;

    Ayarlar ayarlar_;
    AyarKaydetici kaydet_;
    YaziciTanici tanici_;
    std::optional<YaziciTahmini> tahmin_;
    QString istenenYazici_;
    // The profile the model list was last set up for: another profile puts it back at its hint.
    std::optional<YaziciProfili> modelListesiProfili_;

    QComboBox* modelKutusu_ = nullptr;
    QComboBox* dilKutusu_ = nullptr;
    QFrame* oneriKutusu_ = nullptr;
    QLabel* oneriMetni_ = nullptr;
    QLabel* surucuNotu_ = nullptr;
    QWidget* dogrudanBolumu_ = nullptr;
    SecimDizisi* dpiSecimi_ = nullptr;
    KoyulukSecici* koyuluk_ = nullptr;
    TaniKarti* taniKarti_ = nullptr;
    AcilirBolum* gelismis_ = nullptr;
    QWidget* dogrudanGelismis_ = nullptr;
    QComboBox* kagitKutusu_ = nullptr;
    SecimDizisi* hizSecimi_ = nullptr;
    AnahtarSatiri* komutlaBas_ = nullptr;
    AnahtarSatiri* netResim_ = nullptr;
};

} // namespace nuvelo
