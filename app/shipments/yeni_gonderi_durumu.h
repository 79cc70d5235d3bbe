// The counter work of the new-shipment screen without its window: the form's texts, building the
// shipment, the checks before a save, and the save-and-print road with its messages.
#pragma once

#include "core/aktif_baski.h"
#include "core/ayarlar.h"
#include "core/gonderi.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace nuvelo {

class VeritabaniServisi;

// The address of the saved contact that best matches a sender: same folded name and same phone
// digits first, then the same name saved without a phone; empty when none.
QString kisiAdresiBul(VeritabaniServisi& vt, const QString& ad, const QString& telefon);

// Saves a shipment (its sender address looked up by name and phone) in one transaction on a
// worker thread with a connection of its own, so that a lock held by another program is waited
// out off the window. Throws what the save throws (ListeKapaliHatasi, SQLite errors).
QCoro::Task<Gonderi> gonderiyiIscideKaydet(VeritabaniServisi& vt, Gonderi gonderi, QString gonderenAdi,
                                           QString gonderenTelefonu, std::optional<qint64> listeId);

// What the counter page reads while the clerk types: the sender's saved address and the last
// price paid to the destination.
struct GonderenIpucu
{
    QString adres;
    std::optional<double> sonUcret;
};

// Both on a worker (core/okuma_iscisi.h); throws what the read throws. An empty destination reads
// no price.
QCoro::Task<GonderenIpucu> gonderenIpucuOku(VeritabaniServisi& vt, QString ad, QString telefon,
                                            QString varis);

// The two print roads of a saved shipment: none (no printer chosen), true (sent) or false
// (failed); they may also throw. `pdfKlasoru`: where the PDF pseudo printer saves, for the
// success message (none: the message names no folder).
struct YeniGonderiYazicilari
{
    std::function<QCoro::Task<std::optional<bool>>(Gonderi)> fisBas;
    std::function<QCoro::Task<std::optional<bool>>(Gonderi)> etiketBas;
    std::function<QString()> pdfKlasoru{};
};

// A shipment's print success: `konu` + " yazdırıldı" ("Yazdırıldı" for an empty `konu`), or
// which of the receipt and the labels the PDF pseudo printer of `ayarlar` saved, and where.
QString gonderiBaskisiMetni(const QString& konu, bool fis, bool etiket, const Ayarlar& ayarlar,
                            const YeniGonderiYazicilari& yazicilar);

class BaskiServisi;
class YaziTipiKatalogu;
// The print service's receipt and label roads with the screen's settings and fonts. The service
// outlives every screen.
YeniGonderiYazicilari baskiServisiYazicilari(BaskiServisi& servis, const Ayarlar& ayarlar,
                                             const YaziTipiKatalogu& katalog);

struct YeniGonderiFormu
{
    QString gonderenAdi;
    QString gonderenTelefonu;
    QString aliciAdi;
    QString aliciAdresi;
    QString aliciTelefonu;
    QString adet = QStringLiteral("1");
    QString aracBilgisi;
    QString ucret;

    bool operator==(const YeniGonderiFormu&) const = default;
};

// True when two forms make the same shipment: the same texts once trimmed, the same phones once
// formatted, the same pieces and price once read.
bool ayniGonderiFormu(const YeniGonderiFormu& a, const YeniGonderiFormu& b);

// What "TEKRAR BAS" prints again: the parts of one saved shipment that failed.
struct TekrarIstegi
{
    Gonderi gonderi;
    bool etiket = false;
    bool fis = false;
    // The form the shipment was saved from: cleared once the print succeeds, if the form still
    // holds it (the clerk may have begun the next shipment since the failure).
    std::optional<YeniGonderiFormu> temizlenecekForm;
};

// A message of the screen: orange ones are warnings; `tekrarBas` ones carry the action
// "TEKRAR BAS" with what it repeats, and stay until the clerk acts on them or dismisses them.
struct YeniGonderiMesaji
{
    QString metin;
    bool turuncu = false;
    bool tekrarBas = false;
    std::optional<TekrarIstegi> tekrar{};
};

class YeniGonderiEkraniDurumu : public QObject
{
    Q_OBJECT
public:
    YeniGonderiEkraniDurumu(VeritabaniServisi& vt, Ayarlar ayarlar, QString subeAdi,
                            YeniGonderiYazicilari yazicilar, QObject* ebeveyn = nullptr);

    YeniGonderiFormu& form() { return form_; }
    const Ayarlar& ayarlar() const { return ayarlar_; }
    bool yazdiriliyor() const { return yazdiriliyor_; }
    // The form is being saved or printed to be cleared: it takes no input meanwhile, so that what
    // is stored, printed and cleared is what the screen shows.
    bool formKilitli() const { return formKilitli_; }
    const std::optional<Gonderi>& sonKayit() const { return sonKayit_; }
    std::optional<qint64> seciliListeId() const { return seciliListeId_; }
    void seciliListeAyarla(std::optional<qint64> id) { seciliListeId_ = id; }
    int listeYenilemeSayaci() const { return listeYenilemeSayaci_; }

    // Pieces: trimmed and read as an integer; unreadable or empty 1; clamped to 1..999.
    static int adetOku(const QString& metin);
    bool unvanlarDoluMu() const;
    // Receipt printer first, then the label printer; shows what is missing.
    bool yazicilarSeciliMi(bool etiket, bool fis);
    // The form as a shipment for the preview, with the sender address already looked up.
    Gonderi onizlemeGonderisi(const QString& gonderenAdresi) const;

    QCoro::Task<void> kaydetVeBas(bool etiket, bool fis);
    // Prints a saved shipment again (the receipt, the labels or both).
    QCoro::Task<void> baskilariYap(Gonderi gonderi, bool etiket, bool fis,
                                   std::optional<YeniGonderiFormu> temizlenecekForm = std::nullopt);
    // "TEKRAR BAS" of a failed print: only the failed parts of that shipment again. Each failure
    // message carries its own request, so an older one still repeats its own shipment.
    QCoro::Task<void> tekrarBas(TekrarIstegi istek);

    void formuTemizle();
    // F2 and "YENİ FİŞ": an empty form and no last record; refused in sight while the form is
    // locked.
    void yeniFis();
    // True unless the form is being saved or printed to be cleared; then it says so and the page
    // stays.
    bool sayfadanCikilabilir();
    // The screen is gone: running roads finish their database and counter work and show nothing.
    void kapat() { kapali_ = true; }

    // "Fiş No 20250307-000012 kaydedildi ve yazdırıldı" style number of a saved shipment.
    static QString fisNumarasi(const Gonderi& gonderi);

signals:
    void mesaj(const YeniGonderiMesaji& mesaj);
    void formTemizlendi();
    void degisti(); // busy flag, form lock, last record or list reload counter changed

private:
    // The print step of a job whose count `sayac` already holds.
    // `temizlenecekForm`: the form is locked and cleared on success (see TekrarIstegi).
    QCoro::Task<void> baskilar(AktifBaski sayac, Gonderi gonderi, bool etiket, bool fis,
                               std::optional<YeniGonderiFormu> temizlenecekForm);
    Gonderi formdanGonderi(const QString& gonderenAdresi) const;
    void mesajGoster(const QString& metin, bool turuncu = false,
                     std::optional<TekrarIstegi> tekrar = std::nullopt);

    VeritabaniServisi& vt_;
    Ayarlar ayarlar_;
    QString subeAdi_;
    YeniGonderiYazicilari yazicilar_;
    YeniGonderiFormu form_;
    bool yazdiriliyor_ = false;
    bool formKilitli_ = false;
    bool kapali_ = false;
    std::optional<Gonderi> sonKayit_;
    std::optional<qint64> seciliListeId_;
    int listeYenilemeSayaci_ = 0;
};

} // namespace nuvelo
