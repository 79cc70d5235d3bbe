// The suggestion searches' long-lived read connection: one connection on one thread that still
// sees every later save, later searches of a field superseding queued and running older ones,
// and a close that lets go of the file for good.
#include "ortak/bekle.h"
#include "ortak/oneri_okuyucu_tut.h"
#include "ortak/veritabani_yardimci.h"

#include "contacts/kisi_deposu.h"
#include "core/oneri_okuyucu.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <atomic>

using namespace nuvelo;
using namespace nuvelo::test;

namespace {

QStringList unvanlar(const QList<KisiKaydi>& kayitlar)
{
    QStringList sonuc;
    for (const KisiKaydi& k : kayitlar)
        sonuc << k.kisi.unvan;
    return sonuc;
}

std::optional<QList<KisiKaydi>> ara(VeritabaniServisi& vt, const void* kanal, const QString& metin)
{
    return bekle(
        oneriOku(vt, kanal, [metin](VeritabaniServisi& o) { return KisiDeposu(o).kisiAra(metin, 8); }));
}

// The process's open descriptors on `yol` (Linux): what keeps a file in use.
int acikTutamaclar(const QString& yol)
{
    const QString hedef = QFileInfo(yol).canonicalFilePath();
    int sayi = 0;
    const QDir fd(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo& f : fd.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (f.symLinkTarget() == hedef)
            ++sayi;
    return sayi;
}

// A statement that counts for minutes unless SQLite is told to stop it.
const QString uzunSorgu = QStringLiteral("WITH RECURSIVE s(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM s "
                                         "LIMIT 100000000000) SELECT count(*) FROM s");

class OneriOkuyucuTest : public ::testing::Test
{
protected:
    GeciciVeritabani gecici;
    VeritabaniServisi* vt = nullptr;
    const char kanal = 0;
    const char baskaKanal = 0;

    void SetUp() override
    {
        vt = &gecici.ac();
        KisiDeposu(*vt).kisiEkle(Kisi{u"KAYA GIDA"_qs, u"İZMİR"_qs, u"0532 111 22 33"_qs, {}},
                                 KisiRolu::alici);
    }
};

} // namespace

TEST_F(OneriOkuyucuTest, TekBaglantiTekIsParcacigiSonrakiKayitlariGorur)
{
    struct Iz
    {
        QThread* is = nullptr;
        sqlite3* baglanti = nullptr;
    };
    auto izle = [&](const QString& metin) {
        return bekle(oneriOku(*vt, &kanal,
                              [metin](VeritabaniServisi& o) {
                                  return std::pair(Iz{QThread::currentThread(), o.veritabani().ham()},
                                                   unvanlar(KisiDeposu(o).kisiAra(metin, 8)));
                              }))
            .value();
    };
    const auto [ilk, ilkSonuc] = izle(u"kaya"_qs);
    EXPECT_EQ(ilkSonuc, QStringList{u"KAYA GIDA"_qs});
    EXPECT_NE(ilk.is, QThread::currentThread());
    EXPECT_NE(ilk.baglanti, vt->veritabani().ham());

    // Saved on the counter's connection after the reader opened: the next search finds it, on the
    // same connection and thread.
    KisiDeposu(*vt).kisiEkle(Kisi{u"KAYALAR NAKLİYAT"_qs, u"Sincan"_qs, {}, {}}, KisiRolu::alici);
    const auto [ikinci, ikinciSonuc] = izle(u"kaya"_qs);
    EXPECT_THAT(ikinciSonuc, ::testing::UnorderedElementsAre(u"KAYA GIDA"_qs, u"KAYALAR NAKLİYAT"_qs));
    EXPECT_EQ(ikinci.is, ilk.is);
    EXPECT_EQ(ikinci.baglanti, ilk.baglanti);

    // A change of a saved contact too.
    const qint64 id = ara(*vt, &kanal, u"kaya gıda"_qs).value().first().id;
    KisiDeposu(*vt).kisiGuncelle(id, Kisi{u"KAYA UN"_qs, u"İZMİR"_qs, u"0532 111 22 33"_qs, {}});
    EXPECT_EQ(unvanlar(ara(*vt, &kanal, u"kaya un"_qs).value()), QStringList{u"KAYA UN"_qs});
}

TEST_F(OneriOkuyucuTest, SonrakiAramaKuyruktakiniAtlatirBaskaAlaninkiniDegil)
{
    std::atomic<int> calisan = 0;
    auto baslat = [&](const void* k, const QString& metin) {
        return oneriOku(*vt, k, [&calisan, metin](VeritabaniServisi& o) {
            ++calisan;
            return unvanlar(KisiDeposu(o).kisiAra(metin, 8));
        });
    };
    std::optional<QCoro::Task<std::optional<QStringList>>> eski, yeni, baska;
    {
        OneriOkuyucusunuTut tut(*vt);
        eski.emplace(baslat(&kanal, u"ka"_qs));
        yeni.emplace(baslat(&kanal, u"kaya"_qs));
        baska.emplace(baslat(&baskaKanal, u"gıda"_qs));
    }
    EXPECT_EQ(bekle(std::move(*eski)), std::nullopt);
    EXPECT_EQ(bekle(std::move(*yeni)), QStringList{u"KAYA GIDA"_qs});
    EXPECT_EQ(bekle(std::move(*baska)), QStringList{u"KAYA GIDA"_qs});
    EXPECT_EQ(calisan, 2);
}

TEST_F(OneriOkuyucuTest, CalisanEskiAramaDurdurulurHataSayilmaz)
{
    auto basladi = std::make_shared<QSemaphore>();
    std::optional<QCoro::Task<std::optional<qint64>>> eski;
    eski.emplace(oneriOku(*vt, &kanal, [basladi](VeritabaniServisi& o) {
        basladi->release();
        return o.veritabani().sorgula(uzunSorgu).first().degerler().first().toLongLong();
    }));
    ASSERT_TRUE(basladi->tryAcquire(1, 5000));
    QElapsedTimer sure;
    sure.start();
    EXPECT_EQ(ara(*vt, &kanal, u"kaya"_qs).value().size(), 1);
    EXPECT_EQ(bekle(std::move(*eski)), std::nullopt);
    EXPECT_LT(sure.elapsed(), 5000);

    // A search of another field is not stopped by it.
    auto baskasi = oneriOku(*vt, &baskaKanal, [](VeritabaniServisi& o) {
        return o.veritabani()
            .sorgula(u"WITH RECURSIVE s(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM s LIMIT 2000000) "
                     u"SELECT count(*) FROM s"_qs)
            .first()
            .degerler()
            .first()
            .toLongLong();
    });
    EXPECT_EQ(ara(*vt, &kanal, u"kaya"_qs).value().size(), 1);
    EXPECT_EQ(bekle(std::move(baskasi)), 2000000);
}

TEST_F(OneriOkuyucuTest, KapatinciDosyaBirakilirVeBirDahaAcilmaz)
{
    ASSERT_EQ(acikTutamaclar(gecici.yol), 1);
    ASSERT_EQ(ara(*vt, &kanal, u"kaya"_qs).value().size(), 1);
    EXPECT_EQ(acikTutamaclar(gecici.yol), 2);

    // Closing stops a running search and skips a queued one.
    auto basladi = std::make_shared<QSemaphore>();
    auto calisan = oneriOku(*vt, &kanal, [basladi](VeritabaniServisi& o) {
        basladi->release();
        return o.veritabani().sorgula(uzunSorgu).size();
    });
    ASSERT_TRUE(basladi->tryAcquire(1, 5000));
    std::atomic<bool> kuyruktakiCalisti = false;
    auto kuyrukta = oneriOku(*vt, &baskaKanal, [&](VeritabaniServisi&) { return kuyruktakiCalisti = true; });
    vt->kapat();
    EXPECT_EQ(bekle(std::move(calisan)), std::nullopt);
    EXPECT_EQ(bekle(std::move(kuyrukta)), std::nullopt);
    EXPECT_FALSE(kuyruktakiCalisti);
    // The service's own connection went too: nothing of the program holds the file.
    EXPECT_EQ(acikTutamaclar(gecici.yol), 0);

    // A key typed after the close answers nothing and opens nothing.
    std::atomic<bool> sonrakiCalisti = false;
    EXPECT_EQ(bekle(oneriOku(*vt, &kanal, [&](VeritabaniServisi&) { return sonrakiCalisti = true; })),
              std::nullopt);
    EXPECT_FALSE(sonrakiCalisti);
    EXPECT_EQ(acikTutamaclar(gecici.yol), 0);
}
