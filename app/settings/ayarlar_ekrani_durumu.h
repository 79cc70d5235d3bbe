// The settings page without its widgets: the working copy of the settings and its one save road,
// the printer listing, the test prints, the ruler computation, the offset and size steps and the
// texts of the printer drop-downs and of the driver page box.
#pragma once

#include "core/ayarlar.h"
#include "core/bekleyensiz_gorev.h"
#include "core/gonderi.h"
#include "labels/printer/yazici_profili.h"
#include "print/baski_servisi.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <vector>

namespace nuvelo {

class VeritabaniServisi;
class YaziTipiKatalogu;

// ---- printer drop-downs ----

inline const QString pdfSecenegiYazisi = QStringLiteral("PDF olarak kaydet (test, yazıcı gerekmez)");

struct YaziciSecenegi
{
    QString deger; // stored in `etiket_yazici` / `fis_yazici`
    QString yazi;

    bool operator==(const YaziciSecenegi&) const = default;
};

struct YaziciSecimi
{
    std::vector<YaziciSecenegi> secenekler;
    std::optional<QString> secili; // none: nothing selected, the hint shows
    QString ipucu;                 // "<name> (bulunamadı)" or "Yazıcı seçin"; empty with a selection
};

// The options of a printer drop-down ("__pdf__" first, then the installed printers in list order)
// and what it shows for the stored name.
YaziciSecimi yaziciSecimi(const std::vector<KuruluYazici>& yazicilar, const QString& kayitli);
// "PDF olarak kaydet" for "__pdf__", an installed printer's display name, else the name itself.
QString yaziciAdiGoster(const std::vector<KuruluYazici>& yazicilar, const QString& ad);

// ---- label size and offsets ----

inline constexpr double boyutAdimiMm = 0.5;
inline constexpr double enKucukBoyutMm = 20.0;
inline constexpr double enBuyukBoyutMm = 200.0;
inline constexpr double kaymaAdimiMm = 0.5;

// One press of a size stepper: the size moved by `adimMm`, kept within 20..200 mm.
double boyutAdimla(double mm, double adimMm);
// One press of an offset stepper: kept within -15..15 mm.
double kaymaAdimla(double mm, double adimMm);

// The page the printer driver laid out for the latest label job, in points.
struct SurucuSayfasi
{
    double genislikPt = 0;
    double yukseklikPt = 0;
};

// The box under the alignment button: only for the driver language with a known driver page.
struct SurucuSayfaKutusu
{
    QString metin;
    bool farkli = false; // orange when the page differs from the label by more than 1 mm
};
std::optional<SurucuSayfaKutusu> surucuSayfaKutusu(const Ayarlar& ayarlar,
                                                   const std::optional<SurucuSayfasi>& sayfa);

// A ruler reading as typed ("2,3" or "104.9"); none when it is no finite number.
std::optional<double> cetvelOkumasi(const QString& metin);
// The left offset that centres the label between the two edges read on the alignment page's
// ruler: clamped to -15..15 and rounded to 0.5 mm. None when a reading is missing, the left one
// is not below the right one, or the reference width is unknown.
std::optional<double> cetveldenKaymaHesapla(const QString& sol, const QString& sag,
                                            std::optional<double> referansGenislikMm);

// ---- what the page calls outside ----

// The print roads and the settings write the page uses; made from the print service for the
// program, replaced by tests. An empty operation is one the page does not offer.
struct AyarlarEkraniIslemleri
{
    std::function<QCoro::Task<std::vector<KuruluYazici>>()> yazicilariListele;
    std::function<QCoro::Task<std::optional<bool>>(Gonderi, Ayarlar)> etiketBas;
    std::function<QCoro::Task<std::optional<bool>>(Gonderi, Ayarlar)> fisBas;
    std::function<QCoro::Task<std::optional<bool>>(Ayarlar)> hizalamaSayfasiBas;
    std::function<QCoro::Task<bool>(Ayarlar)> taniEtiketiBas;
    std::function<QCoro::Task<bool>(Ayarlar)> motorKarsilastirmaBas;
    std::function<std::optional<SurucuSayfasi>()> sonSurucuSayfasi;
    // Where the PDF pseudo printer saves its files; empty or none: not known.
    std::function<QString()> pdfKlasoru;
    // Writes every settings key; throws when the database refuses.
    std::function<QCoro::Task<>(Ayarlar)> ayarlariYaz;
};

// The program's operations: the print service's roads with the font catalogue, and the settings
// written into the database. The service and the database outlive every page.
// `ayarlarOkunamadi` is the shell's: while it answers true nothing is written.
AyarlarEkraniIslemleri ayarlarEkraniIslemleri(BaskiServisi& baskiServisi, VeritabaniServisi& veritabani,
                                              const YaziTipiKatalogu& yaziTipleri,
                                              std::function<bool()> ayarlarOkunamadi = {});

// The print that runs from the page.
enum class BasilanIs { etiket, fis, hizalama };

struct AyarBildirimi
{
    QString metin;
    bool turuncu = false;
};

class AyarlarEkraniDurumu : public QObject
{
    Q_OBJECT
public:
    // `ayarlarDegisti` is the shell's: it is told after every successful write, also after the
    // page is gone.
    AyarlarEkraniDurumu(Ayarlar ayarlar, QString sube, AyarlarEkraniIslemleri islemler,
                        std::function<void(const Ayarlar&)> ayarlarDegisti, QObject* ust = nullptr);

    const Ayarlar& ayarlar() const { return ayarlar_; }
    YaziciProfili profil() const;
    const QString& sube() const { return sube_; }
    const AyarlarEkraniIslemleri& islemler() const { return islemler_; }
    const std::vector<KuruluYazici>& yazicilar() const { return yazicilar_; }
    bool yazicilarYukleniyor() const { return yazicilarYukleniyor_; }
    const std::optional<QString>& yaziciHatasi() const { return yaziciHatasi_; }
    // Each card's print runs on its own: the receipt test can start while a label test runs.
    bool basiliyor(BasilanIs is) const;
    std::optional<SurucuSayfasi> sonSurucuSayfasi() const;
    std::optional<SurucuSayfaKutusu> surucuKutusu() const
    {
        return surucuSayfaKutusu(ayarlar_, sonSurucuSayfasi());
    }

    // The two ruler readings of the offset section, as typed.
    QString solKenar;
    QString sagKenar;

    // The one save road: shows `yeni` at once, writes it, then tells the shell. A failed write
    // throws; the page then shows the last written settings again unless a newer change followed.
    QCoro::Task<> ayarlariKaydet(Ayarlar yeni);
    // `degistir` applied to the working copy of this moment, then saved.
    QCoro::Task<> ayarDegistir(std::function<Ayarlar(Ayarlar)> degistir);
    // A save started by a control: a failed write is reported to the clerk and logged, never
    // thrown, so `kaydet` starts it with no one waiting.
    QCoro::Task<> kaydetVeBildir(Ayarlar yeni);
    void kaydet(Ayarlar yeni) { bekleyensizBaslat(kaydetVeBildir(std::move(yeni))); }

    QCoro::Task<> yazicilariYenile();
    QString yaziciAdiGoster(const QString& ad) const { return nuvelo::yaziciAdiGoster(yazicilar_, ad); }
    YaziciSecimi etiketYaziciSecimi() const { return yaziciSecimi(yazicilar_, ayarlar_.etiketYazici); }
    YaziciSecimi fisYaziciSecimi() const { return yaziciSecimi(yazicilar_, ayarlar_.fisYazici); }

    QCoro::Task<> testBaskisiAl(bool etiket);
    QCoro::Task<> hizalamaTestiBas();
    // "Uygula" of the ruler entry.
    void cetveldenKaymaUygula();
    QCoro::Task<> kaymaKaydet(double mm);
    QCoro::Task<> ustKaymaKaydet(double mm);
    // The offset steppers and "Sıfırla": the value clamped to -15..15 and saved.
    void solKaymaAyarla(double mm);
    void ustKaymaAyarla(double mm);

    // Label size: a preset key or "ozel", and one stepper press on either side.
    void hazirAyarSec(const QString& anahtar);
    void genislikAdimla(double adimMm);
    void yukseklikAdimla(double adimMm);

    // The page is gone: running work completes its writes and tells the shell, but neither
    // redraws nor shows a message.
    void kapat() { kapali_ = true; }
    bool kapali() const { return kapali_; }

Q_SIGNALS:
    void degisti();
    void bildirim(const AyarBildirimi& bildirim);

private:
    void bildir(const QString& metin, bool turuncu = false);
    // "<is> gönderildi", or where the PDF pseudo printer saved it.
    QString gonderildiMetni(const QString& is, const QString& yazici) const;
    QCoro::Task<> baskiyiBildir(BasilanIs is, std::function<QCoro::Task<std::optional<bool>>()> bas,
                                QString gonderildi, QString gonderilemedi);
    void basilanIsAyarla(BasilanIs is, bool suruyor);

    Ayarlar ayarlar_;
    Ayarlar sonYazilan_;
    QString sube_;
    AyarlarEkraniIslemleri islemler_;
    std::function<void(const Ayarlar&)> ayarlarDegisti_;
    std::vector<KuruluYazici> yazicilar_;
    bool yazicilarYukleniyor_ = true;
    std::optional<QString> yaziciHatasi_;
    std::vector<BasilanIs> basilanIsler_;
    bool kapali_ = false;
    quint64 kayitSirasi_ = 0;
};

} // namespace nuvelo
