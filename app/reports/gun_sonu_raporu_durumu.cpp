// State of the end-of-day page; see gun_sonu_raporu_durumu.h.
#include "reports/gun_sonu_raporu_durumu.h"

#include "reports/ayri_okuma.h"
#include "core/sqlite.h"
#include "core/veritabani_servisi.h"
#include "core/isci_gorevi.h"
#include "records/kayit_deposu.h"
#include "reports/analiz_verisi.h"

#include <QPointer>

namespace nuvelo {

namespace {

GonderiSorgusu donemSorgusu(const TarihAraligi& aralik)
{
    GonderiSorgusu sorgu;
    sorgu.bas = aralik.bas;
    sorgu.bit = aralik.bit;
    sorgu.iptalHaric = true;
    return sorgu;
}

} // namespace

GunSonuVerisi gunSonuVerisiGetir(sqlite::Baglanti& baglanti, const TarihAraligi& aralik, int sinir)
{
    GunSonuVerisi veri;
    veri.ozet = AnalizDeposu(baglanti).analizOzetiGetir(aralik.bas, aralik.bit);
    veri.satirlar = KayitDeposu(baglanti).gonderileriSorgula(donemSorgusu(aralik), sinir);
    return veri;
}

GunSonuRaporuDurumu::GunSonuRaporuDurumu(VeritabaniServisi& veritabani, const QDateTime& simdi, QObject* ust)
    : QObject(ust), vt_(veritabani), aralik_(donemAraligi(TarihFiltresi::bugun, simdi))
{
}

QCoro::Task<> GunSonuRaporuDurumu::yukle()
{
    QPointer<GunSonuRaporuDurumu> self(this);
    const quint64 no = ++yuklemeNo_;
    yukleniyor_ = true;
    Q_EMIT degisti();
    const QString yol = vt_.yol();
    const TarihAraligi aralik = aralik_;
    auto okuma = ayriOku(yol, [aralik](sqlite::Baglanti& b) { return gunSonuVerisiGetir(b, aralik); });
    std::optional<GunSonuVerisi> veri = co_await std::move(okuma);
    if (!self || no != yuklemeNo_)
        co_return;
    yukleniyor_ = false;
    // The read logged its error; the page says so instead of spinning until the next load.
    hata_ = veri ? QString() : QStringLiteral("Kayıtlar okunamadı. Dönemi değiştirip yeniden deneyin.");
    veri_ = veri ? std::move(*veri) : decltype(veri_){};
    Q_EMIT degisti();
}

bool GunSonuRaporuDurumu::donemSec(const DonemSecimi& secim)
{
    if (!secim.donem || !secim.aralik || !secim.aralik->gecerliMi())
        return false;
    donem_ = *secim.donem;
    aralik_ = *secim.aralik;
    yukle();
    return true;
}

QCoro::Task<QList<Gonderi>> GunSonuRaporuDurumu::raporSatirlari()
{
    const QString yol = vt_.yol();
    const GonderiSorgusu sorgu = donemSorgusu(aralik_);
    auto okuma = isciyeYaptir([yol, sorgu] {
        sqlite::Baglanti b = okumaBaglantisiAc(yol);
        return KayitDeposu(b).gonderileriSorgula(sorgu);
    });
    co_return co_await std::move(okuma);
}

} // namespace nuvelo
