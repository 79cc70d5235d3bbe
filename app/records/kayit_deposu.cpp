#include "records/kayit_deposu.h"

#include "core/kayit_okuma.h"
#include "core/veritabani_servisi.h"
#include "contacts/kisi_deposu.h"

#include <QStringList>

namespace nuvelo {

namespace {

// The stored `tarih` is local wall-clock text ("yyyy-MM-ddTHH:mm:ss.zzz"), so a day starts at
// this text whatever the zone does to midnight.
QString gununIlkAni(const QDate& gun)
{
    return gun.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T00:00:00.000");
}

} // namespace

GonderiKosulu gonderiKosuluKur(const GonderiSorgusu& sorgu)
{
    QStringList parcalar;
    QVariantList argumanlar;

    const AramaKosulu arama = aramaKosuluKur(sorgu.arama, std::nullopt, true);
    if (!arama.kosul.isEmpty()) {
        parcalar << arama.kosul;
        argumanlar << arama.argumanlar;
    }
    if (sorgu.kisiId) {
        if (sorgu.rol == KisiRolu::gonderen) {
            parcalar << QStringLiteral("gonderen_id = ?");
            argumanlar << *sorgu.kisiId;
        } else if (sorgu.rol == KisiRolu::alici) {
            parcalar << QStringLiteral("alici_id = ?");
            argumanlar << *sorgu.kisiId;
        } else {
            parcalar << QStringLiteral("(gonderen_id = ? OR alici_id = ?)");
            argumanlar << *sorgu.kisiId << *sorgu.kisiId;
        }
    }
    if (sorgu.bas && sorgu.bas->isValid()) {
        parcalar << QStringLiteral("tarih >= ?");
        argumanlar << gununIlkAni(*sorgu.bas);
    }
    if (sorgu.bit && sorgu.bit->isValid()) {
        parcalar << QStringLiteral("tarih < ?");
        argumanlar << gununIlkAni(sorgu.bit->addDays(1));
    }
    if (sorgu.iptalHaric)
        parcalar << QStringLiteral("iptal = 0");
    return {parcalar.join(QStringLiteral(" AND ")), argumanlar};
}

KayitDeposu::KayitDeposu(VeritabaniServisi& veritabani) : vt_(veritabani.veritabani()) {}

QList<Gonderi> KayitDeposu::gonderileriSorgula(const GonderiSorgusu& sorgu, std::optional<int> limit, int atla)
{
    const GonderiKosulu k = gonderiKosuluKur(sorgu);
    QString sql = QStringLiteral("SELECT * FROM gonderiler");
    if (!k.kosul.isEmpty())
        sql += QStringLiteral(" WHERE ") + k.kosul;
    sql += QStringLiteral(" ORDER BY id DESC");
    QVariantList argumanlar = k.argumanlar;
    if (limit) {
        sql += QStringLiteral(" LIMIT ? OFFSET ?");
        argumanlar << qMax(0, *limit) << qMax(0, atla);
    }
    return kayitlaraCevir(vt_.sorgula(sql, argumanlar), Gonderi::haritadanOlustur);
}

qint64 KayitDeposu::gonderiSay(const GonderiSorgusu& sorgu)
{
    const GonderiKosulu k = gonderiKosuluKur(sorgu);
    QString sql = QStringLiteral("SELECT COUNT(*) AS n FROM gonderiler");
    if (!k.kosul.isEmpty())
        sql += QStringLiteral(" WHERE ") + k.kosul;
    const QList<sqlite::Satir> satirlar = vt_.sorgula(sql, k.argumanlar);
    if (satirlar.isEmpty())
        return 0;
    return tamsayiOku(satirlar.first(), QStringLiteral("n")).value_or(0);
}

} // namespace nuvelo
