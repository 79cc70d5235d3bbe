// Export and import of the settings file from the settings page.
#include "settings/ekran/ayar_dosyasi_karti.h"
#include "core/dosya_hatasi.h"

#include "core/bekleyensiz_gorev.h"
#include "core/butun_dosya.h"
#include "core/ekran/denetim_kurallari.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "platform/duzenli_dosya.h"
#include "platform/ekran/dosya_sec.h"
#include "platform/ekran/kayit_yeri_sec.h"
#include "settings/ayarlar_ekrani_durumu.h"
#include "settings/ekran/eksik_yazici_penceresi.h"

#include <QFile>
#include <QFileInfo>
#include <QVBoxLayout>

namespace nuvelo {

namespace {

const TurGrubu ayarDosyasiTuru{ayarDosyasiTurEtiketi, {ayarDosyasiUzantisi}};
constexpr int sonucSuresiMs = 8000;

QCoro::Task<std::optional<QString>> ayarDosyasiYeriSec(QString onerilenAd)
{
    auto secim = kayitYeriSec({ayarDosyasiTuru}, onerilenAd, std::nullopt);
    co_return co_await std::move(secim);
}

QCoro::Task<std::optional<QString>> ayarDosyasiSec()
{
    auto secim = dosyaSec({ayarDosyasiTuru}, QStringLiteral("Ayar dosyası seç"));
    co_return co_await std::move(secim);
}

// The file written in one step: a reader never sees half a file, and a file already there is
// replaced only once the new one is complete.
void dosyaYaz(const QString& yol, const QByteArray& icerik)
{
    if (const std::optional<QString> neden = butunDosyaYaz(yol, icerik))
        throw std::runtime_error(neden->toStdString());
}

QByteArray dosyaOku(const QString& yol)
{
    if (QFileInfo::exists(yol) && !duzenliDosyaMi(yol))
        throw AyarDosyasiHatasi(duzenliDosyaDegilMesaji);
    QFile dosya(yol);
    // Checked before reading: a large file is not a settings file and need not be read whole.
    if (QFileInfo(yol).size() > ayarDosyasiEnBuyukBayt)
        throw AyarDosyasiHatasi(QStringLiteral("Bu dosya bir Nuvelo ayar dosyası değil."));
    if (!dosya.open(QIODevice::ReadOnly))
        throw std::runtime_error(dosyaHataNedeni(dosya).toStdString());
    return dosya.read(ayarDosyasiEnBuyukBayt + 1);
}

// Thrown to end an import the clerk cancelled; carries no error.
struct IptalEdildi
{
};

} // namespace

AyarDosyasiKarti::AyarDosyasiKarti(AyarlarEkraniDurumu& durum, Bildir bildir,
                                   std::function<void()> ofisKartiniYenile, Islemler islemler, QWidget* ust)
    : QWidget(ust), durum_(&durum), bildir_(std::move(bildir)),
      ofisKartiniYenile_(std::move(ofisKartiniYenile))
{
    islemleriAyarla(std::move(islemler));

    setObjectName(QStringLiteral("ayar-dosyasi-karti"));
    disa_ = dugme(QStringLiteral("Dışa Aktar"), true, QStringLiteral("upload"));
    disa_->setObjectName(QStringLiteral("ayar-disa-aktar"));
    ice_ = dugme(QStringLiteral("İçe Aktar"), true, QStringLiteral("download"));
    ice_->setObjectName(QStringLiteral("ayar-ice-aktar"));
    auto* satir = new AciklamaliEylemSatiri(
        QStringLiteral(
            "Yazıcı, etiket boyutu, kaydırma, kopya ve alt not ayarlarını dosyaya kaydedip aynı yazıcıyı "
            "kullanan başka bir bilgisayara taşıyın. Şube adı ve firma bilgileri dosyaya girmez."),
        {disa_, ice_});
    connect(disa_, &QPushButton::clicked, this, [this] { bekleyensizBaslat(ayarDosyasiDisaAktar()); });
    connect(ice_, &QPushButton::clicked, this, [this] { bekleyensizBaslat(ayarDosyasiIceAktar()); });
    auto* kart =
        new BaslikliKart(QStringLiteral("AYAR DOSYASI"), satir, QStringLiteral("import_export"), 20, this);
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->addWidget(kart);
    connect(durum_, &AyarlarEkraniDurumu::degisti, this, &AyarDosyasiKarti::guncelle);
    guncelle();
}

void AyarDosyasiKarti::islemleriAyarla(Islemler islemler)
{
    islemler_ = std::move(islemler);
    if (!islemler_.kayitYeriSec)
        islemler_.kayitYeriSec = ayarDosyasiYeriSec;
    if (!islemler_.dosyaSec)
        islemler_.dosyaSec = ayarDosyasiSec;
    if (!islemler_.eksikYaziciSor)
        islemler_.eksikYaziciSor = eksikYaziciSor;
}

void AyarDosyasiKarti::guncelle()
{
    kullanimdaAyarla(disa_, !dosyaMesgul_);
    kullanimdaAyarla(ice_, !dosyaMesgul_ && durum_ && !durum_->yazicilarYukleniyor());
}

void AyarDosyasiKarti::mesgulAyarla(bool mesgul)
{
    dosyaMesgul_ = mesgul;
    guncelle();
}

QCoro::Task<> AyarDosyasiKarti::ayarDosyasiDisaAktar()
{
    if (dosyaMesgul_ || !durum_)
        co_return;
    QPointer<AyarDosyasiKarti> ben(this);
    mesgulAyarla(true);
    auto secim = islemler_.kayitYeriSec(QStringLiteral("nuvelo.") + ayarDosyasiUzantisi);
    const std::optional<QString> secilen = co_await std::move(secim);
    if (!ben)
        co_return;
    if (secilen && durum_) {
        QString yol = *secilen;
        if (!yol.toLower().endsWith(QStringLiteral(".") + ayarDosyasiUzantisi))
            yol += QStringLiteral(".") + ayarDosyasiUzantisi;
        try {
            dosyaYaz(yol, ayarDosyasiYaz(durum_->ayarlar()).toUtf8());
            bildir_(QStringLiteral("Ayarlar dosyaya kaydedildi: ") + yol, 4000, false);
        } catch (const std::exception& e) {
            bildir_(QStringLiteral("Ayar dosyası kaydedilemedi: ") + QString::fromUtf8(e.what()), 4000, true);
        }
    }
    mesgulAyarla(false);
}

QCoro::Task<> AyarDosyasiKarti::ayarDosyasiIceAktar()
{
    if (dosyaMesgul_ || !durum_)
        co_return;
    QPointer<AyarDosyasiKarti> ben(this);
    QPointer<AyarlarEkraniDurumu> durum = durum_;
    const Bildir bildir = bildir_;
    const auto sor = islemler_.eksikYaziciSor;
    mesgulAyarla(true);
    auto secim = islemler_.dosyaSec();
    const std::optional<QString> yol = co_await std::move(secim);
    if (!ben || !durum)
        co_return;
    if (!yol) {
        mesgulAyarla(false);
        co_return;
    }
    std::optional<QString> mesaj;
    int sure = 4000;
    bool basarisiz = true;
    try {
        const AyarDosyasi dosya = ayarDosyasiOku(dosyaOku(*yol));
        const std::vector<YaziciAdayi> adaylar = yaziciAdaylari(durum->yazicilar());
        const YaziciEslesmesi eslesme(dosya, adaylar);
        // A printer named in the file and missing here: the clerk chooses; cancelling ends the
        // import before anything is written.
        const auto yaziciSecimi = [&](const std::optional<QString>& eksik,
                                      const std::optional<QString>& bulunan, const QString& tur,
                                      bool etiket) -> QCoro::Task<std::optional<QString>> {
            if (!eksik)
                co_return bulunan;
            const QString simdiki = etiket ? durum->ayarlar().etiketYazici : durum->ayarlar().fisYazici;
            auto soru = sor(ben, tur, *eksik, adaylar, simdiki);
            const std::optional<QString> cevap = co_await std::move(soru);
            if (!cevap || !ben || !durum)
                throw IptalEdildi{};
            co_return cevap;
        };
        auto etiketSorusu = yaziciSecimi(eslesme.eksikEtiket, eslesme.etiket, QStringLiteral("etiket"), true);
        const std::optional<QString> etiket = co_await std::move(etiketSorusu);
        auto fisSorusu = yaziciSecimi(eslesme.eksikFis, eslesme.fis, QStringLiteral("fiş"), false);
        const std::optional<QString> fis = co_await std::move(fisSorusu);
        const Ayarlar eski = durum->ayarlar();
        const Ayarlar yeni = dosya.uygula(eski, etiket, fis);
        auto kayit = durum->ayarlariKaydet(yeni);
        co_await std::move(kayit);
        if (!ben || !durum)
            co_return;
        if (ofisKartiniYenile_)
            ofisKartiniYenile_();
        const QStringList farklar = AyarDosyasi::farklar(
            eski, yeni, [d = durum](const QString& ad) { return d ? d->yaziciAdiGoster(ad) : ad; });
        mesaj = farklar.isEmpty()
                    ? QStringLiteral(
                          "Ayarlar içe aktarıldı; bu bilgisayardaki ayarlar zaten dosyadakiyle aynıydı.")
                    : QStringLiteral("Ayarlar içe aktarıldı:\n• ") + farklar.join(QStringLiteral("\n• "));
        sure = sonucSuresiMs;
        basarisiz = false;
    } catch (const IptalEdildi&) {
        // The clerk's own choice, not a failure.
        mesaj = QStringLiteral("İçe aktarma iptal edildi; ayarlar değişmedi.");
        basarisiz = false;
    } catch (const AyarDosyasiHatasi& e) {
        mesaj = e.mesaj();
    } catch (const std::exception& e) {
        mesaj = QStringLiteral("Ayar dosyası okunamadı: ") + QString::fromUtf8(e.what());
    }
    if (!ben)
        co_return;
    mesgulAyarla(false);
    if (mesaj)
        bildir(*mesaj, sure, basarisiz);
}

} // namespace nuvelo
