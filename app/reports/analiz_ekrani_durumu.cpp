// State of the analysis page; see analiz_ekrani_durumu.h.
#include "reports/analiz_ekrani_durumu.h"

#include "core/hata_kancalari.h"
#include "core/sqlite.h"
#include "core/veritabani_servisi.h"
#include "labels/isci_gorevi.h"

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
    AnalizVerisi veri;
    try {
        // Named before it is awaited: g++ 12 destroys temporaries of a co_await expression twice.
        auto okuma = isciyeYaptir([yol, i] {
            sqlite::Baglanti b = okumaBaglantisiAc(yol);
            return analizVerisiGetir(b, i);
        });
        veri = co_await std::move(okuma);
    } catch (const std::exception& e) {
        yakalanmayanHataYakala(QString::fromUtf8(e.what()), {});
        co_return;
    }
    if (!self || no != yuklemeNo_)
        co_return;
    veri_ = std::move(veri);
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
