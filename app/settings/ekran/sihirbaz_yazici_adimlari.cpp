// The label printer, receipt printer and test print cards of the first-run wizard.
#include "settings/ekran/sihirbaz_yazici_adimlari.h"

#include "core/bekleyensiz_gorev.h"
#include "core/ekran/denetim_kurallari.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "printkit/etiket_boyutu.h"
#include "settings/ekran/adimlayici.h"
#include "settings/ekran/ayar_ogeleri.h"
#include "settings/ekran/dil_koyuluk_blogu.h"
#include "settings/ekran/sihirbaz_ogeleri.h"
#include "settings/ekran/yazici_karti.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace nuvelo {

namespace {

// The furthest the print shift can be stepped to either side; EtiketAdimi::guncelle() switches off
// the arrow that would go beyond it.
constexpr double enBuyukKaymaMm = 15.0;

QVBoxLayout* kartDuzeni(QWidget* icerik)
{
    auto* d = new QVBoxLayout(icerik);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(12);
    return d;
}

// Called last in each constructor, once the content is built: `icerik` is created without a parent
// and gets its place in the page through the card.
void kartiYerlestir(QWidget* adim, const QString& baslik, const QString& simge, QWidget* icerik)
{
    auto* dis = new QVBoxLayout(adim);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->addWidget(new BaslikliKart(baslik, icerik, simge, 20, adim));
}

// Only the value label is returned, still empty and without a colour; yaziciAdiGoster() gives it
// both at each refresh. The stretch between the labels pushes the value to the right edge.
QLabel* yaziciSatiri(const QString& baslik, QVBoxLayout* duzen, QWidget* ust)
{
    auto* satir = new QHBoxLayout;
    auto* b = new QLabel(baslik, ust);
    b->setFont(tema::yazi(13.5, 600));
    b->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(tema::css(tema::govde)));
    auto* deger = new QLabel(ust);
    deger->setFont(tema::yazi(13.5, 800));
    satir->addWidget(b);
    satir->addStretch(1);
    satir->addWidget(deger);
    duzen->addLayout(satir);
    return deger;
}

// The name shown is looked up in the listed printers, so it can change when a listing ends
// although `ad` is the same. An empty `ad` turns the text amber, as a sign that the printer is
// still to be chosen.
void yaziciAdiGoster(QLabel* etiket, const KurulumSihirbaziDurumu& durum, const QString& ad)
{
    etiket->setText(yaziciGorunenAdi(durum.yazicilar(), ad));
    etiket->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                              .arg(tema::css(ad.isEmpty() ? QColor(0xA4, 0x62, 0x0C) : tema::murekkep)));
}

} // namespace

// ---- label printer ----

EtiketAdimi::EtiketAdimi(KurulumSihirbaziDurumu& durum, QWidget* ust) : QWidget(ust), durum_(durum)
{
    // Every control on this card writes to the state and none updates the card itself. What the
    // clerk sees changes when guncelle() reads the state back, so a new control needs a line there
    // as well. `durum` is kept by reference and must outlive the page.
    auto* icerik = new QWidget;
    auto* d = kartDuzeni(icerik);
    secici_ = new SihirbazYaziciSecici(
        QStringLiteral("etiket"), durum_, [this](const QString& ad) { durum_.etiketYaziciSec(ad); }, icerik);
    d->addWidget(secici_);
    blok_ = new DilKoyulukBlogu(durum_, icerik);
    d->addWidget(blok_);

    d->addSpacing(6);
    d->addWidget(kucukNot(QStringLiteral("Etiket boyutu (hazır ayar)"), icerik));
    hazirAyar_ = acilirKutu(QString(), icerik);
    // Each entry carries its key as item data. guncelle() finds the selection by that key and not
    // by position, so sizes can be added or reordered freely. The custom entry has a key of its
    // own, which makes it selectable in the same way.
    for (const EtiketBoyutu& b : etiketBoyutlari())
        hazirAyar_->addItem(b.baslik, b.anahtar);
    hazirAyar_->addItem(QStringLiteral("Özel (elle girilir)"), ozelBoyutAnahtari);
    d->addWidget(hazirAyar_);
    ozelNot_ = griNot({}, QStringLiteral("sihirbaz-ozel-boyut"), icerik);
    d->addWidget(ozelNot_);

    d->addSpacing(6);
    hizalama_ = new BaskiDugmesi(SihirbazBaskisi::hizalama, QStringLiteral("sihirbaz-hizalama"),
                                 QStringLiteral("Hizalama Testi Bas"), QStringLiteral("straighten"), icerik);
    d->addWidget(hizalama_, 0, Qt::AlignLeft);
    hizalamaSonucu_ =
        new BaskiSonucuKutusu(SihirbazBaskisi::hizalama, QStringLiteral("sihirbaz-hizalama-sonucu"), icerik);
    d->addWidget(hizalamaSonucu_);

    d->addSpacing(6);
    d->addWidget(kucukNot(QStringLiteral("Baskı kayması (mm)"), icerik));
    d->addWidget(
        griNot(QStringLiteral("Baskı kâğıdın ortasında değilse sola ya da sağa kaydırıp test etiketi basarak "
                              "kontrol edin. Cetvelle milimetrik ölçüm Ayarlar ekranında yapılabilir."),
               QStringLiteral("sihirbaz-kayma-notu"), icerik));
    // Each press starts from the stored offset, not from the number on show, so quick presses add
    // up: from 1.0 mm, `yon` 1 stores 1.5 and `yon` -1 stores 0.5. The second function is the
    // reset and stores 0.
    kayma_ = new Adimlayici(
        QStringLiteral("sihirbaz-kayma"),
        {.baslik = {},
         .azaltIpucu = QStringLiteral("Sola kaydır"),
         .artirIpucu = QStringLiteral("Sağa kaydır"),
         .sifirlanir = true,
         .baslikUstte = false},
        [this](int yon) { durum_.solOfsetAyarla(durum_.profil().solOfsetMm + yon * 0.5); },
        [this] { durum_.solOfsetAyarla(0.0); }, icerik);
    kayma_->azalt()->setIcon(tema::simge(QStringLiteral("remove_circle_outline"), tema::govde, 20));
    kayma_->artir()->setIcon(tema::simge(QStringLiteral("add_circle_outline"), tema::govde, 20));
    d->addWidget(kayma_);

    d->addSpacing(6);
    testEtiketi_ = new BaskiDugmesi(SihirbazBaskisi::etiket, QStringLiteral("sihirbaz-test-etiketi"),
                                    QStringLiteral("Test Etiketi Bas"), QStringLiteral("print"), icerik);
    d->addWidget(testEtiketi_, 0, Qt::AlignLeft);
    etiketSonucu_ = new BaskiSonucuKutusu(SihirbazBaskisi::etiket,
                                          QStringLiteral("sihirbaz-test-etiketi-sonucu"), icerik);
    d->addWidget(etiketSonucu_);
    yaziciYok_ = amberNot(QStringLiteral("Test baskısı için önce etiket yazıcısını seçin."),
                          QStringLiteral("sihirbaz-etiket-yazici-yok"), icerik);
    d->addWidget(yaziciYok_);
    kartiYerlestir(this, QStringLiteral("ETİKET YAZICISI"), QStringLiteral("print"), icerik);

    // Reacts to the clerk's choice only, so setting the index in guncelle() does not store a size
    // again. The custom entry has no special case here: its key goes to hazirAyarSec() like that
    // of a preset.
    connect(hazirAyar_, &QComboBox::activated, this, [this](int i) {
        const QString anahtar = hazirAyar_->itemData(i).toString();
        if (!anahtar.isEmpty())
            durum_.hazirAyarSec(anahtar);
    });
    connect(hizalama_, &QPushButton::clicked, this, [this] { bekleyensizBaslat(durum_.hizalamaBas()); });
    connect(testEtiketi_, &QPushButton::clicked, this,
            [this] { bekleyensizBaslat(durum_.testEtiketiBas()); });
    // Must stay last: it uses every widget made above, and it gives the page its first values.
    guncelle();
}

// Only reads the state, so it can be repeated at any time. The pickers, buttons and result boxes
// have their own guncelle(), which must be called from here because they do not follow the state
// themselves.
void EtiketAdimi::guncelle()
{
    const Ayarlar& a = durum_.ayarlar();
    secici_->guncelle(a.etiketYazici);
    blok_->guncelle();

    // No value means that the stored width and height match no preset. The custom entry is then
    // selected and the note below it shows the measurements.
    const std::optional<EtiketBoyutu> boyut = hazirAyarSecimi(a);
    const QString secili = boyut ? boyut->anahtar : ozelBoyutAnahtari;
    hazirAyar_->setObjectName(QStringLiteral("sihirbaz-hazir-ayar-") + secili);
    {
        // Keeps the index change quiet, as it comes from the state and not from the clerk.
        const QSignalBlocker sessiz(hazirAyar_);
        hazirAyar_->setCurrentIndex(hazirAyar_->findData(secili));
    }
    ozelNot_->setVisible(!boyut);
    ozelNot_->setText(QStringLiteral("Özel boyut: ") + mmMetni(a.etiketGenislikMm) + QStringLiteral(" × ") +
                      mmMetni(a.etiketYukseklikMm) +
                      QStringLiteral(" mm. Değiştirmek için Ayarlar ekranını kullanın."));

    // Both label prints need a printer, so one flag rules the two buttons and the amber note. The
    // buttons add their own condition, that no other print is running.
    const bool yaziciVar = !a.etiketYazici.isEmpty();
    hizalama_->guncelle(durum_, yaziciVar);
    hizalamaSonucu_->guncelle(durum_);
    const double x = durum_.profil().solOfsetMm;
    kayma_->degerAyarla(x);
    // Each arrow has its own limit, so at -15 mm the left one is off while the right one still
    // leads back. Steps of 0.5 are exact in a double: thirty presses from 0 give exactly 15.0, and
    // the right arrow goes off there without a rounding margin.
    kullanimdaAyarla(kayma_->azalt(), x > -enBuyukKaymaMm);
    kullanimdaAyarla(kayma_->artir(), x < enBuyukKaymaMm);
    testEtiketi_->guncelle(durum_, yaziciVar);
    etiketSonucu_->guncelle(durum_);
    yaziciYok_->setVisible(!yaziciVar);
}

// ---- receipt printer ----

FisAdimi::FisAdimi(KurulumSihirbaziDurumu& durum, QWidget* ust) : QWidget(ust), durum_(durum)
{
    // Built like the label card, with the same picker under the key "fis". The key goes into the
    // object names, which keeps the two pickers apart when they are looked up.
    auto* icerik = new QWidget;
    auto* d = kartDuzeni(icerik);
    d->addWidget(
        griNot(QStringLiteral("A5 · Yatay · Lazer"), QStringLiteral("sihirbaz-fis-alt-baslik"), icerik));
    secici_ = new SihirbazYaziciSecici(
        QStringLiteral("fis"), durum_, [this](const QString& ad) { durum_.fisYaziciSec(ad); }, icerik);
    d->addWidget(secici_);
    d->addSpacing(6);
    testFisi_ = new BaskiDugmesi(SihirbazBaskisi::fis, QStringLiteral("sihirbaz-test-fisi"),
                                 QStringLiteral("Test Fişi Bas"), QStringLiteral("receipt_long"), icerik);
    d->addWidget(testFisi_, 0, Qt::AlignLeft);
    sonuc_ = new BaskiSonucuKutusu(SihirbazBaskisi::fis, QStringLiteral("sihirbaz-test-fisi-sonucu"), icerik);
    d->addWidget(sonuc_);
    yaziciYok_ = amberNot(QStringLiteral("Test fişi için önce fiş yazıcısını seçin."),
                          QStringLiteral("sihirbaz-fis-yazici-yok"), icerik);
    d->addWidget(yaziciYok_);
    kartiYerlestir(this, QStringLiteral("FİŞ YAZICISI"), QStringLiteral("print"), icerik);
    // The click only starts the print. The turning arc, the disabled buttons and the result come
    // from the state at the following calls of guncelle().
    connect(testFisi_, &QPushButton::clicked, this, [this] { bekleyensizBaslat(durum_.testFisiBas()); });
    guncelle();
}

// The printer name decides both the button and the note, so exactly one of them applies: a name
// enables the test print if nothing else prints, an empty name shows the note instead.
void FisAdimi::guncelle()
{
    const QString& yazici = durum_.ayarlar().fisYazici;
    secici_->guncelle(yazici);
    testFisi_->guncelle(durum_, !yazici.isEmpty());
    sonuc_->guncelle(durum_);
    yaziciYok_->setVisible(yazici.isEmpty());
}

// ---- test print ----

DenemeAdimi::DenemeAdimi(KurulumSihirbaziDurumu& durum, QWidget* ust) : QWidget(ust), durum_(durum)
{
    auto* icerik = new QWidget;
    auto* d = kartDuzeni(icerik);
    // Created without a parent on purpose: bilgiKutusu() takes it over and sets its colour. Only
    // font and wrapping are chosen here, because a style sheet would be replaced there.
    auto* aciklama =
        new QLabel(QStringLiteral("Deneme fişinin ve etiketinin üzerinde büyük harflerle \"DENEME\" yazar. "
                                  "Bunlar gönderi kayıtlarına ve gün sonu raporuna girmez."));
    aciklama->setWordWrap(true);
    aciklama->setFont(tema::yazi(13));
    d->addWidget(
        bilgiKutusu(QStringLiteral("sihirbaz-deneme-bilgi"), QStringLiteral("info"), aciklama, icerik));
    etiketYazici_ = yaziciSatiri(QStringLiteral("Etiket yazıcısı"), d, icerik);
    etiketYazici_->setObjectName(QStringLiteral("sihirbaz-deneme-etiket-yazicisi"));
    fisYazici_ = yaziciSatiri(QStringLiteral("Fiş yazıcısı"), d, icerik);
    fisYazici_->setObjectName(QStringLiteral("sihirbaz-deneme-fis-yazicisi"));
    d->addSpacing(6);
    deneme_ = new BaskiDugmesi(SihirbazBaskisi::deneme, QStringLiteral("sihirbaz-deneme-bas"),
                               QStringLiteral("Deneme Fişi ve Etiketi Bas"), QStringLiteral("print"), icerik);
    d->addWidget(deneme_, 0, Qt::AlignLeft);
    sonuc_ = new BaskiSonucuKutusu(SihirbazBaskisi::deneme, QStringLiteral("sihirbaz-deneme-sonucu"), icerik);
    d->addWidget(sonuc_);
    // The step numbers are part of the text. If the order of the wizard's steps changes, this
    // sentence has to change with it.
    yaziciYok_ = amberNot(
        QStringLiteral("Yazıcı seçilmedi. Deneme baskısı için 3. ve 4. adımda etiket ve fiş yazıcısını "
                       "seçin."),
        QStringLiteral("sihirbaz-deneme-yazici-yok"), icerik);
    d->addWidget(yaziciYok_);
    kartiYerlestir(this, QStringLiteral("DENEME BASKISI"), QStringLiteral("task_alt"), icerik);
    connect(deneme_, &QPushButton::clicked, this, [this] { bekleyensizBaslat(durum_.denemeBas()); });
    guncelle();
}

// The printers are chosen on the two earlier cards, so this page has to be refreshed after a
// choice there, or it goes on showing the old names.
void DenemeAdimi::guncelle()
{
    const Ayarlar& a = durum_.ayarlar();
    yaziciAdiGoster(etiketYazici_, durum_, a.etiketYazici);
    yaziciAdiGoster(fisYazici_, durum_, a.fisYazici);
    // One printer is enough for the trial. With a label printer and no receipt printer the button
    // stays usable and the missing one is shown in amber in its row; only when both names are
    // empty is the button disabled and the note shown.
    const bool ikisiYok = a.etiketYazici.isEmpty() && a.fisYazici.isEmpty();
    deneme_->guncelle(durum_, !ikisiYok);
    sonuc_->guncelle(durum_);
    yaziciYok_->setVisible(ikisiYok);
}

} // namespace nuvelo
