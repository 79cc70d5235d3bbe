// A very long name in a search field: the suggestion and contacts queries use a bounded number of
// its words, so SQLite's expression limit is never reached and the first words still find.
#include "contacts/kisi_deposu.h"
#include "ortak/veritabani_yardimci.h"

#include <gtest/gtest.h>

namespace nuvelo {
namespace {

TEST(KisiAramaSiniri, BinlerceKelimeSorguyuBozmazIlkKelimelerBulur)
{
    test::GeciciVeritabani gecici;
    KisiDeposu vt(gecici.ac());
    vt.kisiEkle(Kisi{QStringLiteral("ŞAHİN GIDA PAZARLAMA"),
                     QStringLiteral("KONYA"),
                     QStringLiteral("0555 444 55 66"),
                     {}},
                KisiRolu::alici);
    vt.kisiEkle(Kisi{QStringLiteral("MEHMET ÖZ"), {}, QStringLiteral("0532 999 88 77"), {}}, KisiRolu::alici);
    for (const int kelime : {1, 20, 1000, 1500, 5000}) {
        SCOPED_TRACE(kelime);
        QStringList parcalar{QStringLiteral("şahin"), QStringLiteral("gıda")};
        for (int i = 2; i < kelime; ++i)
            parcalar << QStringLiteral("a");
        const QString metin = parcalar.mid(0, kelime).join(QLatin1Char(' '));
        QList<KisiKaydi> oneriler;
        ASSERT_NO_THROW(oneriler = vt.kisiAra(metin, 8, KisiRolu::alici));
        ASSERT_EQ(oneriler.size(), 1);
        EXPECT_EQ(oneriler.first().kisi.unvan, QStringLiteral("ŞAHİN GIDA PAZARLAMA"));
        QList<KisiKaydi> liste;
        ASSERT_NO_THROW(liste = vt.kisileriListele(metin));
        EXPECT_EQ(liste.size(), 1);
    }
    // Words past the bound are not searched for, so they cannot turn a match away either; the
    // bound itself is well above what a clerk types.
    const AramaKosulu kosul =
        aramaKosuluKur(QStringLiteral("a b c d e f g h i j k l m n o p q r s t u v w x y z"));
    EXPECT_GE(kosul.argumanlar.size(), 8);
    EXPECT_LE(kosul.argumanlar.size(), 64);
}

} // namespace
} // namespace nuvelo
