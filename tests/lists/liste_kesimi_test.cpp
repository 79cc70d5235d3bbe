// Closing a list: one guarded transaction that freezes exactly the printed lines.
#include "lists/teslim_listesi_deposu.h"
#include "ortak/veritabani_yardimci.h"
#include "shipments/gonderi_deposu.h"

#include <gtest/gtest.h>

using namespace nuvelo;
using namespace nuvelo::test;

namespace {

// Fixture holding one list with three live shipments whose ids the tests keep. Tests read the
// lines, hand them to listeKes as what was printed, then check the returned object and the raw
// columns. The members are public because the table of changes below uses lambdas that reach them
// through a ListeKesimi reference.
class ListeKesimi : public ::testing::Test
{
public:
    void SetUp() override
    {
        vt = &db.ac();
        liste = TeslimListesiDeposu(*vt).listeOlustur(QStringLiteral("ANKARA")).id;
        Gonderi a = ornekGonderi();
        // The three shipments cover three forms of the expense: 150, an explicit zero and, for the
        // third, none set. The frozen text must keep them apart as 150.0, 0.0 and no "masraf" key
        // at all.
        a.masraf = 150;
        ilk = GonderiDeposu(*vt).gonderiKaydet(a, liste).id.value();
        Gonderi b =
            ornekGonderi(QStringLiteral("ÇİÇEK ÜRETİM"), QString(), QStringLiteral("İLKER"), QString());
        b.masraf = 0;
        // One piece here and three in each of the others give the total of 7 checked after the
        // cut.
        b.adet = 1;
        ikinci = GonderiDeposu(*vt).gonderiKaydet(b, liste).id.value();
        ucuncu = GonderiDeposu(*vt).gonderiKaydet(ornekGonderi(), liste).id.value();
    }

    QString donuk() const
    {
        return tekDeger(vt->veritabani(), QStringLiteral("SELECT donuk FROM teslim_listeleri WHERE id = ?"),
                        {liste})
            .toString();
    }
    // Returned as a QVariant so that a test can tell a null closing time from a text value.
    QVariant kesilis() const
    {
        return tekDeger(vt->veritabani(), QStringLiteral("SELECT kesilis FROM teslim_listeleri WHERE id = ?"),
                        {liste});
    }

    GeciciVeritabani db;
    VeritabaniServisi* vt = nullptr;
    qint64 liste = 0, ilk = 0, ikinci = 0, ucuncu = 0;
    const QDateTime zaman{QDate(2025, 3, 14), QTime(18, 45, 10, 500)};
};

} // namespace

TEST_F(ListeKesimi, BasilanSatirlariAnahtarSirasiylaDondurur)
{
    const QList<ListeKalemi> basilan = TeslimListesiDeposu(*vt).listeGonderileriGetir(liste);
    // The description goes in with spaces around it and must come back trimmed, while the lines
    // must be the ones passed in.
    const auto kesilen =
        TeslimListesiDeposu(*vt).listeKes(liste, QStringLiteral("  34 ABC 123  "), 1250.5, zaman, basilan);
    ASSERT_TRUE(kesilen);
    EXPECT_EQ(kesilen->aciklama, QStringLiteral("34 ABC 123"));
    EXPECT_EQ(kesilen->kalemler, basilan);
    EXPECT_EQ(kesilen->gonderiSayisi, 3);
    EXPECT_EQ(kesilen->toplamAdet, 7);
    // The frozen text is compared as a whole, so key order, number format and line order all
    // count. Empty phone numbers stay as "", and the receipt number is the id padded to six
    // digits: id 1 gives "000001".
    const QString beklenen =
        QStringLiteral(
            R"([{"id":%1,"fis_no":"%2","tarih":"2025-03-07T14:05:09.250","gonderen":"ÖZEL KARGO","gonderen_tel":"0532 111 22 33","alici":"ŞAHİN GIDA","alici_tel":"0555 444 55 66","varis":"KAHRAMANMARAŞ","adet":3,"masraf":150.0},)"
            R"({"id":%3,"fis_no":"%4","tarih":"2025-03-07T14:05:09.250","gonderen":"ÇİÇEK ÜRETİM","gonderen_tel":"","alici":"İLKER","alici_tel":"","varis":"KAHRAMANMARAŞ","adet":1,"masraf":0.0},)"
            R"({"id":%5,"fis_no":"%6","tarih":"2025-03-07T14:05:09.250","gonderen":"ÖZEL KARGO","gonderen_tel":"0532 111 22 33","alici":"ŞAHİN GIDA","alici_tel":"0555 444 55 66","varis":"KAHRAMANMARAŞ","adet":3}])")
            .arg(ilk)
            .arg(QStringLiteral("%1").arg(ilk, 6, 10, QLatin1Char('0')))
            .arg(ikinci)
            .arg(QStringLiteral("%1").arg(ikinci, 6, 10, QLatin1Char('0')))
            .arg(ucuncu)
            .arg(QStringLiteral("%1").arg(ucuncu, 6, 10, QLatin1Char('0')));
    EXPECT_EQ(donuk(), beklenen);
    EXPECT_EQ(kesilis().toString(), QStringLiteral("2025-03-14T18:45:10.500"));
    EXPECT_EQ(tekDeger(vt->veritabani(), QStringLiteral("SELECT masraf FROM teslim_listeleri WHERE id = ?"),
                       {liste})
                  .toDouble(),
              1250.5);
    // Read back as the reprint reads it: the same lines.
    const auto okunan = TeslimListesiDeposu(*vt).listeGetir(liste);
    ASSERT_TRUE(okunan);
    EXPECT_EQ(okunan->kalemler, basilan);

    // Cancelling a line afterwards changes the live counts, never the frozen lines.
    vt->veritabani().calistir(QStringLiteral("UPDATE gonderiler SET iptal = 1 WHERE id = ?"), {ikinci});
    const auto sonra = TeslimListesiDeposu(*vt).listeGetir(liste);
    // The count follows the live rows, 3 - 1 = 2, while the lines still come from the frozen text
    // and stay three.
    EXPECT_EQ(sonra->gonderiSayisi, 2);
    EXPECT_EQ(sonra->kalemler, basilan);
}

TEST_F(ListeKesimi, DegisenYaKapaliListeyiKapatmaz)
{
    struct Durum
    {
        // Serves both as the trace text and as the name of the case's database file.
        const char* ad;
        // Runs after the printed lines were read and before the cut is tried.
        std::function<void(ListeKesimi&)> degistir;
    };
    const std::vector<Durum> durumlar{
        {"a shipment joined",
         [](ListeKesimi& t) { GonderiDeposu(*t.vt).gonderiKaydet(ornekGonderi(), t.liste); }},
        {"a shipment left",
         [](ListeKesimi& t) { TeslimListesiDeposu(*t.vt).gonderiListesiDegistir(t.ikinci, std::nullopt); }},
        {"a shipment was cancelled",
         [](ListeKesimi& t) {
             t.vt->veritabani().calistir(QStringLiteral("UPDATE gonderiler SET iptal = 1 WHERE id = ?"),
                                         {t.ilk});
         }},
        {"pieces corrected",
         [](ListeKesimi& t) {
             // The list keeps the same three ids and only a piece count moves from 3 to 9, so
             // comparing ids alone would miss it.
             t.vt->veritabani().calistir(QStringLiteral("UPDATE gonderiler SET adet = 9 WHERE id = ?"),
                                         {t.ucuncu});
         }},
        {"already cut",
         [](ListeKesimi& t) {
             // The lines do not change here; the second cut must be refused because the list is
             // already closed.
             ASSERT_TRUE(TeslimListesiDeposu(*t.vt).listeKes(
                 t.liste, {}, std::nullopt, t.zaman,
                 TeslimListesiDeposu(*t.vt).listeGonderileriGetir(t.liste)));
         }},
        {"deleted", [](ListeKesimi& t) { ASSERT_TRUE(TeslimListesiDeposu(*t.vt).listeSil(t.liste)); }},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Each case needs a fresh database, so the old service is dropped and the path changed
        // before SetUp opens it again and renews vt and the ids. "a shipment joined" becomes
        // a_shipment_joined.db.
        TearDown();
        db.servis.reset();
        db.yol = db.dizin.filePath(QStringLiteral("%1.db").arg(QString::fromUtf8(d.ad)).replace(' ', '_'));
        SetUp();
        const QList<ListeKalemi> basilan = TeslimListesiDeposu(*vt).listeGonderileriGetir(liste);
        d.degistir(*this);
        // Read after the change, not before it, so that the "already cut" case compares with what
        // the first cut stored.
        const QString onceki = donuk();
        const QVariant oncekiKesilis = kesilis();
        // The time is 60 seconds later than in the first cut, so an overwrite would show in
        // kesilis even where the frozen text came out equal.
        EXPECT_FALSE(
            TeslimListesiDeposu(*vt).listeKes(liste, QStringLiteral("X"), 5.0, zaman.addSecs(60), basilan));
        EXPECT_EQ(donuk(), onceki);
        EXPECT_EQ(kesilis(), oncekiKesilis);
    }
}

TEST_F(ListeKesimi, BosVeOlmayanListeKapanmaz)
{
    const qint64 bos = TeslimListesiDeposu(*vt).listeOlustur(QStringLiteral("BOŞ")).id;
    // The empty printed lines match the empty list, yet a match alone must not close it.
    EXPECT_FALSE(TeslimListesiDeposu(*vt).listeKes(bos, {}, std::nullopt, zaman, {}));
    EXPECT_FALSE(TeslimListesiDeposu(*vt).listeKes(9999, {}, std::nullopt, zaman, {}));
    EXPECT_TRUE(
        tekDeger(vt->veritabani(), QStringLiteral("SELECT kesilis FROM teslim_listeleri WHERE id = ?"), {bos})
            .isNull());
}
