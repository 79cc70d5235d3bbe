// The analysis page; see analiz_ekrani.h.
#include "reports/ekran/analiz_ekrani.h"

#include "core/bekleyensiz_gorev.h"
#include "core/ekran/akis_duzeni.h"
#include "core/ekran/denetim_kurallari.h"
#include "core/ekran/firma_filtresi.h"
#include "core/ekran/gonderi_tablosu.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/ozet_karti.h"
#include "core/ekran/tarih_araligi_dugmesi.h"
#include "core/ekran/tema.h"
#include "reports/ekran/analiz_grafikleri.h"
#include "reports/ekran/rapor_ogeleri.h"
#include "reports/ekran/xlsx_kaydet.h"

#include <QBoxLayout>
#include <QResizeEvent>

namespace nuvelo {

namespace {

constexpr int genisSinir = 760;
const QString analizHaricNeye = QStringLiteral("analize");

QWidget* uyariSatiri(const QString& metin)
{
    auto* satir = new QWidget;
    auto* d = new QHBoxLayout(satir);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(6);
    auto* simge = new QLabel;
    simge->setPixmap(tema::simgeResmi(QStringLiteral("warning_amber"), tema::rozet, 18));
    auto* yazi = new QLabel(metin);
    yazi->setObjectName(QStringLiteral("ucretUyarisi"));
    yazi->setFont(tema::yazi(12.5, 600));
    yazi->setWordWrap(true);
    yazi->setStyleSheet(QStringLiteral("color: %1;").arg(tema::css(tema::rozet)));
    d->addWidget(simge, 0, Qt::AlignTop);
    d->addWidget(yazi, 1);
    return satir;
}

} // namespace

AnalizEkrani::AnalizEkrani(VeritabaniServisi& veritabani, GonderiFiltresi& filtre, bool masrafModu,
                           QWidget* ust)
    : QWidget(ust), vt_(veritabani), durum_(new AnalizEkraniDurumu(veritabani, filtre, masrafModu, this))
{
    setObjectName(QStringLiteral("analizEkrani"));
    duzen_ = new QVBoxLayout(this);
    duzen_->setContentsMargins(0, 0, 0, 0);
    duzen_->setSpacing(0);

    donem_ = new TarihAraligiDugmesi(true);
    connect(donem_, &TarihAraligiDugmesi::degisti, this, [this](const DonemSecimi& secim) {
        durum_->donemSec(secim);
        donem_->ayarla(durum_->filtre().donem(), durum_->filtre().aralik());
    });
    donem_->ayarla(filtre.donem(), filtre.aralik());
    firma_ = new FirmaFiltresi(
        [&veritabani](QString metin) { return firmaSecenekleriGetir(veritabani, std::move(metin)); });
    // The element is rebuilt after its own signal has returned: the part that sent it is replaced.
    const auto firmayiGoster = [this] {
        QMetaObject::invokeMethod(
            this, [this] { firma_->ayarla(durum_->filtre().kisi(), durum_->filtre().rol()); },
            Qt::QueuedConnection);
    };
    connect(firma_, &FirmaFiltresi::kisiDegisti, this,
            [this, firmayiGoster](const std::optional<KisiKaydi>& kisi) {
                durum_->kisiSec(kisi);
                firmayiGoster();
            });
    connect(firma_, &FirmaFiltresi::rolDegisti, this,
            [this, firmayiGoster](const std::optional<KisiRolu>& rol) {
                durum_->rolSec(rol);
                firmayiGoster();
            });
    firma_->ayarla(filtre.kisi(), filtre.rol());
    auto* suzgecler = new QWidget(this);
    auto* akis = new AkisDuzeni(12, 10, false, suzgecler);
    akis->addWidget(donem_);
    akis->addWidget(firma_);

    duzen_->addSpacing(16);
    duzen_->addWidget(suzgecler);
    duzen_->addSpacing(20);
    duzen_->addStretch(1);
    connect(durum_, &AnalizEkraniDurumu::degisti, this, &AnalizEkrani::guncelle);
    guncelle();
    bekleyensizBaslat(durum_->yukle());
}

QWidget* AnalizEkrani::baslikOlustur()
{
    QPushButton* excel = dugme(QStringLiteral("Excel'e Aktar"), true, QStringLiteral("download"));
    excel->setObjectName(QStringLiteral("excelAktar"));
    kullanimdaAyarla(excel, !durum_->yukleniyor() && durum_->veri().ozet.sayi >= 1);
    aktarimDugmesiBagla(excel, [this] { return gonderileriExceleAktar(this, vt_, durum_->filtre()); });
    QToolButton* yenile = yenileDugmesi();
    connect(yenile, &QToolButton::clicked, durum_, [this] { bekleyensizBaslat(durum_->yukle()); });
    const GonderiFiltresi& f = durum_->filtre();
    return new SayfaBasligi(QStringLiteral("Analiz"), analizAltBasligi(f.kisi(), f.rol(), f.aralik()),
                            {excel, yenile});
}

QWidget* AnalizEkrani::kartlarOlustur()
{
    const AnalizOzeti& o = durum_->veri().ozet;
    const std::optional<AnalizOzeti>& p = durum_->veri().onceki;
    auto not_ = [&](double deger, auto alan) {
        return karsilastirmaNotu(deger, p ? std::optional<double>(double((*p).*alan)) : std::nullopt);
    };
    QList<QWidget*> kartlar{
        new OzetKarti(QStringLiteral("Gönderi Sayısı"), QString::number(o.sayi),
                      QStringLiteral("receipt_long"), false, not_(double(o.sayi), &AnalizOzeti::sayi)),
        new OzetKarti(QStringLiteral("Toplam Adet"), QString::number(o.adet), QStringLiteral("inventory_2"),
                      false, {}),
        new OzetKarti(QStringLiteral("Toplam Tutar"), ekranParasi(o.toplam), QStringLiteral("payments"), true,
                      not_(o.toplam, &AnalizOzeti::toplam)),
    };
    if (durum_->masrafModu()) {
        kartlar << new OzetKarti(QStringLiteral("Toplam Masraf"), ekranParasi(o.masraf),
                                 QStringLiteral("account_balance_wallet"), false,
                                 not_(o.masraf, &AnalizOzeti::masraf))
                << new OzetKarti(QStringLiteral("Kalan (Tutar − Masraf)"), ekranParasi(o.kalan()),
                                 QStringLiteral("savings"), true, {});
    }
    kartlar << new OzetKarti(QStringLiteral("Ortalama Tutar"), ekranParasi(o.ortalama()),
                             QStringLiteral("calculate"), false, {});
    return new KartIzgarasi(kartlar);
}

QWidget* AnalizEkrani::dagilimOlustur()
{
    const AnalizVerisi& v = durum_->veri();
    auto* alan = new QWidget;
    auto* d = new QVBoxLayout(alan);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(20);
    const std::optional<TarihAraligi> aralik = durum_->filtre().aralik();
    if (gunlukGrafikGosterilir(aralik, v.dagilim.gunler))
        d->addWidget(
            new BaslikliKart(QStringLiteral("GÜNLÜK DAĞILIM"), new GunlukGrafik(*aralik, v.dagilim.gunler)));
    auto* aylik = new BaslikliKart(QStringLiteral("AYLIK DAĞILIM"),
                                   new DagilimListesi(aylikGirdiler(v.dagilim.aylar), false));
    auto* adlar = new BaslikliKart(v.dagilim.gondericiMi ? QStringLiteral("EN ÇOK GÖNDEREN")
                                                         : QStringLiteral("EN ÇOK GÖNDERİLEN ALICI"),
                                   new DagilimListesi(kisiGirdileri(v.dagilim.kisiler), true));
    adlar->setObjectName(QStringLiteral("adlarKarti"));
    QBoxLayout* ikili =
        genis_ ? static_cast<QBoxLayout*>(new QHBoxLayout) : static_cast<QBoxLayout*>(new QVBoxLayout);
    ikili->setSpacing(14);
    ikili->addWidget(aylik, 1, genis_ ? Qt::AlignTop : Qt::Alignment());
    ikili->addWidget(adlar, 1, genis_ ? Qt::AlignTop : Qt::Alignment());
    d->addLayout(ikili);
    auto* tablo = new GonderiTablosu(true, false);
    tablo->gonderileriAyarla(v.satirlar);
    tablo->setObjectName(QStringLiteral("analizTablosu"));
    auto* tabloAlani = new QWidget;
    auto* td = new QVBoxLayout(tabloAlani);
    td->setContentsMargins(0, 0, 0, 0);
    td->setSpacing(10);
    td->addWidget(new BaslikliKart(QStringLiteral("GÖNDERİLER"), tablo, {}, 16));
    d->addWidget(tabloAlani);
    if (v.satirlar.size() < v.ozet.sayi) {
        // The export refuses a filter with rows that do not read, so only then is it promised.
        td->addWidget(
            griNot((v.okunamayanlar.isEmpty()
                        ? QStringLiteral("Tabloda son %1 gönderi gösteriliyor; kartlar ve Excel dosyası "
                                         "%2 gönderinin tamamını kapsar.")
                        : QStringLiteral("Tabloda son %1 gönderi gösteriliyor; kartlar %2 gönderinin "
                                         "tamamını kapsar."))
                       .arg(v.satirlar.size())
                       .arg(v.ozet.sayi)));
    }
    return alan;
}

QWidget* AnalizEkrani::govdeOlustur()
{
    if (durum_->yukleniyor())
        return ilerlemeAlani();
    if (!durum_->hata().isEmpty())
        return okumaHatasiAlani(durum_->hata());
    const AnalizOzeti& o = durum_->veri().ozet;
    auto* govde = new QWidget;
    auto* d = new QVBoxLayout(govde);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(0);
    // Named first: the cards, the charts and the table below all count without these rows.
    if (QWidget* uyari = okunamayanlarUyarisi(durum_->veri().okunamayanlar, analizHaricNeye))
        d->addWidget(uyari);
    d->addWidget(kartlarOlustur());
    if (o.ucretli < o.sayi) {
        d->addSpacing(10);
        d->addWidget(
            uyariSatiri(QString::number(o.sayi - o.ucretli) +
                        QStringLiteral(" gönderinin ücreti girilmemiş; toplam tutar eksik olabilir.")));
    }
    if (o.iptal > 0) {
        d->addSpacing(10);
        d->addWidget(
            griNot(QString::number(o.iptal) + QStringLiteral(" iptal edilen fiş analize dahil değil")));
    }
    d->addSpacing(20);
    if (o.sayi == 0)
        d->addWidget(new BaslikliKart(QString(), new BosDurum(QStringLiteral("Bu filtre için gönderi yok"),
                                                              QStringLiteral("insights"), false)));
    else
        d->addWidget(dagilimOlustur());
    return govde;
}

void AnalizEkrani::guncelle()
{
    genis_ = width() >= genisSinir;
    baslikVeGovdeyiYenile(duzen_, baslik_, govde_, baslikOlustur(), govdeOlustur());
}

void AnalizEkrani::resizeEvent(QResizeEvent* olay)
{
    QWidget::resizeEvent(olay);
    if ((olay->size().width() >= genisSinir) != genis_ && !durum_->yukleniyor())
        guncelle();
}

} // namespace nuvelo
