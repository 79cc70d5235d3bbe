// One load of the analysis page (`analizVerisiGetir`) and the rules its screen draws by: the
// daily chart's bars, the month labels and the subtitle.
#pragma once

#include "core/gonderi.h"
#include "core/kayit_okuma.h"
#include "reports/analiz_deposu.h"

#include <QList>
#include <QString>

#include <optional>

namespace nuvelo {

namespace sqlite {
class Baglanti;
}

struct AnalizIstegi
{
    std::optional<TarihAraligi> aralik;
    std::optional<qint64> kisiId;
    std::optional<KisiRolu> rol;
    bool masrafModu = false; // the expense setting is `kargo` or `liste`

    bool operator==(const AnalizIstegi&) const = default;
};

struct AnalizVerisi
{
    AnalizOzeti ozet;
    std::optional<AnalizOzeti> onceki; // none without a range
    AnalizDagilimi dagilim;
    QList<Gonderi> satirlar;              // the 100 newest valid shipments that read
    QList<OkunamayanSatir> okunamayanlar; // every row under the filter that did not read: in no figure
};

inline constexpr int analizSatirSiniri = 100;

// Everything the page shows, read in turn. List expenses are added only in expense mode and
// without a contact (a list's expense belongs to no contact).
AnalizVerisi analizVerisiGetir(sqlite::Baglanti& baglanti, const AnalizIstegi& istek);

struct GunCubugu
{
    QDate gun;
    qint64 sayi = 0;
    double toplam = 0;
    bool kayitVar = false;
    double oran = 0; // bar height as a share of the tallest, 0.03 .. 1
    QString ipucu;   // "05.03: 4 gönderi · 1.250 ₺"; without " · …" on a day without shipments

    bool operator==(const GunCubugu&) const = default;
};

// The daily chart applies to a range of 2 to 62 calendar days with at least one day row.
bool gunlukGrafikGosterilir(const std::optional<TarihAraligi>& aralik, const QList<AnalizGunSatiri>& gunler);
// One bar per calendar day from the range's start to its end, days without shipments included.
QList<GunCubugu> gunlukCubuklar(const TarihAraligi& aralik, const QList<AnalizGunSatiri>& gunler);
// The largest day count (0 without rows).
qint64 enYogunGunSayisi(const QList<AnalizGunSatiri>& gunler);

// "Mart 2026" for "2026-03"; the text unchanged when it is no year and month 1 to 12.
QString ayEtiketi(const QString& ay);

// The contact's name with "gönderici olarak", "alıcı olarak" or "gönderici ya da alıcı olarak",
// then the range text or "Tüm tarihler", joined by " · ".
QString analizAltBasligi(const std::optional<KisiKaydi>& kisi, const std::optional<KisiRolu>& rol,
                         const std::optional<TarihAraligi>& aralik);

// Money on the report pages: paraYaz and " ₺".
QString ekranParasi(double tutar);

} // namespace nuvelo
