// The analysis page's load and drawing rules; see analiz_verisi.h.
#include "reports/analiz_verisi.h"

#include "core/bicimlendirici.h"
#include "core/donem_secimi.h"
#include "core/sqlite.h"
#include "records/kayit_deposu.h"

#include <QMap>

#include <algorithm>

namespace nuvelo {

AnalizVerisi analizVerisiGetir(sqlite::Baglanti& baglanti, const AnalizIstegi& istek)
{
    return tekOkumada(baglanti, [&] {
        AnalizDeposu depo(baglanti);
        KayitDeposu kayitlar(baglanti);
        const std::optional<QDate> bas = istek.aralik ? std::optional(istek.aralik->bas) : std::nullopt;
        const std::optional<QDate> bit = istek.aralik ? std::optional(istek.aralik->bit) : std::nullopt;
        const bool listeMasrafi = istek.masrafModu && !istek.kisiId;
        GonderiSorgusu sorgu;
        sorgu.bas = bas;
        sorgu.bit = bit;
        sorgu.kisiId = istek.kisiId;
        sorgu.rol = istek.rol;

        // The rows that do not read are found first and left out of every figure below, so that
        // the cards, the charts and the table count the same shipments.
        AnalizVerisi veri;
        veri.okunamayanlar = kayitlar.okunamayanGonderiler(sorgu);
        sorgu.haric = okunamayanKimlikleri(veri.okunamayanlar);
        veri.ozet = depo.analizOzetiGetir(bas, bit, istek.kisiId, istek.rol, sorgu.haric);
        if (listeMasrafi)
            veri.ozet = veri.ozet.masrafEkle(depo.listeMasraflariToplami(bas, bit));
        if (const std::optional<TarihAraligi> onceki = oncekiDonem(istek.aralik)) {
            GonderiSorgusu oncekiSorgu = sorgu;
            oncekiSorgu.bas = onceki->bas;
            oncekiSorgu.bit = onceki->bit;
            oncekiSorgu.haric.clear();
            const QList<qint64> oncekiHaric =
                okunamayanKimlikleri(kayitlar.okunamayanGonderiler(oncekiSorgu));
            AnalizOzeti o =
                depo.analizOzetiGetir(onceki->bas, onceki->bit, istek.kisiId, istek.rol, oncekiHaric);
            if (listeMasrafi)
                o = o.masrafEkle(depo.listeMasraflariToplami(onceki->bas, onceki->bit));
            veri.onceki = o;
        }
        veri.dagilim = depo.analizDagilimiGetir(bas, bit, istek.kisiId, istek.rol, sorgu.haric);
        sorgu.iptalHaric = true;
        veri.satirlar = kayitlar.gonderileriOku(sorgu, analizSatirSiniri).kayitlar;
        return veri;
    });
}

bool gunlukGrafikGosterilir(const std::optional<TarihAraligi>& aralik, const QList<AnalizGunSatiri>& gunler)
{
    if (!aralik || gunler.isEmpty())
        return false;
    const int n = gunSayisi(*aralik);
    return n >= 2 && n <= 62;
}

qint64 enYogunGunSayisi(const QList<AnalizGunSatiri>& gunler)
{
    qint64 m = 0;
    for (const AnalizGunSatiri& g : gunler)
        m = std::max(m, g.sayi);
    return m;
}

QList<GunCubugu> gunlukCubuklar(const TarihAraligi& aralik, const QList<AnalizGunSatiri>& gunler)
{
    QMap<QString, const AnalizGunSatiri*> bul;
    for (const AnalizGunSatiri& g : gunler)
        bul.insert(g.gun, &g);
    const double enCok = double(enYogunGunSayisi(gunler));
    QList<GunCubugu> cubuklar;
    for (QDate gun = aralik.bas; gun <= aralik.bit; gun = gun.addDays(1)) {
        GunCubugu c;
        c.gun = gun;
        if (const AnalizGunSatiri* satir = bul.value(tarihAnahtari(gun))) {
            c.sayi = satir->sayi;
            c.toplam = satir->toplam;
            c.kayitVar = true;
        }
        c.oran = std::clamp(enCok > 0 ? double(c.sayi) / enCok : 0.0, 0.03, 1.0);
        c.ipucu = ikiHane(gun.day()) + QLatin1Char('.') + ikiHane(gun.month()) + QStringLiteral(": ") +
                  QString::number(c.sayi) + QStringLiteral(" gönderi");
        if (c.kayitVar)
            c.ipucu += QStringLiteral(" · ") + ekranParasi(c.toplam);
        cubuklar.append(c);
    }
    return cubuklar;
}

QString ayEtiketi(const QString& ay)
{
    const QStringList parcalar = ay.split(QLatin1Char('-'));
    bool yilTamam = false, ayTamam = false;
    if (parcalar.size() != 2)
        return ay;
    const int yil = parcalar[0].toInt(&yilTamam);
    const int no = parcalar[1].toInt(&ayTamam);
    if (!yilTamam || !ayTamam || no < 1 || no > 12)
        return ay;
    return ayAdi(no) + QLatin1Char(' ') + QString::number(yil);
}

QString analizAltBasligi(const std::optional<KisiKaydi>& kisi, const std::optional<KisiRolu>& rol,
                         const std::optional<TarihAraligi>& aralik)
{
    QStringList parcalar;
    if (kisi) {
        parcalar << kisi->kisi.unvan;
        if (rol == KisiRolu::gonderen)
            parcalar << QStringLiteral("gönderici olarak");
        else if (rol == KisiRolu::alici)
            parcalar << QStringLiteral("alıcı olarak");
        else
            parcalar << QStringLiteral("gönderici ya da alıcı olarak");
    }
    parcalar << (aralik ? aralik->metin() : QStringLiteral("Tüm tarihler"));
    return parcalar.join(QStringLiteral(" · "));
}

QString ekranParasi(double tutar)
{
    return paraYaz(tutar) + QStringLiteral(" ₺");
}

} // namespace nuvelo
