// The counter page's reads answer from indexes (the plan of every statement they run names no scan
// of the shipments or contacts), and the destination summary behind them stays equal to the
// grouping of the shipments it replaces through saves, cancels, corrections and deletes.
#include "contacts/kisi_deposu.h"
#include "core/okuma_yardimcilari.h"
#include "core/sqlite.h"
#include "records/gonderi_degisiklikleri.h"
#include "shipments/gonderi_deposu.h"
#include "shipments/taraf_oneri.h"
#include "shipments/yeni_gonderi_durumu.h"

#include "ortak/veritabani_yardimci.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>

using namespace nuvelo;
using test::GeciciVeritabani;

namespace {

// Every statement SQLite starts on the connection while `govde` runs, as its SQL text.
QStringList calisanDeyimler(sqlite::Baglanti& vt, const std::function<void()>& govde)
{
    QStringList deyimler;
    // The lambda captures nothing, so it converts to the plain function pointer SQLite expects;
    // the list travels through the context argument instead. sqlite3_sql returns the text with its
    // ? placeholders, which plan() can explain later. Statements inside a trigger do not appear
    // under their own text, only under that of the statement that fired it.
    auto izle = [](unsigned, void* baglam, void* p, void*) -> int {
        static_cast<QStringList*>(baglam)->append(
            QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(p))));
        return 0;
    };
    // A connection holds one trace callback at a time, so this replaces any earlier one, and calls
    // to this helper cannot be nested on one connection.
    sqlite3_trace_v2(vt.ham(), SQLITE_TRACE_STMT, izle, &deyimler);
    govde();
    // Tracing has to end before the function returns, because the callback holds the address of
    // the local list.
    sqlite3_trace_v2(vt.ham(), 0, nullptr, nullptr);
    return deyimler;
}

QStringList plan(sqlite::Baglanti& vt, const QString& sql)
{
    QStringList satirlar;
    // EXPLAIN QUERY PLAN describes the statement without running it, so an UPDATE can be examined
    // without changing rows. Placeholders may stay unbound. Each detail text is one step of the
    // plan.
    for (const sqlite::Satir& s : vt.sorgula(QStringLiteral("EXPLAIN QUERY PLAN ") + sql))
        satirlar << s.deger(QStringLiteral("detail")).toString();
    return satirlar;
}

// A few thousand contacts (a third without phone) and shipments, then reopened so that the open
// gathers statistics as it does for a grown file.
void doldur(GeciciVeritabani& g)
{
    sqlite::Baglanti& vt = g.ac().veritabani();
    const QStringList adlar{QStringLiteral("KAYA"), QStringLiteral("YILMAZ"), QStringLiteral("ÖZDEMİR"),
                            QStringLiteral("ŞAHİN")};
    const QStringList yerler{QStringLiteral("İZMİR"), QStringLiteral("İzmir"), QStringLiteral("ANKARA"),
                             QStringLiteral("BURSA OTOGARI")};
    // One transaction covers all 9000 inserts; otherwise each would commit on its own and the
    // setup would be much slower.
    sqlite::islemde(vt, [&] {
        for (int i = 0; i < 3000; ++i) {
            // Names and places both follow i % 4, so every KAYA lives in İZMİR and a search for
            // "KAYA izmir" has many matches. Where i % 3 is 0 the phone is empty, which gives 1000
            // of the 3000 contacts.
            const Kisi k{adlar[i % 4] + QStringLiteral(" TİCARET %1").arg(i),
                         yerler[i % 4],
                         i % 3 ? QStringLiteral("0532 %1").arg(1000000 + i) : QString(),
                         {}};
            sqlite::Satir s = k.satiraCevir();
            // Counters run from 0 to 6, so many contacts tie on use.
            s.ekle(QStringLiteral("gonderen_sayisi"), i % 7);
            vt.ekle(QStringLiteral("kisiler"), s);
        }
        for (int i = 0; i < 6000; ++i) {
            Gonderi gonderi = test::ornekGonderi();
            gonderi.alici.adres = yerler[i % 4];
            sqlite::Satir s = gonderi.satiraCevir();
            // Every fiftieth shipment is cancelled, 120 of the 6000, so reads that skip cancelled
            // rows have some to skip.
            s.ekle(QStringLiteral("iptal"), i % 50 == 0 ? 1 : 0);
            vt.ekle(QStringLiteral("gonderiler"), s);
        }
    });
    // After this the local vt belongs to a closed service. Callers must take the service from
    // g.servis once doldur has returned, not keep one from before.
    g.servis->kapat();
    g.ac();
}

} // namespace

TEST(OkumaPlani, SayfaninSorgulariIndeksKullanirTaramaYok)
{
    GeciciVeritabani g;
    doldur(g);
    VeritabaniServisi& servis = *g.servis;
    sqlite::Baglanti& vt = servis.veritabani();
    // This is the contact made with i = 0: its name ends in 0 and, since 0 % 3 is 0, it has no
    // phone.
    const Kisi telefonsuz = Kisi{QStringLiteral("KAYA TİCARET 0"), {}, {}, {}};

    // Each entry runs for real against the filled database, including the two saves, which add
    // rows. The entries differ in role, phone and match because each difference can lead to
    // another statement and so another plan.
    const std::pair<const char*, std::function<void()>> cagrilar[] = {
        {"sonUcretBul", [&] { sonUcretBul(servis, QStringLiteral("izmir")); }},
        {"varisGecmisiGetir", [&] { varisGecmisiGetir(servis); }},
        {"kisiAra", [&] { KisiDeposu(servis).kisiAra(QStringLiteral("KAYA izmir"), 8); }},
        {"kisiAra rolle",
         [&] { KisiDeposu(servis).kisiAra(QStringLiteral("KAYA izmir"), 8, KisiRolu::gonderen); }},
        {"kisiAra telefon",
         [&] { KisiDeposu(servis).kisiAra(QStringLiteral("05321000"), 8, KisiRolu::alici); }},
        {"kisiAdresiBul telefonsuz", [&] { kisiAdresiBul(servis, telefonsuz.unvan, {}); }},
        {"kisiAdresiBul telefonlu",
         [&] { kisiAdresiBul(servis, telefonsuz.unvan, QStringLiteral("0599 111 22 33")); }},
        {"gonderiKaydet telefonsuz yeni taraflar",
         [&] {
             // Unknown names without phones make the save look for a match by name and empty phone
             // before it adds the contacts.
             Gonderi y =
                 test::ornekGonderi(QStringLiteral("YENİ GÖNDEREN"), {}, QStringLiteral("YENİ ALICI"), {});
             GonderiDeposu(servis).gonderiKaydet(y, std::nullopt);
         }},
        {"gonderiKaydet telefonlu yeni taraflar",
         [&] {
             // Phones that no stored contact has, so the lookups by phone find nothing and the
             // save goes on to add both parties.
             Gonderi y =
                 test::ornekGonderi(QStringLiteral("BAŞKA GÖNDEREN"), QStringLiteral("0599 000 00 01"),
                                    QStringLiteral("BAŞKA ALICI"), QStringLiteral("0599 000 00 02"));
             GonderiDeposu(servis).gonderiKaydet(y, std::nullopt);
         }},
    };
    for (const auto& [ad, cagri] : cagrilar) {
        const QStringList deyimler = calisanDeyimler(vt, cagri);
        // Without this check, a call that ran no statement would pass, since the loop below would
        // have nothing to examine.
        EXPECT_FALSE(deyimler.isEmpty()) << ad;
        for (const QString& sql : deyimler) {
            // Only reads and updates can search the large tables here; other statements, such as
            // INSERT or those that begin and end a transaction, are passed over.
            if (!sql.trimmed().startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive) &&
                !sql.trimmed().startsWith(QStringLiteral("UPDATE"), Qt::CaseInsensitive))
                continue;
            // The plans are asked for after tracing has stopped, so the EXPLAIN statements do not
            // end up in the list being checked.
            for (const QString& adim : plan(vt, sql)) {
                EXPECT_TRUE(test::tarayanAdimYok(adim))
                    << ad << ": " << sql.toStdString() << " → " << adim.toStdString();
            }
        }
    }
    // The empty-phone match of a save picks the name-and-phone index, not the phone index that a
    // third of the contacts share.
    EXPECT_TRUE(plan(vt, QStringLiteral(
                             "SELECT * FROM kisiler WHERE unvan_anahtar = ? AND telefon_rakam = '' LIMIT 1"))
                    .join(QLatin1Char('\n'))
                    .contains(QStringLiteral("kisiler_unvan_telefon")));
    // The summary's upkeep finds a destination's newest shipment through the destination index.
    EXPECT_TRUE(
        plan(vt,
             QStringLiteral(
                 "SELECT MAX(id) FROM gonderiler WHERE alici_adres = ? AND iptal = 0 AND ucret IS NOT NULL"))
            .join(QLatin1Char('\n'))
            .contains(QStringLiteral("gonderiler_varis")));
}

namespace {

// The summary beside the grouping it stands for, row for row.
void ozetGruplamayaEsit(sqlite::Baglanti& vt, const char* adim)
{
    // Both queries use the same column names and sort by the destination text, so the two lists
    // can be compared row by row. A missing, extra or outdated summary row makes them differ.
    const QList<sqlite::Satir> ozet =
        vt.sorgula(QStringLiteral("SELECT yer, sayi, son FROM varis_ozeti ORDER BY yer"));
    // Grouping is by the exact text, so "İZMİR" and "İzmir" are separate rows here; bringing
    // spellings together is left to the reads. Blank destinations and cancelled shipments do not
    // count.
    const QList<sqlite::Satir> grup = vt.sorgula(QStringLiteral(
        "SELECT alici_adres AS yer, COUNT(*) AS sayi, MAX(id) AS son FROM gonderiler "
        "WHERE TRIM(alici_adres) <> '' AND iptal = 0 GROUP BY alici_adres ORDER BY alici_adres"));
    EXPECT_EQ(ozet, grup) << adim;
    // son_ucretli is NULL for a destination whose live shipments all lack a price. Such rows are
    // left out on this side just as ucret IS NOT NULL leaves them out of the grouping.
    const QList<sqlite::Satir> ucretli = vt.sorgula(QStringLiteral(
        "SELECT yer, son_ucretli AS son FROM varis_ozeti WHERE son_ucretli IS NOT NULL ORDER BY yer"));
    const QList<sqlite::Satir> ucretliGrup = vt.sorgula(QStringLiteral(
        "SELECT alici_adres AS yer, MAX(id) AS son FROM gonderiler WHERE ucret IS NOT NULL AND "
        "TRIM(alici_adres) <> '' AND iptal = 0 GROUP BY alici_adres ORDER BY alici_adres"));
    EXPECT_EQ(ucretli, ucretliGrup) << adim;
}

// An empty ucret stands for a shipment without a price, which counts towards its destination but
// not towards its last price.
Gonderi gonderi(const char* varis, std::optional<double> ucret)
{
    Gonderi y = test::ornekGonderi();
    y.alici.adres = QString::fromUtf8(varis);
    y.ucret = ucret;
    return y;
}

} // namespace

TEST(VarisOzeti, KayitIptalDuzeltmeVeSilmedenSonraGruplamaylaAyni)
{
    GeciciVeritabani g;
    VeritabaniServisi& servis = g.ac();
    sqlite::Baglanti& vt = servis.veritabani();
    // Without the summary the reads below could still give right answers, but the test would say
    // nothing about its upkeep.
    ASSERT_TRUE(varisOzetiVarMi(vt));
    GonderiDeposu depo(servis);
    // a and c share one spelling and b has another without a price. The summary then holds İZMİR
    // with count 2 and newest c, and İzmir with count 1, newest b and no priced shipment.
    const qint64 a = *depo.gonderiKaydet(gonderi("İZMİR", 150.0), std::nullopt).id;
    const qint64 b = *depo.gonderiKaydet(gonderi("İzmir", std::nullopt), std::nullopt).id;
    const qint64 c = *depo.gonderiKaydet(gonderi("İZMİR", 175.0), std::nullopt).id;
    // A destination of spaces must leave no summary row.
    depo.gonderiKaydet(gonderi("   ", 90.0), std::nullopt);
    depo.gonderiKaydet(gonderi("ANKARA", 80.0), std::nullopt);
    ozetGruplamayaEsit(vt, "kayıtlar");
    // The search ignores case and so covers both spellings; c is the newest priced shipment among
    // them.
    EXPECT_EQ(sonUcretBul(servis, QStringLiteral("izmir")), 175.0);

    GonderiDegisiklikDeposu degisiklik(vt);
    // Cancelling the newest shipment cannot be handled by lowering the count alone: the newest id
    // has to fall back from c to a, and the price from 175 to 150.
    ASSERT_TRUE(degisiklik.gonderiIptalEt(c, QStringLiteral("yanlış"), QDateTime::currentDateTime()));
    ozetGruplamayaEsit(vt, "en yeninin iptali");
    EXPECT_EQ(sonUcretBul(servis, QStringLiteral("İZMİR")), 150.0);

    ASSERT_TRUE(degisiklik.gonderiDuzelt(a, 2, std::nullopt).has_value());
    ozetGruplamayaEsit(vt, "ücretin silinmesi");
    // Now a has no price, b never had one and c is cancelled, so there is nothing left to offer.
    EXPECT_EQ(sonUcretBul(servis, QStringLiteral("İZMİR")), std::nullopt);

    // Gives b its first price. It is stored under "İzmir", yet the search for "İZMİR" must find
    // its 60.
    ASSERT_TRUE(degisiklik.gonderiDuzelt(b, 1, 60.0).has_value());
    ozetGruplamayaEsit(vt, "ücret girilmesi");
    EXPECT_EQ(sonUcretBul(servis, QStringLiteral("İZMİR")), 60.0);

    // Writes that no store makes today (a hand edit, a later feature) keep it too.
    vt.calistir(QStringLiteral("UPDATE gonderiler SET alici_adres = ? WHERE id = ?"),
                {QStringLiteral("ANKARA"), b});
    // The move touches two summary rows: ANKARA gains b, and İzmir, which had only b, must
    // disappear rather than stay with a count of 0.
    ozetGruplamayaEsit(vt, "varışın değişmesi");
    // With c cancelled, a was the last live İZMİR shipment, so that row goes too and only ANKARA
    // remains in the history.
    vt.calistir(QStringLiteral("DELETE FROM gonderiler WHERE id = ?"), {a});
    ozetGruplamayaEsit(vt, "silme");
    EXPECT_EQ(varisGecmisiGetir(servis), QStringList{QStringLiteral("ANKARA")});

    // A summary that lost its triggers is made again from the shipments at the next open.
    vt.calistir("DROP TRIGGER varis_ozeti_ekle");
    // With the insert trigger gone, this row does not reach the summary, so the summary lacks VAN
    // until it is rebuilt.
    vt.calistir(
        QStringLiteral("INSERT INTO gonderiler (tarih, alici_adres) VALUES ('2025-01-01T10:00:00', 'VAN')"),
        {});
    g.servis->kapat();
    // The rebuild happens while opening, so the database is closed and opened again. vt, servis
    // and both stores refer to the closed service and must not be used from here on.
    sqlite::Baglanti& yeni = g.ac().veritabani();
    ozetGruplamayaEsit(yeni, "yeniden açılış");
}

TEST(KisiAramaIndeksi, AdayBulmaSonucuDegistirmez)
{
    // The same searches with and without the trigram index give the same rows in the same order.
    GeciciVeritabani g;
    doldur(g);
    VeritabaniServisi& servis = *g.servis;
    sqlite::Baglanti& vt = servis.veritabani();
    KisiDeposu depo(servis);
    // A contact changed and one removed: the index follows.
    vt.calistir(QStringLiteral(
                    "UPDATE kisiler SET arama = 'kaya izmir degisti', unvan_anahtar = 'kaya' WHERE id = 5"),
                {});
    vt.calistir(QStringLiteral("DELETE FROM kisiler WHERE id = 1"), {});
    // The terms cover different paths: several words, a single word, "ka", which is shorter than
    // the three characters a trigram needs, digits, a short word among longer ones, text found
    // only in the changed contact, and text found nowhere.
    const QStringList aramalar{
        QStringLiteral("KAYA izmir"),    QStringLiteral("özdemir"),          QStringLiteral("ka"),
        QStringLiteral("1000"),          QStringLiteral("ticaret 12 izmir"), QStringLiteral("degisti"),
        QStringLiteral("yok böyle biri")};
    QList<QList<KisiKaydi>> indeksli;
    QList<QList<KisiKaydi>> listeler;
    for (const QString& m : aramalar) {
        // kisiAra stops at 8 rows, so a different order would also change which contacts are
        // returned; kisileriListele compares the list without such a limit.
        indeksli << depo.kisiAra(m, 8, KisiRolu::gonderen);
        listeler << depo.kisileriListele(m);
    }
    ASSERT_TRUE(kisiAramaIndeksiVarMi(vt));
    // Dropping one trigger is enough for the index to be reported as absent. The contact rows stay
    // untouched, so both passes search the same data.
    vt.calistir("DROP TRIGGER kisi_ara_degistir");
    ASSERT_FALSE(kisiAramaIndeksiVarMi(vt));
    for (qsizetype i = 0; i < aramalar.size(); ++i) {
        EXPECT_EQ(depo.kisiAra(aramalar[i], 8, KisiRolu::gonderen), indeksli[i]) << aramalar[i].toStdString();
        EXPECT_EQ(depo.kisileriListele(aramalar[i]), listeler[i]) << aramalar[i].toStdString();
    }
    // Entry 5 is "degisti", a word that only the UPDATE above wrote. One hit shows that the index
    // took up the change, which equality alone would not show if both passes found nothing.
    EXPECT_EQ(indeksli[5].size(), 1);
    // Guards against two empty results counting as agreement.
    EXPECT_FALSE(indeksli[0].isEmpty());
}
