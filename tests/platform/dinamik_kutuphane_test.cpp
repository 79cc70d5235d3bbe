// Libraries opened on first use: a missing file or function is a Turkish error naming both and
// hands out nothing; a table maps every name onto its own function; the real CUPS and libcrypto
// tables resolve; and the application libraries no longer pull either in when they load.
#include "platform/dinamik_kutuphane.h"
#include "platform/kripto_islevleri.h"
#include "platform/zip_islevleri.h"
#include "platform/linux/cups_islevleri.h"
#include "platform/yazdirma_biriktiricisi.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <future>
#include <vector>

using namespace nuvelo::platform;

// Declared only, never defined anywhere: a function a library of "another version" lacks.
extern "C" int nuvelo_olmayan_islev(int);

namespace {

struct HataDurumu
{
    const char* ad;
    std::vector<const char*> dosyalar;
    std::vector<const char*> adlar;
    std::string mesaj;
    std::string kutuphane;
    std::string sembol;
};

class DinamikKutuphaneHatasiTest : public testing::TestWithParam<HataDurumu>
{
};

TEST_P(DinamikKutuphaneHatasiTest, KutuphaneVeIslevAdiylaTurkceHataVerir)
{
    const HataDurumu& d = GetParam();
    try {
        kutuphaneYukle("Deneme", d.dosyalar, d.adlar);
        FAIL() << "hata bekleniyordu";
    } catch (const DinamikKutuphaneHatasi& e) {
        const std::string mesaj = e.what();
        // The system's own reason (dlerror, in the system's language) follows the file name.
        EXPECT_EQ(mesaj.substr(0, d.mesaj.size()), d.mesaj) << mesaj;
        EXPECT_EQ(e.kutuphane(), d.kutuphane);
        EXPECT_EQ(e.sembol(), d.sembol);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Durumlar, DinamikKutuphaneHatasiTest,
    testing::Values(
        HataDurumu{"dosyaYok",
                   {"libnuvelo-olmayan.so.0"},
                   {"strlen"},
                   "Deneme kütüphanesi yüklenemedi: libnuvelo-olmayan.so.0 bulunamadı ya da açılamadı. "
                   "(libnuvelo-olmayan.so.0: ",
                   "libnuvelo-olmayan.so.0",
                   ""},
        HataDurumu{"hicbirAdayYok",
                   {"libnuvelo-bir.so.1", "libnuvelo-iki.so.2"},
                   {"strlen"},
                   "Deneme kütüphanesi yüklenemedi: libnuvelo-bir.so.1, libnuvelo-iki.so.2 bulunamadı ya da "
                   "açılamadı. (libnuvelo-bir.so.1: ",
                   "libnuvelo-bir.so.1, libnuvelo-iki.so.2",
                   ""},
        HataDurumu{
            "adaySiraliDeneniyorIslevYok",
            {"libnuvelo-olmayan.so.0", "libc.so.6"},
            {"strlen", "nuvelo_olmayan_islev", "atoi"},
            "Deneme kütüphanesinde (libc.so.6) nuvelo_olmayan_islev işlevi bulunamadı; kurulu sürüm bu "
            "programa uygun değil.",
            "libc.so.6",
            "nuvelo_olmayan_islev"}),
    [](const testing::TestParamInfo<HataDurumu>& i) { return std::string(i.param.ad); });

#define DENEME_ISLEVLERI(X) X(strlen) X(atoi)
struct DenemeIslevleri
{
    DENEME_ISLEVLERI(NUVELO_ISLEV_ALANI)
};

#define EKSIK_ISLEVLER(X) X(strlen) X(nuvelo_olmayan_islev)
struct EksikIslevler
{
    EKSIK_ISLEVLER(NUVELO_ISLEV_ALANI)
};

constexpr const char* libc[] = {"libnuvelo-olmayan.so.0", "libc.so.6"};

TEST(IslevTablosu, HerAlanKendiIsleviniGosterir)
{
    const auto tablo = islevTablosuYukle<DenemeIslevleri>(
        "Deneme", libc, [](auto& t, auto ata) { DENEME_ISLEVLERI(NUVELO_ISLEV_ATA) });
    // Two functions of different kinds: a table with its addresses swapped would not give these.
    EXPECT_EQ(tablo.strlen("İzmir"), 6u);
    EXPECT_EQ(tablo.atoi("427"), 427);
}

TEST(IslevTablosu, EksikIslevdeHicbirAlanDoldurulmaz)
{
    EXPECT_THROW(islevTablosuYukle<EksikIslevler>("Deneme", libc,
                                                  [](auto& t, auto ata) { EKSIK_ISLEVLER(NUVELO_ISLEV_ATA) }),
                 DinamikKutuphaneHatasi);
}

template <typename Tablo> std::vector<std::string> bosAlanlar(const Tablo& t, auto liste)
{
    std::vector<std::string> bos;
    liste(t, [&bos](const char* ad, const auto& alan) {
        if (alan == nullptr)
            bos.emplace_back(ad);
    });
    return bos;
}

TEST(GercekTablolar, CupsVeLibcryptoHerIsleviyleYuklenir)
{
    const CupsIslevleri& c = cups();
    EXPECT_EQ(bosAlanlar(c, [](auto& t, auto ata) { NUVELO_CUPS_ISLEVLERI(NUVELO_ISLEV_ATA) }),
              std::vector<std::string>{});
    EXPECT_TRUE(cupsKullanilabilir());
    ASSERT_NE(c.cupsServer(), nullptr);
    EXPECT_GT(std::strlen(c.cupsServer()), 0u);

    const KriptoIslevleri& k = kripto();
    EXPECT_EQ(bosAlanlar(k, [](auto& t, auto ata) { NUVELO_KRIPTO_ISLEVLERI(NUVELO_ISLEV_ATA) }),
              std::vector<std::string>{});
    // PBKDF2-HMAC-SHA-256("password", "salt", 1 round, 32 bytes), the published test vector.
    unsigned char anahtar[32] = {};
    ASSERT_EQ(k.PKCS5_PBKDF2_HMAC("password", 8, reinterpret_cast<const unsigned char*>("salt"), 4, 1,
                                  k.EVP_sha256(), 32, anahtar),
              1);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(anahtar), 32).toHex(),
              "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
}

TEST(GercekTablolar, LibzipHerIsleviyleYuklenir)
{
    const ZipIslevleri& z = zipKutuphanesi();
    EXPECT_EQ(bosAlanlar(z, [](auto& t, auto ata) { NUVELO_ZIP_ISLEVLERI(NUVELO_ISLEV_ATA) }),
              std::vector<std::string>{});
    zip_error_t hata;
    z.zip_error_init(&hata);
    zip_source_t* kaynak = z.zip_source_buffer_create(nullptr, 0, 0, &hata);
    ASSERT_NE(kaynak, nullptr);
    z.zip_source_free(kaynak);
    z.zip_error_fini(&hata);
}

TEST(GercekTablolar, AyniAndaIlkKullanimTekTabloVerir)
{
    std::vector<std::future<std::pair<const void*, const void*>>> isler;
    for (int i = 0; i < 8; ++i)
        isler.push_back(std::async(std::launch::async,
                                   [] { return std::pair<const void*, const void*>(&cups(), &kripto()); }));
    const auto ilk = isler.front().get();
    for (std::size_t i = 1; i < isler.size(); ++i)
        EXPECT_EQ(isler[i].get(), ilk);
}

// With an unsuitable libcups.so.2 every print entry answers as its contract says (the code of an
// unreachable print service, no printer information, the Turkish error for the printer list, the
// requested page, a refused job) and the process carries on.
TEST(CupsKullanilamazken, YazdirmaGirisleriSozlesmeleriyleYanitlar)
{
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    const QString eski = ortam.value(QStringLiteral("LD_LIBRARY_PATH"));
    ortam.insert(QStringLiteral("LD_LIBRARY_PATH"),
                 QStringLiteral(NUVELO_SAHTE_CUPS_KLASORU) + (eski.isEmpty() ? QString() : ":" + eski));
    QProcess p;
    p.setProcessEnvironment(ortam);
    p.start(QStringLiteral(NUVELO_CUPS_OLMADAN), {});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString hata = QString::fromUtf8(p.readAllStandardError());
    ASSERT_EQ(p.exitStatus(), QProcess::NormalExit) << hata.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << hata.toStdString();

    const QString eksik = QStringLiteral("CUPS yazdırma kütüphanesinde (libcups.so.2) cupsAddOption işlevi "
                                         "bulunamadı; kurulu sürüm bu programa uygun değil.");
    const QStringList beklenen{
        QStringLiteral("yaziciAc 0 %1").arg(win32_kod::rpcSunucusuYok),
        QStringLiteral("yaziciBilgisi yok"),
        QStringLiteral("yazicilariListele hata ") + eksik,
        QStringLiteral("sayfaSec istenen"),
        QStringLiteral("pdfYazdir 0"),
    };
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts), beklenen);
    // Where the answer is only a code, the reason still reaches the trace.
    EXPECT_TRUE(hata.contains(QStringLiteral("[nuvelo] ") + eksik)) << hata.toStdString();
}

// Reads what `program` prints for `dosya` in the data folder beside the tests.
QString cikti(const QString& program, const QStringList& argumanlar, const QString& dosya)
{
    QProcess p;
    p.start(program, argumanlar + QStringList{QStringLiteral(NUVELO_VERI_DIZINI "/") + dosya});
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// Loading the program must not load CUPS (with gnutls, Avahi, … behind it), libzip or libcrypto: the
// engine names neither as a dependency, and nothing the screens' library loads brings CUPS in.
TEST(AcilisBagimliliklari, CupsVeLibcryptoUygulamaKutuphanelerindeYok)
{
    const QString motor =
        cikti(QStringLiteral("readelf"), {QStringLiteral("-d")}, QStringLiteral("libapp_motor.so"));
    ASSERT_TRUE(motor.contains(QLatin1String("(NEEDED)"))) << motor.toStdString();
    EXPECT_FALSE(motor.contains(QLatin1String("libcups"))) << motor.toStdString();
    EXPECT_FALSE(motor.contains(QLatin1String("libcrypto"))) << motor.toStdString();
    EXPECT_FALSE(motor.contains(QLatin1String("libzip"))) << motor.toStdString();

    const QString hepsi = cikti(QStringLiteral("ldd"), {}, QStringLiteral("libapp.so"));
    ASSERT_TRUE(hepsi.contains(QLatin1String("libapp_motor.so"))) << hepsi.toStdString();
    for (const char* ad : {"libcups.so", "libgnutls", "libavahi-client", "libzip", "libcrypto"})
        EXPECT_FALSE(hepsi.contains(QLatin1String(ad))) << ad << "\n" << hepsi.toStdString();
}

} // namespace
