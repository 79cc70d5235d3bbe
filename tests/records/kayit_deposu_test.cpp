// The shipment condition (text and arguments in their fixed order) and the store's rows and counts
// on a small database: day bounds, id matches, paging and the contact's role.
#include "contacts/kisi_deposu.h"
#include "records/kayit_deposu.h"
#include "shipments/gonderi_deposu.h"

#include "ortak/veritabani_yardimci.h"

#include <gtest/gtest.h>

using namespace nuvelo;
using test::GeciciVeritabani;

namespace {

TEST(KosulMetni, TumParcalarSabitSiradaVeArgumanlarAyniSirada)
{
    GonderiSorgusu s;
    s.arama = QStringLiteral("  Şahin 42 ");
    s.bas = QDate(2025, 3, 1);
    s.bit = QDate(2025, 3, 31);
    s.kisiId = 7;
    s.iptalHaric = true;
    const GonderiKosulu k = gonderiKosuluKur(s);
    EXPECT_EQ(k.kosul, QStringLiteral(
                           "(arama LIKE ?) AND (arama LIKE ? OR id = ?) AND (gonderen_id = ? OR alici_id = ?)"
                           " AND tarih >= ? AND tarih < ? AND iptal = 0"));
    EXPECT_EQ(k.argumanlar, (QVariantList{QStringLiteral("%sahin%"), QStringLiteral("%42%"), qint64(42),
                                          qint64(7), qint64(7), QStringLiteral("2025-03-01T00:00:00.000"),
                                          QStringLiteral("2025-04-01T00:00:00.000")}));
}

TEST(KosulMetni, FiltreTablosu)
{
    struct Durum
    {
        const char* ad;
        GonderiSorgusu sorgu;
        const char* kosul;
        QVariantList argumanlar;
    };
    GonderiSorgusu bos;
    GonderiSorgusu bosluklar;
    bosluklar.arama = QStringLiteral(" \t ");
    GonderiSorgusu gonderen;
    gonderen.kisiId = 9;
    gonderen.rol = KisiRolu::gonderen;
    GonderiSorgusu alici = gonderen;
    alici.rol = KisiRolu::alici;
    GonderiSorgusu kisisizRol;
    kisisizRol.rol = KisiRolu::alici;
    GonderiSorgusu yilSonu;
    yilSonu.bas = QDate(2025, 12, 31);
    yilSonu.bit = QDate(2025, 12, 31);
    GonderiSorgusu uzunSayi;
    uzunSayi.arama = QStringLiteral("123456789012345678901234567890");
    GonderiSorgusu iptalsiz;
    iptalsiz.iptalHaric = true;
    GonderiSorgusu haric;
    haric.haric = {3, 5};
    const Durum durumlar[] = {
        {"hiçbir şey", bos, "", {}},
        {"yalnız boşluk", bosluklar, "", {}},
        {"gönderen", gonderen, "gonderen_id = ?", {qint64(9)}},
        {"alıcı", alici, "alici_id = ?", {qint64(9)}},
        {"kişisiz rol koşul eklemez", kisisizRol, "", {}},
        {"tek gün yıl sonu",
         yilSonu,
         "tarih >= ? AND tarih < ?",
         {QStringLiteral("2025-12-31T00:00:00.000"), QStringLiteral("2026-01-01T00:00:00.000")}},
        // 30 digits do not fit an id: the word is searched as text only, nothing throws.
        {"30 haneli sayı", uzunSayi, "(arama LIKE ?)", {QStringLiteral("%123456789012345678901234567890%")}},
        {"yalnız iptal hariç", iptalsiz, "iptal = 0", {}},
        // However many ids, one argument: the text never grows with them.
        {"okunamayanlar hariç",
         haric,
         "id NOT IN (SELECT value FROM json_each(?))",
         {QStringLiteral("[3,5]")}},
    };
    for (const Durum& d : durumlar) {
        const GonderiKosulu k = gonderiKosuluKur(d.sorgu);
        EXPECT_EQ(k.kosul, QString::fromUtf8(d.kosul)) << d.ad;
        EXPECT_EQ(k.argumanlar, d.argumanlar) << d.ad;
    }
}

// Five shipments: two on 7 March (one just before midnight), one at midnight of 8 March, one
// cancelled, and two parties that swap roles.
class KayitDeposuTesti : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VeritabaniServisi& db = vt.ac();
        // A contact is a name with its phone: each party keeps one phone in both roles.
        const auto telefon = [](const QString& ad) {
            return ad.startsWith(QStringLiteral("ŞAHİN")) ? QStringLiteral("0555 444 55 66")
                                                          : QStringLiteral("0532 111 22 33");
        };
        const auto kaydet = [&](const QDateTime& tarih, const QString& gonderen, const QString& alici) {
            Gonderi g = test::ornekGonderi(gonderen, telefon(gonderen), alici, telefon(alici));
            g.tarih = tarih;
            return *GonderiDeposu(db).gonderiKaydet(g, std::nullopt).id;
        };
        ids << kaydet(QDateTime(QDate(2025, 3, 6), QTime(23, 59, 59, 999)), QStringLiteral("ÖZEL KARGO"),
                      QStringLiteral("ŞAHİN GIDA"));
        ids << kaydet(QDateTime(QDate(2025, 3, 7), QTime(0, 0)), QStringLiteral("ŞAHİN GIDA"),
                      QStringLiteral("ÖZEL KARGO"));
        ids << kaydet(QDateTime(QDate(2025, 3, 7), QTime(23, 59, 59, 999)), QStringLiteral("IŞIK TEKSTİL"),
                      QStringLiteral("ŞAHİN GIDA"));
        ids << kaydet(QDateTime(QDate(2025, 3, 8), QTime(0, 0)), QStringLiteral("ÖZEL KARGO"),
                      QStringLiteral("IŞIK TEKSTİL"));
        ids << kaydet(QDateTime(QDate(2025, 3, 9), QTime(10, 0)), QStringLiteral("ÇELİK YAPI"),
                      QStringLiteral("ŞAHİN GIDA"));
        db.veritabani().calistir(QStringLiteral("UPDATE gonderiler SET iptal = 1 WHERE id = ?"), {ids[4]});
        sahin = KisiDeposu(db).kisiAra(QStringLiteral("şahin gıda"), 1).first().id;
    }

    QList<qint64> idler(const QList<Gonderi>& gonderiler)
    {
        QList<qint64> sonuc;
        for (const Gonderi& g : gonderiler)
            sonuc << *g.id;
        return sonuc;
    }

    GeciciVeritabani vt;
    QList<qint64> ids;
    qint64 sahin = 0;
};

TEST_F(KayitDeposuTesti, TekGunGeceYarisindanErtesiGeceYarisinaKadar)
{
    KayitDeposu depo(*vt.servis);
    GonderiSorgusu s;
    s.bas = s.bit = QDate(2025, 3, 7);
    EXPECT_EQ(idler(depo.gonderileriSorgula(s)), (QList<qint64>{ids[2], ids[1]}));
    EXPECT_EQ(depo.gonderiSay(s), 2);
}

TEST_F(KayitDeposuTesti, SayiKelimesiIdyiDeBulur)
{
    KayitDeposu depo(*vt.servis);
    // An id whose digits appear in no search text: only the id can match.
    vt.servis->veritabani().calistir(QStringLiteral("UPDATE gonderiler SET id = 987654 WHERE id = ?"),
                                     {ids[2]});
    GonderiSorgusu s;
    s.arama = QStringLiteral("987654");
    EXPECT_EQ(idler(depo.gonderileriSorgula(s)), (QList<qint64>{987654}));
    s.arama = QStringLiteral("123456789012345678901234567890");
    EXPECT_TRUE(depo.gonderileriSorgula(s).isEmpty());
    EXPECT_EQ(depo.gonderiSay(s), 0);
}

TEST_F(KayitDeposuTesti, FisNumarasiBasildigiGibi)
{
    KayitDeposu depo(*vt.servis);
    struct Durum
    {
        QString metin;
        QList<qint64> beklenen;
    };
    const Durum durumlar[] = {
        {QStringLiteral("F-2025-%1").arg(ids[2], 6, 10, QLatin1Char('0')), {ids[2]}},
        {QStringLiteral("  f-2025-%1 ").arg(ids[3]), {ids[3]}},
        {QStringLiteral("F-2024-%1").arg(ids[2], 6, 10, QLatin1Char('0')), {}}, // another year
        {QStringLiteral("F-2025-999999"), {}},
    };
    for (const Durum& d : durumlar) {
        GonderiSorgusu s;
        s.arama = d.metin;
        EXPECT_EQ(idler(depo.gonderileriSorgula(s)), d.beklenen) << d.metin.toStdString();
        EXPECT_EQ(depo.gonderiSay(s), d.beklenen.size()) << d.metin.toStdString();
    }
    GonderiSorgusu s;
    s.arama = QStringLiteral("F-2025-000003");
    EXPECT_EQ(gonderiKosuluKur(s).kosul, QStringLiteral("(id = ? AND tarih LIKE ?)"));
    EXPECT_EQ(gonderiKosuluKur(s).argumanlar, (QVariantList{qint64(3), QStringLiteral("2025-%")}));
}

TEST_F(KayitDeposuTesti, IsimTelefonVeTurkceHarfler)
{
    KayitDeposu depo(*vt.servis);
    GonderiSorgusu s;
    s.arama = QStringLiteral("işik");
    EXPECT_EQ(idler(depo.gonderileriSorgula(s)), (QList<qint64>{ids[3], ids[2]}));
    s.arama = QStringLiteral("ŞAHİN kargo");
    EXPECT_EQ(depo.gonderiSay(s), 2);
    s.arama = QStringLiteral("5554445566");
    EXPECT_EQ(depo.gonderiSay(s), 4); // every shipment with ŞAHİN GIDA on either side
}

TEST_F(KayitDeposuTesti, KisiRolleriVeIptalHaric)
{
    KayitDeposu depo(*vt.servis);
    GonderiSorgusu s;
    s.kisiId = sahin;
    EXPECT_EQ(idler(depo.gonderileriSorgula(s)), (QList<qint64>{ids[4], ids[2], ids[1], ids[0]}));
    s.rol = KisiRolu::gonderen;
    EXPECT_EQ(idler(depo.gonderileriSorgula(s)), (QList<qint64>{ids[1]}));
    s.rol = KisiRolu::alici;
    EXPECT_EQ(depo.gonderiSay(s), 3);
    s.iptalHaric = true;
    EXPECT_EQ(idler(depo.gonderileriSorgula(s)), (QList<qint64>{ids[2], ids[0]}));
    EXPECT_EQ(depo.gonderiSay(s), 2);
}

TEST_F(KayitDeposuTesti, SayfalamaVeSinirsizAtlama)
{
    KayitDeposu depo(*vt.servis);
    const GonderiSorgusu hepsi;
    EXPECT_EQ(idler(depo.gonderileriSorgula(hepsi, 2, 0)), (QList<qint64>{ids[4], ids[3]}));
    EXPECT_EQ(idler(depo.gonderileriSorgula(hepsi, 2, 4)), (QList<qint64>{ids[0]}));
    EXPECT_TRUE(depo.gonderileriSorgula(hepsi, 2, 10).isEmpty());
    // Without a limit the offset is ignored: every row, newest first.
    EXPECT_EQ(depo.gonderileriSorgula(hepsi, std::nullopt, 3).size(), 5);
    EXPECT_EQ(depo.gonderiSay(hepsi), 5);
}

// The cheap search for unreadable rows reads only some columns: with any one column of a row made
// wrong, it must set aside exactly the rows the full read sets aside. Left-out ids count nowhere.
TEST_F(KayitDeposuTesti, OkunamayanAramasiTamOkumaylaAyniSatirlariBulur)
{
    sqlite::Baglanti& b = vt.servis->veritabani();
    KayitDeposu depo(b);
    const GonderiSorgusu hepsi;
    QStringList sutunlar;
    for (const sqlite::Satir& s : b.sorgula(QStringLiteral("PRAGMA table_info(gonderiler)")))
        sutunlar << s.deger(QStringLiteral("name")).toString();
    ASSERT_GT(sutunlar.size(), 20);
    // An INTEGER PRIMARY KEY holds nothing but a whole number, and a contact link only a contact's.
    QStringList yazilamaz{QStringLiteral("id")};
    for (const sqlite::Satir& s : b.sorgula(QStringLiteral("PRAGMA foreign_key_list(gonderiler)")))
        yazilamaz << s.deger(QStringLiteral("from")).toString();
    for (const QString& sutun : sutunlar) {
        if (yazilamaz.contains(sutun))
            continue;
        // Forms the reader refuses and forms it takes though they are not the form we write.
        const struct
        {
            const char* deger;
            bool tarihOkunur;
        } durumlar[] = {
            {"x", false},
            {"", false},
            {"2025-13-45T99:99:99.999", false},
            {"2025-02-30T10:00:00.000", false},
            {"2025-03-07T24:00:00.000", false},
            {"2025-03-07 10:00:00", true},
            {"2025-03-07T10:00:00+03:00", true},
            {"2025-03-07", true},
            {" 2025-03-07T10:00:00.000", true},
        };
        for (const auto& [deger, tarihOkunur] : durumlar) {
            sqlite::Islem geriAlinacak(b, sqlite::Islem::Kilit::Hemen);
            b.calistir(QStringLiteral("UPDATE gonderiler SET %1 = ? WHERE id = ?").arg(sutun),
                       {QString::fromLatin1(deger), ids[1]});
            const QList<OkunamayanSatir> tam = depo.gonderileriOku(hepsi).okunamayanlar;
            EXPECT_EQ(depo.okunamayanGonderiler(hepsi), tam) << qPrintable(sutun) << " = " << deger;
            if (sutun == QStringLiteral("tarih")) {
                EXPECT_EQ(tam.size(), tarihOkunur ? 0 : 1) << deger;
            }
        }
    }

    b.calistir(QStringLiteral("UPDATE gonderiler SET tarih = 'bozuk' WHERE id IN (?, ?)"), {ids[1], ids[3]});
    GonderiSorgusu haric;
    haric.haric = okunamayanKimlikleri(depo.okunamayanGonderiler(hepsi));
    EXPECT_EQ(haric.haric, (QList<qint64>{ids[3], ids[1]}));
    EXPECT_EQ(depo.gonderiSay(haric), 3);
    const OkunanKayitlar<Gonderi> okunan = depo.gonderileriOku(haric);
    EXPECT_EQ(idler(okunan.kayitlar), (QList<qint64>{ids[4], ids[2], ids[0]}));
    EXPECT_TRUE(okunan.okunamayanlar.isEmpty());
}

TEST_F(KayitDeposuTesti, AramaMetniSqlDegistiremez)
{
    KayitDeposu depo(*vt.servis);
    GonderiSorgusu s;
    s.arama = QStringLiteral("') OR 1=1 --");
    EXPECT_EQ(depo.gonderiSay(s), 0);
    EXPECT_EQ(depo.gonderiSay({}), 5);
}

} // namespace

namespace {

// The plan SQLite picks for the page query of a filter, as one text ("SCAN …; SEARCH …").
QString sorguPlani(sqlite::Baglanti& vt, const GonderiSorgusu& s, bool sayim)
{
    const GonderiKosulu k = gonderiKosuluKur(s);
    QString sql = sayim ? QStringLiteral("SELECT COUNT(*) AS n FROM gonderiler")
                        : QStringLiteral("SELECT * FROM gonderiler");
    if (!k.kosul.isEmpty())
        sql += QStringLiteral(" WHERE ") + k.kosul;
    QVariantList argumanlar = k.argumanlar;
    if (!sayim) {
        sql += QStringLiteral(" ORDER BY id DESC LIMIT ? OFFSET ?");
        argumanlar << 100 << 0;
    }
    QStringList adimlar;
    for (const sqlite::Satir& satir : vt.sorgula(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, argumanlar))
        adimlar << satir.deger(QStringLiteral("detail")).toString();
    return adimlar.join(QStringLiteral("; "));
}

TEST(KayitSorguPlani, IndekslerSayfaVeSayimaHizmetEder)
{
    GeciciVeritabani vt;
    sqlite::Baglanti& b = vt.ac().veritabani();
    GonderiSorgusu bos;
    GonderiSorgusu gonderen;
    gonderen.kisiId = 5;
    gonderen.rol = KisiRolu::gonderen;
    GonderiSorgusu alici = gonderen;
    alici.rol = KisiRolu::alici;
    GonderiSorgusu ikisi = gonderen;
    ikisi.rol.reset();
    GonderiSorgusu ay;
    ay.bas = QDate(2025, 3, 1);
    ay.bit = QDate(2025, 3, 31);
    GonderiSorgusu isim;
    isim.arama = QStringLiteral("kaya fırın");

    // The newest page of everything walks the table backwards: no sorting, no scan to the end.
    EXPECT_EQ(sorguPlani(b, bos, false), QStringLiteral("SCAN gonderiler"));
    EXPECT_FALSE(sorguPlani(b, bos, false).contains(QStringLiteral("TEMP B-TREE")));
    // A contact in one role reads its own index, already in id order.
    EXPECT_EQ(sorguPlani(b, gonderen, false),
              QStringLiteral("SEARCH gonderiler USING INDEX gonderiler_gonderen (gonderen_id=?)"));
    EXPECT_EQ(sorguPlani(b, alici, false),
              QStringLiteral("SEARCH gonderiler USING INDEX gonderiler_alici (alici_id=?)"));
    EXPECT_TRUE(sorguPlani(b, gonderen, true).contains(QStringLiteral("COVERING INDEX gonderiler_gonderen")));
    // Both roles: the two indexes joined, then the few rows sorted.
    const QString ikiRol = sorguPlani(b, ikisi, false);
    EXPECT_TRUE(ikiRol.contains(QStringLiteral("MULTI-INDEX OR"))) << ikiRol.toStdString();
    EXPECT_TRUE(ikiRol.contains(QStringLiteral("gonderiler_gonderen")) &&
                ikiRol.contains(QStringLiteral("gonderiler_alici")));
    // A period reads the date index.
    EXPECT_TRUE(sorguPlani(b, ay, true).contains(QStringLiteral("COVERING INDEX gonderiler_tarih")))
        << sorguPlani(b, ay, true).toStdString();
    EXPECT_TRUE(sorguPlani(b, ay, false).contains(QStringLiteral("gonderiler_tarih")))
        << sorguPlani(b, ay, false).toStdString();
    // A word search has no index to use: it walks the table from the newest row and stops after a
    // hundred matches (the count walks it all).
    EXPECT_EQ(sorguPlani(b, isim, false), QStringLiteral("SCAN gonderiler"));
}

} // namespace
