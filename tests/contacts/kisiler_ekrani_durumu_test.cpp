// The contacts page's state on a real database: the badge and role rules, the dialog's answer,
// one load per pause in the search, digit search, and adding and editing through the dialog.
#include "contacts/kisiler_ekrani_durumu.h"

#include "contacts/kisi_deposu.h"
#include "ortak/veritabani_yardimci.h"

#include <QCoro/QCoroTask>
#include <QTest>

#include <gtest/gtest.h>

namespace nuvelo {
namespace {

KisiKaydi sayacli(int gonderen, int alici)
{
    return KisiKaydi{1, Kisi{QStringLiteral("A"), {}, {}, {}}, gonderen, alici};
}

TEST(KisiKurallari, RozetVeBaslangicRolu)
{
    const struct
    {
        int gonderen, alici;
        bool aliciMi;
    } durumlar[] = {{2, 3, true}, {3, 3, false}, {0, 0, false}, {5, 1, false}, {0, 1, true}};
    for (const auto& d : durumlar) {
        const KisiKaydi k = sayacli(d.gonderen, d.alici);
        EXPECT_EQ(aliciAgirlikliMi(k), d.aliciMi) << d.gonderen << "/" << d.alici;
        EXPECT_EQ(baslangicRolu(k), d.aliciMi ? KisiRolu::alici : KisiRolu::gonderen);
    }
    EXPECT_EQ(baslangicRolu(std::nullopt), KisiRolu::gonderen);
}

TEST(KisiKurallari, PencereSonucuAdsizKalmazAlanlariDuzenler)
{
    EXPECT_FALSE(
        kisiPencereSonucuKur(QStringLiteral("   "), QStringLiteral("5321234567"), {}, KisiRolu::alici));
    EXPECT_FALSE(kisiPencereSonucuKur(QString(), {}, {}, KisiRolu::gonderen));
    const auto sonuc = kisiPencereSonucuKur(QStringLiteral("  Ali Veli "), QStringLiteral("5321234567"),
                                            QStringLiteral(" Kızılay\nAnkara  "), KisiRolu::alici);
    ASSERT_TRUE(sonuc);
    EXPECT_EQ(sonuc->kisi, (Kisi{QStringLiteral("Ali Veli"), QStringLiteral("Kızılay\nAnkara"),
                                 QStringLiteral("0532 123 45 67"), QString()}));
    EXPECT_EQ(sonuc->rol, KisiRolu::alici);
}

class KisilerDurumuTest : public ::testing::Test
{
protected:
    test::GeciciVeritabani gecici;
    VeritabaniServisi* vt = nullptr;
    int kayitSonrasi = 0;
    std::optional<KisiPencereSonucu> pencereCevabi;
    QList<std::optional<KisiKaydi>> acilanlar;

    void SetUp() override
    {
        vt = &gecici.ac();
        KisiDeposu(*vt).kisiEkle(
            {QStringLiteral("ÖZEL KARGO"), QStringLiteral("Esenler"), QStringLiteral("0532 111 22 33"), {}},
            KisiRolu::gonderen);
        KisiDeposu(*vt).kisiEkle({QStringLiteral("ŞAHİN GIDA"),
                                  QStringLiteral("Kahramanmaraş"),
                                  QStringLiteral("0555 444 55 66"),
                                  {}},
                                 KisiRolu::alici);
        KisiDeposu(*vt).kisiEkle({QStringLiteral("ÇİÇEK EVİ"), QString(), QString(), {}}, KisiRolu::gonderen);
    }

    std::unique_ptr<KisilerEkraniDurumu> durumKur()
    {
        return std::make_unique<KisilerEkraniDurumu>(
            *vt, [this] { ++kayitSonrasi; },
            [this](std::optional<KisiKaydi> k,
                   KisilerEkraniDurumu::Kaydedici) -> QCoro::Task<std::optional<KisiPencereSonucu>> {
                acilanlar << k;
                co_return pencereCevabi;
            });
    }

    static QStringList adlar(const KisilerEkraniDurumu& d)
    {
        QStringList a;
        for (const KisiKaydi& k : d.satirlar())
            a << k.kisi.unvan;
        return a;
    }
};

TEST_F(KisilerDurumuTest, AramaSonTustanCeyrekSaniyeSonraBirKezYuklenir)
{
    auto d = durumKur();
    QCoro::waitFor(d->kisileriYukle());
    ASSERT_EQ(d->istekNo(), 1u);
    EXPECT_FALSE(d->yukleniyor());
    EXPECT_EQ(d->satirlar().size(), 3);
    for (const char* metin : {"ş", "şa", "şah"})
        d->aramaDegisti(QString::fromUtf8(metin));
    EXPECT_EQ(d->istekNo(), 1u) << "yazarken yükleme olmamalı";
    // The load reads on a worker: its answer, not its start, is waited for.
    QTRY_VERIFY(d->istekNo() == 2u && !d->yukleniyor());
    EXPECT_EQ(adlar(*d), QStringList{QStringLiteral("ŞAHİN GIDA")});
    // Nothing else is waiting to load: the three keys made one load.
    EXPECT_FALSE(d->aramaBekliyor());
}

TEST_F(KisilerDurumuTest, RakamlarTelefonlaBulunur)
{
    auto d = durumKur();
    d->aramaDegisti(QStringLiteral("4445566"));
    QTRY_VERIFY(d->istekNo() == 1u && !d->yukleniyor());
    EXPECT_EQ(adlar(*d), QStringList{QStringLiteral("ŞAHİN GIDA")});
}

TEST_F(KisilerDurumuTest, DuzenlemeKaydederGeriCagirirVeYeniler)
{
    auto d = durumKur();
    QCoro::waitFor(d->kisileriYukle());
    const KisiKaydi ozel = d->satirlar().at(2); // by name key: cicek, ozel, sahin
    ASSERT_EQ(ozel.kisi.unvan, QStringLiteral("ŞAHİN GIDA"));
    vt->veritabani().calistir(QStringLiteral("UPDATE kisiler SET vergi_no = '123' WHERE id = ?"), {ozel.id});

    pencereCevabi.reset();
    QCoro::waitFor(d->kisiDuzenle(ozel));
    EXPECT_EQ(kayitSonrasi, 0) << "vazgeçilen pencere hiçbir şey değiştirmez";
    ASSERT_EQ(acilanlar.size(), 1);
    EXPECT_EQ(acilanlar.first(), ozel);

    pencereCevabi = KisiPencereSonucu{
        {QStringLiteral("ŞAHİN GIDA LTD"), QStringLiteral("Elbistan"), QStringLiteral("0555 444 55 66"), {}},
        KisiRolu::gonderen};
    const quint64 once = d->istekNo();
    QCoro::waitFor(d->kisiDuzenle(ozel));
    EXPECT_EQ(kayitSonrasi, 1);
    EXPECT_EQ(d->istekNo(), once + 1);
    const auto kayit = KisiDeposu(*vt).kisiGetir(ozel.id);
    ASSERT_TRUE(kayit);
    EXPECT_EQ(kayit->kisi.unvan, QStringLiteral("ŞAHİN GIDA LTD"));
    EXPECT_EQ(kayit->kisi.adres, QStringLiteral("Elbistan"));
    EXPECT_EQ(kayit->kisi.vergiNo, QString()) << "pencerenin vergi alanı yok; düzenleme onu boşaltır";
    EXPECT_EQ(kayit->aliciSayisi, 1) << "sayaçlar düzenlemeyle değişmez";
    EXPECT_EQ(kayit->gonderenSayisi, 0);
    EXPECT_TRUE(adlar(*d).contains(QStringLiteral("ŞAHİN GIDA LTD")));
}

TEST_F(KisilerDurumuTest, AliciRoluyleEklenenKisiAliciSayaciylaBaslar)
{
    auto d = durumKur();
    QCoro::waitFor(d->kisileriYukle());
    pencereCevabi = KisiPencereSonucu{{QStringLiteral("YENİ ALICI"), {}, {}, {}}, KisiRolu::alici};
    QCoro::waitFor(d->yeniKisi());
    ASSERT_EQ(acilanlar.size(), 1);
    EXPECT_FALSE(acilanlar.first().has_value());
    EXPECT_EQ(kayitSonrasi, 1);
    const auto it = std::find_if(d->satirlar().begin(), d->satirlar().end(), [](const KisiKaydi& k) {
        return k.kisi.unvan == QStringLiteral("YENİ ALICI");
    });
    ASSERT_NE(it, d->satirlar().end());
    EXPECT_EQ(it->aliciSayisi, 1);
    EXPECT_EQ(it->gonderenSayisi, 0);
    EXPECT_TRUE(aliciAgirlikliMi(*it));
}

} // namespace
} // namespace nuvelo
