// The design page.
#include "designs/ekran/tasarim_ekrani.h"

#include "core/bekleyensiz_gorev.h"
#include "core/ekran/birakilan_oge.h"
#include "designs/belge_tasarim_durumu.h"
#include "designs/ekran/belge_tasarim_sayfasi.h"
#include "designs/ekran/etiket_tasarim_sayfasi.h"
#include "designs/ekran/tasarim_denetimleri.h"
#include "designs/ekran/tasarim_penceresi.h"
#include "designs/etiket_tasarim_durumu.h"

#include <QVBoxLayout>

namespace nuvelo {

TasarimEkrani::TasarimEkrani(Ayarlar ayarlar, const YaziTipiKatalogu& katalog, BaskiServisi* baskiServisi,
                             QString sube, TasarimIslemleri islemler, QWidget* ust)
    : QWidget(ust), ayarlar_(std::move(ayarlar)), katalog_(katalog), baskiServisi_(baskiServisi),
      sube_(std::move(sube)), islemler_(std::move(islemler))
{
    setObjectName(QStringLiteral("tasarimEkrani"));
    if (!islemler_.dosyaAc)
        islemler_.dosyaAc = [] { return tasarimDosyasiAc(); };
    if (!islemler_.dosyaKaydet)
        islemler_.dosyaKaydet = [](QString ad, QString metin) {
            return tasarimDosyasiKaydet(std::move(ad), std::move(metin));
        };
    // An editor built after a save (a tab change) must start from what was saved, not from the
    // settings the page was opened with.
    const auto kabuk = islemler_.ayarlarDegisti;
    islemler_.ayarlarDegisti = [this, kabuk, ben = QPointer<TasarimEkrani>(this)](const Ayarlar& yeni) {
        if (ben)
            ben->ayarlar_ = yeni;
        if (kabuk)
            kabuk(yeni);
    };
    durum_ = new TasarimEkraniDurumu([this] { return kaydedilmemisDegisiklikSor(this, false); }, this);

    duzen_ = new QVBoxLayout(this);
    duzen_->setContentsMargins(0, 0, 0, 0);
    duzen_->setSpacing(16);
    QList<std::pair<QString, QString>> sekmeler;
    for (const auto& kayit : DegerKumesi<TasarimSekmesi>::degerler)
        sekmeler.append({QString::fromUtf8(kayit.anahtar), QString::fromUtf8(kayit.baslik)});
    sekmeler_ = new SecimSeridi(
        QStringLiteral("tasarim-alt-menu"), sekmeler,
        [this](const QString& anahtar) {
            if (const auto sekme = anahtardanCoz<TasarimSekmesi>(anahtar))
                bekleyensizBaslat(durum_->sekmeDegistir(*sekme));
        },
        this);
    duzen_->addWidget(sekmeler_);
    connect(durum_, &TasarimEkraniDurumu::sekmeDegisti, this, &TasarimEkrani::editoruKur);
    editoruKur();
}

TasarimEkrani::~TasarimEkrani()
{
    durum_->kapat();
}

EtiketTasarimSayfasi* TasarimEkrani::etiketSayfasi() const
{
    return qobject_cast<EtiketTasarimSayfasi*>(editor_.data());
}

BelgeTasarimSayfasi* TasarimEkrani::belgeSayfasi() const
{
    return qobject_cast<BelgeTasarimSayfasi*>(editor_.data());
}

void TasarimEkrani::editoruKur()
{
    // A fresh editor per tab: an abandoned draft does not survive a tab change.
    ogeyiBirak(baslik_);
    ogeyiBirak(editor_);
    const TasarimSekmesi sekme = durum_->sekme();
    sekmeler_->seciliAyarla(depoAnahtari(sekme));
    if (sekme == TasarimSekmesi::etiket) {
        auto* sayfa = new EtiketTasarimSayfasi(ayarlar_, katalog_, baskiServisi_, sube_, islemler_, this);
        durum_->etiketDurumuAyarla(&sayfa->durum());
        durum_->belgeDurumuAyarla(nullptr);
        editor_ = sayfa;
    } else {
        const BelgeTuru tur = sekme == TasarimSekmesi::fis ? BelgeTuru::fis : BelgeTuru::liste;
        auto* sayfa = new BelgeTasarimSayfasi(
            tur, ayarlar_, katalog_, baskiServisi_, sube_, islemler_,
            [d = QPointer<TasarimEkraniDurumu>(durum_)](bool degisti) {
                if (d)
                    d->belgeDegistiAyarla(degisti);
            },
            this);
        durum_->belgeDurumuAyarla(&sayfa->durum());
        durum_->etiketDurumuAyarla(nullptr);
        editor_ = sayfa;
    }
    baslik_ = etiketSayfasi() ? etiketSayfasi()->baslik() : belgeSayfasi()->baslik();
    duzen_->insertWidget(0, baslik_);
    baslik_->show();
    duzen_->addWidget(editor_, 1);
    editor_->show();
}

} // namespace nuvelo
