// Recognition, language trial, darkness control and calibration labels of the wizard's label step.
#include "settings/ekran/dil_koyuluk_blogu.h"

#include "core/bekleyensiz_gorev.h"
#include "core/deger_kumesi.h"
#include "core/ekran/denetim_kurallari.h"
#include "core/ekran/ortak_ogeler.h"
#include "core/ekran/tema.h"
#include "settings/ekran/ayar_ogeleri.h"
#include "settings/ekran/koyuluk_secici.h"
#include "settings/ekran/sihirbaz_ogeleri.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace nuvelo {

namespace {

// The text may be empty at first: the guess heading is created that way and filled by dilGuncelle.
QLabel* kalinYazi(const QString& metin, const QString& anahtar, QWidget* ust)
{
    auto* e = new QLabel(metin, ust);
    e->setObjectName(anahtar);
    e->setWordWrap(true);
    e->setFont(tema::yazi(13.5, 700));
    e->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(tema::css(tema::murekkep)));
    return e;
}

// Installs the layout on `w`, which must not have one yet. The zero margins keep nested sections
// flush with each other instead of adding an indent at each level.
QVBoxLayout* dikey(QWidget* w, int bosluk)
{
    auto* d = new QVBoxLayout(w);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(bosluk);
    return d;
}

} // namespace

// Creates the widgets of every state once; guncelle() then decides from durum_ which are in use.
// The click handlers pass the clerk's choice to durum_ and do not refresh anything themselves, so
// a change shows at the next guncelle(). The language part and the darkness part are separate: the
// first depends on a printer guess, the second on the profile's language not being the driver.
DilKoyulukBlogu::DilKoyulukBlogu(KurulumSihirbaziDurumu& durum, QWidget* ust) : QWidget(ust), durum_(durum)
{
    auto* duzen = dikey(this, 14);
    duzen->addWidget(dilBolumu());

    surucuNotu_ =
        griNot(QStringLiteral("Windows sürücüsü yolunda koyuluk yazıcının sürücü ayarlarından gelir; ayar "
                              "etiketi bu yolda kullanılmaz."),
               QStringLiteral("sihirbaz-surucu-koyuluk"), this);
    duzen->addWidget(surucuNotu_);

    koyulukBolumu_ = new QWidget(this);
    auto* kd = dikey(koyulukBolumu_, 10);
    kd->addWidget(ayarPaneli());
    // A choice goes straight to durum_; the way back, from the profile to the selector, is in
    // ayarGuncelle.
    koyuluk_ = new KoyulukSecici(
        durum_.profil().koyuluk, [this](int k) { durum_.koyulukSec(k); }, true, koyulukBolumu_);
    kd->addWidget(koyuluk_);
    ayarAc_ = metinDugmesi(QStringLiteral("Ayar etiketi ile seç"), QStringLiteral("ayar-etiketi-ac"),
                           koyulukBolumu_);
    ayarAc_->setIcon(tema::simge(QStringLiteral("tune"), tema::birincil, 18));
    kd->addWidget(ayarAc_, 0, Qt::AlignLeft);
    // The calibration print has two result boxes, this one under the button and panelSonucu_
    // inside the panel. ayarGuncelle lets this one show only while the panel is closed.
    ayarSonucu_ = new BaskiSonucuKutusu(SihirbazBaskisi::ayarEtiketi, QStringLiteral("ayar-etiketi-sonucu"),
                                        koyulukBolumu_);
    kd->addWidget(ayarSonucu_);
    duzen->addWidget(koyulukBolumu_);

    connect(ayarAc_, &QPushButton::clicked, this, [this] { durum_.ayarEtiketiAc(); });
    // Must stay last, because both halves of the refresh use the widgets created above without
    // null checks.
    guncelle();
}

// Builds the guess box, the trial button with its progress lines and the question row, all inside
// tahminBolumu_, so that switching this one widget takes the whole trial in or out of use.
QWidget* DilKoyulukBlogu::dilBolumu()
{
    tahminBolumu_ = new QWidget(this);
    auto* d = dikey(tahminBolumu_, 10);

    auto* tahminIcerik = new QWidget;
    auto* ti = dikey(tahminIcerik, 4);
    tahminBasligi_ = kalinYazi({}, QStringLiteral("sihirbaz-tahmin-basligi"), tahminIcerik);
    tahminAyrintisi_ = new QLabel(tahminIcerik);
    tahminAyrintisi_->setObjectName(QStringLiteral("sihirbaz-tahmin-ayrintisi"));
    tahminAyrintisi_->setWordWrap(true);
    tahminAyrintisi_->setFont(tema::yazi(12.5));
    ti->addWidget(tahminBasligi_);
    ti->addWidget(tahminAyrintisi_);
    tahminKutusu_ =
        bilgiKutusu(QStringLiteral("sihirbaz-tahmin"), QStringLiteral("info"), tahminIcerik, tahminBolumu_);
    d->addWidget(tahminKutusu_);

    dilDugmesi_ = new BaskiDugmesi(SihirbazBaskisi::dilTesti, QStringLiteral("dil-testi"),
                                   QStringLiteral("Test et"), QStringLiteral("science"), tahminBolumu_);
    d->addWidget(dilDugmesi_, 0, Qt::AlignLeft);
    sayac_ = griNot({}, QStringLiteral("sihirbaz-deneme-sayaci"), tahminBolumu_);
    d->addWidget(sayac_);
    gonderiliyor_ = griNot({}, QStringLiteral("sihirbaz-dil-gonderiliyor"), tahminBolumu_);
    d->addWidget(gonderiliyor_);
    dilSonucu_ =
        new BaskiSonucuKutusu(SihirbazBaskisi::dilTesti, QStringLiteral("dil-testi-sonucu"), tahminBolumu_);
    d->addWidget(dilSonucu_);

    soru_ = new SoruCercevesi(QStringLiteral("dil-testi-soru-satiri"), tahminBolumu_);
    // The outline shows where the focus is while the question holds it, without moving the row.
    soru_->setStyleSheet(
        QStringLiteral("QFrame#dil-testi-soru-satiri { border: 1px solid transparent; border-radius: 8px; }"
                       "QFrame#dil-testi-soru-satiri:focus { border-color: %1; }")
            .arg(tema::css(tema::birincil)));
    auto* sr = new QHBoxLayout(soru_);
    sr->setContentsMargins(6, 4, 6, 4);
    sr->setSpacing(10);
    sr->addWidget(kalinYazi(QStringLiteral("Düzgün çıktı mı?"), QStringLiteral("dil-testi-soru"), soru_));
    evet_ = dugme(QStringLiteral("Evet"), false, {}, soru_);
    evet_->setObjectName(QStringLiteral("dil-testi-evet"));
    hayir_ = metinDugmesi(QStringLiteral("Hayır"), QStringLiteral("dil-testi-hayir"), soru_);
    sr->addWidget(evet_);
    sr->addWidget(hayir_);
    sr->addStretch(1);
    d->addWidget(soru_);

    // One button serves both cases: with a trial under way it runs the current attempt again,
    // otherwise it starts a new trial. dilGuncelle changes its text to match.
    connect(dilDugmesi_, &QPushButton::clicked, this, [this] {
        if (durum_.dilDenemesiSuruyor())
            bekleyensizBaslat(durum_.dilDenemesiCalistir());
        else
            bekleyensizBaslat(durum_.dilDenemesiniBaslat());
    });
    // The row is told of the answer before the task starts, because a QCoro task runs at once up
    // to its first suspension and may change durum_ before this handler returns.
    connect(evet_, &QPushButton::clicked, this, [this] {
        soru_->cevapVerildi();
        bekleyensizBaslat(durum_.dilCevabi(true));
    });
    connect(hayir_, &QPushButton::clicked, this, [this] {
        soru_->cevapVerildi();
        bekleyensizBaslat(durum_.dilCevabi(false));
    });
    return tahminBolumu_;
}

// Builds the calibration panel with the widgets of all its stages side by side: confirmation,
// sending and choice. ayarGuncelle shows those of the current stage. The panel is created without
// a parent and gets one when the constructor adds it to the layout of koyulukBolumu_.
QWidget* DilKoyulukBlogu::ayarPaneli()
{
    panel_ = new SoruCercevesi(QStringLiteral("ayar-etiketi-akis"));
    panel_->setStyleSheet(
        QStringLiteral(
            "QFrame#ayar-etiketi-akis { background: %1; border: 1px solid %2; border-radius: 10px; }"
            "QFrame#ayar-etiketi-akis:focus { border-color: %3; }")
            .arg(tema::css(tema::sayfa), tema::css(tema::cizgi), tema::css(tema::birincil)));
    auto* d = new QVBoxLayout(panel_);
    d->setContentsMargins(14, 12, 14, 12);
    d->setSpacing(10);
    d->addWidget(kalinYazi(QStringLiteral("Ayar etiketi"), QStringLiteral("ayar-etiketi-baslik"), panel_));

    onay_ =
        griNot(QStringLiteral(
                   "5 etiket basılacak (A–E). Her biri farklı koyulukta çıkar; en net olanı seçeceksiniz."),
               QStringLiteral("ayar-etiketi-onay"), panel_);
    d->addWidget(onay_);

    ilerlemeSatiri_ = new QWidget(panel_);
    auto* il = new QHBoxLayout(ilerlemeSatiri_);
    il->setContentsMargins(0, 0, 0, 0);
    il->setSpacing(8);
    donen_ = new Donen(ilerlemeSatiri_, 18, 20, 2.5);
    il->addWidget(donen_);
    ilerleme_ = griNot({}, QStringLiteral("ayar-etiketi-ilerleme"), ilerlemeSatiri_);
    il->addWidget(ilerleme_, 1);
    d->addWidget(ilerlemeSatiri_);

    soruMetni_ =
        kalinYazi(QStringLiteral("En net etiket hangisi?"), QStringLiteral("ayar-etiketi-soru"), panel_);
    d->addWidget(soruMetni_);
    harfSatiri_ = new QWidget(panel_);
    auto* hs = new QHBoxLayout(harfSatiri_);
    hs->setContentsMargins(0, 0, 0, 0);
    hs->setSpacing(8);
    // ayarHarfleri() must hold at least five entries and harfler_ must have room for five. Each
    // handler captures its own copy of the letter, so the button named ayar-etiketi-harf-C passes
    // "C" to harfSec.
    for (int i = 0; i < 5; ++i) {
        const QString harf = ayarHarfleri().at(i);
        auto* h = dugme(harf, true, {}, harfSatiri_);
        h->setObjectName(QStringLiteral("ayar-etiketi-harf-") + harf);
        h->setFixedWidth(52);
        connect(h, &QPushButton::clicked, this, [this, harf] {
            panel_->cevapVerildi();
            durum_.harfSec(harf);
        });
        harfler_[static_cast<std::size_t>(i)] = h;
        hs->addWidget(h);
    }
    hs->addStretch(1);
    d->addWidget(harfSatiri_);

    auto* eylemler = new QHBoxLayout;
    eylemler->setSpacing(8);
    ayarBas_ = dugme(QStringLiteral("5 etiketi bas"), false, QStringLiteral("print"), panel_);
    ayarBas_->setObjectName(QStringLiteral("ayar-etiketi-bas"));
    ayarYeniden_ = dugme(QStringLiteral("Yeniden dene"), false, QStringLiteral("refresh"), panel_);
    ayarYeniden_->setObjectName(QStringLiteral("ayar-etiketi-yeniden"));
    tekrar_ =
        metinDugmesi(QStringLiteral("Hiçbiri / tekrar bas"), QStringLiteral("ayar-etiketi-tekrar"), panel_);
    vazgec_ = metinDugmesi(QStringLiteral("Vazgeç"), QStringLiteral("ayar-etiketi-vazgec"), panel_);
    eylemler->addWidget(ayarBas_);
    eylemler->addWidget(ayarYeniden_);
    eylemler->addWidget(tekrar_);
    eylemler->addWidget(vazgec_);
    eylemler->addStretch(1);
    d->addLayout(eylemler);
    panelSonucu_ = new BaskiSonucuKutusu(SihirbazBaskisi::ayarEtiketi,
                                         QStringLiteral("ayar-etiketi-akis-sonucu"), panel_);
    d->addWidget(panelSonucu_);

    // The first print and the retry below call the same function; they differ only in the stage in
    // which they are offered.
    connect(ayarBas_, &QPushButton::clicked, this, [this] {
        panel_->cevapVerildi();
        bekleyensizBaslat(durum_.ayarEtiketleriniGonder());
    });
    connect(ayarYeniden_, &QPushButton::clicked, this, [this] {
        panel_->cevapVerildi();
        bekleyensizBaslat(durum_.ayarEtiketleriniGonder());
    });
    connect(tekrar_, &QPushButton::clicked, this, [this] {
        panel_->cevapVerildi();
        durum_.ayarEtiketiTekrar();
    });
    connect(vazgec_, &QPushButton::clicked, this, [this] {
        panel_->cevapVerildi();
        durum_.ayarEtiketiKapat();
    });
    return panel_;
}

// Reads everything afresh from durum_ and may be called at any time after construction. The halves
// are separate functions so that an early return in one does not skip the other.
void DilKoyulukBlogu::guncelle()
{
    dilGuncelle();
    ayarGuncelle();
}

// Brings the guess texts, the trial button, the progress lines and the question row in line with
// durum_.
void DilKoyulukBlogu::dilGuncelle()
{
    const std::optional<YaziciTahmini>& tahmin = durum_.tahmin();
    // Without a guess the whole section goes out of use, and the return is needed because the
    // texts below read from `tahmin`.
    kullanimdaAyarla(tahminBolumu_, tahmin.has_value(), true);
    if (!tahmin)
        return;
    // A guess without a model shows its own message; with a model "X" the heading reads "Bu bir X
    // yazıcıya benziyor."
    tahminBasligi_->setText(tahmin->model.isEmpty() ? tahmin->mesaj
                                                    : QStringLiteral("Bu bir ") + tahmin->model +
                                                          QStringLiteral(" yazıcıya benziyor."));
    tahminAyrintisi_->setText(QStringLiteral("Önerilen dil: ") + degerBasligi(yaziciDiline(tahmin->dil)) +
                              QStringLiteral(". Şu anki dil: ") + degerBasligi(durum_.profil().dil) +
                              QStringLiteral(". Öneri yalnızca tahmindir; onaylamadan dil değişmez."));

    // A trial can be under way without a label being sent, for instance while the clerk's answer
    // is awaited. Only in that pause do the counter and "Yeniden dene" appear; during sending the
    // other progress line takes the counter's place.
    const bool suruyor = durum_.dilDenemesiSuruyor();
    const bool gonderiliyor = durum_.calisanBaski() == SihirbazBaskisi::dilTesti;
    dilDugmesi_->setText(suruyor && !gonderiliyor ? QStringLiteral("Yeniden dene")
                                                  : QStringLiteral("Test et"));
    // While an answer is awaited the second argument is false, so the button does not offer
    // another print before the question is settled.
    dilDugmesi_->guncelle(durum_, !durum_.dilCevabiBekleniyor());
    const int n = static_cast<int>(durum_.dilSirasi().size());
    const int konum = durum_.dilSirasiKonumu();
    sayac_->setVisible(suruyor && !gonderiliyor);
    // The position counts from zero: at position 1 of 4 languages the text is "Deneme 2 / 4 ·
    // kalan 2".
    sayac_->setText(QStringLiteral("Deneme %1 / %2 · kalan %3").arg(konum + 1).arg(n).arg(n - konum - 1));
    gonderiliyor_->setVisible(gonderiliyor);
    gonderiliyor_->setText(
        QStringLiteral("Test etiketi gönderiliyor · deneme %1 / %2").arg(konum + 1).arg(n));
    dilSonucu_->guncelle(durum_);
    // The row goes once it is answered, with the focus the answer gave it, and takes the focus
    // again with the next question; the buttons first, so that a focus left on one of them is
    // held by the row.
    kullanimdaAyarla(evet_, !durum_.baskiSuruyor());
    kullanimdaAyarla(hayir_, !durum_.baskiSuruyor());
    soru_->gosterAyarla(durum_.dilCevabiBekleniyor());
}

// Brings the darkness section in line with durum_ in three steps: driver or own language, then
// panel closed or open, then the stage within the open panel.
void DilKoyulukBlogu::ayarGuncelle()
{
    const YaziciProfili profil = durum_.profil();
    // With the driver language the note replaces the whole darkness section. The return leaves the
    // widgets inside as they were; they are refreshed by the first call after another language is
    // chosen.
    const bool surucu = profil.dil == YaziciDili::surucu;
    surucuNotu_->setVisible(surucu);
    kullanimdaAyarla(koyulukBolumu_, !surucu, true);
    if (surucu)
        return;
    // Takes over the profile's value, so that a darkness set by another route than the selector
    // shows there too.
    koyuluk_->koyulukAyarla(profil.koyuluk);

    const std::optional<AyarAsamasi>& asama = durum_.ayarAsamasi();
    const bool calisiyor = durum_.baskiSuruyor();
    const bool gonderiyor = durum_.calisanBaski() == SihirbazBaskisi::ayarEtiketi;
    // Opening the calibration needs a closed panel and a chosen label printer. The second call
    // adds a separate condition: no print of any kind may be running.
    kullanimdaAyarla(ayarAc_, !asama && !durum_.ayarlar().etiketYazici.isEmpty(), true);
    kullanimdaAyarla(ayarAc_, !calisiyor);
    ayarSonucu_->guncelle(durum_);
    // Narrows the visibility the box already has and never widens it. isVisibleTo is used because
    // isVisible is false as long as a parent is hidden, as during the constructor's call, and
    // would hide the box for good reason or not.
    ayarSonucu_->setVisible(!asama && ayarSonucu_->isVisibleTo(koyulukBolumu_));
    if (!asama) {
        panel_->gosterAyarla(false);
        return;
    }

    // The count of labels already sent, used for both progress texts below.
    const int gonderilen = durum_.gonderilenAyarEtiketi();
    const bool onay = *asama == AyarAsamasi::onay;
    const bool gonder = *asama == AyarAsamasi::gonder;
    const bool secim = *asama == AyarAsamasi::secim;
    onay_->setVisible(onay);
    kullanimdaAyarla(ayarBas_, onay, true);
    ilerlemeSatiri_->setVisible(gonder);
    // Within the sending stage the spinner and the retry button exclude each other: the spinner
    // turns while a label is on its way, the button is offered once the flow has stopped.
    donen_->setVisible(gonder && gonderiyor);
    // With two labels sent, the text during the third is "Etiket gönderiliyor · 3 / 5"; if the
    // flow stops there it becomes "2 / 5 etiket gönderildi; akış durdu."
    ilerleme_->setText(gonderiyor ? QStringLiteral("Etiket gönderiliyor · %1 / 5").arg(gonderilen + 1)
                                  : QStringLiteral("%1 / 5 etiket gönderildi; akış durdu.").arg(gonderilen));
    kullanimdaAyarla(ayarYeniden_, gonder && !gonderiyor, true);
    soruMetni_->setVisible(secim);
    kullanimdaAyarla(harfSatiri_, secim, true);
    kullanimdaAyarla(tekrar_, secim, true);
    // Cancelling is withheld only while a calibration label is being sent; a stopped flow can
    // still be left.
    kullanimdaAyarla(vazgec_, !(gonder && gonderiyor), true);
    panelSonucu_->guncelle(durum_);
    // The result belongs to the sending stage only; in the other stages it is hidden even if the
    // box has something to show.
    panelSonucu_->setVisible(gonder && panelSonucu_->isVisibleTo(panel_));
    // A second pass over the buttons, independent of the stage: a running print, a language trial
    // included, takes them out of use so that no second action starts beside it.
    for (QPushButton* d : {ayarBas_, ayarYeniden_, tekrar_, vazgec_})
        kullanimdaAyarla(d, !calisiyor);
    for (QPushButton* h : harfler_)
        kullanimdaAyarla(h, !calisiyor);
    // Comes after the buttons have their final state, in the same order as for the question row in
    // dilGuncelle, where the frame can then hold the focus.
    panel_->gosterAyarla(true);
}

} // namespace nuvelo
