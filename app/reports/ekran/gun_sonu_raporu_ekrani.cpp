// The end-of-day page; see gun_sonu_raporu_ekrani.h.
#include "reports/ekran/gun_sonu_raporu_ekrani.h"

#include "core/bekleyensiz_gorev.h"
#include "core/ekran/gonderi_tablosu.h"
#include "core/ekran/mesaj.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/ozet_karti.h"
#include "core/ekran/tarih_araligi_dugmesi.h"
#include "reports/analiz_verisi.h"
#include "reports/ekran/rapor_ogeleri.h"
#include "reports/ekran/rapor_yazdirma.h"
#include "reports/ekran/xlsx_kaydet.h"
#include "reports/gun_sonu_raporu.h"

#include <QBoxLayout>
#include <QPointer>

namespace nuvelo {

GunSonuRaporuEkrani::GunSonuRaporuEkrani(VeritabaniServisi& veritabani, YaziTipiKatalogu yaziTipleri,
                                         QString sube,
                                         std::shared_ptr<platform::BelgeYazdirmaServisi> belgeYazdirma,
                                         const QDateTime& simdi, QWidget* ust)
    : QWidget(ust), vt_(veritabani), yaziTipleri_(std::move(yaziTipleri)), sube_(std::move(sube)),
      belgeYazdirma_(std::move(belgeYazdirma)), durum_(new GunSonuRaporuDurumu(veritabani, simdi, this))
{
    setObjectName(QStringLiteral("gunSonuRaporuEkrani"));
    duzen_ = new QVBoxLayout(this);
    duzen_->setContentsMargins(0, 0, 0, 0);
    duzen_->setSpacing(0);
    // Without "Tümü": the page always has a period.
    donem_ = new TarihAraligiDugmesi(false, this);
    connect(donem_, &TarihAraligiDugmesi::degisti, this, [this](const DonemSecimi& secim) {
        if (durum_->donemSec(secim))
            donem_->ayarla(durum_->donem(), durum_->aralik());
    });
    donem_->ayarla(durum_->donem(), durum_->aralik());
    duzen_->addSpacing(16);
    duzen_->addWidget(donem_, 0, Qt::AlignLeft);
    duzen_->addSpacing(20);
    duzen_->addStretch(1);
    connect(durum_, &GunSonuRaporuDurumu::degisti, this, &GunSonuRaporuEkrani::guncelle);
    guncelle();
    bekleyensizBaslat(durum_->yukle());
}

QWidget* GunSonuRaporuEkrani::baslikOlustur()
{
    QList<QWidget*> eylemler;
    if (!durum_->yukleniyor() && durum_->ozet().sayi >= 1) {
        QPushButton* excel = dugme(QStringLiteral("Excel'e Aktar"), true, QStringLiteral("download"));
        excel->setObjectName(QStringLiteral("excelAktar"));
        aktarimDugmesiBagla(excel, [this] {
            return gonderileriExceleAktar(this, vt_, excelAktarimIstegi(durum_->aralik()));
        });
        QPushButton* yazdir = dugme(QStringLiteral("Raporu Yazdır"), false, QStringLiteral("print"));
        yazdir->setObjectName(QStringLiteral("raporuYazdir"));
        connect(yazdir, &QPushButton::clicked, this, [this] { bekleyensizBaslat(raporuBas()); });
        eylemler << excel << yazdir;
    }
    QToolButton* yenile = yenileDugmesi();
    connect(yenile, &QToolButton::clicked, durum_, [this] { bekleyensizBaslat(durum_->yukle()); });
    eylemler << yenile;
    return new SayfaBasligi(QStringLiteral("Gün Sonu Raporu"), durum_->aralik().metin(), eylemler);
}

QWidget* GunSonuRaporuEkrani::govdeOlustur()
{
    if (durum_->yukleniyor())
        return ilerlemeAlani();
    if (!durum_->hata().isEmpty())
        return okumaHatasiAlani(durum_->hata());
    auto* govde = new QWidget;
    auto* d = new QVBoxLayout(govde);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    // Named first: the cards below, the table and the printout all count without these rows.
    if (QWidget* uyari = okunamayanlarUyarisi(durum_->okunamayanlar(), gunSonuHaricNeye))
        d->addWidget(uyari);
    const AnalizOzeti& o = durum_->ozet();
    const double ortalama = o.ucretli > 0 ? o.toplam / double(o.ucretli) : 0;
    d->addWidget(new KartIzgarasi({new OzetKarti(QStringLiteral("Gönderi Sayısı"), QString::number(o.sayi),
                                                 QStringLiteral("receipt_long"), false, {}),
                                   new OzetKarti(QStringLiteral("Toplam Adet"), QString::number(o.adet),
                                                 QStringLiteral("inventory_2"), false, {}),
                                   new OzetKarti(QStringLiteral("Toplam Ücret"), ekranParasi(o.toplam),
                                                 QStringLiteral("payments"), true, {}),
                                   new OzetKarti(QStringLiteral("Ortalama Ücret"), ekranParasi(ortalama),
                                                 QStringLiteral("calculate"), false, {})}));
    if (o.iptal >= 1) {
        d->addSpacing(10);
        d->addWidget(
            griNot(QString::number(o.iptal) + QStringLiteral(" iptal edilen fiş rapora dahil değil")));
    }
    d->addSpacing(20);
    const QList<Gonderi>& satirlar = durum_->satirlar();
    QWidget* icerik;
    if (satirlar.isEmpty()) {
        icerik = new BosDurum(durum_->birGunMu() ? QStringLiteral("Bu gün için kayıt yok")
                                                 : QStringLiteral("Bu tarih aralığı için kayıt yok"),
                              QStringLiteral("event_busy"), false);
    } else {
        auto* tablo = new GonderiTablosu(!durum_->birGunMu(), false);
        tablo->gonderileriAyarla(satirlar);
        icerik = tablo;
        icerik->setObjectName(QStringLiteral("gunSonuTablosu"));
    }
    d->addWidget(new BaslikliKart(QString(), icerik, {}, satirlar.isEmpty() ? 20 : 4));
    if (satirlar.size() < o.sayi) {
        d->addSpacing(10);
        d->addWidget(griNot(
            QStringLiteral(
                "Tabloda son %1 kayıt gösteriliyor; kartlar ve yazdırılan rapor %2 kaydın tamamını kapsar.")
                .arg(satirlar.size())
                .arg(o.sayi)));
    }
    return govde;
}

void GunSonuRaporuEkrani::guncelle()
{
    baslikVeGovdeyiYenile(duzen_, baslik_, govde_, baslikOlustur(), govdeOlustur());
}

QCoro::Task<> GunSonuRaporuEkrani::raporuBas()
{
    QPointer<GunSonuRaporuEkrani> self(this);
    // The period read is the one printed in the header, even if the page changes it meanwhile.
    const TarihAraligi aralik = durum_->aralik();
    auto okuma = durum_->raporVerisi();
    const GunSonuVerisi veri = co_await std::move(okuma);
    if (!self)
        co_return;
    const QList<Gonderi> satirlar = veri.satirlar;
    const QList<OkunamayanSatir> okunamayanlar = veri.okunamayanlar;
    // Values taken now: the builder may run after the page changed.
    const int iptal = int(veri.ozet.iptal);
    const QString sube = sube_;
    const YaziTipiKatalogu katalog = yaziTipleri_;
    auto baski = pdfDiyalogaGonder(
        [=] { return gunSonuRaporuPdf(satirlar, katalog, aralik, iptal, sube, okunamayanlar); },
        raporBelgeAdi(aralik), belgeYazdirma_);
    const RaporBaskiCevabi cevap = co_await std::move(baski);
    if (cevap.sonuc == RaporBaskiSonucu::basarisiz && self)
        mesajGoster(self, cevap.hata, 4000, true);
}

} // namespace nuvelo
