// State of the end-of-day page; see gun_sonu_raporu_durumu.h.
#include "reports/gun_sonu_raporu_durumu.h"

#include "core/bekleyensiz_gorev.h"
#include "core/gunluk_servisi.h"
#include "core/okuma_iscisi.h"
#include "core/sqlite.h"
#include "core/veritabani_hata_metni.h"
#include "core/veritabani_servisi.h"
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

GunSonuVerisi gunSonuVerisiGetir(sqlite::Baglanti& baglanti, const TarihAraligi& aralik,
                                 std::optional<int> sinir)
{
    return tekOkumada(baglanti, [&] {
        KayitDeposu kayitlar(baglanti);
        // Cancelled rows too: the count of cancelled receipts must not hold one that did not read.
        GonderiSorgusu sorgu = donemSorgusu(aralik);
        sorgu.iptalHaric = false;
        GunSonuVerisi veri;
        veri.okunamayanlar = kayitlar.okunamayanGonderiler(sorgu);
        sorgu.haric = okunamayanKimlikleri(veri.okunamayanlar);
        veri.ozet = AnalizDeposu(baglanti).analizOzetiGetir(aralik.bas, aralik.bit, std::nullopt,
                                                            std::nullopt, sorgu.haric);
        sorgu.iptalHaric = true;
        veri.satirlar = kayitlar.gonderileriOku(sorgu, sinir).kayitlar;
        return veri;
    });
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
    const TarihAraligi aralik = aralik_;
    auto okuma = okumaIscide(
        vt_, [aralik](VeritabaniServisi& v) { return gunSonuVerisiGetir(v.veritabani(), aralik); });
    std::optional<GunSonuVerisi> veri;
    try {
        veri = co_await std::move(okuma);
    } catch (const std::exception& e) {
        gunlukHata(QStringLiteral("genel"), QStringLiteral("Gün sonu kayıtları okunamadı"),
                   {.hata = veritabaniHataAyrintisi(e)});
    }
    if (!self || no != yuklemeNo_)
        co_return;
    if (veri)
        okunamayanlariGunlugeYaz(QStringLiteral("Gün sonu raporu"), veri->okunamayanlar);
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
    bekleyensizBaslat(yukle());
    return true;
}

QCoro::Task<GunSonuVerisi> GunSonuRaporuDurumu::raporVerisi()
{
    const TarihAraligi aralik = aralik_;
    auto okuma = okumaIscide(vt_, [aralik](VeritabaniServisi& v) {
        return gunSonuVerisiGetir(v.veritabani(), aralik, std::nullopt);
    });
    GunSonuVerisi veri = co_await std::move(okuma);
    okunamayanlariGunlugeYaz(QStringLiteral("Gün sonu raporu (yazdırma)"), veri.okunamayanlar);
    co_return veri;
}

} // namespace nuvelo
