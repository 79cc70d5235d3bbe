// The SQLite wrapper: values in and out by type, the convenience calls, identifiers, transactions.
#include "ortak/veritabani_yardimci.h"

#include <sqlite3.h>

using namespace nuvelo;
using namespace nuvelo::test;

namespace {

// Every test gets a new file with an empty table, so ids start at 1; several tests below compare
// against such literal ids.
class SqliteSarmalayici : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vt = sqlite::Baglanti(dizin.filePath(QStringLiteral("t.db")));
        vt.calistir(
            "CREATE TABLE t (id INTEGER PRIMARY KEY, ad TEXT NOT NULL DEFAULT '', sayi INTEGER, oran REAL, "
            "veri BLOB)");
    }
    // Declared before the connection so that it is destroyed after it: the database is closed
    // before its folder is removed.
    QTemporaryDir dizin;
    sqlite::Baglanti vt;
};

} // namespace

// Adding an existing column overwrites its value but keeps its place: b=1, a=2, c=3, then b=9
// gives the order b, a, c. A missing column reads as an invalid QVariant, just as SQL NULL does in
// the next test, so deger alone cannot tell the two apart.
TEST(SqliteSatir, SiraKorunurAyniSutunYerindeDegisir)
{
    sqlite::Satir s{{QStringLiteral("b"), 1}, {QStringLiteral("a"), 2}};
    s.ekle(QStringLiteral("c"), 3);
    s.ekle(QStringLiteral("b"), 9);
    EXPECT_EQ(s.sutunlar(), (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")}));
    EXPECT_EQ(s.deger(QStringLiteral("b")).toInt(), 9);
    EXPECT_FALSE(s.deger(QStringLiteral("yok")).isValid());
    EXPECT_FALSE(s.iceriyor(QStringLiteral("yok")));
}

TEST_F(SqliteSarmalayici, DegerlerTurleriyleGiderVeGelir)
{
    // Integers come back as qint64 and a bool as 1, since SQLite has one integer type. A null
    // QString is stored as empty text, not NULL. -9007199254740993 is one past what a double holds
    // exactly, so a detour through double would change it. The blob starts with a zero byte and
    // needs its explicit length of 3, or it would end at once.
    const struct
    {
        QVariant giden;
        const char* depoTuru;
        QVariant gelen;
    } durumlar[] = {
        {QVariant(), "null", QVariant()},
        {QVariant(QString()), "text", QVariant(QStringLiteral(""))},
        {QVariant(QStringLiteral("Şükrü'; DROP TABLE t; --")), "text",
         QVariant(QStringLiteral("Şükrü'; DROP TABLE t; --"))},
        {QVariant(true), "integer", QVariant::fromValue<qint64>(1)},
        {QVariant(42), "integer", QVariant::fromValue<qint64>(42)},
        {QVariant::fromValue<qint64>(-9007199254740993LL), "integer",
         QVariant::fromValue<qint64>(-9007199254740993LL)},
        {QVariant(2.5), "real", QVariant(2.5)},
        {QVariant(QByteArray("\0\1\2", 3)), "blob", QVariant(QByteArray("\0\1\2", 3))},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.depoTuru);
        // Both columns use ?1, so a single bound value yields its storage type and its round trip
        // together.
        const QList<sqlite::Satir> s =
            vt.sorgula(QStringLiteral("SELECT typeof(?1) AS tur, ?1 AS deger"), {d.giden});
        ASSERT_EQ(s.size(), 1);
        EXPECT_EQ(s[0].deger(QStringLiteral("tur")).toString(), QString::fromLatin1(d.depoTuru));
        EXPECT_EQ(s[0].deger(QStringLiteral("deger")), d.gelen);
        EXPECT_EQ(s[0].deger(QStringLiteral("deger")).isNull(), d.gelen.isNull());
    }
    // A type with no mapping must throw instead of silently becoming NULL or text. The unsigned
    // value below exceeds the signed 64-bit range and would otherwise wrap to -1.
    EXPECT_THROW(vt.sorgula(QStringLiteral("SELECT ?"), {QVariant(QDate(2025, 1, 1))}), sqlite::SqliteHatasi);
    EXPECT_THROW(vt.sorgula(QStringLiteral("SELECT ?"), {QVariant::fromValue<qulonglong>(~0ULL)}),
                 sqlite::SqliteHatasi);
    // Succeeds only if the table still exists, so the DROP TABLE text above was treated as data.
    EXPECT_EQ(tekDeger(vt, QStringLiteral("SELECT count(*) FROM t")).toLongLong(), 0);
}

TEST_F(SqliteSarmalayici, EkleGuncelleSilSorgula)
{
    const qint64 a = vt.ekle(QStringLiteral("t"),
                             {{QStringLiteral("ad"), QStringLiteral("a")}, {QStringLiteral("sayi"), 1}});
    const qint64 b = vt.ekle(QStringLiteral("t"),
                             {{QStringLiteral("ad"), QStringLiteral("b")}, {QStringLiteral("sayi"), 2}});
    // An empty row is allowed: the column defaults fill it, which is how ad meets its NOT NULL
    // rule.
    const qint64 c = vt.ekle(QStringLiteral("t"), {});
    EXPECT_EQ(QList<qint64>({a, b, c}), QList<qint64>({1, 2, 3}));
    // With the last argument true, an id already in use is replaced and returned; without it, the
    // same id throws, as the next check shows.
    EXPECT_EQ(vt.ekle(QStringLiteral("t"),
                      {{QStringLiteral("id"), b}, {QStringLiteral("ad"), QStringLiteral("B")}}, true),
              b);
    EXPECT_THROW(vt.ekle(QStringLiteral("t"), {{QStringLiteral("id"), b}}), sqlite::SqliteHatasi);

    // Ids 2 and 3 match, so the changed-row count is 2. The condition's own values come after the
    // new column values. 0.5 is exact in binary, which lets the query below compare it with =.
    EXPECT_EQ(
        vt.guncelle(QStringLiteral("t"), {{QStringLiteral("oran"), 0.5}}, QStringLiteral("id >= ?"), {b}), 2);
    EXPECT_EQ(vt.sil(QStringLiteral("t"), QStringLiteral("id = ?"), {a}), 1);
    EXPECT_EQ(vt.sil(QStringLiteral("t"), QStringLiteral("id = ?"), {a}), 0);

    // Rows 3 and 2 match and come in descending order; skipping one and taking one leaves row 2,
    // already renamed to "B".
    const QList<sqlite::Satir> s =
        vt.sorgula(QStringLiteral("t"), {QStringLiteral("id"), QStringLiteral("ad")},
                   QStringLiteral("oran = ?"), {0.5}, QStringLiteral("id DESC"), 1, 1);
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(s[0], (sqlite::Satir{{QStringLiteral("id"), QVariant::fromValue<qint64>(b)},
                                   {QStringLiteral("ad"), QStringLiteral("B")}}));
    // Empty columns and an empty condition mean no restriction: rows 2 and 3 remain after row 1
    // was deleted.
    EXPECT_EQ(vt.sorgula(QStringLiteral("t"), {}, {}, {}).size(), 2);
}

TEST_F(SqliteSarmalayici, TanimlayicilarYalnizDuzAdlar)
{
    // Names cannot be bound as parameters and have to be written into the SQL text, so table and
    // column names alike must be plain. Even an already quoted name is refused, because
    // tanimlayici adds the quotes itself.
    for (const char* kotu : {"t; DROP TABLE t", "\"t\"", "", "1t", "t t", "ad--"}) {
        SCOPED_TRACE(kotu);
        EXPECT_THROW(vt.ekle(QString::fromLatin1(kotu), {{QStringLiteral("ad"), QStringLiteral("x")}}),
                     sqlite::SqliteHatasi);
        EXPECT_THROW(vt.ekle(QStringLiteral("t"), {{QString::fromLatin1(kotu), QStringLiteral("x")}}),
                     sqlite::SqliteHatasi);
    }
    EXPECT_EQ(sqlite::tanimlayici(QStringLiteral("gonderen_sayisi")), QStringLiteral("\"gonderen_sayisi\""));
    EXPECT_EQ(tekDeger(vt, QStringLiteral("SELECT count(*) FROM t")).toLongLong(), 0);
}

TEST_F(SqliteSarmalayici, IslemAtildigindaGeriAlinirOnaylanincaKalir)
{
    // The exception from the body must arrive with its own type, not wrapped in SqliteHatasi, and
    // only after the rollback.
    EXPECT_THROW(
        sqlite::islemde(vt,
                        [&] {
                            vt.ekle(QStringLiteral("t"), {{QStringLiteral("ad"), QStringLiteral("geri")}});
                            throw std::runtime_error("vazgeç");
                        }),
        std::runtime_error);
    EXPECT_FALSE(vt.islemdeMi());
    const qint64 id = sqlite::islemde(vt, [&] {
        return vt.ekle(QStringLiteral("t"), {{QStringLiteral("ad"), QStringLiteral("kal")}});
    });
    EXPECT_EQ(tekDeger(vt, QStringLiteral("SELECT group_concat(ad) FROM t")).toString(),
              QStringLiteral("kal"));
    // The id of the rolled-back row is free again, so the kept row gets 1. This also shows that
    // islemde passes on the body's return value.
    EXPECT_EQ(id, 1);
}

TEST_F(SqliteSarmalayici, OnayBasarisizsaBasariBildirilmezVeVeriKalmaz)
{
    // A deferred foreign key fails only at COMMIT: the commit must throw and leave nothing behind.
    vt.calistir("CREATE TABLE ana (id INTEGER PRIMARY KEY);"
                "CREATE TABLE cocuk (ana_id INTEGER REFERENCES ana(id) DEFERRABLE INITIALLY DEFERRED)");
    // No ana row has id 7, yet the INSERT itself succeeds. After such a failed COMMIT SQLite
    // leaves the transaction open, so islemde has to roll back itself; the check below would catch
    // an open one. The test relies on foreign keys being enforced on this connection.
    EXPECT_THROW(
        sqlite::islemde(vt, [&] { vt.calistir(QStringLiteral("INSERT INTO cocuk VALUES (7)"), {}); }),
        sqlite::SqliteHatasi);
    EXPECT_FALSE(vt.islemdeMi());
    EXPECT_EQ(tekDeger(vt, QStringLiteral("SELECT count(*) FROM cocuk")).toLongLong(), 0);
}

TEST_F(SqliteSarmalayici, KilitBeklemesiVeMesgulHatasi)
{
    sqlite::Baglanti ikinci(dizin.filePath(QStringLiteral("t.db")));
    ikinci.kilitBeklemesiAyarla(50);
    // Held until the end of the test, so the second connection cannot get in however long it
    // waits; its short wait only keeps the test quick.
    sqlite::Islem kilit(vt, sqlite::Islem::Kilit::Ozel);
    try {
        ikinci.calistir(QStringLiteral("INSERT INTO t (ad) VALUES ('x')"), {});
        FAIL() << "kilit beklenmeliydi";
    } catch (const sqlite::SqliteHatasi& h) {
        // SQLite may report an extended code whose low byte is the primary one: 517 & 0xff is 5,
        // SQLITE_BUSY.
        EXPECT_EQ(h.kod() & 0xff, SQLITE_BUSY);
    }
}

TEST(SqliteBaglanti, SaltOkunurBaglantiYazamaz)
{
    GeciciVeritabani g;
    g.ac().veritabani().calistir(QStringLiteral("INSERT INTO ayarlar VALUES ('a', 'b')"), {});
    sqlite::Baglanti denetim(g.yol, sqlite::Baglanti::Kip::SaltOku);
    EXPECT_EQ(tekDeger(denetim, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(denetim.kullaniciSurumu(), 7);
    EXPECT_THROW(denetim.calistir(QStringLiteral("DELETE FROM ayarlar"), {}), sqlite::SqliteHatasi);
    // OkuYaz does not create a missing file, unlike the constructor without a mode that SetUp
    // uses.
    EXPECT_THROW(sqlite::Baglanti(g.dizin.filePath(QStringLiteral("yok.db")), sqlite::Baglanti::Kip::OkuYaz),
                 sqlite::SqliteHatasi);
}

TEST(SqliteBaglanti, VacuumIntoYoluBagliParametreyle)
{
    // Backup copies name their target through a parameter, so a folder with a quote in its name
    // is just a name.
    GeciciVeritabani g;
    g.ac().veritabani().calistir(QStringLiteral("INSERT INTO ayarlar VALUES ('a', 'b')"), {});
    const QString hedef = g.dizin.filePath(QStringLiteral("O'Brien yedek.db"));
    g.servis->veritabani().calistir(QStringLiteral("VACUUM INTO ?"), {hedef});
    sqlite::Baglanti kopya(hedef, sqlite::Baglanti::Kip::SaltOku);
    EXPECT_EQ(tekDeger(kopya, QStringLiteral("SELECT deger FROM ayarlar")).toString(), QStringLiteral("b"));
    // The copy must carry the source's number, 7 in the test above, as well as its rows.
    EXPECT_EQ(kopya.kullaniciSurumu(), 7);
}

namespace {

// Statements alive on the connection (sqlite3_next_stmt): the kept ones and those in use.
int deyimSayisi(sqlite::Baglanti& vt)
{
    int n = 0;
    for (sqlite3_stmt* d = sqlite3_next_stmt(vt.ham(), nullptr); d; d = sqlite3_next_stmt(vt.ham(), d))
        ++n;
    return n;
}

} // namespace

TEST_F(SqliteSarmalayici, DerlenmisDeyimlerSaklanirIcIceKullanimBozulmaz)
{
    for (int i = 1; i <= 3; ++i)
        vt.ekle(QStringLiteral("t"), sqlite::Satir{{QStringLiteral("ad"), QStringLiteral("a%1").arg(i)}});
    const char* sql = "SELECT ad FROM t WHERE id >= ? ORDER BY id";

    // The same text while its first statement still steps gets a statement of its own; each
    // keeps its own bindings and position.
    sqlite::Deyim dis = vt.hazirla(sql);
    // Parameters count from 1, while the columns read by metin count from 0.
    dis.bagla(1, 1);
    ASSERT_TRUE(dis.adim());
    EXPECT_EQ(dis.metin(0), QStringLiteral("a1"));
    {
        sqlite::Deyim ic = vt.hazirla(sql);
        ic.bagla(1, 3);
        ASSERT_TRUE(ic.adim());
        EXPECT_EQ(ic.metin(0), QStringLiteral("a3"));
        EXPECT_FALSE(ic.adim());
    }
    // Continues at a2, although the inner statement has meanwhile run the same text to its end
    // from id 3.
    ASSERT_TRUE(dis.adim());
    EXPECT_EQ(dis.metin(0), QStringLiteral("a2"));

    // Given back half-read, a kept statement starts over with no binding left (NULL matches no id).
    {
        // The move hands the statement to this short-lived object, whose destructor gives it back
        // while a3 is still unread.
        sqlite::Deyim yarim = std::move(dis);
    }
    sqlite::Deyim tekrar = vt.hazirla(sql);
    EXPECT_FALSE(tekrar.adim());
    // The right side runs while tekrar still holds its statement, so hazirla has to supply another
    // one before the old one is given back.
    tekrar = vt.hazirla(sql);
    tekrar.bagla(1, 2);
    EXPECT_EQ(tekrar.tumSatirlar().size(), 2);

    // Many calls of a few texts do not pile statements up; a write of the same rows is not held
    // back by kept statements (they are reset, not mid-read).
    const int once = deyimSayisi(vt);
    // 400 calls use only two texts, so at most two statements may be added. The values change from
    // call to call, so reuse must depend on the text alone.
    sqlite::islemde(vt, [&] {
        for (int i = 0; i < 200; ++i) {
            vt.sorgula(QStringLiteral("SELECT COUNT(*) FROM t WHERE id > ?"), {i % 3});
            vt.calistir(QStringLiteral("UPDATE t SET sayi = ? WHERE id = 1"), {i});
        }
    });
    EXPECT_LE(deyimSayisi(vt), once + 2);
    // SQLite refuses to drop a table while a statement on the connection is mid-read. tekrar is
    // still alive here, but tumSatirlar has read it to the end.
    vt.calistir("DROP TABLE t");
    EXPECT_TRUE(vt.sorgula(QStringLiteral("SELECT name FROM sqlite_master WHERE name = 't'")).isEmpty());
}

TEST(SqliteBaglanti, SaklananDeyimlerKapanistaBitirilirDisaridakiBaglantidanSonraBiter)
{
    QTemporaryDir dizin;
    // Declared outside the block so that the statement outlives both connections.
    std::optional<sqlite::Deyim> kalan;
    {
        sqlite::Baglanti vt(dizin.filePath(QStringLiteral("t.db")));
        vt.sorgula(QStringLiteral("SELECT 1"));
        vt.sorgula(QStringLiteral("SELECT 2"));
        // Only kept statements remain: the checked close succeeds (a restore depends on it).
        EXPECT_NO_THROW(vt.kapatVeDenetle());

        sqlite::Baglanti ikinci(dizin.filePath(QStringLiteral("t.db")));
        kalan.emplace(ikinci.hazirla("SELECT 3"));
        // A statement still held keeps the file in use, as before.
        EXPECT_THROW(ikinci.kapatVeDenetle(), sqlite::SqliteHatasi);
    }
    // Held past its connection, it is finalised on its own (the connection closed lazily).
    kalan.reset();
}
