// The ranked contact search answers exactly what the plain ranked statement over the contacts
// answers (same rows, same order, ties included) for every kind of text a clerk types, with the
// trigram candidates and without them; the helper indexes of earlier releases leave a file at open.
#include "ortak/veritabani_yardimci.h"

#include "contacts/kisi_deposu.h"
#include "core/bicimlendirici.h"
#include "core/okuma_yardimcilari.h"

#include <sqlite3.h>

using namespace nuvelo;
using namespace nuvelo::test;

namespace {

// The statement the search stands for, written out in full: every word in `arama` (digits also in
// the phone), the first word's name prefix first, then usage, then last use. It reads whole rows,
// so it scans the table in id order, and its sort keeps equal ranks in that order.
QList<qint64> duzSiralama(sqlite::Baglanti& vt, const QString& metin, int sinir, std::optional<KisiRolu> rol)
{
    const AramaKosulu k = aramaKosuluKur(metin, QStringLiteral("telefon_rakam"));
    const QStringList kelimeler = aramaAnahtari(metin).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString kullanim =
        rol ? kisiRoluSayacSutunu(*rol) : QStringLiteral("(gonderen_sayisi + alici_sayisi)");
    QString sql = QStringLiteral("SELECT * FROM kisiler ");
    if (!k.kosul.isEmpty())
        sql += QStringLiteral("WHERE ") + k.kosul;
    sql += QStringLiteral(" ORDER BY (unvan_anahtar LIKE ?) DESC, ") + kullanim +
           QStringLiteral(" DESC, son_kullanim DESC LIMIT ?");
    QList<qint64> idler;
    const QString ilk = kelimeler.isEmpty() ? QString() : kelimeler.first();
    for (const sqlite::Satir& s : vt.sorgula(sql, k.argumanlar + QVariantList{ilk + QLatin1Char('%'), sinir}))
        idler << s.deger(QStringLiteral("id")).toLongLong();
    return idler;
}

QList<qint64> idleri(const QList<KisiKaydi>& kayitlar)
{
    QList<qint64> sonuc;
    for (const KisiKaydi& k : kayitlar)
        sonuc << k.id;
    return sonuc;
}

// Contacts with Turkish names in every case, few distinct counters and last uses (so equal ranks
// are common and their order matters), a third without phone, and rows written by hand: a key in
// capitals (LIKE ignores ASCII case), names of one and two letters, an empty address, a rare pair
// of letters only at the end of the search text.
void doldur(sqlite::Baglanti& vt, int sayi)
{
    const QStringList adlar{QStringLiteral("MEHMET"), QStringLiteral("Ali"),    QStringLiteral("AYŞE"),
                            QStringLiteral("ışıl"),   QStringLiteral("İSMAİL"), QStringLiteral("Özgür"),
                            QStringLiteral("ŞÜKRÜ"),  QStringLiteral("ÇAĞRI"),  QStringLiteral("gülşen"),
                            QStringLiteral("ÜMİT"),   QStringLiteral("KADİR")};
    const QStringList soyadlar{
        QStringLiteral("KAYA"),   QStringLiteral("ÖZDEMİR"), QStringLiteral("Şahin"),
        QStringLiteral("YILDIZ"), QStringLiteral("DOĞAN"),   QStringLiteral("KARAKAYA"),
        QStringLiteral("Çelik"),  QStringLiteral("IŞIK"),    QStringLiteral("GÜNEŞ")};
    const QStringList yerler{QStringLiteral("İZMİR"),     QStringLiteral("İzmir Konak"),
                             QStringLiteral("ANKARA"),    QStringLiteral("KARS"),
                             QStringLiteral("ŞANLIURFA"), QStringLiteral("Bayburt"),
                             QStringLiteral("ÇORUM"),     QStringLiteral("MUĞLA"),
                             QStringLiteral("Üsküdar"),   QString()};
    const QStringList zamanlar{QStringLiteral("2025-01-01T10:00:00.000"),
                               QStringLiteral("2025-06-01T10:00:00.000"),
                               QStringLiteral("2026-02-01T10:00:00.000"), QString()};
    std::uint32_t r = 12345;
    auto sonraki = [&] { return r = r * 1103515245u + 12345u, (r >> 8); };
    sqlite::islemde(vt, [&] {
        for (int i = 0; i < sayi; ++i) {
            const QString soyad = soyadlar[sonraki() % soyadlar.size()];
            const QString unvan = sonraki() % 10 < 7
                                      ? adlar[sonraki() % adlar.size()] + QLatin1Char(' ') + soyad
                                      : soyad + (sonraki() % 2 ? QStringLiteral(" GIDA LTD. ŞTİ.")
                                                               : QStringLiteral(" Ticaret"));
            const QString telefon =
                i % 3 ? QStringLiteral("0532 %1").arg(1000000 + sonraki() % 9000000) : QString();
            sqlite::Satir s = Kisi{unvan, yerler[sonraki() % yerler.size()], telefon, {}}.satiraCevir();
            // Most contacts were used once or twice; a few are regulars.
            const bool duzenli = sonraki() % 50 == 0;
            s.ekle(QStringLiteral("gonderen_sayisi"), int(sonraki() % (duzenli ? 60 : 3)));
            s.ekle(QStringLiteral("alici_sayisi"), int(sonraki() % (duzenli ? 40 : 2)));
            s.ekle(QStringLiteral("son_kullanim"), zamanlar[sonraki() % zamanlar.size()]);
            vt.ekle(QStringLiteral("kisiler"), s);
        }
        vt.calistir(
            QStringLiteral(
                "INSERT INTO kisiler (unvan, unvan_anahtar, arama, gonderen_sayisi) VALUES "
                "('KAYA ELLE', 'KAYA ELLE', 'KAYA ELLE IZMIR', 1), ('KA', 'ka', 'ka', 0), "
                "('J', 'j', 'j', 0), ('ÖZ 5', 'oz 5', 'oz 5', 2), ('VEDAT XQ', 'vedat xq', 'vedat xq', 1)"),
            {});
    });
}

const char* const aramalar[] = {
    // one and two letters, Turkish letters and case
    "k",
    "m",
    "Ş",
    "ı",
    "ğ",
    "Ö",
    "j",
    "q",
    "ka",
    "Öz",
    "öZ",
    "İz",
    "KA",
    "ük",
    "ir",
    "xq",
    "xq v",
    // a very common surname, a first name, a name and a place, a place first, mixed words
    "özdemir",
    "ÖZDEMİR",
    "Mehmet",
    "KAYA izmir",
    "kaya İZMİR",
    "izmir kaya",
    "ka izmir",
    "mehmet ka",
    "şahin gıda",
    "ışık ümit",
    "bayburt",
    "karakaya ltd sti",
    // phone digits, alone and with a name
    "0532",
    "5321",
    "ali 0532 1",
    "5",
    // nothing found, nothing typed
    "yok böyle biri",
    "",
    "   ",
};

struct Cagri
{
    int sinir;
    std::optional<KisiRolu> rol;
};
constexpr Cagri cagrilar[] = {
    {8, std::nullopt}, {8, KisiRolu::gonderen}, {1, KisiRolu::alici}, {50, KisiRolu::alici}};

class KisiAramaSirasi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        servis = &g.ac();
        doldur(servis->veritabani(), 1500);
    }
    // Every search of the table with every call form equals the plain statement.
    void hepsiDuzIleAyni(const char* baglam)
    {
        sqlite::Baglanti& vt = servis->veritabani();
        KisiDeposu depo(*servis);
        for (const char* arama : aramalar) {
            for (const Cagri& c : cagrilar) {
                const QString metin = QString::fromUtf8(arama);
                const QList<KisiKaydi> bulunan = depo.kisiAra(metin, c.sinir, c.rol);
                ASSERT_EQ(idleri(bulunan), duzSiralama(vt, metin, c.sinir, c.rol))
                    << baglam << " | \"" << arama << "\" sınır " << c.sinir << " rol "
                    << (c.rol ? int(*c.rol) : -1);
                for (const KisiKaydi& k : bulunan)
                    ASSERT_EQ(std::optional<KisiKaydi>(k), depo.kisiGetir(k.id));
            }
        }
    }

    GeciciVeritabani g;
    VeritabaniServisi* servis = nullptr;
};

} // namespace

TEST_F(KisiAramaSirasi, DuzDeyimleAyniSatirlarAyniSira)
{
    sqlite::Baglanti& vt = servis->veritabani();
    ASSERT_TRUE(kisiAramaIndeksiVarMi(vt));
    // The fixture is what makes the comparison bite: equal ranks among the answers, prefix and
    // non-prefix matches mixed, more matches than the limit.
    ASSERT_GT(duzSiralama(vt, QStringLiteral("ka"), 50, KisiRolu::alici).size(), 49);
    ASSERT_EQ(duzSiralama(vt, QStringLiteral("kaya"), 50, std::nullopt).size(), 50);
    EXPECT_GT(servis->veritabani()
                  .sorgula(QStringLiteral(
                      "SELECT alici_sayisi, son_kullanim FROM kisiler GROUP BY 1, 2 HAVING count(*) > 20"))
                  .size(),
              3);
    hepsiDuzIleAyni("ilk hal");

    // Saves change counters and last uses, a deletion leaves gaps: the trigram index follows.
    KisiDeposu depo(*servis);
    sqlite::islemde(vt, [&] {
        for (int i = 0; i < 30; ++i)
            depo.kisiKaydet(Kisi{QStringLiteral("KADİR KAYA"), QStringLiteral("İZMİR"), {}, {}},
                            KisiRolu::gonderen, QStringLiteral("2026-12-01T09:00:00.000"));
    });
    vt.calistir(QStringLiteral("DELETE FROM kisiler WHERE id % 7 = 0"), {});
    vt.calistir(QStringLiteral("UPDATE kisiler SET arama = 'bambaska izmir' WHERE id = 10"), {});
    hepsiDuzIleAyni("kayıt, değişiklik ve silmeden sonra");

    // Without the trigram index (a file whose triggers were removed) the answers stay the same.
    vt.calistir("DROP TRIGGER kisi_ara_degistir");
    ASSERT_FALSE(kisiAramaIndeksiVarMi(vt));
    hepsiDuzIleAyni("trigram yok");
}

// A word of three letters or more reads its candidates from the trigram index instead of walking
// every contact; shorter words can only scan.
TEST_F(KisiAramaSirasi, UzunKelimeAdaylariTrigramIndeksindenOkur)
{
    sqlite::Baglanti& vt = servis->veritabani();
    struct Durum
    {
        const char* arama;
        bool taramaz;
    };
    const Durum durumlar[] = {
        {"kaya", true}, {"ka izmir", true}, {"0532", true}, {"ka", false}, {"m ö", false}};
    for (const Durum& d : durumlar) {
        QStringList deyimler;
        sqlite3_trace_v2(
            vt.ham(), SQLITE_TRACE_STMT,
            [](unsigned, void* liste, void* deyim, void*) {
                static_cast<QStringList*>(liste)->append(
                    QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(deyim))));
                return 0;
            },
            &deyimler);
        KisiDeposu(*servis).kisiAra(QString::fromUtf8(d.arama), 8, KisiRolu::gonderen);
        sqlite3_trace_v2(vt.ham(), 0, nullptr, nullptr);
        bool tarar = false;
        for (const QString& sql : std::as_const(deyimler)) {
            if (!sql.contains(QStringLiteral("ORDER BY")))
                continue;
            for (const sqlite::Satir& adim : vt.sorgula(QStringLiteral("EXPLAIN QUERY PLAN ") + sql))
                tarar = tarar || !test::tarayanAdimYok(adim.deger(QStringLiteral("detail")).toString());
        }
        EXPECT_EQ(!tarar, d.taramaz) << d.arama;
    }
}

// Indexes and the term list that earlier releases kept for the suggestions slow every save; a file
// that holds them loses them at open, and the search answers as before.
TEST_F(KisiAramaSirasi, EskiYardimcilarAcilistaSilinir)
{
    sqlite::Baglanti& vt = servis->veritabani();
    const QList<qint64> once =
        idleri(KisiDeposu(*servis).kisiAra(QStringLiteral("kaya izmir"), 8, KisiRolu::alici));
    const char* const eskiler[] = {
        "CREATE INDEX kisiler_sira_toplam ON kisiler((gonderen_sayisi + alici_sayisi) DESC, son_kullanim "
        "DESC, id, "
        "unvan_anahtar, arama, telefon_rakam, gonderen_sayisi, alici_sayisi)",
        "CREATE INDEX kisiler_sira_gonderen ON kisiler(gonderen_sayisi DESC, son_kullanim DESC, id, "
        "unvan_anahtar, "
        "arama, telefon_rakam)",
        "CREATE INDEX kisiler_sira_alici ON kisiler(alici_sayisi DESC, son_kullanim DESC, id, unvan_anahtar, "
        "arama, "
        "telefon_rakam)",
        "CREATE INDEX kisiler_arama_son_iki ON kisiler(lower(substr(arama, -2)))",
        "CREATE INDEX kisiler_arama_son ON kisiler(lower(substr(arama, -1)))",
        "CREATE INDEX kisiler_unvan_onek ON kisiler(unvan_anahtar COLLATE NOCASE, arama, telefon_rakam, "
        "gonderen_sayisi, alici_sayisi, son_kullanim)",
        "CREATE VIRTUAL TABLE kisi_ara_terimler USING fts5vocab(kisi_ara, 'row')"};
    for (const char* sql : eskiler)
        vt.calistir(sql);
    const QString yardimcilar = QStringLiteral(
        "SELECT count(*) FROM sqlite_master WHERE name IN ('kisiler_sira_toplam', 'kisiler_sira_gonderen', "
        "'kisiler_sira_alici', 'kisiler_arama_son_iki', 'kisiler_arama_son', 'kisiler_unvan_onek', "
        "'kisi_ara_terimler')");
    ASSERT_EQ(vt.sorgula(yardimcilar).first().degerler().first().toInt(), 7);
    servis->kapat();

    servis = &g.ac();
    sqlite::Baglanti& yeni = servis->veritabani();
    EXPECT_EQ(yeni.sorgula(yardimcilar).first().degerler().first().toInt(), 0);
    EXPECT_TRUE(kisiAramaIndeksiVarMi(yeni));
    EXPECT_EQ(idleri(KisiDeposu(*servis).kisiAra(QStringLiteral("kaya izmir"), 8, KisiRolu::alici)), once);
    EXPECT_EQ(once.size(), 8);
}
