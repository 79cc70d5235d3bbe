// Saving a shipment: the row, the contacts with their counters, and the refusals that store nothing.
#include "ortak/veritabani_yardimci.h"

#include "contacts/kisi_deposu.h"
#include "lists/teslim_listesi_deposu.h"
#include "shipments/gonderi_deposu.h"

using namespace nuvelo;
using namespace nuvelo::test;

namespace {

// Each test gets a fresh temporary database, saves through GonderiDeposu and then checks what
// reached the tables, either with plain SQL or through KisiDeposu. SetUp opens the database first,
// and the helpers read through the same servis, so they see what the save left behind. Refusal
// tests take a dokum() snapshot once their setup is done, provoke an exception and compare it with
// a second snapshot. Some also check that no transaction stays open.
class GonderiKaydet : public ::testing::Test
{
protected:
    void SetUp() override { servis = &vt.ac(); }

    sqlite::Baglanti& db() { return servis->veritabani(); }
    QList<KisiKaydi> kisiler() { return KisiDeposu(*servis).kisileriListele(QString()); }
    // The table name is joined into the SQL because SQLite cannot bind an identifier as a
    // parameter, so pass literal table names.
    qint64 sayi(const char* tablo)
    {
        return tekDeger(db(), QStringLiteral("SELECT count(*) FROM ") + QLatin1String(tablo)).toLongLong();
    }
    // Every table's content, to compare before and after a refused save.
    QString dokum()
    {
        QString d;
        // kisiler is part of the dump because a save touches contact counters as well as the
        // shipment row. A counter left raised by a refused save changes the string.
        for (const char* tablo : {"gonderiler", "kisiler", "teslim_listeleri"})
            for (const sqlite::Satir& s :
                 db().sorgula(QStringLiteral("SELECT * FROM ") + QLatin1String(tablo)))
                for (const QVariant& v : s.degerler())
                    d += v.toString() + QLatin1Char('|');
        return d;
    }

    GeciciVeritabani vt;
    // Borrowed from vt, which owns the service; it is set in SetUp and must not be used after vt
    // closes or reopens.
    VeritabaniServisi* servis = nullptr;
};

} // namespace

TEST_F(GonderiKaydet, SatirKisilerVeSayaclar)
{
    const qint64 liste = TeslimListesiDeposu(*servis).listeOlustur(QStringLiteral("ANKARA")).id;
    const Gonderi g = ornekGonderi();
    const Gonderi kayitli = GonderiDeposu(*servis).gonderiKaydet(g, liste);
    ASSERT_TRUE(kayitli.id.has_value());
    // The returned shipment is the input plus its new id, with no other field altered.
    EXPECT_EQ(kayitli, g.idIleKopyala(*kayitli.id));

    const sqlite::Satir satir = db().sorgula(QStringLiteral("SELECT * FROM gonderiler")).first();
    EXPECT_EQ(satir.deger(QStringLiteral("id")).toLongLong(), *kayitli.id);
    Gonderi beklenen = kayitli;
    // The shipment row does not give back the recipient's vergiNo, so it is cleared before
    // comparing. The contact does keep it: the check on alici below uses the full g.alici.
    beklenen.alici.vergiNo = QString();
    EXPECT_EQ(Gonderi::haritadanOlustur(satir), beklenen);
    EXPECT_EQ(satir.deger(QStringLiteral("arama")).toString(), g.aramaMetni());
    EXPECT_EQ(satir.deger(QStringLiteral("liste_id")).toLongLong(), liste);
    EXPECT_EQ(satir.deger(QStringLiteral("iptal")).toLongLong(), 0);
    EXPECT_TRUE(satir.deger(QStringLiteral("iptal_tarih")).isNull());

    const QList<KisiKaydi> k = kisiler();
    ASSERT_EQ(k.size(), 2);
    // The order of the contact list is not relied on, so the two parties are told apart by name.
    const KisiKaydi& gonderen = k[0].kisi.unvan == g.gonderen.unvan ? k[0] : k[1];
    const KisiKaydi& alici = k[0].kisi.unvan == g.gonderen.unvan ? k[1] : k[0];
    EXPECT_EQ(gonderen, (KisiKaydi{gonderen.id, g.gonderen, 1, 0}));
    EXPECT_EQ(alici, (KisiKaydi{alici.id, g.alici, 0, 1}));
    EXPECT_EQ(satir.deger(QStringLiteral("gonderen_id")).toLongLong(), gonderen.id);
    EXPECT_EQ(satir.deger(QStringLiteral("alici_id")).toLongLong(), alici.id);
    // One time stamp for both parties.
    EXPECT_EQ(tekDeger(db(), QStringLiteral("SELECT count(DISTINCT son_kullanim) FROM kisiler")).toLongLong(),
              1);

    // The same parties again: the same two contacts, counted once more.
    const Gonderi ikinci = GonderiDeposu(*servis).gonderiKaydet(g, std::nullopt);
    // The table held one shipment, so the next id follows directly. Matching the parties must
    // raise their counters from 1 to 2 rather than add contacts.
    EXPECT_EQ(*ikinci.id, *kayitli.id + 1);
    EXPECT_EQ(*KisiDeposu(*servis).kisiGetir(gonderen.id), (KisiKaydi{gonderen.id, g.gonderen, 2, 0}));
    EXPECT_EQ(*KisiDeposu(*servis).kisiGetir(alici.id), (KisiKaydi{alici.id, g.alici, 0, 2}));
    // A save without a list stores NULL in liste_id, not 0.
    EXPECT_TRUE(tekDeger(db(), QStringLiteral("SELECT liste_id FROM gonderiler WHERE id = ?"), {*ikinci.id})
                    .isNull());
}

TEST_F(GonderiKaydet, KisiEslestirmeKurallari)
{
    // A stored phone-less contact of the same name gains the typed phone.
    const qint64 telefonsuz = KisiDeposu(*servis).kisiEkle(
        Kisi{QStringLiteral("KAYA GIDA"), QStringLiteral("Konya"), {}, {}}, KisiRolu::alici);
    // Two contacts of one name: typed without a phone, the one used more as sender is counted.
    const qint64 azKullanilan = KisiDeposu(*servis).kisiEkle(
        Kisi{QStringLiteral("Demir Ltd"), {}, QStringLiteral("0500 1"), {}}, KisiRolu::gonderen);
    const qint64 cokKullanilan = KisiDeposu(*servis).kisiEkle(
        Kisi{QStringLiteral("DEMİR LTD"), QStringLiteral("Sivas"), QStringLiteral("0500 2"), {}},
        KisiRolu::gonderen);
    // Sets the counter straight in the table so that the two same-named contacts differ clearly, 1
    // against 7, without making seven saves.
    db().calistir(QStringLiteral("UPDATE kisiler SET gonderen_sayisi = 7 WHERE id = ?"), {cokKullanilan});

    Gonderi g = ornekGonderi();
    // Names match after trimming and case folding, so this text fits both "Demir Ltd" and "DEMİR
    // LTD". With no phone typed, the counters have to decide.
    g.gonderen = Kisi{QStringLiteral("  demir ltd "), QString(), QString(), QString()};
    g.alici = Kisi{QStringLiteral("Kaya Gıda"), QString(), QStringLiteral("0332 123"), QString()};
    const sqlite::Satir satir = [&] {
        const Gonderi k = GonderiDeposu(*servis).gonderiKaydet(g, std::nullopt);
        return db()
            .sorgula(QStringLiteral("SELECT gonderen_id, alici_id FROM gonderiler WHERE id = ?"), {*k.id})
            .first();
    }();
    EXPECT_EQ(satir.deger(QStringLiteral("gonderen_id")).toLongLong(), cokKullanilan);
    EXPECT_EQ(satir.deger(QStringLiteral("alici_id")).toLongLong(), telefonsuz);

    // The name as typed last wins; empty fields keep what was known.
    EXPECT_EQ(
        *KisiDeposu(*servis).kisiGetir(cokKullanilan),
        (KisiKaydi{cokKullanilan,
                   Kisi{QStringLiteral("demir ltd"), QStringLiteral("Sivas"), QStringLiteral("0500 2"), {}},
                   8, 0}));
    // kisiEkle itself starts the counter of the given role at 1, and this contact was not chosen,
    // so it stays at 1. By the same rule the recipient below reaches 2: one from kisiEkle and one
    // from the save.
    EXPECT_EQ(
        *KisiDeposu(*servis).kisiGetir(azKullanilan),
        (KisiKaydi{azKullanilan, Kisi{QStringLiteral("Demir Ltd"), {}, QStringLiteral("0500 1"), {}}, 1, 0}));
    EXPECT_EQ(
        *KisiDeposu(*servis).kisiGetir(telefonsuz),
        (KisiKaydi{telefonsuz,
                   Kisi{QStringLiteral("Kaya Gıda"), QStringLiteral("Konya"), QStringLiteral("0332 123"), {}},
                   0, 2}));
    // Both parties matched stored contacts, so the three added above are still all there are.
    EXPECT_EQ(sayi("kisiler"), 3);

    // Same name, another phone: a second contact.
    g.alici = Kisi{QStringLiteral("KAYA GIDA"), QStringLiteral("Karaman"), QStringLiteral("0338 999"), {}};
    // The sender matches as before, so only the recipient can add a row. Its stored phone is now
    // 0332 123, which 0338 999 does not match, and the count goes from 3 to 4.
    GonderiDeposu(*servis).gonderiKaydet(g, std::nullopt);
    EXPECT_EQ(sayi("kisiler"), 4);
}

TEST_F(GonderiKaydet, AyniKisiHemGonderenHemAlici)
{
    // Both parties are one contact once case and phone punctuation are ignored. The recipient's
    // lookup must therefore find the contact the sender created within the same save.
    Gonderi g = ornekGonderi(QStringLiteral("ÖZEL KARGO"), QStringLiteral("0532 111"),
                             QStringLiteral("Özel Kargo"), QStringLiteral("0532-111"));
    GonderiDeposu(*servis).gonderiKaydet(g, std::nullopt);
    const QList<KisiKaydi> k = kisiler();
    ASSERT_EQ(k.size(), 1);
    EXPECT_EQ(k[0].gonderenSayisi, 1);
    EXPECT_EQ(k[0].aliciSayisi, 1);
}

TEST_F(GonderiKaydet, IsimsizTarafKisiOlmaz)
{
    Gonderi g = ornekGonderi();
    // A name of spaces counts as no name. The address and phone alone do not make a contact, so
    // alici_id stays NULL and only the sender is stored.
    g.alici = Kisi{QStringLiteral("   "), QStringLiteral("BURSA"), QStringLiteral("0224"), {}};
    const Gonderi k = GonderiDeposu(*servis).gonderiKaydet(g, std::nullopt);
    EXPECT_EQ(sayi("kisiler"), 1);
    EXPECT_TRUE(
        tekDeger(db(), QStringLiteral("SELECT alici_id FROM gonderiler WHERE id = ?"), {*k.id}).isNull());
}

TEST_F(GonderiKaydet, KapaliYaDaSilinmisListeHicbirSeyYazmaz)
{
    const qint64 kesik = TeslimListesiDeposu(*servis).listeOlustur(QStringLiteral("KESİK")).id;
    const qint64 silinen = TeslimListesiDeposu(*servis).listeOlustur(QStringLiteral("SİLİNEN")).id;
    GonderiDeposu(*servis).gonderiKaydet(ornekGonderi(), kesik);
    db().calistir(
        QStringLiteral("UPDATE teslim_listeleri SET kesilis = '2025-03-07T20:00:00.000' WHERE id = ?"),
        {kesik});
    ASSERT_TRUE(TeslimListesiDeposu(*servis).listeSil(silinen));
    const QString once = dokum();

    // Three ways for a list not to be open: closed by a set kesilis, deleted, and an id that was
    // never created.
    for (const qint64 liste : {kesik, silinen, qint64(987654)}) {
        SCOPED_TRACE(liste);
        try {
            // The sender is a name not stored yet, so a contact written before the refusal would
            // show up in the dump.
            GonderiDeposu(*servis).gonderiKaydet(ornekGonderi(QStringLiteral("YENİ GÖNDEREN")), liste);
            ADD_FAILURE() << "kaydedilmemeliydi";
        } catch (const ListeKapaliHatasi& h) {
            EXPECT_STREQ(h.what(), "Seçilen irsaliye artık açık değil");
        }
        EXPECT_EQ(dokum(), once);
        // A transaction left open here would also disturb the save of the next round.
        EXPECT_FALSE(db().islemdeMi());
    }
    EXPECT_EQ(ListeKapaliHatasi::ekranMesaji(),
              QStringLiteral(
                  "Seçili irsaliye artık açık değil (kesilmiş ya da silinmiş). Gönderi kaydedilmedi; bir "
                  "liste seçip tekrar deneyin."));
}

TEST_F(GonderiKaydet, EklemeBasarisizsaKisiSayaclariDaGeriAlinir)
{
    // This first save makes the contacts exist, so the failing one has counters to raise from 1 to
    // 2.
    GonderiDeposu(*servis).gonderiKaydet(ornekGonderi(), std::nullopt);
    db().calistir(
        "CREATE TRIGGER engel BEFORE INSERT ON gonderiler BEGIN SELECT RAISE(ABORT, 'disk dolu'); END");
    const QString once = dokum();
    // RAISE(ABORT) undoes only the failing INSERT and leaves the transaction open. Counter changes
    // made earlier in the save disappear only if the whole transaction is rolled back.
    EXPECT_THROW(GonderiDeposu(*servis).gonderiKaydet(ornekGonderi(), std::nullopt), sqlite::SqliteHatasi);
    EXPECT_EQ(dokum(), once);

    Gonderi tarihsiz = ornekGonderi();
    tarihsiz.tarih = QDateTime();
    // The trigger is still in place and would raise SqliteHatasi on an insert. Getting
    // GonderiTarihiHatasi instead shows that the missing date is refused before the row is
    // attempted.
    EXPECT_THROW(GonderiDeposu(*servis).gonderiKaydet(tarihsiz, std::nullopt), GonderiTarihiHatasi);
    EXPECT_EQ(dokum(), once);
    EXPECT_FALSE(db().islemdeMi());
}

TEST_F(GonderiKaydet, KisiKaydetIslemDisindaReddedilir)
{
    // kisiKaydet needs a transaction opened by its caller, because a contact's counter has to
    // commit or roll back together with the shipment.
    EXPECT_THROW(KisiDeposu(*servis).kisiKaydet(ornekGonderi().gonderen, KisiRolu::gonderen,
                                                QStringLiteral("2025-01-01")),
                 sqlite::SqliteHatasi);
    EXPECT_EQ(sayi("kisiler"), 0);
}
