// Phone keys, destination suggestions and the two history reads behind the destination field.
#include "ortak/veritabani_yardimci.h"
#include "shipments/gonderi_deposu.h"
#include "shipments/taraf_oneri.h"

#include <gtest/gtest.h>

namespace nuvelo {
namespace {

using test::GeciciVeritabani;

TEST(TarafOneri, TelefonAnahtariUlkeVeSehirOnekiniAtar)
{
    struct Satir
    {
        const char* girdi;
        const char* beklenen;
    };
    const Satir satirlar[] = {
        {"0532 123 45 67", "5321234567"},
        {"+90 532 123 45 67", "5321234567"},
        {"532-123-4567", "5321234567"},
        {"905321234567", "5321234567"},
        {"00905321234567", "00905321234567"}, // 14 digits: left as they are
        {"0 212 000", "0212000"},
        {"", ""},
    };
    for (const Satir& s : satirlar)
        EXPECT_EQ(telefonNormallestir(QString::fromUtf8(s.girdi)), QString::fromUtf8(s.beklenen)) << s.girdi;
    EXPECT_TRUE(ayniTelefonMu(u"+90 (532) 123 45 67"_qs, u"5321234567"_qs));
    EXPECT_FALSE(ayniTelefonMu(u"0532 123 45 67"_qs, u"0532 123 45 68"_qs));
}

TEST(TarafOneri, SabitListeOnekKelimeVeIcerenSirasinda)
{
    EXPECT_TRUE(sabitVarisOnerileri(u"  "_qs, 10).isEmpty());
    // Folded keys: "ÇANKIRI" contains "ank" and comes after the prefix matches.
    EXPECT_EQ(sabitVarisOnerileri(u"ank"_qs, 10),
              (QStringList{u"ANKARA"_qs, u"ANKARA AŞTİ"_qs, u"ÇANKIRI"_qs}));
    // "esenler" starts a word of the terminal's name only.
    EXPECT_EQ(sabitVarisOnerileri(u"esenler"_qs, 10), QStringList{u"İSTANBUL ESENLER OTOGARI"_qs});
    // Folded: "izmir" finds "İZMİR" first, then its terminal.
    EXPECT_EQ(sabitVarisOnerileri(u"izmir"_qs, 10), (QStringList{u"İZMİR"_qs, u"İZMİR OTOGARI"_qs}));
    // "otogar": every name contains it as a word, none starts with it; cut to the limit.
    const QStringList otogarlar = sabitVarisOnerileri(u"otogar"_qs, 3);
    EXPECT_EQ(otogarlar, (QStringList{u"İSTANBUL ESENLER OTOGARI"_qs, u"İSTANBUL ALİBEYKÖY OTOGARI"_qs,
                                      u"İSTANBUL DUDULLU OTOGARI"_qs}));
    // "ara" only inside words: contains group, in list order.
    EXPECT_EQ(sabitVarisOnerileri(u"ara"_qs, 2), (QStringList{u"AFYONKARAHİSAR"_qs, u"AKSARAY"_qs}));
}

TEST(TarafOneri, GecmisOnceSonraSabitListeEnFazlaSekiz)
{
    const QStringList gecmis{u"Yeni Ankara Sitesi"_qs, u"ANKARA"_qs, u"Sincan Ankara"_qs,
                             u"Ankaralı Han"_qs,       u"Konya"_qs,  u"  "_qs};
    // Empty text: the most used, as ordered.
    EXPECT_EQ(varisOnerileriSirala(u""_qs, gecmis), gecmis.mid(0, 6));
    // Prefix group, word group, contains group; then the fixed names not already seen.
    EXPECT_EQ(varisOnerileriSirala(u"ank"_qs, gecmis),
              (QStringList{u"ANKARA"_qs, u"Ankaralı Han"_qs, u"Yeni Ankara Sitesi"_qs, u"Sincan Ankara"_qs,
                           u"ANKARA AŞTİ"_qs, u"ÇANKIRI"_qs}));
    // "ar" matches many fixed names: never more than 8.
    EXPECT_EQ(varisOnerileriSirala(u"ar"_qs, gecmis).size(), 8);
    QStringList uzun;
    for (int i = 0; i < 12; ++i)
        uzun << u"Van %1"_qs.arg(i);
    EXPECT_EQ(varisOnerileriSirala(u""_qs, uzun).size(), 8);
}

class TarafGecmis : public ::testing::Test
{
protected:
    GeciciVeritabani gecici;
    VeritabaniServisi* vt = nullptr;
    void SetUp() override { vt = &gecici.ac(); }

    qint64 kaydet(const QString& varis, std::optional<double> ucret)
    {
        Gonderi g = test::ornekGonderi();
        g.alici.adres = varis;
        g.ucret = ucret;
        return *GonderiDeposu(*vt).gonderiKaydet(g, std::nullopt).id;
    }
    void iptalEt(qint64 id)
    {
        vt->veritabani().calistir(u"UPDATE gonderiler SET iptal = 1 WHERE id = ?"_qs,
                                  {QVariant::fromValue(id)});
    }
};

TEST_F(TarafGecmis, BirYerinIkiYazilisiEnCokKullanilanBicimdeBirKezGelir)
{
    kaydet(u"ankara"_qs, 10);
    kaydet(u"ANKARA"_qs, 10);
    kaydet(u"ANKARA "_qs, 10); // same key, trimmed form counts with "ANKARA"'s group separately
    kaydet(u"Konya"_qs, 10);
    kaydet(u"Konya"_qs, 10);
    kaydet(u"Konya"_qs, 10);
    kaydet(u"Konya"_qs, 10);
    iptalEt(kaydet(u"Sivas"_qs, 10));
    kaydet(u"İzmir"_qs, 10);
    kaydet(u"  "_qs, 10);
    // Konya 4; Ankara 3 (written three ways, one each: the newest wins the tie); İzmir 1; the
    // cancelled Sivas and the blank destination are not counted.
    EXPECT_EQ(varisGecmisiGetir(*vt), (QStringList{u"Konya"_qs, u"ANKARA"_qs, u"İzmir"_qs}));
}

TEST_F(TarafGecmis, SonUcretIptalVeUcretsizGonderileriAtlar)
{
    EXPECT_EQ(sonUcretBul(*vt, u"Ankara"_qs), std::nullopt);
    kaydet(u"ANKARA"_qs, 150);
    kaydet(u"ankara"_qs, 175.5);
    kaydet(u"Ankara"_qs, std::nullopt);
    iptalEt(kaydet(u"ANKARA"_qs, 999));
    kaydet(u"Konya"_qs, 80);
    EXPECT_EQ(sonUcretBul(*vt, u"ANKARA"_qs), std::optional<double>(175.5));
    EXPECT_EQ(sonUcretBul(*vt, u"konya"_qs), std::optional<double>(80));
    EXPECT_EQ(sonUcretBul(*vt, u"   "_qs), std::nullopt);
    EXPECT_EQ(sonUcretBul(*vt, u"Sivas"_qs), std::nullopt);
}

} // namespace
} // namespace nuvelo
