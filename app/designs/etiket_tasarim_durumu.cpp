// The label design editor's state and operations.
#include "designs/etiket_tasarim_durumu.h"

#include "core/isci_gorevi.h"
#include "designs/tasarim_dosyasi.h"
#include "labels/designed/hazir_etiket_ayari.h"
#include "labels/etiket_ayarlari.h"
#include "labels/etiket_sahnesi_girisi.h"
#include "labels/printer/yazici_profili.h"
#include "print/baski_basari_metni.h"
#include "print/etiket_baski_hatasi.h"

#include <QDate>
#include <QImage>
#include <QPointer>
#include <qcoro/qcorofuture.h>

namespace nuvelo {

EtiketTasarimSayfasiDurumu::EtiketTasarimSayfasiDurumu(Ayarlar ayarlar, YaziTipiKatalogu katalog,
                                                       QString sube, std::optional<QByteArray> etiketLogosu,
                                                       TasarimIslemleri islemler,
                                                       EtiketTasarimSorulari sorular, QObject* ust)
    : TasarimDurumuTabani(sorular.mesaj, ust), ayarlar_(std::move(ayarlar)), katalog_(std::move(katalog)),
      sube_(std::move(sube)), logo_(std::move(etiketLogosu)), islemler_(std::move(islemler)),
      sorular_(std::move(sorular)), taslak_(etkinTasarimCoz(ayarlar_))
{
}

EtiketTasarimSayfasiDurumu::~EtiketTasarimSayfasiDurumu() = default;

EtiketTasarimi EtiketTasarimSayfasiDurumu::kayitliTasarim() const
{
    return etkinTasarimCoz(ayarlar_);
}

bool EtiketTasarimSayfasiDurumu::hazirAyarDegisti() const
{
    const std::optional<HazirAyarSecenegi> secili = seciliHazirAyar();
    return secili && !(secili->tasarim == taslak_);
}

std::optional<QByteArray> EtiketTasarimSayfasiDurumu::etiketLogosu() const
{
    return ayarlar_.logoVar ? logo_ : std::nullopt;
}

EtiketSahnesi EtiketTasarimSayfasiDurumu::sahneKur(const EtiketTasarimi& tasarim,
                                                   const Gonderi& gonderi) const
{
    // Always the design-based engine: this editor designs its labels, whatever prints today.
    return etiketSahnesiOlustur(gonderi, katalog_, etiketLogosu(), EtiketMotoru::yeni, tasarim,
                                yaziciProfiliOku(ayarlar_).varisGri, ayarlar_.etiketGenislikMm,
                                ayarlar_.etiketYukseklikMm);
}

EtiketSahnesi EtiketTasarimSayfasiDurumu::taslakSahnesi() const
{
    return sahneKur(taslak_, ornekGonderiYap(ornek_, sube_));
}

EtiketSahnesi EtiketTasarimSayfasiDurumu::kartSahnesi(const HazirAyarSecenegi& secenek)
{
    const QString anahtar = secenek.id + QLatin1Char('|') + degerAdi(ornek_) + QLatin1Char('|') +
                            etiketMotoruAnahtari(ayarlar_.etiketMotoru) + QLatin1Char('|') +
                            QString::number(resimler_.boyut());
    const auto it = sahneOnbellegi_.constFind(anahtar);
    if (it != sahneOnbellegi_.constEnd())
        return *it;
    const EtiketSahnesi sahne = sahneKur(secenek.tasarim, ornekGonderiYap(ornek_, sube_));
    sahneOnbellegi_.insert(anahtar, sahne);
    return sahne;
}

void EtiketTasarimSayfasiDurumu::taslagiDegistir(const EtiketTasarimi& yeni)
{
    if (yeni == taslak_)
        return;
    taslak_ = yeni;
    bildir();
}

void EtiketTasarimSayfasiDurumu::ornekSec(EtiketOrnegi ornek)
{
    if (ornek == ornek_)
        return;
    ornek_ = ornek;
    bildir();
}

void EtiketTasarimSayfasiDurumu::hazirAyaraDon()
{
    if (const std::optional<HazirAyarSecenegi> secili = seciliHazirAyar())
        taslagiDegistir(secili->tasarim);
}

void EtiketTasarimSayfasiDurumu::vazgec()
{
    taslagiDegistir(kayitliTasarim());
}

void EtiketTasarimSayfasiDurumu::kapat()
{
    kapali_ = true;
}

QCoro::Task<bool> EtiketTasarimSayfasiDurumu::tasarimiKaydet()
{
    QPointer<EtiketTasarimSayfasiDurumu> ben(this);
    EtiketMotoru motor = ayarlar_.etiketMotoru;
    if (motor == EtiketMotoru::mevcut && sorular_.yeniMotor) {
        const auto sor = sorular_.yeniMotor;
        auto soru = sor();
        const std::optional<bool> cevap = co_await std::move(soru);
        if (!cevap || !ben)
            co_return false;
        if (*cevap)
            motor = EtiketMotoru::yeni;
    }
    const Ayarlar yeni = etiketTasarimiYeniIle(ayarlar_, taslak_).kopyala({.etiketMotoru = motor});
    // The draft is shown as saved only once it is stored: on failure it stays unsaved, so the
    // guard still asks before the page is left.
    auto yazma = ayarlariYazmayiDene(islemler_, yeni, QStringLiteral("Etiket tasarımı kaydedilemedi"));
    const std::optional<QString> hata = co_await std::move(yazma);
    if (hata) {
        if (ben)
            ben->mesaj(QStringLiteral("Tasarım kaydedilemedi: ") + *hata, tasarimMesajSuresiMs, true);
        co_return false;
    }
    if (ben && !ben->kapali_) {
        ben->ayarlar_ = yeni;
        ben->bildir();
        ben->mesaj(QStringLiteral("Tasarım kaydedildi"), tasarimMesajSuresiMs, false);
    }
    co_return true;
}

QCoro::Task<> EtiketTasarimSayfasiDurumu::yeniMotoruAc()
{
    QPointer<EtiketTasarimSayfasiDurumu> ben(this);
    // The strip turns only once the engine is stored: it always shows the engine that prints.
    auto yazma = ayarlariYazmayiDene(islemler_, ayarlar_.kopyala({.etiketMotoru = EtiketMotoru::yeni}),
                                     QStringLiteral("Yeni motor açılamadı"));
    const std::optional<QString> hata = co_await std::move(yazma);
    if (!ben || ben->kapali_)
        co_return;
    if (hata) {
        ben->mesaj(QStringLiteral("Yeni motor açılamadı: ") + *hata, tasarimMesajSuresiMs, true);
        co_return;
    }
    // Only the engine: a draft not yet saved stays a draft.
    ben->ayarlar_ = ben->ayarlar_.kopyala({.etiketMotoru = EtiketMotoru::yeni});
    ben->bildir();
}

QCoro::Task<> EtiketTasarimSayfasiDurumu::testBaskisiAl()
{
    if (testBasiliyor_ || !sorular_.testBas)
        co_return;
    QPointer<EtiketTasarimSayfasiDurumu> ben(this);
    testBasiliyor_ = true;
    bildir();
    QString metin;
    // The printer the job goes to, read before the settings can change under the await.
    const QString yazici = ayarlar_.etiketYazici;
    try {
        auto bas = sorular_.testBas;
        auto gorev = bas(ayarlar_, taslak_, ornekGonderiYap(ornek_, sube_));
        const bool sonuc = co_await std::move(gorev);
        metin = sonuc ? baskiBasariMetni(QStringLiteral("Test etiketi"),
                                         QStringLiteral("yazıcıya gönderildi (kaydedilmedi)"), yazici,
                                         sorular_.pdfKlasoru ? sorular_.pdfKlasoru() : QString())
                      : QStringLiteral(
                            "Test etiketi gönderilemedi. Yazıcının açık ve bağlı olduğunu kontrol edin.");
    } catch (const EtiketBaskiHatasi& e) {
        metin = QStringLiteral("Test etiketi gönderilemedi: ") + e.mesaj();
    } catch (const std::exception& e) {
        metin = QStringLiteral("Test etiketi gönderilemedi: ") + QString::fromUtf8(e.what());
    }
    if (!ben || ben->kapali_)
        co_return;
    ben->testBasiliyor_ = false;
    ben->bildir();
    ben->mesaj(metin, tasarimMesajSuresiMs, false);
}

QCoro::Task<> EtiketTasarimSayfasiDurumu::logoYukle()
{
    const std::optional<QByteArray> logo = etiketLogosu();
    if (!logo || resimler_.bul(*logo))
        co_return;
    QPointer<EtiketTasarimSayfasiDurumu> ben(this);
    const QByteArray baytlar = *logo;
    auto cozme = isciyeYaptir([baytlar] { return QImage::fromData(baytlar); });
    const QImage resim = co_await std::move(cozme);
    // A logo that does not decode simply leaves the previews without it.
    if (!ben || ben->kapali_ || resim.isNull())
        co_return;
    ben->resimler_.ekle(baytlar, resim);
    ben->bildir();
}

QCoro::Task<bool> EtiketTasarimSayfasiDurumu::cikisaIzinVer()
{
    if (!degisti() || kapali_ || !sorular_.cikis)
        co_return true;
    QPointer<EtiketTasarimSayfasiDurumu> ben(this);
    const auto sor = sorular_.cikis;
    auto soru = sor();
    const std::optional<CikisCevabi> cevap = co_await std::move(soru);
    if (!cevap || *cevap == CikisCevabi::vazgec)
        co_return false;
    if (*cevap == CikisCevabi::kaydetmeden)
        co_return true;
    if (!ben)
        co_return true;
    auto kayit = ben->tasarimiKaydet();
    co_return co_await std::move(kayit);
}

QCoro::Task<> EtiketTasarimSayfasiDurumu::disariAktar()
{
    auto aktarma = dosyayaAktar(islemler_, etiketTasarimDosyaAdi(taslak_, QDate::currentDate()),
                                etiketTasarimDosyasiYaz(taslak_), guvenliMesaj());
    co_await std::move(aktarma);
}

QCoro::Task<> EtiketTasarimSayfasiDurumu::iceAktar()
{
    QPointer<EtiketTasarimSayfasiDurumu> ben(this);
    auto acma = dosyadanAl(islemler_, guvenliMesaj());
    const std::optional<QByteArray> baytlar = co_await std::move(acma);
    if (!baytlar || !ben || ben->kapali_)
        co_return;
    auto okuma = reddiGostererekOku<EtiketTasarimi>(
        [&baytlar] {
            return etiketTasarimDosyasiOku(*baytlar,
                                           [](const QString& id) { return hazirAyarBul(id) != nullptr; })
                .tasarim;
        },
        sorular_.yuklemeHatasi);
    const std::optional<EtiketTasarimi> dosyadaki = co_await std::move(okuma);
    if (!dosyadaki || !ben || ben->kapali_)
        co_return;
    const auto sor = sorular_.yukle;
    if (!sor)
        co_return;
    auto soru = sor(*dosyadaki);
    const std::optional<EtiketTasarimi> alinan = co_await std::move(soru);
    if (!alinan || !ben || ben->kapali_)
        co_return;
    ben->taslagiDegistir(*alinan);
    ben->mesaj(QStringLiteral("Tasarım taslağa alındı. Test baskısı alıp Kaydet’e basın."),
               dosyaMesajSuresiMs, false);
}

} // namespace nuvelo
