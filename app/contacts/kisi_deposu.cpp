#include "contacts/kisi_deposu.h"

#include "core/bicimlendirici.h"
#include "core/iso_tarih.h"
#include "core/kayit_okuma.h"
#include "core/okuma_yardimcilari.h"
#include "core/veritabani_servisi.h"

#include <QStringList>

#include <sqlite3.h>

namespace nuvelo {

namespace {

// A name pasted with thousands of words would build an expression deeper than SQLite allows; no
// clerk types more words than this.
constexpr qsizetype enFazlaAramaKelimesi = 16;

QStringList kelimeler(const QString& metin)
{
    return aramaAnahtari(metin).split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, enFazlaAramaKelimesi);
}

bool rakamlardanMi(const QString& kelime)
{
    for (const QChar c : kelime) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return !kelime.isEmpty();
}

QList<KisiKaydi> kisilereCevir(const QList<sqlite::Satir>& satirlar)
{
    return kayitlaraCevir(satirlar, KisiKaydi::satirdanOlustur);
}

const QString kisilerTablosu = QStringLiteral("kisiler");
const QString telefonSutunu = QStringLiteral("telefon_rakam");

// The words of three letters or more as a trigram index query (every word as a phrase, all
// required); empty when there is none. Folded words are letters a-z and digits only: quoting them as
// phrases is safe.
QString trigramSorgusu(const QStringList& kelimeListesi)
{
    QStringList ifadeler;
    for (const QString& kelime : kelimeListesi) {
        if (kelime.size() >= 3)
            ifadeler << QLatin1Char('"') + kelime + QLatin1Char('"');
    }
    return ifadeler.join(QStringLiteral(" AND "));
}

const QString trigramAdaylari = QStringLiteral("id IN (SELECT rowid FROM kisi_ara WHERE kisi_ara MATCH ?)");

// The word condition, led by a lookup in the trigram index for the words of three letters or more
// (the index holds both `arama` and `telefon_rakam`, so it finds a superset of each word's
// matches; the word condition itself still decides). Without such a word, or without the index,
// the condition alone scans the contacts.
AramaKosulu indeksliKosul(sqlite::Baglanti& vt, const QString& metin)
{
    AramaKosulu k = aramaKosuluKur(metin, telefonSutunu);
    const QString sorgu = trigramSorgusu(kelimeler(metin));
    if (sorgu.isEmpty() || !kisiAramaIndeksiVarMi(vt))
        return k;
    k.kosul = trigramAdaylari + QStringLiteral(" AND ") + k.kosul;
    k.argumanlar.prepend(sorgu);
    return k;
}

// How often a contact was used in the role searched for (both roles when none): the ranking's second key.
QString kullanimIfadesi(std::optional<KisiRolu> rol)
{
    return rol ? kisiRoluSayacSutunu(*rol) : QStringLiteral("(gonderen_sayisi + alici_sayisi)");
}

} // namespace

AramaKosulu aramaKosuluKur(const QString& metin, const std::optional<QString>& telefonSutunu,
                           bool idEslesmesi)
{
    AramaKosulu sonuc;
    QStringList gruplar;
    for (const QString& kelime : kelimeler(metin)) {
        const QString desen = QLatin1Char('%') + kelime + QLatin1Char('%');
        QStringList secenekler{QStringLiteral("arama LIKE ?")};
        sonuc.argumanlar << desen;
        if (rakamlardanMi(kelime)) {
            if (telefonSutunu) {
                secenekler << sqlite::tanimlayici(*telefonSutunu) + QStringLiteral(" LIKE ?");
                sonuc.argumanlar << desen;
            }
            bool tamam = false;
            const qint64 id = kelime.toLongLong(&tamam);
            if (idEslesmesi && tamam) {
                secenekler << QStringLiteral("id = ?");
                sonuc.argumanlar << QVariant::fromValue(id);
            }
        }
        gruplar << QLatin1Char('(') + secenekler.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    sonuc.kosul = gruplar.join(QStringLiteral(" AND "));
    return sonuc;
}

QList<KisiKaydi> KisiDeposu::kisileriListele(const QString& metin)
{
    const AramaKosulu k = indeksliKosul(servis_.veritabani(), metin);
    return kisilereCevir(servis_.veritabani().sorgula(kisilerTablosu, {}, k.kosul, k.argumanlar,
                                                      QStringLiteral("unvan_anahtar ASC"), 1000));
}

QList<KisiKaydi> KisiDeposu::kisiAra(const QString& metin, int sinir, std::optional<KisiRolu> rol)
{
    sqlite::Baglanti& vt = servis_.veritabani();
    const AramaKosulu k = indeksliKosul(vt, metin);
    const QStringList kelimeListesi = kelimeler(metin);
    const QString ilkKelime = kelimeListesi.isEmpty() ? QString() : kelimeListesi.first();
    QString sql = QStringLiteral("SELECT * FROM kisiler ");
    if (!k.kosul.isEmpty())
        sql += QStringLiteral("WHERE ") + k.kosul;
    // Equal ranks in rising id, whether the rows come from a scan of the table or from the
    // trigram candidates.
    sql += QStringLiteral(" ORDER BY (unvan_anahtar LIKE ?) DESC, ") + kullanimIfadesi(rol) +
           QStringLiteral(" DESC, son_kullanim DESC, id LIMIT ?");
    QVariantList argumanlar = k.argumanlar;
    argumanlar << ilkKelime + QLatin1Char('%') << sinir;
    return kisilereCevir(vt.sorgula(sql, argumanlar));
}

qint64 KisiDeposu::kisiEkle(const Kisi& kisi, KisiRolu rol)
{
    if (kisi.bosMu())
        throw KisiAdiBosHatasi();
    sqlite::Satir satir = kisi.satiraCevir();
    satir.ekle(QStringLiteral("gonderen_sayisi"), rol == KisiRolu::gonderen ? 1 : 0);
    satir.ekle(QStringLiteral("alici_sayisi"), rol == KisiRolu::alici ? 1 : 0);
    satir.ekle(QStringLiteral("son_kullanim"), isoTarihYaz(QDateTime::currentDateTime()));
    return servis_.veritabani().ekle(kisilerTablosu, satir);
}

int KisiDeposu::kisiGuncelle(qint64 id, const Kisi& kisi)
{
    if (kisi.bosMu())
        throw KisiAdiBosHatasi();
    return servis_.veritabani().guncelle(kisilerTablosu, kisi.satiraCevir(), QStringLiteral("id = ?"), {id});
}

std::optional<KisiKaydi> KisiDeposu::kisiGetir(qint64 id)
{
    const QList<sqlite::Satir> satirlar =
        servis_.veritabani().sorgula(kisilerTablosu, {}, QStringLiteral("id = ?"), {id}, {}, 1);
    if (satirlar.isEmpty())
        return std::nullopt;
    return KisiKaydi::satirdanOlustur(satirlar.first());
}

std::optional<qint64> KisiDeposu::kisiKaydet(const Kisi& kisi, KisiRolu rol, const QString& zaman)
{
    if (!servis_.veritabani().islemdeMi())
        throw sqlite::SqliteHatasi(SQLITE_MISUSE, "kisiKaydet bir işlem içinde çağrılmalı");
    if (kisi.bosMu())
        return std::nullopt;
    const QString anahtar = aramaAnahtari(kisi.unvan.trimmed());
    const QString rakam = rakamlariAyikla(kisi.telefon);
    const QString sayacSutunu = kisiRoluSayacSutunu(rol);
    const QString tablo = QStringLiteral("kisiler");

    QList<sqlite::Satir> eslesme;
    if (!rakam.isEmpty()) {
        eslesme = servis_.veritabani().sorgula(
            tablo, {}, QStringLiteral("unvan_anahtar = ? AND telefon_rakam = ?"), {anahtar, rakam}, {}, 1);
        // A contact of that name saved without a phone gains this one.
        if (eslesme.isEmpty())
            eslesme = servis_.veritabani().sorgula(
                tablo, {}, QStringLiteral("unvan_anahtar = ? AND telefon_rakam = ''"), {anahtar}, {}, 1);
    } else {
        eslesme = servis_.veritabani().sorgula(tablo, {}, QStringLiteral("unvan_anahtar = ?"), {anahtar},
                                               sayacSutunu + QStringLiteral(" DESC, son_kullanim DESC"), 1);
    }

    if (eslesme.isEmpty()) {
        sqlite::Satir satir = kisi.satiraCevir();
        satir.ekle(sayacSutunu, 1);
        satir.ekle(QStringLiteral("son_kullanim"), zaman);
        return servis_.veritabani().ekle(tablo, satir);
    }

    const KisiKaydi kayitli = KisiKaydi::satirdanOlustur(eslesme.first());
    // The name as written at the latest use wins; an empty field never erases what is known.
    auto birlestir = [](const QString& yeni, const QString& eski) {
        const QString y = yeni.trimmed();
        return y.isEmpty() ? eski : y;
    };
    const Kisi birlesik{kisi.unvan.trimmed(), birlestir(kisi.adres, kayitli.kisi.adres),
                        birlestir(kisi.telefon, kayitli.kisi.telefon),
                        birlestir(kisi.vergiNo, kayitli.kisi.vergiNo)};
    sqlite::Satir satir = birlesik.satiraCevir();
    satir.ekle(QStringLiteral("son_kullanim"), zaman);
    servis_.veritabani().guncelle(tablo, satir, QStringLiteral("id = ?"), {kayitli.id});
    // The column name is one of the two fixed names above, never text from outside.
    servis_.veritabani().calistir(QStringLiteral("UPDATE kisiler SET ") + sayacSutunu +
                                      QStringLiteral(" = ") + sayacSutunu +
                                      QStringLiteral(" + 1 WHERE id = ?"),
                                  {kayitli.id});
    return kayitli.id;
}

} // namespace nuvelo
