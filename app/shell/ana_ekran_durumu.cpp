#include "shell/ana_ekran_durumu.h"

#include "core/bekleyensiz_gorev.h"
#include "core/gunluk_servisi.h"
#include "core/hata_kancalari.h"
#include "core/okuma_iscisi.h"
#include "core/veritabani_servisi.h"
#include "lists/teslim_listesi_deposu.h"

#include <QDateTime>
#include <QDebug>
#include <QPointer>

namespace nuvelo {

const std::vector<MenuOgesi>& tumMenuOgeleri()
{
    static const std::vector<MenuOgesi> ogeler{
        {sayfa::yeniGonderi, QStringLiteral("add_box_outlined"), QStringLiteral("add_box")},
        {sayfa::gonderiKayitlari, QStringLiteral("receipt_long_outlined"), QStringLiteral("receipt_long")},
        {sayfa::irsaliyeler, QStringLiteral("list_alt_outlined"), QStringLiteral("list_alt")},
        {sayfa::kisiler, QStringLiteral("people_alt_outlined"), QStringLiteral("people_alt")},
        {sayfa::analiz, QStringLiteral("insights_outlined"), QStringLiteral("insights")},
        {sayfa::gunSonuRaporu, QStringLiteral("summarize_outlined"), QStringLiteral("summarize")},
        {sayfa::tasarim, QStringLiteral("palette_outlined"), QStringLiteral("palette")},
        {sayfa::ayarlar, QStringLiteral("settings_outlined"), QStringLiteral("settings")},
    };
    return ogeler;
}

std::vector<MenuOgesi> gorunenMenuOgeleri(bool teslimListesi)
{
    std::vector<MenuOgesi> sonuc;
    for (const MenuOgesi& oge : tumMenuOgeleri())
        if (teslimListesi || oge.baslik != sayfa::irsaliyeler)
            sonuc.push_back(oge);
    return sonuc;
}

AnaEkranDurumu::AnaEkranDurumu(VeritabaniServisi& veritabani, QString sube, QObject* ust)
    : QObject(ust), veritabani_(veritabani), sube_(std::move(sube)), ayarlar_(varsayilanAyarlar())
{
}

QCoro::Task<> AnaEkranDurumu::ayarlariYukle()
{
    QPointer<AnaEkranDurumu> self(this);
    Ayarlar okunan;
    bool okunamadi = false;
    try {
        // On a worker: a book another program holds is waited out there, the window stays live.
        auto okuma =
            okumaIscide(veritabani_, [](VeritabaniServisi& v) { return ayarlariOku(v.veritabani()); });
        okunan = co_await std::move(okuma);
    } catch (const std::exception& e) {
        qDebug().noquote() << "Ayarlar okunamadı: " + QString::fromUtf8(e.what());
        gunlukHata(QStringLiteral("genel"), QStringLiteral("Ayarlar okunamadı"),
                   {.hata = QString::fromUtf8(e.what())});
        // Setup counts as complete so that an unreadable table does not send the clerk into the
        // first-run wizard, which would save its defaults over the stored settings.
        okunan = varsayilanAyarlar().kopyala({.kurulumTamam = true});
        okunamadi = true;
    }
    if (!self)
        co_return;
    const bool ilkOkuma = !ayarlarYuklendi_;
    // The shared shipment filter is read once, with the settings; it never fails.
    if (ilkOkuma) {
        co_await filtre_.yukle(veritabani_);
        if (!self)
            co_return;
    }
    ayarlar_ = okunan;
    ayarlarYuklendi_ = true;
    ayarlarOkunamadi_ = okunamadi;
    kurulumGerekli_ = !ayarlar_.kurulumTamam;
    Q_EMIT degisti();
    if (okunamadi && ilkOkuma)
        Q_EMIT mesaj(QStringLiteral("Kayıtlı ayarlar okunamadı; program varsayılan ayarlarla açıldı. "
                                    "Ayarlar okunana kadar ayar değişiklikleri kaydedilmez."));
    co_await acikListeSayisiniYenile();
}

QCoro::Task<> AnaEkranDurumu::ayarlariKaydet(Ayarlar yeni)
{
    QPointer<AnaEkranDurumu> self(this);
    if (ayarlarOkunamadi_)
        throw AyarlarOkunamadiHatasi();
    auto yazma = yazmaIscide(veritabani_,
                             [yeni](VeritabaniServisi& v) { nuvelo::ayarlariKaydet(v.veritabani(), yeni); });
    co_await std::move(yazma);
    if (!self)
        co_return;
    ayarlar_ = std::move(yeni);
    Q_EMIT degisti();
}

void AnaEkranDurumu::ayarlarDegisti(const Ayarlar& yeni)
{
    ayarlar_ = yeni;
    if (kurulumGerekli_)
        ++kurulumAnahtari_;
    Q_EMIT degisti();
    bekleyensizBaslat(acikListeSayisiniYenile());
}

QCoro::Task<> AnaEkranDurumu::acikListeSayisiniYenile()
{
    QPointer<AnaEkranDurumu> self(this);
    if (!ayarlar_.teslimListesi) {
        if (acikListeSayisi_ != 0) {
            acikListeSayisi_ = 0;
            Q_EMIT degisti();
        }
        co_return;
    }
    int sayi = 0;
    try {
        // On a worker: every menu click recounts, and a locked book must not hold the click.
        auto okuma = okumaIscide(veritabani_, [](VeritabaniServisi& v) {
            const QDateTime simdi = QDateTime::currentDateTime();
            int n = 0;
            for (const TeslimListesi& liste : TeslimListesiDeposu(v).acikListeleriGetir())
                if (liste.oncedenAcikMi(simdi))
                    ++n;
            return n;
        });
        sayi = co_await std::move(okuma);
    } catch (const std::exception& e) {
        qDebug().noquote() << "[nuvelo] açık liste sayısı alınamadı:" << e.what();
        co_return;
    }
    if (self && sayi != acikListeSayisi_) {
        acikListeSayisi_ = sayi;
        Q_EMIT degisti();
    }
}

void AnaEkranDurumu::kisiGonderileriniGoster(const KisiKaydi& kisi)
{
    filtre_.kisiSec(kisi);
    filtre_.rolSec(std::nullopt);
    seciliSayfa_ = sayfa::analiz;
    Q_EMIT degisti();
}

void AnaEkranDurumu::kurulumuAc()
{
    kurulumGerekli_ = true;
    Q_EMIT degisti();
}

void AnaEkranDurumu::kurulumBitti()
{
    kurulumGerekli_ = false;
    Q_EMIT degisti();
}

QCoro::Task<> AnaEkranDurumu::sayfaSec(QString baslik)
{
    QPointer<AnaEkranDurumu> self(this);
    const CikisDenetimi& koruma = seciliSayfa_ == sayfa::tasarim       ? tasarimCikisDenetimi_
                                  : seciliSayfa_ == sayfa::yeniGonderi ? yeniGonderiCikisDenetimi_
                                                                       : CikisDenetimi();
    if (baslik != seciliSayfa_ && koruma) {
        bool izin = false;
        try {
            // Copied: the page may clear its guard while the question is open.
            const CikisDenetimi denetim = koruma;
            izin = co_await denetim();
        } catch (const std::exception& e) {
            yakalanmayanHataYakala(QString::fromUtf8(e.what()), {});
            co_return;
        }
        if (!izin || !self)
            co_return;
    }
    const quint64 sira = ++sayfaSecimSirasi_;
    // A table that could not be read at start may be readable now (a lock released, a disk back).
    // Read before the page is built, so that the settings page starts from the stored values.
    if (ayarlarOkunamadi_) {
        std::optional<Ayarlar> okunan;
        try {
            auto okuma =
                okumaIscide(veritabani_, [](VeritabaniServisi& v) { return ayarlariOku(v.veritabani()); });
            okunan = co_await std::move(okuma);
        } catch (const std::exception&) {
        }
        if (!self)
            co_return;
        if (okunan && ayarlarOkunamadi_) {
            ayarlar_ = *okunan;
            ayarlarOkunamadi_ = false;
        }
        // A later click decides the page.
        if (sira != sayfaSecimSirasi_) {
            Q_EMIT degisti();
            co_return;
        }
    }
    seciliSayfa_ = baslik;
    Q_EMIT degisti();
    co_await acikListeSayisiniYenile();
}

} // namespace nuvelo
