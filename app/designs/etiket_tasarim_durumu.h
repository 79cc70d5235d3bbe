// The label design editor without its widgets: the draft against the saved design, the sample
// choice, the laid-out thumbnails and decoded logo, and the save, engine switch, revert, test
// print, export, import and leave operations.
#pragma once

#include "core/ayarlar.h"
#include "core/yazi_tipi_katalogu.h"
#include "designs/etiket_tasarim_ornekleri.h"
#include "designs/tasarim_durumu_tabani.h"
#include "designs/tasarim_islemleri.h"
#include "labels/etiket_tasarimi.h"
#include "labels/scene/etiket_sahnesi.h"
#include "labels/scene/resim_haritasi.h"

#include <QHash>
#include <QObject>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace nuvelo {

// The label editor's own dialogs and print road; empty ones are not offered.
struct EtiketTasarimSorulari
{
    // The engine question: true "Evet", false "Hayır, yalnızca kaydet", none "Vazgeç" or outside.
    std::function<QCoro::Task<std::optional<bool>>()> yeniMotor;
    CikisSorusu cikis;
    // The import comparison: the file's design → the design to take, or none.
    std::function<QCoro::Task<std::optional<EtiketTasarimi>>(EtiketTasarimi)> yukle;
    // The refusal dialog with its message; complete when it is closed.
    std::function<QCoro::Task<>(QString)> yuklemeHatasi;
    TasarimMesaji mesaj;
    // The test print of a draft (settings, draft, sample).
    std::function<QCoro::Task<bool>(Ayarlar, EtiketTasarimi, Gonderi)> testBas;
    // Where the PDF pseudo printer saves, named in the test print's message.
    std::function<QString()> pdfKlasoru;
};

class EtiketTasarimSayfasiDurumu : public TasarimDurumuTabani
{
    Q_OBJECT
public:
    // `etiketLogosu` is the print service's label logo (used only while the settings show logos).
    EtiketTasarimSayfasiDurumu(Ayarlar ayarlar, YaziTipiKatalogu katalog, QString sube,
                               std::optional<QByteArray> etiketLogosu, TasarimIslemleri islemler,
                               EtiketTasarimSorulari sorular, QObject* ust = nullptr);
    ~EtiketTasarimSayfasiDurumu() override;

    const EtiketTasarimi& taslak() const { return taslak_; }
    const Ayarlar& ayarlar() const { return ayarlar_; }
    EtiketOrnegi ornek() const { return ornek_; }
    bool testBasiliyor() const { return testBasiliyor_; }
    const ResimHaritasi& resimler() const { return resimler_; }
    const QString& sube() const { return sube_; }

    EtiketTasarimi kayitliTasarim() const;
    bool degisti() const { return !(taslak_ == kayitliTasarim()); }
    bool yeniMotorAcik() const { return ayarlar_.etiketMotoru == EtiketMotoru::yeni; }
    bool yaziciVar() const { return !ayarlar_.etiketYazici.isEmpty(); }
    // The preset the draft names, and whether the draft has moved away from it.
    std::optional<HazirAyarSecenegi> seciliHazirAyar() const { return hazirAyarSecenegiBul(taslak_.sablon); }
    bool hazirAyarDegisti() const;
    // The logo laid out on the labels: none while the settings switch logos off.
    std::optional<QByteArray> etiketLogosu() const;

    // The design laid out by the design-based engine on a sample, at the settings' label size.
    EtiketSahnesi sahneKur(const EtiketTasarimi& tasarim, const Gonderi& gonderi) const;
    // The draft on the chosen sample, laid out anew on every call.
    EtiketSahnesi taslakSahnesi() const;
    // A preset card's scene, laid out once per preset, sample, engine and decoded image count.
    EtiketSahnesi kartSahnesi(const HazirAyarSecenegi& secenek);

    void taslagiDegistir(const EtiketTasarimi& yeni);
    void ornekSec(EtiketOrnegi ornek);
    void hazirAyaraDon();

    // Stores the draft (after the engine question while the engine is mevcut). False when the
    // question was cancelled or the write failed; the draft then stays unsaved.
    QCoro::Task<bool> tasarimiKaydet();
    QCoro::Task<> yeniMotoruAc();
    void vazgec();
    QCoro::Task<> testBaskisiAl();
    QCoro::Task<> logoYukle();
    QCoro::Task<bool> cikisaIzinVer();
    QCoro::Task<> disariAktar();
    QCoro::Task<> iceAktar();

    // The screen is going away: nothing is shown any more, results are dropped.
    void kapat();

private:
    Ayarlar ayarlar_;
    YaziTipiKatalogu katalog_;
    QString sube_;
    std::optional<QByteArray> logo_;
    TasarimIslemleri islemler_;
    EtiketTasarimSorulari sorular_;
    EtiketTasarimi taslak_;
    EtiketOrnegi ornek_ = EtiketOrnegi::kisa;
    QHash<QString, EtiketSahnesi> sahneOnbellegi_;
    ResimHaritasi resimler_;
    bool testBasiliyor_ = false;
};

} // namespace nuvelo
