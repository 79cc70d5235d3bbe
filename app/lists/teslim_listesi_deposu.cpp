#include "lists/teslim_listesi_deposu.h"

#include "core/iso_tarih.h"
#include "core/kayit_okuma.h"
#include "core/veritabani_servisi.h"

namespace nuvelo {

namespace {

// A list's lines under the names of the line reader's keys.
const QString kalemSorgusu =
    QStringLiteral("SELECT id, tarih, gonderen_unvan AS gonderen, gonderen_telefon AS gonderen_tel, "
                   "alici_unvan AS alici, alici_telefon AS alici_tel, alici_adres AS varis, adet, masraf, "
                   "printf('%06d', id) AS fis_no FROM gonderiler ");

// A line that reads by its form alone: a whole-number id, a date in the form the program writes
// naming a real local moment (it comes back unchanged through UTC and back), pieces a whole number
// in range, a finite expense, texts as texts. Only the rest goes through the reader, which has the
// last word; a test sets each column wrong in turn to keep the two in step.
const QString bicimceOkunur = QStringLiteral(
    "(typeof(id) = 'integer' AND typeof(tarih) = 'text' "
    "AND strftime('%Y-%m-%dT%H:%M:%f', tarih, 'utc', 'localtime') IS tarih "
    "AND (adet IS NULL OR (typeof(adet) = 'integer' AND adet BETWEEN -2147483648 AND 2147483647)) "
    "AND (masraf IS NULL OR (typeof(masraf) IN ('integer', 'real') AND abs(masraf) <= "
    "1.7976931348623157e308)) "
    "AND typeof(gonderen_unvan) IN ('text', 'null') AND typeof(gonderen_telefon) IN ('text', 'null') "
    "AND typeof(alici_unvan) IN ('text', 'null') AND typeof(alici_telefon) IN ('text', 'null') "
    "AND typeof(alici_adres) IN ('text', 'null'))");

ListeKalemi kalemOku(const sqlite::Satir& s)
{
    return ListeKalemi::haritadanOlustur(s);
}

// The lists of `kosul` (over `teslim_listeleri l`) with their counts and piece totals over the live
// (not cancelled) shipments whose lines read: an open list and a cut one count alike, and as the
// page's notice says, a shipment whose row does not read is in no count. Those are added to
// `okunamayanlar` when given.
QList<sqlite::Satir> listeleriSay(sqlite::Baglanti& vt, const QString& kosul, const QString& siralama,
                                  const QVariantList& degerler, QList<OkunamayanSatir>* okunamayanlar)
{
    const QList<OkunamayanSatir> bozuk =
        okunabilenleriCevir(
            // Joined, not arg()-ed: the line query's printf and the date test hold '%'.
            vt.sorgula(
                kalemSorgusu +
                    QStringLiteral("WHERE iptal = 0 AND liste_id IN (SELECT l.id FROM teslim_listeleri l "
                                   "WHERE ") +
                    kosul + QStringLiteral(") AND NOT ") + bicimceOkunur + QStringLiteral(" ORDER BY id"),
                degerler),
            kalemOku)
            .okunamayanlar;
    QStringList haric;
    for (const qint64 id : okunamayanKimlikleri(bozuk))
        haric << QString::number(id);
    if (okunamayanlar)
        *okunamayanlar << bozuk;
    return vt.sorgula(
        QStringLiteral(
            "SELECT l.id, l.ad, l.acilis, l.kesilis, l.aciklama, l.masraf, l.donuk, COUNT(g.id) AS "
            "gonderi_sayisi, COALESCE(SUM(g.adet), 0) AS toplam_adet FROM teslim_listeleri l LEFT JOIN "
            "gonderiler g ON g.liste_id = l.id AND g.iptal = 0 %1 WHERE %2 GROUP BY l.id %3")
            .arg(haric.isEmpty()
                     ? QString()
                     : QStringLiteral("AND g.id NOT IN (") + haric.join(QLatin1Char(',')) + QLatin1Char(')'),
                 kosul, siralama),
        degerler);
}

QList<TeslimListesi> listelereCevir(const QList<sqlite::Satir>& satirlar)
{
    return kayitlaraCevir(satirlar, TeslimListesi::satirdanOlustur);
}

QString geceYarisi(const QDate& gun)
{
    return isoTarihYaz(QDateTime(gun, QTime(0, 0), Qt::LocalTime));
}

// The list's `kesilis` value (NULL while open), or none when the list row is missing.
std::optional<QVariant> kesilisOku(sqlite::Baglanti& vt, qint64 listeId)
{
    const QList<sqlite::Satir> s = vt.sorgula(QStringLiteral("teslim_listeleri"), {QStringLiteral("kesilis")},
                                              QStringLiteral("id = ?"), {listeId}, {}, 1);
    if (s.isEmpty())
        return std::nullopt;
    return s.first().deger(QStringLiteral("kesilis"));
}

} // namespace

QList<TeslimListesi> TeslimListesiDeposu::acikListeleriGetir()
{
    return listelereCevir(listeleriSay(servis_.veritabani(), QStringLiteral("l.kesilis IS NULL"),
                                       QStringLiteral("ORDER BY l.acilis, l.id"), {}, nullptr));
}

QList<TeslimListesi> TeslimListesiDeposu::kesilmisListeleriGetir(const QDate& baslangic, const QDate& bitis,
                                                                 QList<OkunamayanSatir>* okunamayanlar)
{
    return listelereCevir(listeleriSay(
        servis_.veritabani(), QStringLiteral("l.kesilis IS NOT NULL AND l.kesilis >= ? AND l.kesilis < ?"),
        QStringLiteral("ORDER BY l.kesilis DESC, l.id DESC"),
        {geceYarisi(baslangic), geceYarisi(bitis.addDays(1))}, okunamayanlar));
}

std::optional<TeslimListesi> TeslimListesiDeposu::listeGetir(qint64 listeId)
{
    const QList<sqlite::Satir> satirlar =
        listeleriSay(servis_.veritabani(), QStringLiteral("l.id = ?"), QString(), {listeId}, nullptr);
    if (satirlar.isEmpty())
        return std::nullopt;
    return TeslimListesi::satirdanOlustur(satirlar.first());
}

QList<ListeKalemi> TeslimListesiDeposu::listeGonderileriGetir(qint64 listeId)
{
    OkunanKayitlar<ListeKalemi> okunan = listeGonderileriOku(listeId);
    if (!okunan.okunamayanlar.isEmpty())
        throw KayitBicimHatasi(okunamayanlarMetni(okunan.okunamayanlar));
    return okunan.kayitlar;
}

OkunanKayitlar<ListeKalemi> TeslimListesiDeposu::listeGonderileriOku(qint64 listeId)
{
    const QList<sqlite::Satir> satirlar = servis_.veritabani().sorgula(
        kalemSorgusu + QStringLiteral("WHERE liste_id = ? AND iptal = 0 ORDER BY id"), {listeId});
    return okunabilenleriCevir(satirlar, kalemOku);
}

TeslimListesi TeslimListesiDeposu::listeOlustur(const QString& ad)
{
    const QString temiz = ad.trimmed();
    if (temiz.isEmpty())
        throw ListeAdiBosHatasi();
    const QDateTime acilis = QDateTime::currentDateTime();
    TeslimListesi liste;
    liste.id = servis_.veritabani().ekle(
        QStringLiteral("teslim_listeleri"),
        sqlite::Satir{{QStringLiteral("ad"), temiz}, {QStringLiteral("acilis"), isoTarihYaz(acilis)}});
    liste.ad = temiz;
    // The stored text has millisecond precision; the record carries exactly what reads back.
    liste.acilis = *isoTarihCoz(isoTarihYaz(acilis));
    return liste;
}

bool TeslimListesiDeposu::listeSil(qint64 listeId)
{
    return sqlite::islemde(servis_.veritabani(), [&] {
        if (servis_.veritabani().sil(QStringLiteral("teslim_listeleri"),
                                     QStringLiteral("id = ? AND kesilis IS NULL"), {listeId}) == 0)
            return false;
        servis_.veritabani().calistir(
            QStringLiteral("UPDATE gonderiler SET liste_id = NULL WHERE liste_id = ?"), {listeId});
        return true;
    });
}

bool TeslimListesiDeposu::gonderiListesiDegistir(qint64 gonderiId, std::optional<qint64> hedefListeId)
{
    return sqlite::islemde(servis_.veritabani(), [&] {
        const QList<sqlite::Satir> gonderi = servis_.veritabani().sorgula(
            QStringLiteral("gonderiler"), {QStringLiteral("liste_id"), QStringLiteral("iptal")},
            QStringLiteral("id = ?"), {gonderiId}, {}, 1);
        if (gonderi.isEmpty())
            return false;
        const sqlite::Satir& g = gonderi.first();
        if (g.deger(QStringLiteral("iptal")).toLongLong() != 0)
            return false;
        const QVariant mevcut = g.deger(QStringLiteral("liste_id"));
        if (!mevcut.isNull()) {
            // A current list that no longer exists does not hold the shipment back.
            const std::optional<QVariant> kesilis = kesilisOku(servis_.veritabani(), mevcut.toLongLong());
            if (kesilis && !kesilis->isNull())
                return false;
        }
        if (hedefListeId) {
            const std::optional<QVariant> kesilis = kesilisOku(servis_.veritabani(), *hedefListeId);
            if (!kesilis || !kesilis->isNull())
                return false;
        }
        servis_.veritabani().calistir(
            QStringLiteral("UPDATE gonderiler SET liste_id = ? WHERE id = ?"),
            {hedefListeId ? QVariant::fromValue(*hedefListeId) : QVariant(), gonderiId});
        return true;
    });
}

std::optional<TeslimListesi> TeslimListesiDeposu::listeKes(qint64 listeId, const QString& aciklama,
                                                           std::optional<double> masraf,
                                                           const QDateTime& kesilis,
                                                           const QList<ListeKalemi>& basilanKalemler)
{
    // The reads and the write share one write transaction: nothing can join or leave the list
    // between the check and the update.
    return sqlite::islemde(servis_.veritabani(), [&]() -> std::optional<TeslimListesi> {
        const std::optional<TeslimListesi> liste = listeGetir(listeId);
        if (!liste || liste->kesilis)
            return std::nullopt;
        const QList<ListeKalemi> kalemler = listeGonderileriGetir(listeId);
        if (kalemler.isEmpty() || kalemler != basilanKalemler)
            return std::nullopt;
        const QString temizAciklama = aciklama.trimmed();
        servis_.veritabani().calistir(
            QStringLiteral("UPDATE teslim_listeleri SET kesilis = ?, aciklama = ?, masraf = ?, donuk = ? "
                           "WHERE id = ? AND kesilis IS NULL"),
            {isoTarihYaz(kesilis), temizAciklama, masraf ? QVariant(*masraf) : QVariant(),
             donukMetniYaz(kalemler), listeId});
        return liste->kalemlerleKopyala(temizAciklama, masraf, kalemler, kesilis);
    });
}

} // namespace nuvelo
