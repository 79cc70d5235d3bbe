// State of the analysis page; see analiz_ekrani_durumu.h.
#include "reports/analiz_ekrani_durumu.h"

#include "core/veritabani_servisi.h"
#include "reports/ayri_okuma.h"

#include <QPointer>

namespace nuvelo {

AnalizEkraniDurumu::AnalizEkraniDurumu(VeritabaniServisi& veritabani, GonderiFiltresi& filtre, bool masrafModu,
                                       QObject* ust)
    : QObject(ust), vt_(veritabani), filtre_(filtre), masrafModu_(masrafModu)
{
}

AnalizIstegi AnalizEkraniDurumu::istek() const
{
    AnalizIstegi i;
    i.aralik = filtre_.aralik();
    if (filtre_.kisi())
        i.kisiId = filtre_.kisi()->id;
    i.rol = filtre_.rol();
    i.masrafModu = masrafModu_;
    return i;
}

QCoro::Task<> AnalizEkraniDurumu::yukle()
{
    QPointer<AnalizEkraniDurumu> self(this);
    const quint64 no = ++yuklemeNo_;
    yukleniyor_ = true;
    Q_EMIT degisti();
    const QString yol = vt_.yol();
    const AnalizIstegi i = istek();
    auto okuma = ayriOku(yol, [i](sqlite::Baglanti& b) { return analizVerisiGetir(b, i); });
    std::optional<AnalizVerisi> veri = co_await std::move(okuma);
    if (!veri || !self || no != yuklemeNo_)
        co_return;
    veri_ = std::move(*veri);
    yukleniyor_ = false;
    Q_EMIT degisti();
}

void AnalizEkraniDurumu::donemSec(const DonemSecimi& secim)
{
    if (filtre_.donemSec(secim.donem, secim.aralik))
        yukle();
}

void AnalizEkraniDurumu::kisiSec(const std::optional<KisiKaydi>& kisi)
{
    filtre_.kisiSec(kisi);
    yukle();
}

void AnalizEkraniDurumu::rolSec(const std::optional<KisiRolu>& rol)
{
    filtre_.rolSec(rol);
    yukle();
}

} // namespace nuvelo
