/*
 * Builds the keys and rankings behind the phone comparison, the destination suggestions and the
 * last price of a destination. Texts are compared by a folded key from aramaAnahtari, so different
 * spellings of one place meet, while the spelling shown to the clerk is kept beside it.
 * varisGecmisiGetir merges the shipment rows into a list sorted by use; the caller passes that
 * list to varisOnerileriSirala, which ranks it against the typed text and fills the free places
 * from the fixed names. sonUcretBul takes the same row source in its priced form and then reads
 * one shipment. The fixed names and their keys are built once, on first use.
 */
#include "shipments/taraf_oneri.h"

#include "core/bicimlendirici.h"
#include "core/kisi.h"
#include "core/okuma_yardimcilari.h"
#include "core/veritabani_servisi.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>

namespace nuvelo {

namespace {

constexpr int oneriSiniri = 8;
// Bounds the list that is folded and matched again for each typed text.
constexpr int gecmisSiniri = 500;

// The order shows in the suggestions: matches of one group keep it, so a province comes before a
// terminal that matches equally well.
const QStringList& sabitVarislar()
{
    static const QStringList liste{u"ADANA"_qs,
                                   u"ADIYAMAN"_qs,
                                   u"AFYONKARAHİSAR"_qs,
                                   u"AĞRI"_qs,
                                   u"AKSARAY"_qs,
                                   u"AMASYA"_qs,
                                   u"ANKARA"_qs,
                                   u"ANTALYA"_qs,
                                   u"ARDAHAN"_qs,
                                   u"ARTVİN"_qs,
                                   u"AYDIN"_qs,
                                   u"BALIKESİR"_qs,
                                   u"BARTIN"_qs,
                                   u"BATMAN"_qs,
                                   u"BAYBURT"_qs,
                                   u"BİLECİK"_qs,
                                   u"BİNGÖL"_qs,
                                   u"BİTLİS"_qs,
                                   u"BOLU"_qs,
                                   u"BURDUR"_qs,
                                   u"BURSA"_qs,
                                   u"ÇANAKKALE"_qs,
                                   u"ÇANKIRI"_qs,
                                   u"ÇORUM"_qs,
                                   u"DENİZLİ"_qs,
                                   u"DİYARBAKIR"_qs,
                                   u"DÜZCE"_qs,
                                   u"EDİRNE"_qs,
                                   u"ELAZIĞ"_qs,
                                   u"ERZİNCAN"_qs,
                                   u"ERZURUM"_qs,
                                   u"ESKİŞEHİR"_qs,
                                   u"GAZİANTEP"_qs,
                                   u"GİRESUN"_qs,
                                   u"GÜMÜŞHANE"_qs,
                                   u"HAKKARİ"_qs,
                                   u"HATAY"_qs,
                                   u"IĞDIR"_qs,
                                   u"ISPARTA"_qs,
                                   u"İSTANBUL"_qs,
                                   u"İZMİR"_qs,
                                   u"KAHRAMANMARAŞ"_qs,
                                   u"KARABÜK"_qs,
                                   u"KARAMAN"_qs,
                                   u"KARS"_qs,
                                   u"KASTAMONU"_qs,
                                   u"KAYSERİ"_qs,
                                   u"KIRIKKALE"_qs,
                                   u"KIRKLARELİ"_qs,
                                   u"KIRŞEHİR"_qs,
                                   u"KİLİS"_qs,
                                   u"KOCAELİ"_qs,
                                   u"KONYA"_qs,
                                   u"KÜTAHYA"_qs,
                                   u"MALATYA"_qs,
                                   u"MANİSA"_qs,
                                   u"MARDİN"_qs,
                                   u"MERSİN"_qs,
                                   u"MUĞLA"_qs,
                                   u"MUŞ"_qs,
                                   u"NEVŞEHİR"_qs,
                                   u"NİĞDE"_qs,
                                   u"ORDU"_qs,
                                   u"OSMANİYE"_qs,
                                   u"RİZE"_qs,
                                   u"SAKARYA"_qs,
                                   u"SAMSUN"_qs,
                                   u"SİİRT"_qs,
                                   u"SİNOP"_qs,
                                   u"SİVAS"_qs,
                                   u"ŞANLIURFA"_qs,
                                   u"ŞIRNAK"_qs,
                                   u"TEKİRDAĞ"_qs,
                                   u"TOKAT"_qs,
                                   u"TRABZON"_qs,
                                   u"TUNCELİ"_qs,
                                   u"UŞAK"_qs,
                                   u"VAN"_qs,
                                   u"YALOVA"_qs,
                                   u"YOZGAT"_qs,
                                   u"ZONGULDAK"_qs,
                                   u"İSTANBUL ESENLER OTOGARI"_qs,
                                   u"İSTANBUL ALİBEYKÖY OTOGARI"_qs,
                                   u"İSTANBUL DUDULLU OTOGARI"_qs,
                                   u"İSTANBUL HAREM OTOGARI"_qs,
                                   u"ANKARA AŞTİ"_qs,
                                   u"İZMİR OTOGARI"_qs,
                                   u"BURSA OTOGARI"_qs,
                                   u"ANTALYA OTOGARI"_qs,
                                   u"ADANA OTOGARI"_qs,
                                   u"KONYA OTOGARI"_qs,
                                   u"GAZİANTEP OTOGARI"_qs,
                                   u"KAYSERİ OTOGARI"_qs,
                                   u"TRABZON OTOGARI"_qs,
                                   u"SAMSUN OTOGARI"_qs,
                                   u"ESKİŞEHİR OTOGARI"_qs,
                                   u"DİYARBAKIR OTOGARI"_qs,
                                   u"MERSİN OTOGARI"_qs,
                                   u"DENİZLİ OTOGARI"_qs,
                                   u"ERZURUM OTOGARI"_qs,
                                   u"ŞANLIURFA OTOGARI"_qs,
                                   u"MALATYA OTOGARI"_qs,
                                   u"SİVAS OTOGARI"_qs};
    return liste;
}

// Position i here belongs to position i in sabitVarislar(), and sabitVarisOnerileri reads both
// with one index, so neither list may be sorted or filtered alone.
const QStringList& sabitAnahtarlar()
{
    static const QStringList anahtarlar = [] {
        QStringList sonuc;
        for (const QString& ad : sabitVarislar())
            sonuc << aramaAnahtari(ad);
        return sonuc;
    }();
    return anahtarlar;
}

// 0: the key starts with the text, 1: a word of it does, 2: it contains the text, -1: no match.
int eslesmeGrubu(const QString& anahtar, const QString& aranan)
{
    // The tests go from the strongest match to the weakest, so a key lands in its best group. For
    // the key "ankara asti", the text "ank" gives 0, "asti" gives 1 and "kara" gives 2. An empty
    // text would give 0 for any key, which is why the callers return before asking.
    if (anahtar.startsWith(aranan))
        return 0;
    // Only a space opens a word here; text after a hyphen or a bracket falls through to the next
    // group.
    if (anahtar.contains(QLatin1Char(' ') + aranan))
        return 1;
    if (anahtar.contains(aranan))
        return 2;
    return -1;
}

// Per destination text (`yer`): the count (`sayi`) and the newest id (`son`) of the not cancelled
// shipments, or with `ucretli` the newest id of those with a price. The summary kept beside the
// shipments answers without reading them; a file without it is grouped directly.
QList<sqlite::Satir> varisSatirlari(VeritabaniServisi& vt, bool ucretli)
{
    sqlite::Baglanti& b = vt.veritabani();
    // Both sources name their columns alike, so the callers read `yer`, `son` and `sayi` without
    // knowing which one answered. `sayi` is absent from the priced form.
    if (varisOzetiVarMi(b))
        return b.sorgula(ucretli ? QStringLiteral("SELECT yer, son_ucretli AS son FROM varis_ozeti "
                                                  "WHERE son_ucretli IS NOT NULL ORDER BY yer")
                                 : QStringLiteral("SELECT yer, sayi, son FROM varis_ozeti ORDER BY yer"));
    // Grouping is by the raw text, so two spellings of one place come back as two rows and the
    // callers have to merge them by key.
    return b.sorgula(
        ucretli
            ? QStringLiteral("SELECT alici_adres AS yer, MAX(id) AS son FROM gonderiler WHERE ucret "
                             "IS NOT NULL AND TRIM(alici_adres) <> '' AND iptal = 0 GROUP BY alici_adres")
            : QStringLiteral("SELECT alici_adres AS yer, COUNT(*) AS sayi, MAX(id) AS son FROM "
                             "gonderiler WHERE TRIM(alici_adres) <> '' AND iptal = 0 GROUP BY alici_adres"));
}

} // namespace

QString telefonNormallestir(const QString& metin)
{
    const QString rakamlar = rakamlariAyikla(metin);
    // The length is tested together with the prefix: 12 digits starting with 90 lose two, 11
    // starting with 0 lose one, and both end at 10. A half-typed "0532" has 4 digits and keeps its
    // 0.
    if (rakamlar.size() == 12 && rakamlar.startsWith(QLatin1String("90")))
        return rakamlar.mid(2);
    if (rakamlar.size() == 11 && rakamlar.startsWith(QLatin1Char('0')))
        return rakamlar.mid(1);
    return rakamlar;
}

bool ayniTelefonMu(const QString& a, const QString& b)
{
    // Two texts that both give an empty key count as the same phone.
    return telefonNormallestir(a) == telefonNormallestir(b);
}

QStringList sabitVarisOnerileri(const QString& metin, int sinir)
{
    const QString aranan = aramaAnahtari(metin);
    // Every key starts with the empty string, so without this a blank text would return the whole
    // list up to the limit.
    if (aranan.isEmpty())
        return {};
    std::array<QStringList, 3> gruplar;
    const QStringList& adlar = sabitVarislar();
    const QStringList& anahtarlar = sabitAnahtarlar();
    for (qsizetype i = 0; i < adlar.size(); ++i) {
        const int grup = eslesmeGrubu(anahtarlar[i], aranan);
        if (grup >= 0)
            gruplar[grup] << adlar[i];
    }
    QStringList sonuc = gruplar[0] + gruplar[1] + gruplar[2];
    // mid() takes a negative length as "to the end", so a negative limit is raised to 0 and gives
    // an empty list.
    return sonuc.mid(0, std::max(sinir, 0));
}

QStringList varisOnerileriSirala(const QString& metin, const QStringList& gecmis)
{
    const QString aranan = aramaAnahtari(metin);
    // Nothing to match against, so the first entries are taken as they come; they are the most
    // used ones because varisGecmisiGetir sorted them so.
    if (aranan.isEmpty())
        return gecmis.mid(0, oneriSiniri);
    std::array<QStringList, 3> gruplar;
    QSet<QString> gorulen;
    for (const QString& yer : gecmis) {
        const QString anahtar = aramaAnahtari(yer);
        if (anahtar.isEmpty())
            continue;
        // The key is recorded, not the text, so a fixed name is also left out when the history
        // holds it in another spelling.
        gorulen.insert(anahtar);
        const int grup = eslesmeGrubu(anahtar, aranan);
        if (grup >= 0)
            gruplar[grup] << yer;
    }
    QStringList sonuc = gruplar[0] + gruplar[1] + gruplar[2];
    // Asks for all fixed matches, not for 8. If the first 8 were all in the history already, a
    // limit of 8 would leave nothing to add although later matches exist.
    for (const QString& ad : sabitVarisOnerileri(metin, int(sabitVarislar().size()))) {
        if (sonuc.size() >= oneriSiniri)
            break;
        if (!gorulen.contains(aramaAnahtari(ad)))
            sonuc << ad;
    }
    // The loop above limits just the fixed names. With 12 matches from the history it stops at
    // once, and the cut to 8 happens here.
    return sonuc.mid(0, oneriSiniri);
}

QStringList varisGecmisiGetir(VeritabaniServisi& vt)
{
    // One entry per folded key. `sayi` and `son` cover all spellings together, while the three
    // `gosterim` fields describe the one spelling chosen for display.
    struct Toplam
    {
        QString anahtar;
        qint64 sayi = 0;
        qint64 son = 0;
        QString gosterim;
        qint64 gosterimSayisi = 0;
        qint64 gosterimSon = 0;
    };
    const QList<sqlite::Satir> satirlar = varisSatirlari(vt, false);
    QList<Toplam> toplamlar;
    // Maps a key to its index in `toplamlar`. An index stays right when append() moves the
    // elements, which a pointer would not.
    QHash<QString, qsizetype> sira;
    for (const sqlite::Satir& satir : satirlar) {
        const QString yer = satir.deger(QStringLiteral("yer")).toString().trimmed();
        const QString anahtar = aramaAnahtari(yer);
        if (anahtar.isEmpty())
            continue;
        const qint64 sayi = satir.deger(QStringLiteral("sayi")).toLongLong();
        const qint64 son = satir.deger(QStringLiteral("son")).toLongLong();
        auto bulunan = sira.constFind(anahtar);
        // The first spelling met opens the entry, so its own count and id serve both as the total
        // and as the mark for the next spelling to beat.
        if (bulunan == sira.constEnd()) {
            sira.insert(anahtar, toplamlar.size());
            toplamlar.append(Toplam{anahtar, sayi, son, yer, sayi, son});
            continue;
        }
        Toplam& t = toplamlar[*bulunan];
        // If "ANKARA" (5 shipments, newest id 30) and "Ankara" (3, newest id 40) share a key, the
        // entry ends with 8 and 40 but shows "ANKARA", whichever row comes first.
        t.sayi += sayi;
        t.son = std::max(t.son, son);
        // Compares with the shown spelling's own count, not with the total, which has just grown.
        // Equal counts go to the spelling with the newer id.
        if (sayi > t.gosterimSayisi || (sayi == t.gosterimSayisi && son > t.gosterimSon)) {
            t.gosterim = yer;
            t.gosterimSayisi = sayi;
            t.gosterimSon = son;
        }
    }
    // Keys are unique in the list, so the last comparison settles any tie and the order is the
    // same on each run, although std::sort does not keep equal elements in place.
    std::sort(toplamlar.begin(), toplamlar.end(), [](const Toplam& a, const Toplam& b) {
        if (a.sayi != b.sayi)
            return a.sayi > b.sayi;
        if (a.son != b.son)
            return a.son > b.son;
        return a.anahtar < b.anahtar;
    });
    QStringList sonuc;
    for (const Toplam& t : toplamlar) {
        // The cut comes after the sort, so the least used destinations are the ones dropped.
        if (sonuc.size() >= gecmisSiniri)
            break;
        sonuc << t.gosterim;
    }
    return sonuc;
}

std::optional<double> sonUcretBul(VeritabaniServisi& vt, const QString& varis)
{
    const QString anahtar = aramaAnahtari(varis);
    if (anahtar.isEmpty())
        return std::nullopt;
    const QList<sqlite::Satir> satirlar = varisSatirlari(vt, true);
    std::optional<qint64> enYeni;
    for (const sqlite::Satir& satir : satirlar) {
        // The rows are grouped by raw spelling, so several may fold to the key asked for. All are
        // looked at, and the highest id among them counts as the newest.
        if (aramaAnahtari(satir.deger(QStringLiteral("yer")).toString()) != anahtar)
            continue;
        const qint64 son = satir.deger(QStringLiteral("son")).toLongLong();
        if (!enYeni || son > *enYeni)
            enYeni = son;
    }
    if (!enYeni)
        return std::nullopt;
    // The rows carry an id but no price, so the price takes a second query on that one shipment.
    const QList<sqlite::Satir> ucret = vt.veritabani().sorgula(
        QStringLiteral("SELECT ucret FROM gonderiler WHERE id = ? LIMIT 1"), {QVariant::fromValue(*enYeni)});
    if (ucret.isEmpty() || ucret.first().deger(QStringLiteral("ucret")).isNull())
        return std::nullopt;
    return ucret.first().deger(QStringLiteral("ucret")).toDouble();
}

} // namespace nuvelo
