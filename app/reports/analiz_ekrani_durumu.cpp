// State of the analysis page; see analiz_ekrani_durumu.h.
#include "reports/analiz_ekrani_durumu.h"

#include "core/bekleyensiz_gorev.h"
#include "core/gunluk_servisi.h"
#include "core/kayit_okuma.h"
#include "core/okuma_iscisi.h"
#include "core/veritabani_hata_metni.h"
#include "core/veritabani_servisi.h"

#include <QPointer>

namespace nuvelo {

AnalizEkraniDurumu::AnalizEkraniDurumu(VeritabaniServisi& veritabani, GonderiFiltresi& filtre,
                                       bool masrafModu, QObject* ust)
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
    const AnalizIstegi i = istek();
    auto okuma = okumaIscide(vt_, [i](VeritabaniServisi& v) { return analizVerisiGetir(v.veritabani(), i); });
    std::optional<AnalizVerisi> veri;
    try {
        veri = co_await std::move(okuma);
    } catch (const std::exception& e) {
        gunlukHata(QStringLiteral("genel"), QStringLiteral("Analiz kayıtları okunamadı"),
                   {.hata = veritabaniHataAyrintisi(e)});
    }
    if (!self || no != yuklemeNo_)
        co_return;
    if (veri)
        okunamayanlariGunlugeYaz(QStringLiteral("Analiz"), veri->okunamayanlar);
    yukleniyor_ = false;
    // The read logged its error; the page says so instead of spinning until the next load.
    hata_ = veri ? QString()
                 : QStringLiteral("Kayıtlar okunamadı. Dönemi ya da filtreyi değiştirip yeniden deneyin.");
    veri_ = veri ? std::move(*veri) : decltype(veri_){};
    Q_EMIT degisti();
}

void AnalizEkraniDurumu::donemSec(const DonemSecimi& secim)
{
    if (filtre_.donemSec(secim.donem, secim.aralik))
        bekleyensizBaslat(yukle());
}

void AnalizEkraniDurumu::kisiSec(const std::optional<KisiKaydi>& kisi)
{
    filtre_.kisiSec(kisi);
    bekleyensizBaslat(yukle());
}

void AnalizEkraniDurumu::rolSec(const std::optional<KisiRolu>& rol)
{
    filtre_.rolSec(rol);
    bekleyensizBaslat(yukle());
}

} // namespace nuvelo
