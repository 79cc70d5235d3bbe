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

// A folder or file an older release left open is narrowed to the user; narrowing only takes
// rights away, so one the user made read-only stays read-only (and the start-up then says it
// cannot write there) and one already private stays as it is.
TEST(OzelKlasor, AcikKalmisKlasorDaraltilirSaltOkunurKalir)
{
    QTemporaryDir kok;
    const struct
    {
        int once;
        int klasorSonra;
        int dosyaSonra;
    } kipler[] = {
        {0755, 0700, 0600}, {0777, 0700, 0600}, {0700, 0700, 0600}, {0644, 0600, 0600}, {0600, 0600, 0600},
        {0500, 0500, 0400}, {0555, 0500, 0400}, {0444, 0400, 0400}, {0400, 0400, 0400}, {0300, 0300, 0200},
    };
    for (const auto& k : kipler) {
        SCOPED_TRACE(QString::number(k.once, 8).toStdString());
        const QString ad = QString::number(k.once, 8);
        const QString klasor = kok.filePath(QStringLiteral("klasor-") + ad);
        ASSERT_TRUE(QDir().mkdir(klasor));
        ASSERT_EQ(::chmod(QFile::encodeName(klasor).constData(), mode_t(k.once)), 0);
        EXPECT_TRUE(ozelKlasorHazirla(klasor));
        EXPECT_EQ(dosyaKipi(klasor), k.klasorSonra) << std::oct << dosyaKipi(klasor);

        const QString dosya = kok.filePath(QStringLiteral("dosya-") + ad);
        ASSERT_TRUE(ozelDosyaOlustur(dosya));
        ASSERT_EQ(::chmod(QFile::encodeName(dosya).constData(), mode_t(k.once)), 0);
        ozelDosyaYap(dosya);
        EXPECT_EQ(dosyaKipi(dosya), k.dosyaSonra) << std::oct << dosyaKipi(dosya);
    }

    // A plain file in the way is not a folder.
    QFile dosya(kok.filePath(QStringLiteral("dosya")));
    ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
    dosya.close();
    EXPECT_FALSE(ozelKlasorHazirla(dosya.fileName()));
    EXPECT_FALSE(ozelKlasorHazirla(dosya.fileName() + QStringLiteral("/alt")));
}
