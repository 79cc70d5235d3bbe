// The one print service of the process: the data folder and logos, the raw label sender, the
// platform's document printing, the page the driver last chose for a label, the label road
// (raster, command and driver jobs) and the document road (a PDF to a printer or to a file).
#pragma once

#include "core/ayarlar.h"
#include "core/gonderi.h"
#include "core/isci_gorevi.h"
#include "core/teslim_listesi.h"
#include "core/yazi_tipi_katalogu.h"
#include "labels/scene/etiket_pdf.h"
#include "labels/scene/etiket_sahnesi.h"
#include "platform/belge_yazdirma.h"
#include "print/etiket_baski_hatasi.h"
#include "print/ham_baski_gonderici.h"
#include "printkit/logolar.h"

#include <QByteArray>
#include <QFuture>
#include <QPageLayout>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace nuvelo {

struct KuruluYazici
{
    QString ad;
    bool varsayilan = false;

    bool operator==(const KuruluYazici&) const = default;
};

// The pseudo printer whose jobs are saved as PDF files.
inline const QString pdfYazicisi = QStringLiteral("__pdf__");
// The name the clerk sees for it.
inline const QString pdfYazicisiAdi = QStringLiteral("PDF olarak kaydet");

// Builds a document's PDF bytes for the page format it is given.
using BelgePdfYapici = std::function<QCoro::Task<QByteArray>(QPageLayout sayfa)>;
// One label page's PDF bytes (raster road).
using EtiketSayfasiPdfYapici = std::function<QCoro::Task<QByteArray>()>;
// The scenes of a label job, one per label in print order.
using EtiketSahneleriYapici = std::function<QCoro::Task<std::vector<EtiketSahnesi>>()>;

struct PdfBasSecenekleri
{
    std::function<void(const QPageLayout&)> formatBildir{}; // told the driver's page before building
    std::optional<int> netResimDpi{};                       // replace the PDF by its 1-bit image
    bool ozelKagit = false;                                 // a label on paper of its own size
};

struct EtiketIsiSecenekleri
{
    std::optional<EtiketSahneleriYapici> sahneUretici{};
    bool resimZorla = false;
};

class BaskiServisi
{
public:
    // Opens a saved PDF with the desktop's viewer; may throw when no viewer can be started.
    using DosyaAcici = std::function<QCoro::Task<>(QString yol)>;

    explicit BaskiServisi(
        std::optional<QString> veriKlasoru,
        std::shared_ptr<platform::YazdirmaBiriktiricisi> biriktirici = platform::yerelBiriktiriciOlustur(),
        std::shared_ptr<platform::BelgeYazdirmaServisi> belgeYazdirma =
            platform::yerelBelgeYazdirmaOlustur());

    const std::optional<QString>& veriKlasoru() const { return veriKlasoru_; }
    const Logolar& logolar() const { return logolar_; }
    // The office card replaces the pair right after it changed the files.
    void logolariDegistir(Logolar logolar) { logolar_ = std::move(logolar); }
    const HamBaskiGonderici& hamGonderici() const { return hamGonderici_; }
    const std::optional<QPageLayout>& sonSurucuSayfasi() const { return sonSurucuSayfasi_; }

    // Where "__pdf__" files go (the Documents folder) and how they are opened; for other
    // installations of the service (tests) both can be replaced.
    void belgelerKlasoruBulucuAyarla(std::function<QString()> bulucu)
    {
        belgelerKlasoruBul_ = std::move(bulucu);
    }
    void dosyaAciciAyarla(DosyaAcici acici) { dosyaAcici_ = std::move(acici); }

    // Reads "logo.png" and "logo_etiket.png" of the data folder off the UI thread. Never fails.
    QCoro::Task<> logolariYukle();

    // The installed printers; errors of the print service pass to the caller.
    QCoro::Task<std::vector<KuruluYazici>> yazicilariListele() const;

    // ---- document road ----

    // "__pdf__": built on `sayfa` and saved as a file; otherwise on an installed printer (exact
    // name; none installed: false) laid out on the page the driver chooses. Counts the job in
    // aktifBaskiSayisi in every outcome.
    QCoro::Task<bool> pdfBas(QString yazici, QPageLayout sayfa, Ayarlar ayarlar, BelgePdfYapici uret,
                             PdfBasSecenekleri secenekler = {});
    // The receipt on the document printer (`fis_yazici`); none when no printer is chosen.
    QCoro::Task<std::optional<bool>> fisBas(Gonderi gonderi, Ayarlar ayarlar, YaziTipiKatalogu katalog);
    // The list's waybill on the document printer; none when no printer is chosen.
    QCoro::Task<std::optional<bool>> listeBas(TeslimListesi liste, Ayarlar ayarlar, YaziTipiKatalogu katalog,
                                              QString sube);
    // The file under Documents/Nuvelo/PDF Çıktıları, then opened; false when it could not be saved.
    QCoro::Task<bool> pdfDosyayaKaydet(QByteArray pdf);
    // The folder "__pdf__" files are saved in; empty when there is no Documents folder.
    QString pdfKlasoru() const;

    // ---- label road ----

    // None when no label printer is chosen; else the shipment's label job.
    QCoro::Task<std::optional<bool>> etiketBas(Gonderi gonderi, Ayarlar ayarlar, YaziTipiKatalogu katalog);
    QCoro::Task<bool> etiketIsiBas(Ayarlar ayarlar, EtiketSayfasiKurucusu sayfaUretici, QString isTuru,
                                   EtiketIsiSecenekleri secenekler = {});
    QCoro::Task<bool> resimModuBas(Ayarlar ayarlar, std::vector<EtiketSayfasiPdfYapici> ureticiler);
    QCoro::Task<bool> komutModuBas(Ayarlar ayarlar, std::vector<EtiketSahnesi> sahneler);
    QCoro::Task<bool> hamIsGonder(Ayarlar ayarlar, QByteArray is);
    // One line in category "baski"; never fails.
    void baskiGunluguYaz(const Ayarlar& ayarlar, const std::optional<YaziciBilgisi>& bilgi, qint64 sureMs,
                         std::optional<int> netResimDpi, const QString& sonuc, const QString& isTuru,
                         const std::optional<QString>& yol) const noexcept;

private:
    QCoro::Task<bool> pdfYonlendir(QString yazici, QPageLayout sayfa, Ayarlar ayarlar, BelgePdfYapici uret,
                                   PdfBasSecenekleri secenekler);

    std::optional<QString> veriKlasoru_;
    Logolar logolar_;
    HamBaskiGonderici hamGonderici_;
    std::shared_ptr<platform::BelgeYazdirmaServisi> belgeYazdirma_;
    std::optional<QPageLayout> sonSurucuSayfasi_;
    std::function<QString()> belgelerKlasoruBul_;
    DosyaAcici dosyaAcici_;
};

// The label page of a shipment as the settings place it (logo, engine, design, offsets).
QCoro::Task<QByteArray> surucuEtiketPdfOlustur(const BaskiServisi& servis, Gonderi gonderi, Ayarlar ayarlar,
                                               YaziTipiKatalogu katalog, std::optional<QPageLayout> sayfa);

// The page formats of the document road: A5 landscape and A4 portrait, both with 20 mm margins.
QPageLayout belgeSayfasi();
QPageLayout varsayilanYazdirmaSayfasi();

// "hata(<error class>)" for the log line.
QString hataSonucu(const std::exception& hata);

} // namespace nuvelo
