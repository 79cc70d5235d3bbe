#include "shell/uygulama_durumu.h"

#include "core/bekleyensiz_gorev.h"
#include "platform/ozel_klasor.h"

#include "backups/bulut_yedek_servisi.h"
#include "backups/yedek_servisi.h"
#include "core/aktif_baski.h"
#include "core/ayarlar.h"
#include "core/gunluk_servisi.h"
#include "core/isci_gorevi.h"
#include "core/okuma_iscisi.h"
#include "platform/platform_islevleri.h"
#include "update/guncelleme_islemleri.h"

#include <QCoro/QCoroTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

namespace nuvelo {

namespace {

// Setup is done once the wizard has finished (or the settings say so for an older book). An
// unreadable settings table counts as not done: nothing leaves the computer on a guess. Read on a
// worker: a book another program holds must not stop the loading screen.
QCoro::Task<bool> kurulumTamamMi(VeritabaniServisi& veritabani)
{
    try {
        auto okuma = okumaIscide(
            veritabani, [](VeritabaniServisi& v) { return ayarlariOku(v.veritabani()).kurulumTamam; });
        co_return co_await std::move(okuma);
    } catch (const std::exception&) {
        co_return false;
    }
}

const QString klasorAdimi = QStringLiteral("Klasörler hazırlanıyor…");
const QString veritabaniAdimi = QStringLiteral("Veritabanı açılıyor…");
const QString yedekAdimi = QStringLiteral("Günlük yedek alınıyor…");
const QString yaziTipiAdimi = QStringLiteral("Yazı tipleri yükleniyor…");

// A step's failure as the clerk reads it.
class AcilisHatasi : public std::runtime_error
{
public:
    explicit AcilisHatasi(const QString& mesaj) : std::runtime_error(mesaj.toStdString()) {}
};

// An update download the program was closed during leaves its folder in the temporary folder.
// Another instance may be downloading into one right now, so only folders untouched for an hour
// go (a download writes into its folder all the time; an installer has long started by then).
void eskiGuncellemeKlasorleriniSil()
{
    const QDir gecici(QDir::tempPath());
    const QDateTime sinir = QDateTime::currentDateTime().addSecs(-3600);
    for (const QFileInfo& klasor : gecici.entryInfoList({guncellemeKlasoruOneki + QLatin1Char('*')},
                                                        QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (klasor.isSymLink() || !klasor.isWritable())
            continue;
        bool yeni = klasor.lastModified() > sinir;
        for (const QFileInfo& dosya : QDir(klasor.filePath()).entryInfoList(QDir::Files | QDir::Hidden))
            yeni = yeni || dosya.lastModified() > sinir;
        if (!yeni)
            QDir(klasor.filePath()).removeRecursively();
    }
}

// The cloud credentials are in kurulum.ini: the file is the user's alone, whatever mode the
// installer left it with.
void kurulumDosyasiniDaralt(const QString& veriKlasoru, const KurulumDegerleri& kurulum)
{
    if (!kurulum.bulutAnahtari.isEmpty() || !kurulum.bulutMakineKodu.isEmpty())
        ozelDosyaYap(QDir(veriKlasoru).filePath(QLatin1String(kurulumDosyasiAdi)));
}

} // namespace

QString veriKlasorunuBul(const QString& istenen)
{
    if (!istenen.isEmpty())
        return istenen;
    const QString ortam = qEnvironmentVariable(veriKlasoruDegiskeni);
    if (!ortam.isEmpty())
        return ortam;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

UygulamaDurumu::UygulamaDurumu(UygulamaSecenekleri secenekler, QObject* ust)
    : QObject(ust), secenekler_(std::move(secenekler)), adimMetni_(QStringLiteral("Başlatılıyor…"))
{
    if (!secenekler_.yaziTipleriniYukle)
        secenekler_.yaziTipleriniYukle = [] { return nuvelo::yaziTipleriniYukle(); };
    if (!secenekler_.yenidenBaslat)
        secenekler_.yenidenBaslat = [] { nuvelo::yenidenBaslat(); };
}

UygulamaDurumu::~UygulamaDurumu() = default;

UygulamaDurumu::Ekran UygulamaDurumu::ekran() const
{
    if (hataMetni_)
        return Ekran::hata;
    if (!veritabani_ || !yaziTipleri_ || !baskiServisi_)
        return Ekran::yukleme;
    return Ekran::anaEkran;
}

QString UygulamaDurumu::acilisHatasiMetni() const
{
    QString metin = hataMetni_.value_or(QString());
    if (veritabaniYolu_)
        metin += QStringLiteral("\n\nVeritabanı yolu: ") + *veritabaniYolu_;
    return metin;
}

QCoro::Task<> UygulamaDurumu::adimCalistir(const QString& etiket, std::function<QCoro::Task<>()> adim)
{
    QPointer<UygulamaDurumu> self(this);
    qDebug().noquote() << "[nuvelo] adim:" << etiket;
    adimMetni_ = etiket;
    Q_EMIT degisti();
    co_await QCoro::sleepFor(secenekler_.adimBeklemesi);
    if (!self)
        co_return;
    co_await adim();
    qDebug().noquote() << "[nuvelo] adim tamam:" << etiket;
}

QCoro::Task<> UygulamaDurumu::veriKlasorunuHazirla()
{
    const QString klasor = veriKlasorunuBul(secenekler_.veriKlasoru);
    if (klasor.isEmpty())
        throw AcilisHatasi(QStringLiteral("Uygulama veri klasörü bulunamadı."));
    veriKlasoru_ = QDir::toNativeSeparators(klasor);
    veritabaniYolu_ = QDir::toNativeSeparators(QDir(klasor).filePath(QStringLiteral("nuvelo.db")));
    if (!ozelKlasorHazirla(klasor))
        throw AcilisHatasi(QStringLiteral("Veri klasörü oluşturulamadı: ") + *veriKlasoru_);
    // A folder that cannot take a new file would only fail later, inside SQLite, with a less
    // helpful text; ask the file system now.
    const QString deneme = QDir(klasor).filePath(QStringLiteral(".yazma-denemesi"));
    QFile::remove(deneme); // one a killed start left behind
    if (!ozelDosyaOlustur(deneme))
        throw AcilisHatasi(QStringLiteral("Veri klasörüne yazılamıyor: ") + *veriKlasoru_);
    QFile::remove(deneme);
    co_return;
}

QCoro::Task<> UygulamaDurumu::yuklemeyiBaslat()
{
    QPointer<UygulamaDurumu> self(this);
    // Kept outside the state until the last step so that a half-finished start-up never shows
    // the home shell.
    std::unique_ptr<VeritabaniServisi> veritabani;
    std::optional<YaziTipiKatalogu> yaziTipleri;
    std::unique_ptr<BaskiServisi> baskiServisi;
    QFuture<IsciSonucu<YaziTipiKatalogu>> yaziTipiGorevi;
    try {
        co_await adimCalistir(klasorAdimi, [this]() { return veriKlasorunuHazirla(); });
        if (!self)
            co_return;
        // The fonts are read and measured on workers while the database and backup steps run (not
        // before: the window is being shown and painted until the first step is done); the font
        // step only collects them, and reports their failure under its own text.
        yaziTipiGorevi = isciyeBaslat(secenekler_.yaziTipleriniYukle);
        kurulum_ = KurulumDegerleri::oku(*veriKlasoru_);
        kurulumDosyasiniDaralt(*veriKlasoru_, kurulum_);
        bulutYedekAcikAyarla(kurulum_.bulutYedekAcik);
        // Not awaited: nothing of the start waits for a look into the temporary folder.
        isciyeBaslat([] {
            eskiGuncellemeKlasorleriniSil();
            return true;
        });

        co_await adimCalistir(veritabaniAdimi, [&]() -> QCoro::Task<> {
            // Opening may build the read helpers of a book written by an older release (seconds at
            // a million shipments, once): a worker opens it, so the loading screen keeps moving.
            // The connection is handed over whole and used by one thread at a time.
            using Acilan = std::shared_ptr<std::unique_ptr<VeritabaniServisi>>;
            QCoro::Task<Acilan> acma = isciyeYaptir([yol = *veritabaniYolu_] {
                return std::make_shared<std::unique_ptr<VeritabaniServisi>>(veritabaniniAc(yol));
            });
            Acilan acilan = co_await std::move(acma);
            veritabani = std::move(*acilan);
        });
        if (!self)
            co_return;
        // Never fails: a copy that cannot be made is logged and the program starts all the same.
        co_await adimCalistir(yedekAdimi, [&]() -> QCoro::Task<> {
            // Until the first-run setup is done the copy belongs to no office yet: a new computer
            // must not send its empty book to the cloud, where it would stand beside (or, under
            // the back-end's retention, push out) the real copies the clerk is about to restore.
            if (!co_await kurulumTamamMi(*veritabani)) {
                co_await gunlukYedekAdimi(*veritabani);
                co_return;
            }
            // The folder and the installation values are this state's: gone with it.
            if (!self)
                co_return;
            // Started by the step without being awaited; it only needs the two folders.
            std::function<void()> bulut = [servis = BulutYedekServisi::kurulumdan(*veriKlasoru_, kurulum_),
                                           yedek = YedekServisi(*veritabani).yedekKlasoru()] {
                bekleyensizBaslat(bulutYedegiCalistir(servis, yedek));
            };
            co_await gunlukYedekAdimi(*veritabani, std::move(bulut));
        });
        if (!self)
            co_return;
        co_await adimCalistir(yaziTipiAdimi, [&]() -> QCoro::Task<> {
            IsciSonucu<YaziTipiKatalogu> sonuc = co_await yaziTipiGorevi;
            yaziTipleri = std::move(sonuc).al();
        });
        if (!self)
            co_return;
        // No step text of its own: a failure here is reported under the font step. Missing or
        // unreadable logo files give the empty pair, not a failure.
        baskiServisi = std::make_unique<BaskiServisi>(*veriKlasoru_);
        co_await baskiServisi->logolariYukle();
        qDebug() << "[nuvelo] yukleme tamamlandi, ana ekran aciliyor";
        if (!self)
            co_return;
        veritabani_ = std::move(veritabani);
        yaziTipleri_ = std::move(yaziTipleri);
        baskiServisi_ = std::move(baskiServisi);
        Q_EMIT degisti();
        if (!self)
            co_return;
        // After the home shell is on screen, so that its banner can show what the check finds;
        // the check is not awaited and never fails.
        guncellemeServisi_ = new GuncellemeServisi(surumDosyasiAdresi(kurulum_.guncellemeAdresi),
                                                   baskiSuruyorMu, {}, calisanSurum(), this);
        Q_EMIT degisti();
        bekleyensizBaslat(guncellemeServisi_->denetle());
    } catch (const std::exception& e) {
        if (self)
            basarisizOldu(QString::fromUtf8(e.what()), !veritabani);
    } catch (...) {
        if (self)
            basarisizOldu(QStringLiteral("Bilinmeyen hata"), !veritabani);
    }
}

QCoro::Task<std::optional<QString>> UygulamaDurumu::oncekiKopyayiGeriKoy()
{
    if (!oncekiKopya_ || !veritabaniYolu_ || veritabani_)
        co_return QStringLiteral("Geri konacak bir kopya yok.");
    const std::function<void()> yenidenBaslat = secenekler_.yenidenBaslat;
    try {
        auto gorev = isciyeYaptir(
            [vt = *veritabaniYolu_, kopya = *oncekiKopya_] { nuvelo::oncekiKopyayiGeriKoy(vt, kopya); });
        co_await std::move(gorev);
    } catch (const YedekBicimHatasi& e) {
        gunlukHata(QStringLiteral("yedek"), QStringLiteral("Geri yükleme öncesi kopya geri konamadı"),
                   {.hata = e.mesaj()});
        co_return QStringLiteral("Kopya geri konamadı: ") + e.mesaj();
    } catch (const std::exception& e) {
        gunlukHata(QStringLiteral("yedek"), QStringLiteral("Geri yükleme öncesi kopya geri konamadı"),
                   {.hata = QString::fromUtf8(e.what())});
        co_return QStringLiteral("Kopya geri konamadı: ") + QString::fromUtf8(e.what());
    }
    gunlukBilgi(QStringLiteral("yedek"), QStringLiteral("Geri yükleme öncesi kopya geri kondu"));
    try {
        yenidenBaslat();
    } catch (const std::exception& e) {
        co_return QStringLiteral("Kopya geri kondu ama program yeniden başlatılamadı: ") +
            QString::fromUtf8(e.what()) + QStringLiteral(". Programı kapatıp yeniden açın.");
    }
    co_return std::nullopt;
}

void UygulamaDurumu::basarisizOldu(const QString& hata, bool veritabaniAcilmadi)
{
    // A book that does not open right after a restore: the way back to the copy taken before it.
    if (veritabaniAcilmadi && veritabaniYolu_)
        oncekiKopya_ = oncekiKopyaIziniOku(*veritabaniYolu_);
    qDebug().noquote() << QStringLiteral("Açılış hatası (%1): %2").arg(adimMetni_, hata);
    gunlukHata(QStringLiteral("genel"), QStringLiteral("Açılış hatası (") + adimMetni_ + QStringLiteral(")"),
               {.hata = hata});
    hataMetni_ = QStringLiteral("[") + adimMetni_ + QStringLiteral("] ") + hata;
    Q_EMIT degisti();
}

} // namespace nuvelo
