// The contacts store: the word condition, ranked suggestions, the list and the contact edits.
#include "ortak/veritabani_yardimci.h"

#include "contacts/kisi_deposu.h"

using namespace nuvelo;
using namespace nuvelo::test;

TEST(AramaKosulu, KelimeGruplariVeArgumanlar)
{
    const struct
    {
        const char* metin;
        std::optional<QString> telefon;
        bool id;
        const char* kosul;
        QVariantList argumanlar;
    } durumlar[] = {
        {"", std::nullopt, false, "", {}},
        {"  -- ", QStringLiteral("telefon_rakam"), true, "", {}},
        {"Özel  KARGO",
         std::nullopt,
         false,
         "(arama LIKE ?) AND (arama LIKE ?)",
         {QStringLiteral("%ozel%"), QStringLiteral("%kargo%")}},
        {"ali 0532",
         QStringLiteral("telefon_rakam"),
         false,
         "(arama LIKE ?) AND (arama LIKE ? OR \"telefon_rakam\" LIKE ?)",
         {QStringLiteral("%ali%"), QStringLiteral("%0532%"), QStringLiteral("%0532%")}},
        {"42",
         std::nullopt,
         true,
         "(arama LIKE ? OR id = ?)",
         {QStringLiteral("%42%"), QVariant::fromValue<qint64>(42)}},
        // Too long for an integer: the id alternative is left out.
        {"123456789012345678901",
         std::nullopt,
         true,
         "(arama LIKE ?)",
         {QStringLiteral("%123456789012345678901%")}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.metin);
        const AramaKosulu k = aramaKosuluKur(QString::fromUtf8(d.metin), d.telefon, d.id);
        EXPECT_EQ(k.kosul, QString::fromLatin1(d.kosul));
        EXPECT_EQ(k.argumanlar, d.argumanlar);
    }
    // The dotted capital İ and a small i fold alike.
    EXPECT_EQ(aramaKosuluKur(QStringLiteral("İZMİR")).argumanlar,
              aramaKosuluKur(QStringLiteral("izmir")).argumanlar);
}

class KisiDeposuTesti : public ::testing::Test
{
protected:
    void SetUp() override { servis = &vt.ac(); }

    // A contact with given counters and last use, written directly.
    qint64 kisi(const QString& unvan, const QString& adres, const QString& telefon, int gonderen, int alici,
                const QString& sonKullanim)
    {
        sqlite::Satir s = Kisi{unvan, adres, telefon, {}}.satiraCevir();
        s.ekle(QStringLiteral("gonderen_sayisi"), gonderen);
        s.ekle(QStringLiteral("alici_sayisi"), alici);
        s.ekle(QStringLiteral("son_kullanim"), sonKullanim);
        return servis->veritabani().ekle(QStringLiteral("kisiler"), s);
    }

    QList<qint64> idler(const QList<KisiKaydi>& kayitlar)
    {
        QList<qint64> sonuc;
        for (const KisiKaydi& k : kayitlar)
            sonuc << k.id;
        return sonuc;
    }

    GeciciVeritabani vt;
    VeritabaniServisi* servis = nullptr;
};

TEST_F(KisiDeposuTesti, KisiAraEslesmeVeSiralama)
{
    const QString t0 = QStringLiteral("2025-02-01T10:00:00.000");
    const QString t1 = QStringLiteral("2025-03-01T10:00:00.000");
    const QString t2 = QStringLiteral("2025-03-05T10:00:00.000");
    const qint64 ozelAz = kisi(QStringLiteral("ÖZEL KARGO İZMİR"), QStringLiteral("Konak"), {}, 1, 0, t0);
    const qint64 ozelCokAlici =
        kisi(QStringLiteral("Özel Nakliyat"), QStringLiteral("Bornova İzmir"), {}, 0, 9, t1);
    const qint64 ozelCokEski = kisi(QStringLiteral("OZEL GIDA"), QStringLiteral("İZMİR"), {}, 5, 0, t1);
    const qint64 ozelCokYeni = kisi(QStringLiteral("özel büro"), QStringLiteral("izmir"), {}, 5, 0, t2);
    // "özel" only in the address: after every name-prefix match, whatever its usage.
    const qint64 adresteOzel =
        kisi(QStringLiteral("ŞAHİN TİCARET"), QStringLiteral("Özel sokak İzmir"), {}, 50, 50, t2);
    kisi(QStringLiteral("ÖZEL ANKARA"), QStringLiteral("Çankaya"), {}, 99, 0,
         t2); // second word does not match
    kisi(QStringLiteral("İZMİR ÖZEL"), QStringLiteral(""), QStringLiteral("0232"), 0, 0, t1);

    EXPECT_EQ(idler(KisiDeposu(*servis).kisiAra(QStringLiteral("ÖZEL izmir"), 8)),
              (QList<qint64>{ozelCokAlici, ozelCokYeni, ozelCokEski, ozelAz, adresteOzel, 7}));
    EXPECT_EQ(idler(KisiDeposu(*servis).kisiAra(QStringLiteral("ozel İZMİR"), 8, KisiRolu::gonderen)),
              (QList<qint64>{ozelCokYeni, ozelCokEski, ozelAz, ozelCokAlici, adresteOzel, 7}));
    EXPECT_EQ(idler(KisiDeposu(*servis).kisiAra(QStringLiteral("özel izmir"), 3, KisiRolu::alici)),
              (QList<qint64>{ozelCokAlici, ozelCokYeni, ozelCokEski}));
    // No words: every contact, most used first.
    EXPECT_EQ(KisiDeposu(*servis).kisiAra(QStringLiteral("  "), 100).size(), 7);
    EXPECT_EQ(KisiDeposu(*servis).kisiAra(QString(), 1).first().kisi.unvan, QStringLiteral("ŞAHİN TİCARET"));
}

TEST_F(KisiDeposuTesti, RakamKelimesiTelefonlaDaEslesir)
{
    const qint64 a = kisi(QStringLiteral("Ali Veli"), QStringLiteral("Kadıköy"),
                          QStringLiteral("0532 111 22 33"), 1, 0, {});
    const qint64 b = kisi(QStringLiteral("Mağaza 532"), {}, {}, 0, 0, {});
    kisi(QStringLiteral("Ayşe"), {}, QStringLiteral("0212 999"), 0, 0, {});
    EXPECT_EQ(idler(KisiDeposu(*servis).kisiAra(QStringLiteral("532"), 8)), (QList<qint64>{a, b}));
    EXPECT_EQ(idler(KisiDeposu(*servis).kisiAra(QStringLiteral("ali 1112233"), 8)), QList<qint64>{a});
    EXPECT_TRUE(KisiDeposu(*servis).kisiAra(QStringLiteral("ali 999"), 8).isEmpty());
}

TEST_F(KisiDeposuTesti, ListeleAdSirasiylaEkleGuncelleGetir)
{
    const qint64 z = KisiDeposu(*servis).kisiEkle(
        Kisi{QStringLiteral(" Zeynep Çiçek "), QStringLiteral("Ürgüp"), QStringLiteral("0384"), {}},
        KisiRolu::alici);
    const qint64 c =
        KisiDeposu(*servis).kisiEkle(Kisi{QStringLiteral("Çınar Ltd"), {}, {}, {}}, KisiRolu::gonderen);
    EXPECT_THROW(KisiDeposu(*servis).kisiEkle(Kisi{QStringLiteral("  "), QStringLiteral("adres"), {}, {}},
                                              KisiRolu::alici),
                 KisiAdiBosHatasi);
    EXPECT_EQ(idler(KisiDeposu(*servis).kisileriListele(QString())), (QList<qint64>{c, z}));
    EXPECT_EQ(idler(KisiDeposu(*servis).kisileriListele(QStringLiteral("ÜRGÜP"))), QList<qint64>{z});

    const KisiKaydi zeynep = *KisiDeposu(*servis).kisiGetir(z);
    EXPECT_EQ(
        zeynep,
        (KisiKaydi{z,
                   Kisi{QStringLiteral("Zeynep Çiçek"), QStringLiteral("Ürgüp"), QStringLiteral("0384"), {}},
                   0, 1}));
    EXPECT_FALSE(
        tekDeger(servis->veritabani(), QStringLiteral("SELECT son_kullanim FROM kisiler WHERE id = ?"), {z})
            .toString()
            .isEmpty());

    // An edit writes every mapped column (an empty phone empties it) and keeps the counters.
    EXPECT_EQ(KisiDeposu(*servis).kisiGuncelle(
                  z, Kisi{QStringLiteral("Zeynep Çiçek Turizm"), QStringLiteral("Nevşehir"), {}, {}}),
              1);
    EXPECT_EQ(*KisiDeposu(*servis).kisiGetir(z),
              (KisiKaydi{z, Kisi{QStringLiteral("Zeynep Çiçek Turizm"), QStringLiteral("Nevşehir"), {}, {}},
                         0, 1}));
    EXPECT_EQ(idler(KisiDeposu(*servis).kisiAra(QStringLiteral("turizm"), 8)), QList<qint64>{z});
    EXPECT_EQ(KisiDeposu(*servis).kisiGuncelle(777, Kisi{QStringLiteral("Yok"), {}, {}, {}}), 0);
    EXPECT_FALSE(KisiDeposu(*servis).kisiGetir(777).has_value());
}
