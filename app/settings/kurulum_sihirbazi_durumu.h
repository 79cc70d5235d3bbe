// State of the first-run wizard without its widgets: the working copy of the settings and its save
// road, the step shown, the printer list, the recognition of the label printer, the language trial,
// the darkness calibration, the print sub-steps (one at a time) and finishing.
#pragma once

#include "labels/printer/yazici_profili.h"
#include "settings/kurulum_sihirbazi.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace nuvelo {

class KurulumSihirbaziDurumu : public QObject
{
    Q_OBJECT
public:
    struct Girdiler
    {
        Ayarlar ayarlar; // the settings when the wizard opens
        QString sube;    // the office name
        KurulumIslemleri islemler;
        // The shell's save: writes the settings and takes them over; a failed write throws.
        std::function<QCoro::Task<>(Ayarlar)> kaydet;
        // Called once, after the settings were saved with setup complete.
        std::function<void()> bitince;
        // Opens the restore dialog; empty when no restore is offered.
        std::function<void()> geriYukle;
    };

    explicit KurulumSihirbaziDurumu(Girdiler girdiler, QObject* ust = nullptr);

    // Starts the printer listing and the recognition of the label printer already set, without
    // awaiting either. Called once by the screen that shows the state.
    void baslat();

    // ---- what the screen shows ----
    const Ayarlar& ayarlar() const { return ayarlar_; }
    YaziciProfili profil() const;
    const QString& sube() const { return sube_; }
    KurulumAdimi adim() const { return adim_; }
    bool geriYukleVar() const { return bool(geriYukle_); }
    const std::vector<KuruluYazici>& yazicilar() const { return yazicilar_; }
    bool yazicilarYukleniyor() const { return yazicilarYukleniyor_; }
    const std::optional<QString>& yaziciHatasi() const { return yaziciHatasi_; }
    const std::optional<YaziciTahmini>& tahmin() const { return tahmin_; }
    const std::vector<YaziciDili>& dilSirasi() const { return dilSirasi_; }
    int dilSirasiKonumu() const { return dilSirasiKonumu_; }
    bool dilCevabiBekleniyor() const { return dilCevabiBekleniyor_; }
    bool dilDenemesiBitti() const { return dilDenemesiBitti_; }
    // The trial has candidates and has not ended.
    bool dilDenemesiSuruyor() const { return !dilSirasi_.empty() && !dilDenemesiBitti_; }
    const std::optional<AyarAsamasi>& ayarAsamasi() const { return ayarAsamasi_; }
    int gonderilenAyarEtiketi() const { return gonderilenAyarEtiketi_; }
    int ayarKoyulugu() const { return ayarKoyulugu_; }
    const std::optional<SihirbazBaskisi>& calisanBaski() const { return calisanBaski_; }
    bool baskiSuruyor() const { return calisanBaski_.has_value(); }
    std::optional<SihirbazBaskiSonucu> baskiSonucu(SihirbazBaskisi baski) const;
    bool bitiriliyor() const { return bitiriliyor_; }
    // Why the last finish could not save; cleared when finishing starts again.
    const std::optional<QString>& bitirmeHatasi() const { return bitirmeHatasi_; }
    // Why the last save of a control was not stored; cleared by the next one that is.
    const std::optional<QString>& kayitHatasi() const { return kayitHatasi_; }

    // ---- saving ----
    // Takes `yeni` as the working copy (and redraws), then awaits the shell's save.
    QCoro::Task<> ayarlariKaydet(Ayarlar yeni);
    // `degistir` applied to the working copy of this moment, then saved (the office card's road).
    QCoro::Task<> ayarDegistir(std::function<Ayarlar(Ayarlar)> degistir);
    // The printer profile changed by `degistir` (offsets and darkness are clamped by the profile).
    QCoro::Task<> profilDegistir(std::function<YaziciProfili(YaziciProfili)> degistir);

    // ---- navigation ----
    // The next step; on the last one, finishing.
    void ileri();
    void geri();
    // Marks setup complete and hands the wizard back to the shell. A second call while finishing
    // does nothing. A failed save brings the steps back with the error, so it can be tried again.
    QCoro::Task<> bitir();
    void geriYuklemeAc();

    // ---- printers ----
    QCoro::Task<> yazicilariYukle();
    QCoro::Task<> yaziciTahminiYenile();
    // The pickers' choices; an empty choice is ignored.
    void etiketYaziciSec(const QString& ad);
    void fisYaziciSec(const QString& ad);
    // A preset key or "ozel".
    void hazirAyarSec(const QString& anahtar);
    // The left offset, clamped to -15..15.
    void solOfsetAyarla(double mm);
    void koyulukSec(int koyuluk);

    // ---- print sub-steps ----
    // Runs one sub-step unless one is running; an error of the action becomes its failure text.
    QCoro::Task<> baskiCalistir(SihirbazBaskisi baski,
                                std::function<QCoro::Task<SihirbazBaskiSonucu>()> eylem);
    QCoro::Task<> hizalamaBas();
    QCoro::Task<> testEtiketiBas();
    QCoro::Task<> testFisiBas();
    // The sample receipt and label together.
    QCoro::Task<> denemeBas();

    // ---- language trial ----
    QCoro::Task<> dilDenemesiniBaslat();
    QCoro::Task<> dilDenemesiCalistir();
    QCoro::Task<> dilCevabi(bool evet);

    // ---- darkness calibration ----
    void ayarEtiketiAc();
    QCoro::Task<> ayarEtiketleriniGonder();
    void harfSec(const QString& harf);
    // "Hiçbiri / tekrar bas": back to the question before printing, on the same base darkness.
    void ayarEtiketiTekrar();
    void ayarEtiketiKapat();

Q_SIGNALS:
    void degisti();

private:
    // A save started by a control and not awaited: a failure is logged and kept in kayitHatasi.
    void kaydetBirak(Ayarlar yeni);
    static QCoro::Task<> kaydiYurut(KurulumSihirbaziDurumu* d, Ayarlar yeni);
    void profilKaydetBirak(YaziciProfiliDegisikligi degisiklik);
    void sonucuKaldir(SihirbazBaskisi baski);
    void sonucuKoy(SihirbazBaskisi baski, SihirbazBaskiSonucu sonuc);
    void dilDenemesiniSifirla();
    // The folder the PDF pseudo printer saves in; empty when unknown.
    QString pdfKlasoru() const;

    Ayarlar ayarlar_;
    QString sube_;
    KurulumIslemleri islemler_;
    std::function<QCoro::Task<>(Ayarlar)> kaydet_;
    std::function<void()> bitince_;
    std::function<void()> geriYukle_;

    KurulumAdimi adim_ = KurulumAdimi::hosGeldin;
    std::vector<KuruluYazici> yazicilar_;
    bool yazicilarYukleniyor_ = true;
    std::optional<QString> yaziciHatasi_;
    std::optional<YaziciTahmini> tahmin_;
    QString tahminYazicisi_;
    std::vector<YaziciDili> dilSirasi_;
    int dilSirasiKonumu_ = 0;
    bool dilCevabiBekleniyor_ = false;
    bool dilDenemesiBitti_ = false;
    std::optional<AyarAsamasi> ayarAsamasi_;
    int gonderilenAyarEtiketi_ = 0;
    int ayarKoyulugu_ = 50;
    std::optional<SihirbazBaskisi> calisanBaski_;
    std::map<SihirbazBaskisi, SihirbazBaskiSonucu> baskiSonuclari_;
    bool bitiriliyor_ = false;
    std::optional<QString> bitirmeHatasi_;
    std::optional<QString> kayitHatasi_;
};

} // namespace nuvelo
