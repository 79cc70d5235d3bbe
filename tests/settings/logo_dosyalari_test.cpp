// The two logo files are one pair: written through ".yeni" twins and renamed, never left half
// new, removed together; the print service's loader reads back what was written.
#include "ortak/bekle.h"
#include "ortak/buro_yardimci.h"
#include "ortak/olusturma_izleyici.h"
#include "ortak/png_baytlari.h"
#include "settings/logo_donusumu.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nuvelo {
namespace {

QByteArray renkliPng(QColor renk, QSize boyut = {30, 20})
{
    QImage resim(boyut, QImage::Format_RGB32);
    resim.fill(renk);
    return test::pngBaytlari(resim);
}

// A directory where a file is expected: writing or renaming onto it fails on every platform.
void engelKoy(const QDir& klasor, const QString& ad)
{
    ASSERT_TRUE(klasor.mkpath(ad));
    ASSERT_TRUE(test::dosyaYaz(klasor.filePath(ad + QStringLiteral("/icerik")), "x"));
}

class LogoDosyalari : public ::testing::Test
{
protected:
    QTemporaryDir gecici;
    QDir klasor{gecici.path()};
    QString belgeYolu = klasor.filePath(QStringLiteral("logo.png"));
    QString etiketYolu = klasor.filePath(QStringLiteral("logo_etiket.png"));
    // An existing pair from an earlier picture.
    QByteArray eskiBelge = renkliPng(Qt::red);
    QByteArray eskiEtiket = renkliPng(Qt::black);

    void eskiCiftiKoy()
    {
        ASSERT_TRUE(test::dosyaYaz(belgeYolu, eskiBelge));
        ASSERT_TRUE(test::dosyaYaz(etiketYolu, eskiEtiket));
    }

    QStringList yeniDosyalar() const
    {
        return klasor.entryList({QStringLiteral("*.yeni")}, QDir::AllEntries);
    }
};

TEST_F(LogoDosyalari, YazilanCiftYukleyicininOkuduguCift)
{
    eskiCiftiKoy();
    const Logolar yazilan = test::bekle(logoDosyalariniYaz(renkliPng(Qt::blue, {900, 300}), klasor.path()));
    ASSERT_TRUE(yazilan.belgeLogosu && yazilan.etiketLogosu);
    EXPECT_EQ(test::dosyaIcerigi(belgeYolu), *yazilan.belgeLogosu);
    EXPECT_EQ(test::dosyaIcerigi(etiketYolu), *yazilan.etiketLogosu);
    EXPECT_EQ(logolariYukle(klasor.path()), yazilan);
    EXPECT_EQ(QImage(belgeYolu).size(), QSize(600, 200));
    EXPECT_TRUE(yeniDosyalar().isEmpty());
}

// The pair is the user's alone from the moment each file exists, whatever the umask: made 0600 by
// the call that creates it, never made open and narrowed afterwards; an open twin an interrupted
// run left does not hand its mode on.
TEST_F(LogoDosyalari, DosyalarOlusturulurkenOzeldir)
{
    const test::OlaganMaske maske;
    const QString artik = belgeYolu + QStringLiteral(".yeni");
    ASSERT_TRUE(test::dosyaYaz(artik, "yarım"));
    ASSERT_TRUE(QFile::setPermissions(artik, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                 QFile::ReadOther));
    test::OlusturmaIzleyici izleyici{{klasor.path()}};
    ASSERT_TRUE(izleyici.hazir());
    test::bekle(logoDosyalariniYaz(renkliPng(Qt::blue), klasor.path()));
    EXPECT_EQ(test::dosyaKipi(belgeYolu), 0600) << std::oct << test::dosyaKipi(belgeYolu);
    EXPECT_EQ(test::dosyaKipi(etiketYolu), 0600) << std::oct << test::dosyaKipi(etiketYolu);
    EXPECT_EQ(izleyici.adlar(IN_CREATE),
              (QStringList{QStringLiteral("logo.png.yeni"), QStringLiteral("logo_etiket.png.yeni")}));
    EXPECT_EQ(izleyici.sonradanDegisenler(), QStringList()) << "a mode was changed after the file was made";
    EXPECT_TRUE(yeniDosyalar().isEmpty());
}

TEST_F(LogoDosyalari, IkinciYeniDosyaYazilamazsaEskiCiftAynenKalir)
{
    eskiCiftiKoy();
    engelKoy(klasor, QStringLiteral("logo_etiket.png.yeni"));
    const Logolar yeni = logoResimleriniHazirla(renkliPng(Qt::blue));
    EXPECT_THROW(logoCiftiniYaz(yeni, klasor.path()), LogoDosyasiHatasi);
    EXPECT_EQ(test::dosyaIcerigi(belgeYolu), eskiBelge);
    EXPECT_EQ(test::dosyaIcerigi(etiketYolu), eskiEtiket);
    EXPECT_FALSE(QFile::exists(belgeYolu + QStringLiteral(".yeni")));
}

TEST_F(LogoDosyalari, IkinciAdDegisikligiBasarisizsaBelgeLogosuGeriKonur)
{
    // The label logo's final name is blocked, so its rename fails after "logo.png" was replaced.
    struct Satir
    {
        const char* ad;
        bool eskiBelgeVar;
    } satirlar[] = {{"old document logo present", true}, {"no old document logo", false}};
    for (const Satir& s : satirlar) {
        SCOPED_TRACE(s.ad);
        QTemporaryDir ayri;
        const QDir k(ayri.path());
        const QString belge = k.filePath(QStringLiteral("logo.png"));
        if (s.eskiBelgeVar) {
            ASSERT_TRUE(test::dosyaYaz(belge, eskiBelge));
        }
        engelKoy(k, QStringLiteral("logo_etiket.png"));

        const Logolar yeni = logoResimleriniHazirla(renkliPng(Qt::blue));
        try {
            logoCiftiniYaz(yeni, k.path());
            ADD_FAILURE() << "no error";
        } catch (const LogoDosyasiHatasi& hata) {
            EXPECT_TRUE(
                QString::fromUtf8(hata.what()).startsWith(QStringLiteral("logo_etiket.png kaydedilemedi")))
                << hata.what();
        }
        if (s.eskiBelgeVar) {
            EXPECT_EQ(test::dosyaIcerigi(belge), eskiBelge);
            EXPECT_EQ(test::dosyaKipi(belge), 0600) << "put back as a new file, private from its creation";
        } else
            EXPECT_FALSE(QFile::exists(belge));
        EXPECT_TRUE(k.entryList({QStringLiteral("*.yeni")}, QDir::AllEntries).isEmpty());
    }
}

TEST_F(LogoDosyalari, OkunamayanResimHicbirDosyayaDokunmaz)
{
    eskiCiftiKoy();
    try {
        test::bekle(logoDosyalariniYaz(QByteArray("düz yazı, resim değil"), klasor.path()));
        ADD_FAILURE() << "accepted";
    } catch (const LogoBicimHatasi& hata) {
        EXPECT_EQ(QString::fromUtf8(hata.what()),
                  QStringLiteral("Resim okunamadı. PNG ya da JPG bir dosya seçin."));
    }
    EXPECT_EQ(test::dosyaIcerigi(belgeYolu), eskiBelge);
    EXPECT_EQ(test::dosyaIcerigi(etiketYolu), eskiEtiket);
    EXPECT_EQ(klasor.entryList(QDir::Files).size(), 2);
}

TEST_F(LogoDosyalari, SilmeIkisiniDeSilerEksikDosyaHataDegil)
{
    eskiCiftiKoy();
    test::bekleBos(logoDosyalariniSil(klasor.path()));
    EXPECT_FALSE(QFile::exists(belgeYolu));
    EXPECT_FALSE(QFile::exists(etiketYolu));
    EXPECT_NO_THROW(test::bekleBos(logoDosyalariniSil(klasor.path())));

    // Only one of the pair left from a broken run: it goes too.
    ASSERT_TRUE(test::dosyaYaz(etiketYolu, eskiEtiket));
    test::bekleBos(logoDosyalariniSil(klasor.path()));
    EXPECT_FALSE(QFile::exists(etiketYolu));
}

TEST_F(LogoDosyalari, SilinemeyenDosyaHataVerirOtekiYineSilinir)
{
    ASSERT_TRUE(test::dosyaYaz(belgeYolu, eskiBelge));
    engelKoy(klasor, QStringLiteral("logo_etiket.png"));
    EXPECT_THROW(test::bekleBos(logoDosyalariniSil(klasor.path())), LogoDosyasiHatasi);
    EXPECT_FALSE(QFile::exists(belgeYolu));
}

} // namespace
} // namespace nuvelo
