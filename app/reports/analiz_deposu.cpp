// The analysis queries and period rules; see analiz_deposu.h.
#include "reports/analiz_deposu.h"

#include "core/sqlite.h"
#include "core/veritabani_servisi.h"
#include "records/kayit_deposu.h"

#include <cmath>

namespace nuvelo {

namespace {

// Local midnight of a day as the stored columns write it.
QString gunBasiMetni(const QDate& gun)
{
    return tarihAnahtari(gun) + QStringLiteral("T00:00:00.000");
}

GonderiKosulu kosul(std::optional<QDate> bas, std::optional<QDate> bit, std::optional<qint64> kisiId,
                    std::optional<KisiRolu> rol, bool iptalHaric, const QList<qint64>& haric)
{
    GonderiSorgusu sorgu;
    sorgu.bas = bas;
    sorgu.bit = bit;
    sorgu.kisiId = kisiId;
    sorgu.rol = rol;
    sorgu.iptalHaric = iptalHaric;
    sorgu.haric = haric;
    return gonderiKosuluKur(sorgu);
}

} // namespace

AnalizOzeti AnalizOzeti::masrafEkle(double tutar) const
{
    AnalizOzeti o = *this;
    o.masraf += tutar;
    return o;
}

AnalizDeposu::AnalizDeposu(VeritabaniServisi& veritabani) : vt_(veritabani.veritabani()) {}

AnalizOzeti AnalizDeposu::analizOzetiGetir(std::optional<QDate> bas, std::optional<QDate> bit,
                                           std::optional<qint64> kisiId, std::optional<KisiRolu> rol,
                                           const QList<qint64>& haric)
{
    const GonderiKosulu k = kosul(bas, bit, kisiId, rol, false, haric);
    QString sql = QStringLiteral(
        "SELECT COALESCE(SUM(CASE WHEN iptal = 0 THEN 1 ELSE 0 END), 0) AS sayi, "
        "COALESCE(SUM(CASE WHEN iptal = 0 THEN adet ELSE 0 END), 0) AS adet, "
        "COALESCE(SUM(CASE WHEN iptal = 0 THEN ucret END), 0) AS toplam, "
        "COALESCE(SUM(CASE WHEN iptal = 0 THEN masraf END), 0) AS masraf, "
        "COALESCE(SUM(CASE WHEN iptal = 0 AND ucret IS NOT NULL THEN 1 ELSE 0 END), 0) AS ucretli, "
        "COALESCE(SUM(CASE WHEN iptal <> 0 THEN 1 ELSE 0 END), 0) AS iptal FROM gonderiler");
    if (!k.kosul.isEmpty())
        sql += QStringLiteral(" WHERE ") + k.kosul;
    sqlite::Deyim d = vt_.hazirla(sql);
    d.baglaHepsi(k.argumanlar);
    AnalizOzeti o;
    if (d.adim()) {
        o.sayi = d.tamsayi(0);
        o.adet = d.tamsayi(1);
        o.toplam = d.gercek(2);
        o.masraf = d.gercek(3);
        o.ucretli = d.tamsayi(4);
        o.iptal = d.tamsayi(5);
    }
    return o;
}

double AnalizDeposu::listeMasraflariToplami(std::optional<QDate> bas, std::optional<QDate> bit)
{
    QStringList parcalar{QStringLiteral("kesilis IS NOT NULL")};
    QVariantList argumanlar;
    if (bas) {
        parcalar << QStringLiteral("kesilis >= ?");
        argumanlar << gunBasiMetni(*bas);
    }
    if (bit) {
        parcalar << QStringLiteral("kesilis < ?");
        argumanlar << gunBasiMetni(bit->addDays(1));
    }
    sqlite::Deyim d =
        vt_.hazirla(QStringLiteral("SELECT COALESCE(SUM(masraf), 0) AS t FROM teslim_listeleri WHERE ") +
                    parcalar.join(QStringLiteral(" AND ")));
    d.baglaHepsi(argumanlar);
    return d.adim() ? d.gercek(0) : 0.0;
}

AnalizDagilimi AnalizDeposu::analizDagilimiGetir(std::optional<QDate> bas, std::optional<QDate> bit,
                                                 std::optional<qint64> kisiId, std::optional<KisiRolu> rol,
                                                 const QList<qint64>& haric)
{
    const GonderiKosulu k = kosul(bas, bit, kisiId, rol, true, haric);
    const QString w = QStringLiteral(" WHERE ") + k.kosul;
    AnalizDagilimi sonuc;

    sqlite::Deyim aylar =
        vt_.hazirla(QStringLiteral("SELECT substr(tarih, 1, 7) AS ay, COUNT(*) AS sayi, "
                                   "COALESCE(SUM(adet), 0) AS adet, COALESCE(SUM(ucret), 0) AS toplam "
                                   "FROM gonderiler") +
                    w + QStringLiteral(" GROUP BY ay ORDER BY ay"));
    aylar.baglaHepsi(k.argumanlar);
    while (aylar.adim())
        sonuc.aylar.append({aylar.metin(0), aylar.tamsayi(1), aylar.gercek(3)});

    sqlite::Deyim gunler = vt_.hazirla(QStringLiteral("SELECT substr(tarih, 1, 10) AS gun, COUNT(*) AS sayi, "
                                                      "COALESCE(SUM(ucret), 0) AS toplam FROM gonderiler") +
                                       w + QStringLiteral(" GROUP BY gun ORDER BY gun"));
    gunler.baglaHepsi(k.argumanlar);
    while (gunler.adim())
        sonuc.gunler.append({gunler.metin(0), gunler.tamsayi(1), gunler.gercek(2)});

    // With the role "sender" the other side is what is worth ranking: its recipients.
    const QString sutun =
        rol == KisiRolu::gonderen ? QStringLiteral("alici_unvan") : QStringLiteral("gonderen_unvan");
    sonuc.gondericiMi = sutun == QStringLiteral("gonderen_unvan");
    sqlite::Deyim adlar = vt_.hazirla(
        QStringLiteral("SELECT ") + sutun +
        QStringLiteral(" AS ad, COUNT(*) AS sayi, COALESCE(SUM(ucret), 0) AS toplam FROM gonderiler") + w +
        QStringLiteral(" AND ") + sutun + QStringLiteral(" <> '' GROUP BY ") + sutun +
        QStringLiteral(" ORDER BY sayi DESC, toplam DESC LIMIT ?"));
    QVariantList argumanlar = k.argumanlar;
    argumanlar << analizKisiSiniri;
    adlar.baglaHepsi(argumanlar);
    while (adlar.adim())
        sonuc.kisiler.append({adlar.metin(0), adlar.tamsayi(1), adlar.gercek(2)});
    return sonuc;
}

int gunSayisi(const TarihAraligi& aralik)
{
    return int(aralik.bas.daysTo(aralik.bit)) + 1;
}

std::optional<TarihAraligi> oncekiDonem(const std::optional<TarihAraligi>& aralik)
{
    if (!aralik)
        return std::nullopt;
    const qint64 n = aralik->bas.daysTo(aralik->bit);
    return TarihAraligi{aralik->bas.addDays(-n - 1), aralik->bas.addDays(-1)};
}

std::optional<QString> karsilastirmaNotu(double deger, std::optional<double> onceki)
{
    if (!onceki)
        return std::nullopt;
    if (*onceki == 0)
        return deger != 0 ? std::optional<QString>(QStringLiteral("Önceki dönemde yoktu")) : std::nullopt;
    // std::round takes halves away from zero.
    const double x = std::round((deger - *onceki) * 100.0 / *onceki);
    if (x == 0)
        return QStringLiteral("Önceki dönemle aynı");
    return QStringLiteral("Önceki döneme göre %") + QString::number(qint64(std::fabs(x))) + QLatin1Char(' ') +
           (x > 0 ? QStringLiteral("fazla") : QStringLiteral("az"));
}

} // namespace nuvelo
