#include "shell/ekran/uygulama.h"

#include "core/bekleyensiz_gorev.h"
#include "core/ekran/birakilan_oge.h"
#include "core/ekran/duz_metin_kurali.h"
#include "core/ekran/tema.h"
#include "shell/ekran/acilis_hatasi_ekrani.h"
#include "shell/ekran/ana_ekran.h"
#include "shell/ekran/yukleme_ekrani.h"

#include <QPointer>
#include <QVBoxLayout>

namespace nuvelo {

Uygulama::Uygulama(UygulamaSecenekleri secenekler, QWidget* ust)
    : QWidget(ust), durum_(new UygulamaDurumu(std::move(secenekler), this))
{
    tema::uygula(this);
    duzMetinKuraliniKur();
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    ekranKoy(new YuklemeEkrani(durum_->adimMetni(), QString()));
    connect(durum_, &UygulamaDurumu::degisti, this, &Uygulama::guncelle);
    bekleyensizBaslat(durum_->yuklemeyiBaslat());
}

void Uygulama::ekranKoy(QWidget* yeni)
{
    ogeyiBirak(ekran_);
    ekran_ = yeni;
    layout()->addWidget(yeni);
    yeni->show();
}

void Uygulama::guncelle()
{
    const UygulamaDurumu::Ekran istenen = durum_->ekran();
    const QString& telefon = durum_->kurulum().destekTelefonu;
    if (istenen == gosterilen_) {
        if (auto* ana = qobject_cast<AnaEkran*>(ekran_.data()))
            ana->guncellemeServisiniAyarla(durum_->guncellemeServisi());
        if (auto* yukleme = qobject_cast<YuklemeEkrani*>(ekran_.data())) {
            yukleme->destekTelefonuAyarla(telefon);
            yukleme->adimMetniAyarla(durum_->adimMetni());
        }
        return;
    }
    gosterilen_ = istenen;
    switch (istenen) {
    case UygulamaDurumu::Ekran::yukleme:
        ekranKoy(new YuklemeEkrani(durum_->adimMetni(), telefon));
        break;
    case UygulamaDurumu::Ekran::hata:
        ekranKoy(new AcilisHatasiEkrani(
            durum_->acilisHatasiMetni(), telefon, nullptr,
            durum_->oncekiKopya() ? AcilisHatasiEkrani::GeriKoyIslevi(
                                        [d = QPointer(durum_)]() -> QCoro::Task<std::optional<QString>> {
                                            if (!d)
                                                co_return std::nullopt;
                                            co_return co_await d->oncekiKopyayiGeriKoy();
                                        })
                                  : AcilisHatasiEkrani::GeriKoyIslevi()));
        break;
    case UygulamaDurumu::Ekran::anaEkran:
        ekranKoy(new AnaEkran(*durum_->veritabani(), *durum_->yaziTipleri(), *durum_->baskiServisi(),
                              durum_->sube()));
        break;
    }
}

} // namespace nuvelo
