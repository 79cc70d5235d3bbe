#include "records/kayit_deposu.h"

#include "contacts/kisi_deposu.h"
#include "core/kayit_okuma.h"
#include "core/veritabani_servisi.h"

#include <QRegularExpression>
#include <QStringList>

namespace nuvelo {

namespace {

// The stored `tarih` is local wall-clock text ("yyyy-MM-ddTHH:mm:ss.zzz"), so a day starts at
// this text whatever the zone does to midnight.
QString gununIlkAni(const QDate& gun)
{
    return gun.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T00:00:00.000");
}

// A receipt number as printed ("F-2026-000042"): its year and number, else none.
std::optional<std::pair<int, qint64>> fisNumarasi(const QString& metin)
{
    static const QRegularExpression desen(QStringLiteral("^\\s*F\\s*-?\\s*(\\d{4})\\s*-\\s*(\\d{1,18})\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = desen.match(metin);
    if (!m.hasMatch())
        return std::nullopt;
    return std::pair{m.captured(1).toInt(), m.captured(2).toLongLong()};
}

} // namespace

GonderiKosulu gonderiKosuluKur(const GonderiSorgusu& sorgu)
{
    QStringList parcalar;
    QVariantList argumanlar;

    // The clerk types the receipt number as the receipt shows it; its year is not in the search
    // text, so it is looked up by id and year instead of word by word.
    const std::optional<std::pair<int, qint64>> fis = fisNumarasi(sorgu.arama);
    const AramaKosulu arama =
        fis ? AramaKosulu{QStringLiteral("(id = ? AND tarih LIKE ?)"),
                          {QVariant::fromValue(fis->second),
                           QStringLiteral("%1-%").arg(fis->first, 4, 10, QLatin1Char('0'))}}
            : aramaKosuluKur(sorgu.arama, std::nullopt, true);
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
    if (!sorgu.haric.isEmpty()) {
        QStringList kimlikler;
        for (qint64 id : sorgu.haric)
            kimlikler << QString::number(id);
        parcalar << QStringLiteral("id NOT IN (SELECT value FROM json_each(?))");
        argumanlar << QLatin1Char('[') + kimlikler.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return {parcalar.join(QStringLiteral(" AND ")), argumanlar};
}

KayitDeposu::KayitDeposu(VeritabaniServisi& veritabani) : vt_(veritabani.veritabani()) {}

namespace {

// `sutunlar` and `ekKosul` are fixed text of this file, never input.
QList<sqlite::Satir> satirlariGetir(sqlite::Baglanti& vt, const GonderiSorgusu& sorgu,
                                    std::optional<int> limit, int atla,
                                    const QString& sutunlar = QStringLiteral("*"),
                                    const QString& ekKosul = {})
{
    const GonderiKosulu k = gonderiKosuluKur(sorgu);
    QStringList kosullar;
    if (!k.kosul.isEmpty())
        kosullar << k.kosul;
    if (!ekKosul.isEmpty())
        kosullar << ekKosul;
    QString sql = QStringLiteral("SELECT ") + sutunlar + QStringLiteral(" FROM gonderiler");
    if (!kosullar.isEmpty())
        sql += QStringLiteral(" WHERE ") + kosullar.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY id DESC");
    QVariantList argumanlar = k.argumanlar;
    if (limit) {
        sql += QStringLiteral(" LIMIT ? OFFSET ?");
        argumanlar << qMax(0, *limit) << qMax(0, atla);
    }
    return vt.sorgula(sql, argumanlar);
}

} // namespace

QList<Gonderi> KayitDeposu::gonderileriSorgula(const GonderiSorgusu& sorgu, std::optional<int> limit,
                                               int atla)
{
    return kayitlaraCevir(satirlariGetir(vt_, sorgu, limit, atla), Gonderi::haritadanOlustur);
}

OkunanKayitlar<Gonderi> KayitDeposu::gonderileriOku(const GonderiSorgusu& sorgu, std::optional<int> limit,
                                                    int atla)
{
    return okunabilenleriCevir(satirlariGetir(vt_, sorgu, limit, atla), Gonderi::haritadanOlustur);
}

QList<OkunamayanSatir> KayitDeposu::okunamayanGonderiler(const GonderiSorgusu& sorgu)
{
    // The reader refuses a shipment only on its date (the id is read where it can be); the rest
    // of the row has tolerant defaults. A test sets each column wrong in turn to keep this so.
    // SQLite first passes over the dates in the form we write that name a real local moment (the
    // text comes back unchanged through the calendar and through UTC and back, so a day that does
    // not exist or a time a clock change skipped does not); the reader judges what is left. Over
    // a million rows this costs a fraction of a second where reading every date took seconds.
    static const QString adaylar = QStringLiteral(
        "(tarih IS NULL OR strftime('%Y-%m-%dT%H:%M:%f', tarih, 'utc', 'localtime') IS NOT tarih)");
    return okunabilenleriCevir(
               satirlariGetir(vt_, sorgu, std::nullopt, 0, QStringLiteral("id, tarih"), adaylar),
               Gonderi::haritadanOlustur)
        .okunamayanlar;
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
