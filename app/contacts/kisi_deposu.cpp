#include "contacts/kisi_deposu.h"

#include "core/bicimlendirici.h"
#include "core/iso_tarih.h"
#include "core/kayit_okuma.h"
#include "core/okuma_yardimcilari.h"
#include "core/veritabani_servisi.h"

#include <QStringList>

#include <algorithm>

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

qint64 tekSayi(sqlite::Baglanti& vt, const QString& sql, const QVariantList& argumanlar)
{
    sqlite::Deyim d = vt.hazirla(sql);
    d.baglaHepsi(argumanlar);
    return d.adim() ? d.tamsayi(0) : 0;
}

QList<qint64> idler(sqlite::Baglanti& vt, const QString& sql, const QVariantList& argumanlar)
{
    sqlite::Deyim d = vt.hazirla(sql);
    d.baglaHepsi(argumanlar);
    QList<qint64> sonuc;
    while (d.adim())
        sonuc << d.tamsayi(0);
    return sonuc;
}

KisiAramaEsikleri esikler;

// The ranked road serves the suggestion limits (8, 50); far larger or non-positive limits take the
// plain statement.
constexpr int siraliYolSiniri = 200;

// The suggestion search without ranking every match. The answer is the first `sinir` rows of
// "name key starts with the first word" DESC, usage DESC, last use DESC, equal rows in rising id
// (the order the plain statement gives them: it scans the table in id order and its sort keeps
// equal keys in the order read). The contacts are held in exactly that usage order by an index
// per role (equal keys in rising id), so the search reads that index from the top: once it has
// `sinir` name-prefix matches it is done. Sparse prefix matches are then taken from the name index
// (or the candidates below) and sorted, and the other matches come from what the walk already saw,
// else from candidates: the trigram matches of the long words when they are few, or the contacts
// that can hold a rare short word; failing both, the rest of the walk.
class SiraliArama
{
public:
    SiraliArama(sqlite::Baglanti& vt, const QString& metin, int sinir, std::optional<KisiRolu> rol)
        : vt_(vt), sinir_(sinir), kosul_(aramaKosuluKur(metin, telefonSutunu))
    {
        kelimeler_ = kelimeler(metin);
        ilkKelime_ = kelimeler_.isEmpty() ? QString() : kelimeler_.first();
        onek_ = ilkKelime_ + QLatin1Char('%');
        trigram_ = kisiAramaIndeksiVarMi(vt) ? trigramSorgusu(kelimeler_) : QString();
        const QString kullanim = kullanimIfadesi(rol);
        indeks_ = !rol ? QStringLiteral("kisiler_sira_toplam")
                       : *rol == KisiRolu::gonderen ? QStringLiteral("kisiler_sira_gonderen")
                                                    : QStringLiteral("kisiler_sira_alici");
        // The usage-order index read from its top (its order is the statement's ORDER BY, so no
        // sort), cut by each statement's LIMIT.
        yuruyus_ = QStringLiteral(" FROM kisiler INDEXED BY ") + indeks_ + QStringLiteral(" WHERE 1");
        sira_ = QStringLiteral(" ORDER BY ") + kullanim + QStringLiteral(" DESC, son_kullanim DESC");
    }

    QList<qint64> ara()
    {
        QList<qint64> onde;
        QList<qint64> geride;
        if (bastanYuru(onde, geride))
            return onde;
        onde = ondekiler();
        if (onde.size() >= sinir_)
            return onde;
        // The walk read the usage order from its top, so the other matches it saw are the best ones.
        const qsizetype kalan = sinir_ - onde.size();
        if (geride.size() < kalan)
            geride = digerleri(kalan);
        return onde + geride.mid(0, kalan);
    }

private:
    QString ve() const { return kosul_.kosul.isEmpty() ? QString() : QStringLiteral(" AND ") + kosul_.kosul; }

    // The matches among the first rows of the usage order, sorted into name-prefix matches and
    // others. True when that settles the answer (`sinir` prefix matches). The walk reads a bounded
    // stretch of the index and yields its matches in index order.
    bool bastanYuru(QList<qint64>& onde, QList<qint64>& geride)
    {
        sqlite::Deyim d = vt_.hazirla(QStringLiteral("SELECT id, unvan_anahtar LIKE ? FROM (SELECT id, unvan_anahtar, "
                                                     "arama, telefon_rakam")
                                      + yuruyus_ + sira_ + QStringLiteral(" LIMIT ?)")
                                      + (kosul_.kosul.isEmpty() ? QString() : QStringLiteral(" WHERE ") + kosul_.kosul));
        d.baglaHepsi(QVariantList{onek_, esikler.yuruyus} + kosul_.argumanlar);
        while (d.adim()) {
            if (d.tamsayi(1)) {
                onde << d.tamsayi(0);
                if (onde.size() == sinir_)
                    return true;
            } else if (geride.size() < sinir_) {
                geride << d.tamsayi(0);
            }
        }
        return false;
    }

    // The best `sinir` name-prefix matches: from the name index when the prefix is not too common,
    // else from the trigram candidates when they are few, else by walking the usage order on.
    QList<qint64> ondekiler()
    {
        if (!ilkKelime_.isEmpty()) {
            // The folded word is a-z and 0-9: the keys starting with it without case lie between the
            // word and the word with its last character raised by one.
            QString ust = ilkKelime_;
            ust.back() = QChar(ust.back().unicode() + 1);
            const QString aralik = QStringLiteral(" FROM kisiler INDEXED BY kisiler_unvan_onek WHERE unvan_anahtar >= ? "
                                                  "COLLATE NOCASE AND unvan_anahtar < ? COLLATE NOCASE");
            // The size of the range only picks the road, so a narrow index of the keys as stored
            // (in small letters) measures it.
            const qint64 boy = tekSayi(vt_, QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM kisiler WHERE "
                                                           "unvan_anahtar >= ? AND unvan_anahtar < ? LIMIT ?)"),
                                       {ilkKelime_, ust, esikler.onekAraligi});
            if (boy < esikler.onekAraligi && !adaylarDahaAzMi(boy))
                return idler(vt_, QStringLiteral("SELECT id") + aralik + QStringLiteral(" AND unvan_anahtar LIKE ?") + ve()
                                      + sira_ + QStringLiteral(", id LIMIT ?"),
                             QVariantList{ilkKelime_, ust, onek_} + kosul_.argumanlar + QVariantList{sinir_});
        }
        return sinifi(QStringLiteral("unvan_anahtar LIKE ?"), sinir_);
    }

    // Whether the candidates of a rare short word would cost less than `boy` entries of the name
    // range: a candidate is a table row looked up by id, about ten times an index entry read in
    // order. (Counting trigram candidates first would cost more than it saves: the words are long
    // and common when the walk has not settled.)
    bool adaylarDahaAzMi(qint64 boy)
    {
        constexpr qint64 adayBedeli = 10;
        if (boy < 100 * adayBedeli || !trigram_.isEmpty())
            return false;
        return kisaKelimeAdaylari(boy / adayBedeli).has_value();
    }

    // The best `kalan` matches outside the name prefix.
    QList<qint64> digerleri(qsizetype kalan) { return sinifi(QStringLiteral("NOT (unvan_anahtar LIKE ?)"), kalan); }

    // The best `kalan` matches that also meet `onekKosulu`: sorted from the trigram candidates when
    // they are few (of the long words, else of a rare short word), else read in usage order until
    // there are enough.
    QList<qint64> sinifi(const QString& onekKosulu, qsizetype kalan)
    {
        if (azTrigramAdayiMi())
            return idler(vt_, QStringLiteral("SELECT id FROM kisiler WHERE ") + trigramAdaylari + QStringLiteral(" AND ")
                                  + onekKosulu + ve() + sira_ + QStringLiteral(", id LIMIT ?"),
                         QVariantList{trigram_, onek_} + kosul_.argumanlar + QVariantList{kalan});
        if (const std::optional<AramaKosulu> aday = kisaKelimeAdaylari(esikler.trigramAdayi))
            return idler(vt_, QStringLiteral("SELECT id FROM kisiler WHERE (") + aday->kosul + QStringLiteral(") AND ")
                                  + onekKosulu + ve() + sira_ + QStringLiteral(", id LIMIT ?"),
                         aday->argumanlar + QVariantList{onek_} + kosul_.argumanlar + QVariantList{kalan});
        return idler(vt_, QStringLiteral("SELECT id") + yuruyus_ + QStringLiteral(" AND ") + onekKosulu + ve() + sira_
                              + QStringLiteral(" LIMIT ?"),
                     QVariantList{onek_} + kosul_.argumanlar + QVariantList{kalan});
    }

    bool azTrigramAdayiMi()
    {
        if (trigram_.isEmpty())
            return false;
        if (!trigramAdayi_)
            trigramAdayi_ = tekSayi(vt_, QStringLiteral("SELECT count(*) FROM (SELECT rowid FROM kisi_ara WHERE kisi_ara "
                                                        "MATCH ? LIMIT ?)"),
                                    {trigram_, esikler.trigramAdayi});
        return *trigramAdayi_ < esikler.trigramAdayi;
    }

    // The contacts that may hold a word of one or two letters (not digits, which also search the
    // phone): those with a trigram starting with it, and those whose search text ends with it (for
    // one letter: in its last two characters), which no trigram starts with. Taken when the word's
    // trigrams are in fewer than `enFazla` contacts; none when every such word is commoner.
    std::optional<AramaKosulu> kisaKelimeAdaylari(qint64 enFazla)
    {
        if (kisaKelimeSiniri_ == enFazla)
            return kisaKelimeAdayi_;
        kisaKelimeSiniri_ = enFazla;
        kisaKelimeAdayi_.reset();
        if (!kisiAramaTerimleriVarMi(vt_))
            return std::nullopt;
        QStringList kisalar;
        for (const QString& kelime : kelimeler_) {
            if (kelime.size() < 3 && !rakamlardanMi(kelime))
                kisalar << kelime;
        }
        // Two letters are usually the rarer, and the word being typed (the last) more often than
        // the earlier ones; a common word costs a read of its terms, so the likely rare ones go first.
        std::reverse(kisalar.begin(), kisalar.end());
        std::stable_sort(kisalar.begin(), kisalar.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
        for (const QString& kelime : kisalar) {
            QString ust = kelime;
            ust.back() = QChar(ust.back().unicode() + 1);
            sqlite::Deyim d = vt_.hazirla("SELECT term, doc FROM kisi_ara_terimler WHERE term >= ? AND term < ?");
            d.bagla(1, kelime).bagla(2, ust);
            QStringList ifadeler;
            qint64 toplam = 0;
            while (toplam < enFazla && d.adim()) {
                QString terim = d.metin(0);
                ifadeler << QLatin1Char('"') + terim.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
                toplam += d.tamsayi(1);
            }
            if (toplam >= enFazla)
                continue;
            // One list of ids, so that the search reads them by id rather than walking an index.
            AramaKosulu k;
            QStringList parcalar;
            if (!ifadeler.isEmpty()) {
                parcalar << QStringLiteral("SELECT rowid FROM kisi_ara WHERE kisi_ara MATCH ?");
                k.argumanlar << ifadeler.join(QStringLiteral(" OR "));
            }
            if (kelime.size() == 2) {
                parcalar << QStringLiteral("SELECT id FROM kisiler WHERE lower(substr(arama, -2)) = ?");
                k.argumanlar << kelime;
            } else {
                parcalar << QStringLiteral("SELECT id FROM kisiler WHERE lower(substr(arama, -1)) = ?")
                         << QStringLiteral("SELECT id FROM kisiler WHERE lower(substr(arama, -2)) >= ? AND "
                                           "lower(substr(arama, -2)) < ?");
                k.argumanlar << kelime << kelime << ust;
            }
            k.kosul = QStringLiteral("id IN (") + parcalar.join(QStringLiteral(" UNION ALL ")) + QLatin1Char(')');
            kisaKelimeAdayi_ = k;
            break;
        }
        return kisaKelimeAdayi_;
    }

    sqlite::Baglanti& vt_;
    const int sinir_;
    const AramaKosulu kosul_;
    QString ilkKelime_;
    QString onek_;
    QString trigram_;
    QString indeks_;
    QString yuruyus_;
    QString sira_;
    std::optional<qint64> trigramAdayi_;
    QStringList kelimeler_;
    qint64 kisaKelimeSiniri_ = -1;
    std::optional<AramaKosulu> kisaKelimeAdayi_;
};

} // namespace

KisiAramaEsikleri kisiAramaEsikleri() { return esikler; }

void kisiAramaEsikleriniAyarla(const KisiAramaEsikleri& yeni) { esikler = yeni; }

AramaKosulu aramaKosuluKur(const QString& metin, const std::optional<QString>& telefonSutunu, bool idEslesmesi)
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
    return kisilereCevir(
        servis_.veritabani().sorgula(kisilerTablosu, {}, k.kosul, k.argumanlar, QStringLiteral("unvan_anahtar ASC"), 1000));
}

QList<KisiKaydi> KisiDeposu::kisiAra(const QString& metin, int sinir, std::optional<KisiRolu> rol)
{
    sqlite::Baglanti& vt = servis_.veritabani();
    if (sinir > 0 && sinir <= siraliYolSiniri && kisiSiralamaIndeksleriVarMi(vt)) {
        QList<KisiKaydi> sonuc;
        for (const qint64 id : SiraliArama(vt, metin, sinir, rol).ara()) {
            if (std::optional<KisiKaydi> kisi = kisiGetir(id))
                sonuc << *kisi;
        }
        return sonuc;
    }
    const AramaKosulu k = indeksliKosul(vt, metin);
    const QStringList kelimeListesi = kelimeler(metin);
    const QString ilkKelime = kelimeListesi.isEmpty() ? QString() : kelimeListesi.first();
    const QString kullanim = kullanimIfadesi(rol);
    QString sql = QStringLiteral("SELECT * FROM kisiler ");
    if (!k.kosul.isEmpty())
        sql += QStringLiteral("WHERE ") + k.kosul;
    // Equal ranks in rising id, as the ranked road gives them (and as a scan of the table does).
    sql += QStringLiteral(" ORDER BY (unvan_anahtar LIKE ?) DESC, ") + kullanim
        + QStringLiteral(" DESC, son_kullanim DESC, id LIMIT ?");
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
    const QList<sqlite::Satir> satirlar = servis_.veritabani().sorgula(kisilerTablosu, {}, QStringLiteral("id = ?"), {id}, {}, 1);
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
        eslesme = servis_.veritabani().sorgula(tablo, {}, QStringLiteral("unvan_anahtar = ? AND telefon_rakam = ?"),
                                      {anahtar, rakam}, {}, 1);
        // A contact of that name saved without a phone gains this one.
        if (eslesme.isEmpty())
            eslesme = servis_.veritabani().sorgula(tablo, {}, QStringLiteral("unvan_anahtar = ? AND telefon_rakam = ''"),
                                          {anahtar}, {}, 1);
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
                        birlestir(kisi.telefon, kayitli.kisi.telefon), birlestir(kisi.vergiNo, kayitli.kisi.vergiNo)};
    sqlite::Satir satir = birlesik.satiraCevir();
    satir.ekle(QStringLiteral("son_kullanim"), zaman);
    servis_.veritabani().guncelle(tablo, satir, QStringLiteral("id = ?"), {kayitli.id});
    // The column name is one of the two fixed names above, never text from outside.
    servis_.veritabani().calistir(QStringLiteral("UPDATE kisiler SET ") + sayacSutunu + QStringLiteral(" = ") + sayacSutunu
                             + QStringLiteral(" + 1 WHERE id = ?"),
                         {kayitli.id});
    return kayitli.id;
}

} // namespace nuvelo
