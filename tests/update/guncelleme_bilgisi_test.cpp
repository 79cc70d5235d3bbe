// The manifest reader, version texts and the names the update derives from them: every rule of
// the manifest has a row that breaks it.
#include "update/guncelleme_bilgisi.h"
#include "update/guncelleme_servisi.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace nuvelo {
namespace {

using Parcalar = std::optional<QList<qint64>>;

TEST(SurumParcala, OkunanVeOkunmayanMetinler)
{
    const struct
    {
        const char* metin;
        Parcalar beklenen;
    } satirlar[] = {
        {"1.5.1", QList<qint64>{1, 5, 1}},
        {"  v1.5.1 ", QList<qint64>{1, 5, 1}},
        {"V2", QList<qint64>{2}},
        {"1.5.1-beta.2", QList<qint64>{1, 5, 1}},
        {"1.5.2+build-7", QList<qint64>{1, 5, 2}},
        {"1.5.1.0", QList<qint64>{1, 5, 1, 0}},
        {"0.0.0.12", QList<qint64>{0, 0, 0, 12}},
        {"1.2.3.4.5", std::nullopt},
        {"", std::nullopt},
        {"v", std::nullopt},
        {"1..2", std::nullopt},
        {"1.5.", std::nullopt},
        {"1.a", std::nullopt},
        {"1. 5", std::nullopt},
        {"+1.5", std::nullopt},
        {"-1", std::nullopt},
        {"1e3", std::nullopt},
        {"vv1", std::nullopt},
        {"1234567890", std::nullopt},
    };
    for (const auto& s : satirlar)
        EXPECT_EQ(surumParcala(QString::fromUtf8(s.metin)), s.beklenen) << s.metin;
}

TEST(SurumKarsilastir, CalisanSurumleKarsilastirilir)
{
    EXPECT_EQ(calisanSurum(), QStringLiteral("1.5.1"));
    const struct
    {
        const char* metin;
        std::optional<int> beklenen;
    } satirlar[] = {
        {"1.5.1", 0},       {"1.5.1.0", 0}, {"v1.5.1", 0},  {"1.5.1-rc1", 0}, {"1.5.1+9", 0},
        {"1.5.2+5", -1},    {"1.6", -1},    {"2", -1},      {"1.5.1.1", -1},  {"1.10.0", -1},
        {"1.5", 1},         {"1.4.9", 1},   {"1.5.0.9", 1}, {"0.9.9", 1},     {"yeni", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& s : satirlar) {
        EXPECT_EQ(surumKarsilastir(QString::fromUtf8(s.metin)), s.beklenen) << s.metin;
        EXPECT_EQ(yeniSurumMu(QString::fromUtf8(s.metin)), s.beklenen == -1) << s.metin;
    }
    // An unreadable running version compares with nothing.
    EXPECT_EQ(surumKarsilastir(QStringLiteral("1.6"), QStringLiteral("gelistirme")), std::nullopt);
    EXPECT_FALSE(yeniSurumMu(QStringLiteral("1.6"), QStringLiteral("gelistirme")));
}

const QString gecerliOzet = QString(64, u'a');

QString manifest(const QString& surum, const QString& indirme, const QString& sha, const QString& ek = {})
{
    return QStringLiteral(R"({"surum": %1, "indirme": %2, "sha256": %3%4})").arg(surum, indirme, sha, ek);
}

TEST(GuncellemeBilgisiOku, GecerliManifestBicimlenerekOkunur)
{
    const auto bilgi = guncellemeBilgisiOku(
        manifest(QStringLiteral("\" 1.6.0 \""),
                 QStringLiteral("\"https://guncelleme.ornek/kurulum/NuveloKurulum.exe?s=1\""),
                 QStringLiteral("\"  ") + QString(64, u'A') + QStringLiteral("\t\""),
                 QStringLiteral(R"(, "notlar": "Hızlı etiket", "kanal": 3)")));
    ASSERT_TRUE(bilgi);
    EXPECT_EQ(bilgi->surum, QStringLiteral("1.6.0"));
    EXPECT_EQ(bilgi->indirme, QUrl(QStringLiteral("https://guncelleme.ornek/kurulum/NuveloKurulum.exe?s=1")));
    EXPECT_EQ(bilgi->sha256, gecerliOzet);
}

TEST(GuncellemeBilgisiOku, KurallardanBirineUymayanManifestGuncellemeSayilmaz)
{
    const QString s = QStringLiteral("\"1.6\"");
    const QString a = QStringLiteral("\"https://h.ornek/k.exe\"");
    const QString o = QStringLiteral("\"") + gecerliOzet + QStringLiteral("\"");
    const struct
    {
        const char* neden;
        QString metin;
    } satirlar[] = {
        {"http adresi", manifest(s, QStringLiteral("\"http://h.ornek/k.exe\""), o)},
        {"file adresi", manifest(s, QStringLiteral("\"file:///tmp/k.exe\""), o)},
        {"ftp adresi", manifest(s, QStringLiteral("\"ftp://h.ornek/k.exe\""), o)},
        {"host yok", manifest(s, QStringLiteral("\"https:///k.exe\""), o)},
        {"goreli adres", manifest(s, QStringLiteral("\"/k.exe\""), o)},
        {"adres sayi", manifest(s, QStringLiteral("5"), o)},
        {"63 hane", manifest(s, a, QStringLiteral("\"") + QString(63, u'a') + QStringLiteral("\""))},
        {"65 hane", manifest(s, a, QStringLiteral("\"") + QString(65, u'a') + QStringLiteral("\""))},
        {"hex disi", manifest(s, a, QStringLiteral("\"") + QString(63, u'a') + QStringLiteral("g\""))},
        {"ozet ic bosluk", manifest(s, a,
                                    QStringLiteral("\"") + QString(32, u'a') + QStringLiteral(" ") +
                                        QString(32, u'a') + QStringLiteral("\""))},
        {"okunmayan surum", manifest(QStringLiteral("\"1.x\""), a, o)},
        {"surum metin degil", manifest(QStringLiteral("1.6"), a, o)},
        {"bes parcali surum", manifest(QStringLiteral("\"1.6.0.0.1\""), a, o)},
        {"notlar metin degil", manifest(s, a, o, QStringLiteral(R"(, "notlar": ["a"])"))},
        {"surum eksik",
         QStringLiteral(R"({"indirme": "https://h.ornek/k.exe", "sha256": "%1"})").arg(gecerliOzet)},
        {"indirme eksik", QStringLiteral(R"({"surum": "1.6", "sha256": "%1"})").arg(gecerliOzet)},
        {"ozet eksik", QStringLiteral(R"({"surum": "1.6", "indirme": "https://h.ornek/k.exe"})")},
        {"dizi", QStringLiteral("[1, 2]")},
        {"bozuk json", QStringLiteral("{\"surum\": \"1.6\",")},
        {"bos", QString()},
    };
    for (const auto& satir : satirlar)
        EXPECT_EQ(guncellemeBilgisiOku(satir.metin), std::nullopt) << satir.neden;
    EXPECT_EQ(guncellemeBilgisiOku(std::nullopt), std::nullopt);
}

TEST(GuncellemeAdlari, KurulumDosyasiHepGeciciKlasorunIcindeKalir)
{
    EXPECT_EQ(kurulumProgramiAdi(QStringLiteral("1.6.0")), QStringLiteral("NuveloKurulum-1.6.0.exe"));
    const QString ad = kurulumProgramiAdi(QStringLiteral("1.6/../../..\\x:y"));
    EXPECT_EQ(ad, QStringLiteral("NuveloKurulum-1.6_.._.._.._x_y.exe"));
    const QDir klasor(QStringLiteral("/tmp/nuvelo_guncelleme_abc"));
    EXPECT_EQ(QFileInfo(klasor.filePath(ad)).absolutePath(), klasor.absolutePath());
}

TEST(GuncellemeAdlari, SurumDosyasiAdresiKurulumDegerinden)
{
    const struct
    {
        const char* deger;
        const char* adres;
    } satirlar[] = {
        {" https://g.ornek/nuvelo/ ", "https://g.ornek/nuvelo/surum.json"},
        // The host's folder without its closing slash still leads to the manifest, not to "/nuvelo".
        {"https://g.ornek/nuvelo", "https://g.ornek/nuvelo/surum.json"},
        {"https://g.ornek", "https://g.ornek/surum.json"},
        {"https://g.ornek/", "https://g.ornek/surum.json"},
        {"https://g.ornek/nuvelo/surum.json", "https://g.ornek/nuvelo/surum.json"},
        {"https://g.ornek/nuvelo/kararli.json", "https://g.ornek/nuvelo/kararli.json"},
        {"", ""},
    };
    for (const auto& s : satirlar)
        EXPECT_EQ(surumDosyasiAdresi(QString::fromUtf8(s.deger)), QUrl(QString::fromUtf8(s.adres)))
            << s.deger;
}

} // namespace
} // namespace nuvelo
