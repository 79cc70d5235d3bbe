// The folders that hold customers' data are never readable by others, not even for the moment
// between their creation and a later narrowing.
#include "platform/ozel_klasor.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace nuvelo;

namespace {

int kip(const QString& yol)
{
    struct stat durum
    {
    };
    if (::stat(QFile::encodeName(yol).constData(), &durum) != 0)
        return -1;
    return durum.st_mode & 0777;
}

// The inotify events queued for `izleyici`, as (mask, name) pairs; the descriptor is non-blocking.
std::vector<std::pair<uint32_t, std::string>> olaylar(int izleyici)
{
    std::vector<std::pair<uint32_t, std::string>> sonuc;
    alignas(inotify_event) char tampon[4096];
    for (ssize_t n; (n = ::read(izleyici, tampon, sizeof tampon)) > 0;)
        for (char* p = tampon; p < tampon + n;) {
            const auto* olay = reinterpret_cast<const inotify_event*>(p);
            sonuc.emplace_back(olay->mask, olay->len ? std::string(olay->name) : std::string());
            p += sizeof(inotify_event) + olay->len;
        }
    return sonuc;
}

} // namespace

// Under the usual umask a folder made open and narrowed afterwards shows a change of its mode
// after its creation; one made private by mkdir(2) itself shows none. Parents it has to make are
// private too.
TEST(OzelKlasor, YeniKlasorYaratildigiAndaYalnizcaKullanicinin)
{
    const mode_t eskiMaske = ::umask(022);
    QTemporaryDir kok;
    const int izleyici = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(izleyici, 0);
    ASSERT_GE(::inotify_add_watch(izleyici, QFile::encodeName(kok.path()).constData(), IN_CREATE | IN_ATTRIB),
              0);

    const QString yedek = kok.filePath(QStringLiteral("yedek"));
    const QString derin = kok.filePath(QStringLiteral("usb/Nuvelo Yedekleri/alt"));
    EXPECT_TRUE(ozelKlasorHazirla(yedek));
    EXPECT_TRUE(ozelKlasorHazirla(derin));
    ::umask(eskiMaske);

    for (const QString& k : {yedek, kok.filePath(QStringLiteral("usb")),
                             kok.filePath(QStringLiteral("usb/Nuvelo Yedekleri")), derin})
        EXPECT_EQ(kip(k), 0700) << k.toStdString() << std::oct << " " << kip(k);
    const auto goruldu = olaylar(izleyici);
    ::close(izleyici);
    for (const auto& [maske, ad] : goruldu)
        EXPECT_FALSE(maske & IN_ATTRIB) << ad << ": its mode was changed after it was made";
    EXPECT_EQ(goruldu.size(), 2u);
}

// A folder an older release left open is narrowed; one that is there and private stays as it is.
TEST(OzelKlasor, AcikKalmisKlasorDaraltilir)
{
    QTemporaryDir kok;
    const QString klasor = kok.filePath(QStringLiteral("yedek"));
    ASSERT_TRUE(QDir().mkdir(klasor, QFile::Permissions(0x7755)));
    ASSERT_EQ(::chmod(QFile::encodeName(klasor).constData(), 0755), 0);
    EXPECT_TRUE(ozelKlasorHazirla(klasor));
    EXPECT_EQ(kip(klasor), 0700);

    // A plain file in the way is not a folder.
    QFile dosya(kok.filePath(QStringLiteral("dosya")));
    ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
    dosya.close();
    EXPECT_FALSE(ozelKlasorHazirla(dosya.fileName()));
    EXPECT_FALSE(ozelKlasorHazirla(dosya.fileName() + QStringLiteral("/alt")));
}
