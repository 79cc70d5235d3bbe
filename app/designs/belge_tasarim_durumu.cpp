// The document design editor's state and operations.
#include "designs/belge_tasarim_durumu.h"

#include "core/bekleyensiz_gorev.h"
#include "core/gunluk_servisi.h"
#include "core/isci_gorevi.h"
#include "designs/tasarim_dosyasi.h"
#include "documents/yerlesim_sayfa.h"
#include "print/baski_basari_metni.h"
#include "shipments/onizleme_paneli_durumu.h"

#include <QDate>
#include <QPointer>
#include <qcoro/qcorofuture.h>

#include <exception>

namespace nuvelo {

QString belgeTuruAdi(BelgeTuru tur)
{
    return tur == BelgeTuru::fis ? QStringLiteral("fis") : QStringLiteral("liste");
}

QString belgeTuruBasligi(BelgeTuru tur)
{
    return tur == BelgeTuru::fis ? QStringLiteral("Teslim Fişi") : QStringLiteral("İrsaliye");
}

QString belgeTuruAltBasligi(BelgeTuru tur)
{
    return tur == BelgeTuru::fis
               ? QStringLiteral("Teslim fişinin nasıl görüneceğine buradan karar verin")
               : QStringLiteral("İrsaliyenin (irsaliye) nasıl görüneceğine buradan karar verin");
}

QStringList belgeOrnekBasliklari(BelgeTuru tur)
{
    if (tur == BelgeTuru::fis)
        return {QStringLiteral("Kısa"), QStringLiteral("Uzun")};
    return {QStringLiteral("5 satır"), QStringLiteral("12 satır"), QStringLiteral("40 satır")};
}

const QStringList& belgeSablonKimlikleri(BelgeTuru tur)
{
    return tur == BelgeTuru::fis ? fisSablonKimlikleri() : listeSablonKimlikleri();
}

int listeOrnekSatiri(int ornek)
{
    return ornek <= 0 ? 5 : ornek == 1 ? 12 : 40;
}

BelgeTasarimi kayitliBelgeTasarimi(BelgeTuru tur, const Ayarlar& ayarlar)
{
    return tur == BelgeTuru::fis ? fisTasarimi(ayarlar) : listeTasarimi(ayarlar);
}

Ayarlar belgeTasarimiIle(BelgeTuru tur, const Ayarlar& ayarlar, const BelgeTasarimi& tasarim)
{
    return tur == BelgeTuru::fis ? fisTasarimiAyarla(ayarlar, tasarim)
                                 : listeTasarimiAyarla(ayarlar, tasarim);
}

BelgeTasarimSayfasiDurumu::BelgeTasarimSayfasiDurumu(BelgeTuru tur, Ayarlar ayarlar,
                                                     TasarimIslemleri islemler, BelgeTasarimSorulari sorular,
                                                     std::function<void(bool)> onDegisiklik, QObject* ust)
    : TasarimDurumuTabani(sorular.mesaj, ust), tur_(tur), ayarlar_(std::move(ayarlar)),
      islemler_(std::move(islemler)), sorular_(std::move(sorular)), onDegisiklik_(std::move(onDegisiklik)),
      kayitli_(kayitliBelgeTasarimi(tur_, ayarlar_)), taslak_(kayitli_)
{
    zamanlayici_.setSingleShot(true);
    zamanlayici_.setInterval(bekletmeMs);
    connect(&zamanlayici_, &QTimer::timeout, this, [this] { bekleyensizBaslat(onizlemeyiYenile()); });
}

BelgeTasarimSayfasiDurumu::~BelgeTasarimSayfasiDurumu()
{
    kapat();
}

void BelgeTasarimSayfasiDurumu::kapat()
{
    if (kapali_)
        return;
    kapali_ = true;
    zamanlayici_.stop();
    // A preview still being drawn belongs to an older generation from now on.
    ++onizlemeSayaci_;
}

void BelgeTasarimSayfasiDurumu::taslagiDegistir(const BelgeTasarimi& yeni)
{
    if (yeni == taslak_ || kapali_)
        return;
    taslak_ = yeni;
    bildir();
    if (onDegisiklik_)
        onDegisiklik_(degisti());
    zamanlayici_.start();
}

void BelgeTasarimSayfasiDurumu::ornekSec(int ornek)
{
    if (ornek == ornek_ || kapali_)
        return;
    ornek_ = ornek;
    bildir();
    zamanlayici_.stop();
    bekleyensizBaslat(onizlemeyiYenile());
}

int BelgeTasarimSayfasiDurumu::onizlemeCozunurlugu() const
{
    // Receipts and lists are both A5 landscape pages.
    return nuvelo::onizlemeCozunurlugu(cozunurlukDpi, enFazlaGenislik, cihazOrani_, a5UzunKenarPt / 72.0);
}

QCoro::Task<> BelgeTasarimSayfasiDurumu::onizlemeyiYenile()
{
    if (kapali_)
        co_return;
    QPointer<BelgeTasarimSayfasiDurumu> ben(this);
    const int nesil = ++onizlemeSayaci_;
    onizlemeHazirlaniyor_ = true;
    bildir();
    std::optional<QByteArray> png;
    std::optional<QString> hata;
    try {
        if (!sorular_.onizlemePdfi || !sorular_.rasterlestir)
            throw std::runtime_error("Bu belgenin önizlemesi bu sürümde çizilemiyor.");
        const QByteArray pdf = sorular_.onizlemePdfi(taslak_, ornek_, ayarlar_);
        const auto rasterlestir = sorular_.rasterlestir;
        // The worker's exception comes back here and is caught below.
        auto gorev =
            isciyeYaptir([pdf, rasterlestir, dpi = onizlemeCozunurlugu()] { return rasterlestir(pdf, dpi); });
        png = co_await std::move(gorev);
    } catch (const std::exception& e) {
        hata = QString::fromUtf8(e.what());
    }
    if (!ben || ben->kapali_ || nesil != ben->onizlemeSayaci_)
        co_return;
    if (png) {
        ben->onizlemeResmi_ = png;
        ben->onizlemeHatasi_.reset();
    } else {
        ben->onizlemeHatasi_ = hata;
    }
    ben->onizlemeHazirlaniyor_ = false;
    ben->bildir();
}

QCoro::Task<bool> BelgeTasarimSayfasiDurumu::tasarimiKaydet()
{
    QPointer<BelgeTasarimSayfasiDurumu> ben(this);
    const BelgeTasarimi kaydedilen = taslak_;
    const Ayarlar yeni = belgeTasarimiIle(tur_, ayarlar_, kaydedilen);
    // Shown as saved only once stored: on failure the badge stays and the guard keeps asking.
    auto yazma = ayarlariYazmayiDene(islemler_, yeni, QStringLiteral("Belge tasarımı kaydedilemedi"));
    const std::optional<QString> hata = co_await std::move(yazma);
    if (hata) {
        if (ben)
            ben->mesaj(QStringLiteral("Tasarım kaydedilemedi: ") + *hata, tasarimMesajSuresiMs, true);
        co_return false;
    }
    if (ben && !ben->kapali_) {
        ben->ayarlar_ = yeni;
        ben->kayitli_ = kaydedilen;
        ben->bildir();
        if (ben->onDegisiklik_)
            ben->onDegisiklik_(ben->degisti());
    }
    co_return true;
}

void BelgeTasarimSayfasiDurumu::vazgec()
{
    taslagiDegistir(kayitli_);
}

QCoro::Task<> BelgeTasarimSayfasiDurumu::testBaskisiAl()
{
    if (testBasiliyor_)
        co_return;
    if (!sorular_.testBas) {
        mesaj(QStringLiteral("Bu belgenin test baskısı bu sürümde alınamıyor."), tasarimMesajSuresiMs, true);
        co_return;
    }
    QPointer<BelgeTasarimSayfasiDurumu> ben(this);
    Ayarlar ayarlar = belgeTasarimiIle(tur_, ayarlar_, taslak_);
    // One receipt is enough to judge; the list prints its fees whatever the expense mode says.
    ayarlar = tur_ == BelgeTuru::fis ? ayarlar.kopyala({.fisKopya = 1})
                                     : ayarlar.kopyala({.masrafModu = MasrafModu::kargo});
    testBasiliyor_ = true;
    bildir();
    std::optional<bool> sonuc = false;
    try {
        auto bas = sorular_.testBas;
        auto gorev = bas(ayarlar, ornek_);
        sonuc = co_await std::move(gorev);
    } catch (const std::exception& e) {
        gunlukUyari(QStringLiteral("baski"), QStringLiteral("Belge test baskısı başarısız"),
                    {.hata = QString::fromUtf8(e.what())});
        sonuc = false;
    }
    if (!ben || ben->kapali_)
        co_return;
    ben->testBasiliyor_ = false;
    ben->bildir();
    if (!sonuc)
        ben->mesaj(QStringLiteral("Önce Ayarlar'dan fiş yazıcısı seçin"), tasarimMesajSuresiMs, true);
    else if (*sonuc)
        ben->mesaj(baskiBasariMetni(QStringLiteral("Test baskısı"), QStringLiteral("gönderildi"),
                                    ayarlar.fisYazici,
                                    sorular_.pdfKlasoru ? sorular_.pdfKlasoru() : QString()),
                   tasarimMesajSuresiMs, false);
    else
        ben->mesaj(QStringLiteral("Test baskısı başarısız oldu; yazıcı bağlantısını kontrol edin"),
                   tasarimMesajSuresiMs, true);
}

QCoro::Task<> BelgeTasarimSayfasiDurumu::disariAktar()
{
    const QString belge = belgeTuruAdi(tur_);
    auto aktarma = dosyayaAktar(islemler_, belgeTasarimDosyaAdi(belge, taslak_, QDate::currentDate()),
                                belgeTasarimDosyasiYaz(belge, taslak_), guvenliMesaj());
    co_await std::move(aktarma);
}

QCoro::Task<> BelgeTasarimSayfasiDurumu::iceAktar()
{
    QPointer<BelgeTasarimSayfasiDurumu> ben(this);
    auto acma = dosyadanAl(islemler_, guvenliMesaj());
    const std::optional<QByteArray> baytlar = co_await std::move(acma);
    if (!baytlar || !ben || ben->kapali_)
        co_return;
    auto okuma = reddiGostererekOku<BelgeTasarimi>(
        [this, &baytlar] {
            return belgeTasarimDosyasiOku(*baytlar, belgeTuruAdi(tur_), belgeSablonKimlikleri(tur_)).tasarim;
        },
        sorular_.yuklemeHatasi);
    const std::optional<BelgeTasarimi> dosyadaki = co_await std::move(okuma);
    if (!dosyadaki || !ben || ben->kapali_)
        co_return;
    taslagiDegistir(*dosyadaki);
    mesaj(QStringLiteral("Tasarım taslağa alındı. Önizleyip Kaydet’e basın."), dosyaMesajSuresiMs, false);
}

} // namespace nuvelo
