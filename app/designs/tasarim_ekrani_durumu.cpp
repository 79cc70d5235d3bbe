// The design page's tab and guard.
#include "designs/tasarim_ekrani_durumu.h"

#include "designs/belge_tasarim_durumu.h"
#include "designs/etiket_tasarim_durumu.h"

namespace nuvelo {

TasarimEkraniDurumu::TasarimEkraniDurumu(CikisSorusu belgeCikisSorusu, QObject* ust)
    : QObject(ust), belgeCikisSorusu_(std::move(belgeCikisSorusu))
{
}

void TasarimEkraniDurumu::belgeDegistiAyarla(bool degisti)
{
    if (degisti == belgeDegisti_)
        return;
    belgeDegisti_ = degisti;
    if (!kapali_)
        Q_EMIT guncellendi();
}

QCoro::Task<bool> TasarimEkraniDurumu::cikisaIzinVer()
{
    if (sekme_ == TasarimSekmesi::etiket) {
        if (!etiket_)
            co_return true;
        auto izin = etiket_->cikisaIzinVer();
        co_return co_await std::move(izin);
    }
    if (!belgeDegisti_ || kapali_ || !belgeCikisSorusu_)
        co_return true;
    QPointer<TasarimEkraniDurumu> ben(this);
    const CikisSorusu sor = belgeCikisSorusu_;
    auto soru = sor();
    const std::optional<CikisCevabi> cevap = co_await std::move(soru);
    if (!ben || ben->kapali_)
        co_return false;
    if (!cevap || *cevap == CikisCevabi::vazgec)
        co_return false;
    if (*cevap == CikisCevabi::kaydetmeden)
        co_return true;
    if (!ben->belge_)
        co_return true;
    // A failed write keeps the page: the draft is still unsaved.
    auto kayit = ben->belge_->tasarimiKaydet();
    co_return co_await std::move(kayit);
}

QCoro::Task<> TasarimEkraniDurumu::sekmeDegistir(TasarimSekmesi yeni)
{
    if (yeni == sekme_)
        co_return;
    QPointer<TasarimEkraniDurumu> ben(this);
    auto izin = cikisaIzinVer();
    const bool tamam = co_await std::move(izin);
    if (!tamam || !ben || ben->kapali_)
        co_return;
    ben->sekme_ = yeni;
    ben->belgeDegisti_ = false;
    Q_EMIT ben->sekmeDegisti();
}

} // namespace nuvelo
