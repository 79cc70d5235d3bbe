// The folders and files that hold customers' data are never readable by others, not even for the
// moment between their creation and a later narrowing.
#include "core/sqlite.h"
#include "core/veritabani_servisi.h"
#include "ortak/olusturma_izleyici.h"
#include "platform/ozel_klasor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace nuvelo;
using namespace nuvelo::test;

namespace {

// A new folder watched for what is made in it, under the usual umask.
class OzelOlusturma : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(izleyici.hazir()); }

    const OlaganMaske maske;
    QTemporaryDir kok;
    OlusturmaIzleyici izleyici{{kok.path()}};
};

} // namespace

// Under the usual umask a folder made open and narrowed afterwards shows a change of its mode
// after its creation; one made private by mkdir(2) itself shows none. Parents it has to make are
// private too.
TEST_F(OzelOlusturma, YeniKlasorYaratildigiAndaYalnizcaKullanicinin)
{
    const QString yedek = kok.filePath(QStringLiteral("yedek"));
    const QString derin = kok.filePath(QStringLiteral("usb/Nuvelo Yedekleri/alt"));
    EXPECT_TRUE(ozelKlasorHazirla(yedek));
    EXPECT_TRUE(ozelKlasorHazirla(derin));

    for (const QString& k : {yedek, kok.filePath(QStringLiteral("usb")),
                             kok.filePath(QStringLiteral("usb/Nuvelo Yedekleri")), derin})
        EXPECT_EQ(dosyaKipi(k), 0700) << k.toStdString() << std::oct << " " << dosyaKipi(k);
    EXPECT_EQ(izleyici.sonradanDegisenler(), QStringList()) << "their mode was changed after they were made";
    EXPECT_EQ(izleyici.olaylar().size(), 2u);
}

// A new book and the journal SQLite keeps beside it are the user's alone from their creation: the
// book is not made open by SQLite and narrowed afterwards, and a journal takes the book's mode.
TEST_F(OzelOlusturma, YeniKitapVeGuncesiYaratildigiAndaYalnizcaKullanicinin)
{
    const QString vt = kok.filePath(QStringLiteral("nuvelo.db"));
    veritabaniniAc(vt)->kapat();
    {
        // A journal kept after the commit, to be looked at.
        sqlite::Baglanti b(vt, sqlite::Baglanti::Kip::OkuYaz);
        b.calistir("PRAGMA journal_mode = PERSIST");
        b.calistir("INSERT INTO ayarlar (anahtar, deger) VALUES ('a', 'b')");
    }

    EXPECT_EQ(dosyaKipi(vt), 0600) << std::oct << dosyaKipi(vt);
    EXPECT_EQ(dosyaKipi(vt + QStringLiteral("-journal")), 0600)
        << std::oct << dosyaKipi(vt + QStringLiteral("-journal"));
    EXPECT_TRUE(izleyici.adlar(IN_CREATE).contains(QStringLiteral("nuvelo.db")));
    EXPECT_EQ(izleyici.sonradanDegisenler(), QStringList()) << "a mode was changed after the file was made";
}

// A folder an older release left open is narrowed; one that is there and private stays as it is.
TEST(OzelKlasor, AcikKalmisKlasorDaraltilir)
{
    QTemporaryDir kok;
    const QString klasor = kok.filePath(QStringLiteral("yedek"));
    ASSERT_TRUE(QDir().mkdir(klasor, QFile::Permissions(0x7755)));
    ASSERT_EQ(::chmod(QFile::encodeName(klasor).constData(), 0755), 0);
    EXPECT_TRUE(ozelKlasorHazirla(klasor));
    EXPECT_EQ(dosyaKipi(klasor), 0700);

    // A plain file in the way is not a folder.
    QFile dosya(kok.filePath(QStringLiteral("dosya")));
    ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
    dosya.close();
    EXPECT_FALSE(ozelKlasorHazirla(dosya.fileName()));
    EXPECT_FALSE(ozelKlasorHazirla(dosya.fileName() + QStringLiteral("/alt")));
}
