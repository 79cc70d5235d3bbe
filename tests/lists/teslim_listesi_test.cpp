// Delivery lists: the record with its frozen lines, and the list store on a real database.
#include "ortak/veritabani_yardimci.h"

#include "core/iso_tarih.h"
#include "core/kayit_okuma.h"
#include "lists/teslim_listesi_deposu.h"
#include "shipments/gonderi_deposu.h"

using namespace nuvelo;
using namespace nuvelo::test;

namespace {

// Builds a line whose slip number is the id padded to six digits, so 7 gives "000007". The five
// milliseconds and the Turkish letters are there so that a writer that drops fractions or harms
// non-ASCII text fails the comparisons.
ListeKalemi ornekKalem(qint64 id, int adet, std::optional<double> masraf)
{
    return ListeKalemi{id,
                       QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0')),
                       QDateTime(QDate(2025, 3, 7), QTime(9, 30, 0, 5)),
                       QStringLiteral("ÖZEL KARGO"),
                       QStringLiteral("0532"),
                       QStringLiteral("ŞAHİN"),
                       QStringLiteral("0555"),
                       QStringLiteral("KAHRAMANMARAŞ"),
                       adet,
                       masraf};
}

// A list row as a query would hand it over, without the columns gonderi_sayisi and toplam_adet; a
// test that needs them adds them with ekle. Leaving kesilis out gives a null value, which reads as
// a list still open.
sqlite::Satir listeSatiri(const QVariant& donuk, const QVariant& kesilis = {})
{
    return sqlite::Satir{{QStringLiteral("id"), 4},
                         {QStringLiteral("ad"), QStringLiteral("ANKARA SEFERİ")},
                         {QStringLiteral("acilis"), QStringLiteral("2025-03-06T18:00:00.000")},
                         {QStringLiteral("kesilis"), kesilis},
                         {QStringLiteral("aciklama"), QVariant()},
                         {QStringLiteral("masraf"), QVariant()},
                         {QStringLiteral("donuk"), donuk}};
}

} // namespace

TEST(ListeKalemiJson, AnahtarSirasiVeMasrafYalnizVarsa)
{
    const QString metin = donukMetniYaz({ornekKalem(7, 2, 35.0), ornekKalem(8, 1, std::nullopt)});
    // The whole text is compared, so the order of the keys, the three digits of milliseconds and
    // the form of the number (35.0, not 35) are all fixed here. The second line has no expense and
    // must leave the key out rather than write a null.
    EXPECT_EQ(
        metin,
        QStringLiteral(
            R"([{"id":7,"fis_no":"000007","tarih":"2025-03-07T09:30:00.005","gonderen":"ÖZEL KARGO","gonderen_tel":"0532",)"
            R"("alici":"ŞAHİN","alici_tel":"0555","varis":"KAHRAMANMARAŞ","adet":2,"masraf":35.0},)"
            R"({"id":8,"fis_no":"000008","tarih":"2025-03-07T09:30:00.005","gonderen":"ÖZEL KARGO","gonderen_tel":"0532",)"
            R"("alici":"ŞAHİN","alici_tel":"0555","varis":"KAHRAMANMARAŞ","adet":1}])"));
    // Reading the text back must give equal lines, which also shows that a missing masraf key
    // returns as nullopt and not as 0.
    EXPECT_EQ(donukMetniniCoz(metin),
              (QList<ListeKalemi>{ornekKalem(7, 2, 35.0), ornekKalem(8, 1, std::nullopt)}));
}

TEST(ListeKalemiJson, EksikAlanlarVarsayilanBozukOlanlarHata)
{
    // One entry covers the lenient cases: adet and fis_no are missing, gonderen is an explicit
    // null, masraf is a whole number, and the time has six fraction digits, of which the first
    // three are kept (.123456 becomes 123 ms).
    const QList<ListeKalemi> k = donukMetniniCoz(
        QStringLiteral(R"([{"id":3,"tarih":"2025-03-07T09:30:00.123456","gonderen":null,"masraf":12}])"));
    ASSERT_EQ(k.size(), 1);
    EXPECT_EQ(k[0].adet, 1);
    EXPECT_EQ(k[0].masraf, 12.0);
    EXPECT_EQ(k[0].gonderen, QString());
    EXPECT_EQ(k[0].fisNo, QString());
    EXPECT_EQ(k[0].tarih, QDateTime(QDate(2025, 3, 7), QTime(9, 30, 0, 123)));

    // Each text breaks the format in its own way: unfinished JSON, an object at the root, an entry
    // that is no object, a missing or quoted id, a missing or differently written date, then adet,
    // gonderen and masraf with the wrong JSON type. A missing adet becomes 1 above, but one that
    // is present and unreadable must throw instead of falling back to that default.
    for (const char* bozuk :
         {"[{", "{}", "[1]", R"([{"tarih":"2025-03-07"}])", R"([{"id":"3","tarih":"2025-03-07"}])",
          R"([{"id":3}])", R"([{"id":3,"tarih":"07.03.2025"}])",
          R"([{"id":3,"tarih":"2025-03-07","adet":"iki"}])",
          R"([{"id":3,"tarih":"2025-03-07","gonderen":5}])",
          R"([{"id":3,"tarih":"2025-03-07","masraf":"5"}])"}) {
        SCOPED_TRACE(bozuk);
        EXPECT_THROW(donukMetniniCoz(QString::fromUtf8(bozuk)), KayitBicimHatasi);
    }
}

TEST(TeslimListesiKaydi, SayilarSorgudanYoksaKalemlerden)
{
    const QString donuk = donukMetniYaz({ornekKalem(1, 2, {}), ornekKalem(2, 5, {})});
    // This row carries no count columns, so the counts come from the frozen lines: two lines, and
    // 2 + 5 = 7 pieces.
    const TeslimListesi kesik =
        TeslimListesi::satirdanOlustur(listeSatiri(donuk, QStringLiteral("2025-03-07T20:00:00.000")));
    EXPECT_EQ(kesik.gonderiSayisi, 2);
    EXPECT_EQ(kesik.toplamAdet, 7);
    EXPECT_EQ(kesik.aciklama, QString());
    EXPECT_EQ(kesik.kesilis, QDateTime(QDate(2025, 3, 7), QTime(20, 0)));

    // An open list has no frozen lines to count, so 3 and 9 can only come from the columns added
    // here. The record takes them as they are while kalemler stays empty.
    sqlite::Satir acikSatir = listeSatiri(QVariant());
    acikSatir.ekle(QStringLiteral("gonderi_sayisi"), 3);
    acikSatir.ekle(QStringLiteral("toplam_adet"), 9);
    const TeslimListesi acik = TeslimListesi::satirdanOlustur(acikSatir);
    EXPECT_TRUE(acik.kalemler.isEmpty());
    EXPECT_FALSE(acik.kesilis.has_value());
    EXPECT_EQ(acik.gonderiSayisi, 3);
    EXPECT_EQ(acik.toplamAdet, 9);

    // A null kesilis means an open list, but a text there that is no date is an error and must not
    // be taken for "open".
    EXPECT_THROW(TeslimListesi::satirdanOlustur(listeSatiri(QStringLiteral(""), QStringLiteral("dün"))),
                 KayitBicimHatasi);
    // Unlike kesilis, the opening time is required, so a null in it throws.
    sqlite::Satir tarihsiz = listeSatiri(QStringLiteral(""));
    tarihsiz.ekle(QStringLiteral("acilis"), QVariant());
    EXPECT_THROW(TeslimListesi::satirdanOlustur(tarihsiz), KayitBicimHatasi);
}

TEST(TeslimListesiKaydi, OncedenAcikMiTakvimGunune)
{
    TeslimListesi l;
    // The calendar day decides, not the time that has passed: from 23:59 to 00:01 is two minutes
    // and counts as open from before, while 59 seconds later on the same day does not.
    l.acilis = QDateTime(QDate(2025, 3, 6), QTime(23, 59));
    EXPECT_TRUE(l.oncedenAcikMi(QDateTime(QDate(2025, 3, 7), QTime(0, 1))));
    EXPECT_FALSE(l.oncedenAcikMi(QDateTime(QDate(2025, 3, 6), QTime(23, 59, 59))));
    // Once the list is cut the answer is false, even when asked three days later.
    l.kesilis = QDateTime(QDate(2025, 3, 6), QTime(23, 59));
    EXPECT_FALSE(l.oncedenAcikMi(QDateTime(QDate(2025, 3, 9), QTime(12, 0))));
}

TEST(TeslimListesiKaydi, KalemlerleKopyala)
{
    TeslimListesi acik;
    acik.id = 9;
    acik.ad = QStringLiteral("İZMİR");
    acik.acilis = QDateTime(QDate(2025, 3, 7), QTime(8, 0));
    // A count that deliberately disagrees with the lines given below. The copy must count those
    // lines again, giving 2 shipments and 2 + 4 = 6 pieces, and not carry the 5 over.
    acik.gonderiSayisi = 5;
    const QDateTime kesilis(QDate(2025, 3, 7), QTime(21, 0));
    const TeslimListesi kesik = acik.kalemlerleKopyala(QStringLiteral("34 ABC 12"), 150.0,
                                                       {ornekKalem(1, 2, {}), ornekKalem(3, 4, {})}, kesilis);
    EXPECT_EQ(kesik.id, 9);
    EXPECT_EQ(kesik.ad, acik.ad);
    EXPECT_EQ(kesik.acilis, acik.acilis);
    EXPECT_EQ(kesik.kesilis, kesilis);
    EXPECT_EQ(kesik.masraf, 150.0);
    EXPECT_EQ(kesik.gonderiSayisi, 2);
    EXPECT_EQ(kesik.toplamAdet, 6);
    // The adder takes the running total first and the line second, the argument order of a fold:
    // 10 + 3 = 13.
    EXPECT_EQ(listeAdetToplayici(10, ornekKalem(1, 3, {})), 13);
}

// Googletest builds a new fixture for each test, so each one starts with its own temporary
// database. The stores are made afresh for each call, so what they answer has to come from the
// database and not from an object the test kept.
class ListeDeposu : public ::testing::Test
{
protected:
    // The service is only borrowed from vt, so the pointer is good for as long as the fixture
    // lives.
    void SetUp() override { servis = &vt.ac(); }

    qint64 gonderiEkle(std::optional<qint64> listeId, int adet = 1)
    {
        Gonderi g = ornekGonderi();
        g.adet = adet;
        return *GonderiDeposu(*servis).gonderiKaydet(g, listeId).id;
    }
    // Sets the cut time directly in the table. No lines are frozen by this, so a list cut here
    // still has its shipments as the source of its counts.
    void kes(qint64 listeId, const QString& zaman)
    {
        servis->veritabani().calistir(QStringLiteral("UPDATE teslim_listeleri SET kesilis = ? WHERE id = ?"),
                                      {zaman, listeId});
    }
    // Reads the column past the store, so that a test sees what was really written; a null value
    // means the shipment is on no list.
    QVariant listesi(qint64 gonderiId)
    {
        return tekDeger(servis->veritabani(), QStringLiteral("SELECT liste_id FROM gonderiler WHERE id = ?"),
                        {gonderiId});
    }

    GeciciVeritabani vt;
    VeritabaniServisi* servis = nullptr;
};

TEST_F(ListeDeposu, OlusturVeAcikListelerSayilariyla)
{
    // Taken before the list is made and one millisecond early, as a lower bound for the opening
    // time the store sets itself.
    const QDateTime once = QDateTime::currentDateTime().addMSecs(-1);
    const TeslimListesi a = TeslimListesiDeposu(*servis).listeOlustur(QStringLiteral("  ANKARA  "));
    const TeslimListesi b = TeslimListesiDeposu(*servis).listeOlustur(QStringLiteral("İZMİR"));
    EXPECT_EQ(a.ad, QStringLiteral("ANKARA"));
    EXPECT_GE(a.acilis, once);
    EXPECT_EQ(a.gonderiSayisi, 0);
    // The name is trimmed before it is checked, so blanks alone count as an empty name.
    EXPECT_THROW(TeslimListesiDeposu(*servis).listeOlustur(QStringLiteral("   ")), ListeAdiBosHatasi);

    gonderiEkle(a.id, 2);
    gonderiEkle(a.id, 3);
    // The cancelled shipment has ten pieces so that counting it by mistake would show clearly: the
    // list must give 2 shipments and 2 + 3 = 5 pieces, not 3 and 15.
    const qint64 iptal = gonderiEkle(a.id, 10);
    servis->veritabani().calistir(QStringLiteral("UPDATE gonderiler SET iptal = 1 WHERE id = ?"), {iptal});

    const QList<TeslimListesi> acik = TeslimListesiDeposu(*servis).acikListeleriGetir();
    ASSERT_EQ(acik.size(), 2);
    // Comparing the whole record also checks that the opening time comes back from the database
    // equal to the one listeOlustur answered.
    EXPECT_EQ(acik[0],
              (TeslimListesi{a.id, a.ad, a.acilis, std::nullopt, QString(), std::nullopt, {}, 2, 5}));
    EXPECT_EQ(acik[1].id, b.id);
    EXPECT_EQ(acik[1].gonderiSayisi, 0);
    EXPECT_EQ(acik[1].toplamAdet, 0);
    EXPECT_EQ(TeslimListesiDeposu(*servis).listeGetir(b.id)->ad, QStringLiteral("İZMİR"));
    EXPECT_FALSE(TeslimListesiDeposu(*servis).listeGetir(999).has_value());

    kes(a.id, QStringLiteral("2025-03-07T20:00:00.000"));
    EXPECT_EQ(TeslimListesiDeposu(*servis).acikListeleriGetir().size(), 1);
}

TEST_F(ListeDeposu, KesilmisListelerGunSinirlariyla)
{
    // Both days of the range are included in full. The rows sit on its edges: the last millisecond
    // of 4 March is out, midnight of 5 March is in, the evening of 7 March is in, and midnight of
    // 8 March is out again.
    const struct
    {
        const char* kesilis;
        bool aralikta;
    } durumlar[] = {{"2025-03-04T23:59:59.999", false},
                    {"2025-03-05T00:00:00.000", true},
                    {"2025-03-06T12:00:00.000", true},
                    {"2025-03-07T23:59:00.000", true},
                    {"2025-03-08T00:00:00.000", false}};
    QList<qint64> beklenen;
    for (const auto& d : durumlar) {
        const qint64 id = TeslimListesiDeposu(*servis).listeOlustur(QString::fromLatin1(d.kesilis)).id;
        kes(id, QString::fromLatin1(d.kesilis));
        if (d.aralikta)
            beklenen.prepend(id); // newest cut first
    }
    QList<qint64> bulunan;
    for (const TeslimListesi& l :
         TeslimListesiDeposu(*servis).kesilmisListeleriGetir(QDate(2025, 3, 5), QDate(2025, 3, 7)))
        bulunan << l.id;
    EXPECT_EQ(bulunan, beklenen);
}

// A shipment whose row does not read is in no list's count, open or cut, and the store names the
// ones it left out of the cut lists it gave (the page names them above the cards).
TEST_F(ListeDeposu, OkunamayanSatirAcikYaDaKesilmisHicbirSayimdaYok)
{
    // Each column the line reader refuses in turn; and a date in a form the program does not
    // write that still reads, counted like any other.
    const struct
    {
        const char* ad;
        const char* bozma;
        // Rows the line reader refuses leave this at false; only the last one, whose date still
        // reads, sets it.
        bool okunur = false;
    } durumlar[] = {
        {"no such day", "UPDATE gonderiler SET tarih = '2025-02-30T10:00:00.000' WHERE id = ?"},
        {"date as a word", "UPDATE gonderiler SET tarih = 'dün' WHERE id = ?"},
        {"pieces a fraction", "UPDATE gonderiler SET adet = 2.5 WHERE id = ?"},
        {"pieces a word", "UPDATE gonderiler SET adet = 'iki' WHERE id = ?"},
        {"pieces out of range", "UPDATE gonderiler SET adet = 3000000000 WHERE id = ?"},
        {"expense a word", "UPDATE gonderiler SET masraf = 'yüz' WHERE id = ?"},
        {"expense infinite", "UPDATE gonderiler SET masraf = 9e999 WHERE id = ?"},
        {"date without milliseconds", "UPDATE gonderiler SET tarih = '2025-03-01T10:00:00' WHERE id = ?",
         true},
    };
    // Raised before each use, so the cases are cut on 4 March, 5 March and so on. With a day of
    // its own, each case finds just its own list in the one-day query below.
    int gun = 3;
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const qint64 liste = TeslimListesiDeposu(*servis).listeOlustur(QString::fromLatin1(d.ad)).id;
        for (int i = 0; i < 4; ++i)
            gonderiEkle(liste, 3);
        const qint64 bozuk = gonderiEkle(liste, 4);
        servis->veritabani().calistir(QString::fromUtf8(d.bozma), {bozuk});
        // Checks the premise first: the line reader must really refuse the damaged row, or the
        // counts below would prove nothing.
        ASSERT_EQ(TeslimListesiDeposu(*servis).listeGonderileriOku(liste).okunamayanlar.size(),
                  d.okunur ? 0 : 1);
        // Four sound shipments of 3 pieces make 12; the fifth has 4, so a row that still reads
        // gives 5 and 16, and a refused one leaves 4 and 12.
        const std::pair<int, int> beklenen = d.okunur ? std::pair(5, 16) : std::pair(4, 12);

        const auto sayim = [](const TeslimListesi& l) { return std::pair(l.gonderiSayisi, l.toplamAdet); };
        const QList<TeslimListesi> acik = TeslimListesiDeposu(*servis).acikListeleriGetir();
        // The lists of the earlier cases have been cut by now, so one list is open. The cut at the
        // end of each pass is what keeps this true.
        ASSERT_EQ(acik.size(), 1);
        EXPECT_EQ(sayim(acik.first()), beklenen);
        EXPECT_EQ(sayim(*TeslimListesiDeposu(*servis).listeGetir(liste)), beklenen);

        const QDate kesimGunu(2025, 3, ++gun);
        kes(liste, isoTarihYaz(QDateTime(kesimGunu, QTime(20, 0))));
        QList<OkunamayanSatir> okunamayanlar;
        const QList<TeslimListesi> kesilmis =
            TeslimListesiDeposu(*servis).kesilmisListeleriGetir(kesimGunu, kesimGunu, &okunamayanlar);
        ASSERT_EQ(kesilmis.size(), 1);
        EXPECT_EQ(sayim(kesilmis.first()), beklenen);
        // The same counts are asked for again after the cut, since a list must not change its
        // numbers just by being closed.
        EXPECT_EQ(sayim(*TeslimListesiDeposu(*servis).listeGetir(liste)), beklenen);
        EXPECT_EQ(okunamayanKimlikleri(okunamayanlar), d.okunur ? QList<qint64>() : QList<qint64>{bozuk});
    }
}

TEST_F(ListeDeposu, ListeGonderileriIptallerHaricSirayla)
{
    const qint64 liste = TeslimListesiDeposu(*servis).listeOlustur(QStringLiteral("BURSA")).id;
    const qint64 g1 = gonderiEkle(liste, 2);
    const qint64 g2 = gonderiEkle(liste, 4);
    // A shipment on no list, which must not appear among the lines.
    gonderiEkle(std::nullopt);
    servis->veritabani().calistir(QStringLiteral("UPDATE gonderiler SET masraf = 17.5 WHERE id = ?"), {g2});
    const QList<ListeKalemi> kalemler = TeslimListesiDeposu(*servis).listeGonderileriGetir(liste);
    ASSERT_EQ(kalemler.size(), 2);
    const Gonderi ornek = ornekGonderi();
    // Shows where each field of a line comes from: the slip number is the padded shipment id, the
    // destination is the address of the receiver, and an expense that was never set stays nullopt.
    EXPECT_EQ(kalemler[0],
              (ListeKalemi{g1, QStringLiteral("%1").arg(g1, 6, 10, QLatin1Char('0')), ornek.tarih,
                           ornek.gonderen.unvan, ornek.gonderen.telefon, ornek.alici.unvan,
                           ornek.alici.telefon, ornek.alici.adres, 2, std::nullopt}));
    EXPECT_EQ(kalemler[1].masraf, 17.5);
    EXPECT_EQ(kalemler[1].adet, 4);
}

TEST_F(ListeDeposu, SilmeAcikListeyiSilerGonderilerKalir)
{
    const qint64 liste = TeslimListesiDeposu(*servis).listeOlustur(QStringLiteral("ADANA")).id;
    const qint64 kesik = TeslimListesiDeposu(*servis).listeOlustur(QStringLiteral("MERSİN")).id;
    QList<qint64> gonderiler{gonderiEkle(liste), gonderiEkle(liste), gonderiEkle(liste)};
    const qint64 kesikteki = gonderiEkle(kesik);
    kes(kesik, QStringLiteral("2025-03-07T20:00:00.000"));

    // A cut list and an unknown id are both refused with false and no exception, and the shipment
    // on the cut list keeps its list.
    EXPECT_FALSE(TeslimListesiDeposu(*servis).listeSil(kesik));
    EXPECT_FALSE(TeslimListesiDeposu(*servis).listeSil(12345));
    EXPECT_EQ(listesi(kesikteki).toLongLong(), kesik);
    EXPECT_TRUE(TeslimListesiDeposu(*servis).listeSil(liste));
    EXPECT_FALSE(TeslimListesiDeposu(*servis).listeGetir(liste).has_value());
    // Deleting an open list releases its shipments by clearing their liste_id. The rows themselves
    // stay: three from this list and one on the cut list make the four counted below.
    for (const qint64 g : gonderiler)
        EXPECT_TRUE(listesi(g).isNull());
    EXPECT_EQ(tekDeger(servis->veritabani(), QStringLiteral("SELECT count(*) FROM gonderiler")).toLongLong(),
              4);
}

TEST_F(ListeDeposu, GonderiListesiDegistirKorumalari)
{
    const qint64 acik1 = TeslimListesiDeposu(*servis).listeOlustur(QStringLiteral("A")).id;
    const qint64 acik2 = TeslimListesiDeposu(*servis).listeOlustur(QStringLiteral("B")).id;
    const qint64 kesik = TeslimListesiDeposu(*servis).listeOlustur(QStringLiteral("C")).id;
    const qint64 silinecek = TeslimListesiDeposu(*servis).listeOlustur(QStringLiteral("D")).id;
    const qint64 gAcik = gonderiEkle(acik1);
    const qint64 gKesik = gonderiEkle(kesik);
    const qint64 gIptal = gonderiEkle(acik1);
    const qint64 gSahipsiz = gonderiEkle(silinecek);
    kes(kesik, QStringLiteral("2025-03-07T20:00:00.000"));
    servis->veritabani().calistir(QStringLiteral("UPDATE gonderiler SET iptal = 1 WHERE id = ?"), {gIptal});
    // A list row gone without its shipments being released (an older release's delete).
    servis->veritabani().calistir(QStringLiteral("DELETE FROM teslim_listeleri WHERE id = ?"), {silinecek});

    // The rows run in order on the same database, so order matters: gAcik has to survive two
    // refused moves on acik1 before it goes to acik2 and then to no list. A refused move must
    // leave liste_id as it was, which sonraki checks. The last row shows that a shipment whose old
    // list no longer exists can still be given a new one.
    const struct
    {
        qint64 gonderi;
        std::optional<qint64> hedef;
        bool sonuc;
        QVariant sonraki;
    } durumlar[] = {
        {999, acik2, false, QVariant()},
        {gIptal, acik2, false, QVariant::fromValue(acik1)},
        {gKesik, acik2, false, QVariant::fromValue(kesik)},
        {gAcik, kesik, false, QVariant::fromValue(acik1)},
        {gAcik, 4242, false, QVariant::fromValue(acik1)},
        {gAcik, acik2, true, QVariant::fromValue(acik2)},
        {gAcik, std::nullopt, true, QVariant()},
        {gSahipsiz, acik1, true, QVariant::fromValue(acik1)},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.gonderi);
        EXPECT_EQ(TeslimListesiDeposu(*servis).gonderiListesiDegistir(d.gonderi, d.hedef), d.sonuc);
        // No shipment has the id 999, so there is no row whose list could be read.
        if (d.gonderi != 999) {
            EXPECT_EQ(listesi(d.gonderi), d.sonraki);
        }
    }
}
