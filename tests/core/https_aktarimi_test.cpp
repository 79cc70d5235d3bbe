// The one HTTPS transfer against a real server on 127.0.0.1, with its limits made short: a slow
// first byte is not a failed connection, each limit ends what it is meant to end, a body is stopped
// from inside its own signal without harm, a file sink is private and gone after a failure, and the
// clerk reads the network's failures in Turkish with no address query in them.
#include "core/https_aktarimi.h"
#include "ortak/bekle.h"
#include "ortak/https_sunucusu.h"

#include <QFile>
#include <QFileInfo>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Designated initializers leave the other fields of a reply at their defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace nuvelo {
namespace {

using namespace std::chrono_literals;
using test::HttpsCevap;
using test::HttpsIstek;

class HttpsAktarimi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        onceki = QSslConfiguration::defaultConfiguration();
        test::testKokunuGuvenilirYap();
    }
    // Other cases of this process start from the system's roots alone.
    void TearDown() override { QSslConfiguration::setDefaultConfiguration(onceki); }

    void yol(const QByteArray& y, HttpsCevap cevap)
    {
        sunucu.yolEkle(y, [cevap](const HttpsIstek&) { return cevap; });
    }
    HttpsSonucu al(const QString& y, AktarimSureleri sureler, qint64 sinir = 1 << 20)
    {
        return test::bekle(
            httpsAktar({.adres = QUrl(sunucu.adres() + y), .sureler = sureler, .sinir = sinir}));
    }

    QSslConfiguration onceki;
    test::HttpsSunucusu sunucu;
    QTemporaryDir klasor;
};

TEST_F(HttpsAktarimi, HerSinirKendiIsiniBitirir)
{
    const QByteArray govde(2000, 'g');
    // The first byte after 2.5 s, well beyond the connection limit: the connection stood long before.
    yol("/dusunen", {.govde = govde, .gecikmeMs = 2500});
    // 2000 bytes of 200 every 100 ms: a whole second, never silent for long.
    yol("/damla", {.govde = govde, .parcaAraMs = 100, .parcaBoyu = 200});
    // Half the body, then silence.
    yol("/susan", {.govde = govde, .parcaAraMs = 2500, .parcaBoyu = 1000});

    const struct
    {
        const char* yol;
        AktarimSureleri sureler;
        AktarimSorunu sorun;
        const char* metin;
    } satirlar[] = {
        {"/dusunen",
         {.baglanti = 1000ms, .butun = 8000ms, .durgunluk = std::nullopt},
         AktarimSorunu::yok,
         ""},
        {"/dusunen",
         {.baglanti = 1000ms, .butun = std::nullopt, .durgunluk = 5000ms},
         AktarimSorunu::yok,
         ""},
        {"/damla", {.baglanti = 1000ms, .butun = 8000ms, .durgunluk = 1000ms}, AktarimSorunu::yok, ""},
        {"/dusunen",
         {.baglanti = 1000ms, .butun = 500ms, .durgunluk = std::nullopt},
         AktarimSorunu::zamanAsimi,
         "Aktarım 500 ms içinde bitmedi."},
        {"/damla",
         {.baglanti = 1000ms, .butun = 500ms, .durgunluk = std::nullopt},
         AktarimSorunu::zamanAsimi,
         "Aktarım 500 ms içinde bitmedi."},
        {"/susan",
         {.baglanti = 1000ms, .butun = std::nullopt, .durgunluk = 1000ms},
         AktarimSorunu::zamanAsimi,
         "Sunucu 1 sn boyunca veri göndermedi."},
    };
    for (const auto& s : satirlar) {
        SCOPED_TRACE(s.yol);
        const HttpsSonucu sonuc = al(QString::fromLatin1(s.yol), s.sureler);
        EXPECT_EQ(sonuc.sorun, s.sorun);
        EXPECT_EQ(sonuc.hataMetni, QString::fromUtf8(s.metin));
        if (s.sorun == AktarimSorunu::yok) {
            EXPECT_EQ(sonuc.durum, 200);
            EXPECT_EQ(sonuc.govde, govde);
        }
    }

    // A listener that accepts and never completes the TLS handshake: only the connection limit
    // ends it, though the whole transfer would have had time.
    test::SessizSunucu sessiz;
    const HttpsSonucu sonuc = test::bekle(httpsAktar({.adres = QUrl(sessiz.adres() + QStringLiteral("/x")),
                                                      .sureler = {.baglanti = 400ms, .butun = 30000ms},
                                                      .sinir = 100}));
    EXPECT_EQ(sonuc.sorun, AktarimSorunu::zamanAsimi);
    EXPECT_EQ(sonuc.hataMetni, QStringLiteral("Sunucuya 400 ms içinde bağlanılamadı."));
}

TEST_F(HttpsAktarimi, AgHatalariTurkceVeAdresSorgusuz)
{
    yol("/kopan", {.kopar = true});
    yol("/yasak", {.durum = 403, .govde = "hayir"});
    QTcpServer kapali;
    kapali.listen(QHostAddress::LocalHost);
    const QString kapaliAdres =
        QStringLiteral("https://127.0.0.1:%1/a?imza=GIZLI-IMZA-1").arg(kapali.serverPort());
    kapali.close();

    const struct
    {
        QString adres;
        AktarimSorunu sorun;
        QString metin;
    } satirlar[] = {
        {sunucu.adres() + QStringLiteral("/kopan?imza=GIZLI-IMZA-1"), AktarimSorunu::ag,
         QStringLiteral("Sunucu bağlantıyı beklenmedik biçimde kapattı.")},
        {kapaliAdres, AktarimSorunu::ag, QStringLiteral("Sunucu bağlantıyı kabul etmedi.")},
        {QStringLiteral("http://127.0.0.1:9/a?imza=GIZLI-IMZA-1"), AktarimSorunu::adres,
         QStringLiteral("Adres kabul edilmedi: yalnızca güvenli (https://) adresler kullanılır "
                        "(http://127.0.0.1:9/a).")},
        {QStringLiteral("ftp://kul:parola@127.0.0.1/a"), AktarimSorunu::adres,
         QStringLiteral(
             "Adres kabul edilmedi: yalnızca güvenli (https://) adresler kullanılır (ftp://127.0.0.1/a).")},
    };
    for (const auto& s : satirlar) {
        SCOPED_TRACE(s.adres.toStdString());
        const HttpsSonucu sonuc =
            test::bekle(httpsAktar({.adres = QUrl(s.adres), .sureler = {.baglanti = 3000ms}, .sinir = 100}));
        EXPECT_EQ(sonuc.sorun, s.sorun);
        EXPECT_EQ(sonuc.hataMetni, s.metin);
    }

    // A refused status is an answer for a caller that reads any status, a failure for one that
    // takes only 200, and never an English text.
    const HttpsSonucu her = al(QStringLiteral("/yasak"), {.baglanti = 3000ms});
    EXPECT_TRUE(her.tamam());
    EXPECT_EQ(her.durum, 403);
    EXPECT_EQ(her.govde, "hayir");
    const HttpsSonucu yalniz =
        test::bekle(httpsAktar({.adres = QUrl(sunucu.adres() + QStringLiteral("/yasak")),
                                .sureler = {.baglanti = 3000ms},
                                .sinir = 100,
                                .yalniz200 = true}));
    EXPECT_EQ(yalniz.sorun, AktarimSorunu::reddedildi);
    EXPECT_EQ(yalniz.hataMetni, QStringLiteral("HTTP 403"));
    EXPECT_TRUE(yalniz.govde.isEmpty());

    // Qt's English kinds that an address alone cannot cause here.
    EXPECT_EQ(agHatasiMetni(QNetworkReply::InsecureRedirectError),
              QStringLiteral("Sunucu güvenli olmayan bir adrese yönlendirdi."));
    EXPECT_EQ(agHatasiMetni(QNetworkReply::ProtocolUnknownError),
              QStringLiteral("Bu adres türü desteklenmiyor."));
}

TEST_F(HttpsAktarimi, YonlendirmeninHerAdimiHttpsOlmali)
{
    yol("/gercek", {.govde = "dosya"});
    QUrl duz(sunucu.adres() + QStringLiteral("/gercek?imza=GIZLI-IMZA-1"));
    duz.setScheme(QStringLiteral("http"));
    yol("/https-e",
        {.durum = 302, .basliklar = {{"Location", (sunucu.adres() + QStringLiteral("/gercek")).toUtf8()}}});
    yol("/http-e", {.durum = 302, .basliklar = {{"Location", duz.toEncoded()}}});
    yol("/dosyaya", {.durum = 302, .basliklar = {{"Location", "file:///etc/hostname"}}});

    const HttpsSonucu izlenen = al(QStringLiteral("/https-e"), {.baglanti = 3000ms});
    EXPECT_TRUE(izlenen.tamam());
    EXPECT_EQ(izlenen.govde, "dosya");
    const HttpsSonucu http = al(QStringLiteral("/http-e"), {.baglanti = 3000ms});
    EXPECT_EQ(http.sorun, AktarimSorunu::adres);
    EXPECT_EQ(
        http.hataMetni,
        QStringLiteral("Yönlendirme kabul edilmedi: yalnızca güvenli (https://) adresler kullanılır (") +
            adresGorunumu(duz) + QStringLiteral(")."));
    // Qt refuses a hop to another kind of address before our check sees it; the clerk still reads
    // why.
    const HttpsSonucu dosya = al(QStringLiteral("/dosyaya"), {.baglanti = 3000ms});
    EXPECT_EQ(dosya.sorun, AktarimSorunu::adres);
    EXPECT_EQ(dosya.hataMetni,
              QStringLiteral("Yönlendirme kabul edilmedi: yalnızca güvenli (https://) adresler kullanılır "
                             "(file:///etc/hostname)."));
    int gercek = 0;
    for (const HttpsIstek& i : sunucu.istekler())
        gercek += i.yol == "/gercek";
    EXPECT_EQ(gercek, 1) << "only the https hop was followed";
}

// Storage services answer a download through two or three redirects. Only the final answer
// counts: no interim status on the way is taken for it, into memory or into a file, with or
// without the 200-only rule. A loop ends with its own message; a hop to ftp: says why it stopped.
TEST_F(HttpsAktarimi, YonlendirmeZincirindeYalnizcaSonCevapSayilir)
{
    const QByteArray govde(150'000, 'z');
    yol("/blob-son", {.govde = govde});
    sunucu.zincirEkle({"/iki", "/iki-a"}, "/blob-son");
    sunucu.zincirEkle({"/uc", "/uc-a", "/uc-b"}, "/blob-son", 307);
    sunucu.zincirEkle({"/dongu-a", "/dongu-b"}, "/dongu-a");
    sunucu.zincirEkle({"/ftp-e", "/ftp-e-a"}, "ftp://127.0.0.1/yedek.db?imza=GIZLI-IMZA-1");

    const struct
    {
        const char* yol;
        bool yalniz200;
        bool dosyaya;
        AktarimSorunu sorun;
        const char* metin;
    } satirlar[] = {
        {"/iki", false, false, AktarimSorunu::yok, ""},
        {"/iki", true, true, AktarimSorunu::yok, ""},
        {"/uc", true, false, AktarimSorunu::yok, ""},
        {"/uc", false, true, AktarimSorunu::yok, ""},
        {"/dongu-a", true, false, AktarimSorunu::ag, "Sunucu çok fazla yönlendirme yaptı."},
        {"/ftp-e", true, true, AktarimSorunu::adres,
         "Yönlendirme kabul edilmedi: yalnızca güvenli (https://) adresler kullanılır "
         "(ftp://127.0.0.1/yedek.db)."},
    };
    for (const auto& s : satirlar) {
        SCOPED_TRACE(std::string(s.yol) + (s.yalniz200 ? " 200" : "") + (s.dosyaya ? " dosya" : ""));
        const QString dosya = klasor.filePath(QStringLiteral("indirilen"));
        QFile::remove(dosya);
        const HttpsSonucu sonuc =
            test::bekle(httpsAktar({.adres = QUrl(sunucu.adres() + QLatin1String(s.yol)),
                                    .sureler = {.baglanti = 3000ms, .butun = 10000ms},
                                    .sinir = 1 << 20,
                                    .yalniz200 = s.yalniz200,
                                    .dosya = s.dosyaya ? dosya : QString()}));
        EXPECT_EQ(sonuc.sorun, s.sorun) << sonuc.hataMetni.toStdString();
        EXPECT_EQ(sonuc.hataMetni, QString::fromUtf8(s.metin));
        if (s.sorun == AktarimSorunu::yok) {
            EXPECT_EQ(sonuc.durum, 200);
            EXPECT_EQ(sonuc.alinan, govde.size());
            if (s.dosyaya) {
                QFile f(dosya);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                EXPECT_EQ(f.readAll(), govde);
            } else {
                EXPECT_EQ(sonuc.govde, govde);
            }
        } else {
            EXPECT_FALSE(QFileInfo::exists(dosya));
        }
    }
}

TEST_F(HttpsAktarimi, DosyaAlicisiOzelYaratilirHatadaSilinir)
{
    const QByteArray govde(300'000, 'd');
    yol("/dosya", {.govde = govde});
    yol("/buyuk", {.govde = govde, .uzunluksuz = true});
    const QString hedef = klasor.filePath(QStringLiteral("indirilen"));
    const QFile::Permissions yalnizSahibi = QFile::ReadOwner | QFile::WriteOwner;
    const auto baskalarina = [](const QString& y) {
        return QFile::permissions(y) &
               (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther);
    };
    const auto indir = [&](const QString& y, qint64 sinir, bool eskiyiSil) {
        return test::bekle(httpsAktar({.adres = QUrl(sunucu.adres() + y),
                                       .sureler = {.baglanti = 3000ms},
                                       .sinir = sinir,
                                       .yalniz200 = true,
                                       .dosya = hedef,
                                       .eskiDosyayiSil = eskiyiSil,
                                       .ilerleme = [&](qint64, std::optional<qint64>) {
                                           // Private from its first byte, not only once it is complete.
                                           EXPECT_EQ(baskalarina(hedef), QFile::Permissions());
                                       }}));
    };

    HttpsSonucu s = indir(QStringLiteral("/dosya"), 1 << 20, false);
    ASSERT_TRUE(s.tamam()) << s.hataMetni.toStdString();
    EXPECT_EQ(s.alinan, govde.size());
    EXPECT_EQ(QFile::permissions(hedef) &
                  (yalnizSahibi | QFile::ExeOwner | QFile::ReadGroup | QFile::ReadOther),
              yalnizSahibi);
    QFile f(hedef);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), govde);
    f.close();

    // A file already there is refused and kept, unless the caller replaces leftovers.
    s = indir(QStringLiteral("/dosya"), 1 << 20, false);
    EXPECT_EQ(s.sorun, AktarimSorunu::dosya);
    EXPECT_EQ(QFileInfo(hedef).size(), govde.size());
    QFile::setPermissions(hedef, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ReadGroup);
    EXPECT_TRUE(indir(QStringLiteral("/dosya"), 1 << 20, true).tamam());
    EXPECT_EQ(baskalarina(hedef), QFile::Permissions()) << "the replaced leftover's mode is not inherited";

    // Stopped at the cap from inside the reply's own signal: no half file stays.
    s = indir(QStringLiteral("/buyuk"), 100'000, true);
    EXPECT_EQ(s.sorun, AktarimSorunu::sinir);
    EXPECT_FALSE(QFileInfo::exists(hedef));
    s = indir(QStringLiteral("/yok"), 100'000, false);
    EXPECT_EQ(s.sorun, AktarimSorunu::reddedildi);
    EXPECT_FALSE(QFileInfo::exists(hedef));
}

TEST(AdresGizleme, SorguParcaVeKullaniciAtilirGerisiKalir)
{
    const struct
    {
        QString metin;
        QString beklenen;
    } satirlar[] = {
        {QStringLiteral(
             "Error transferring https://h:1/p/q?X-Amz-Signature=s&b=c - server replied: Forbidden"),
         QStringLiteral("Error transferring https://h:1/p/q - server replied: Forbidden")},
        {QStringLiteral("\"https://b.ornek/a#belirtec=GIZLI\" ve http://c.ornek/?s=1"),
         QStringLiteral("\"https://b.ornek/a\" ve http://c.ornek/")},
        {QStringLiteral("Eksik indirme (3/10)"), QStringLiteral("Eksik indirme (3/10)")},
    };
    for (const auto& s : satirlar)
        EXPECT_EQ(sorgulariGizle(s.metin), s.beklenen);
    // The query's longer values also where they stand alone, as storage services echo them.
    const QUrl imzali(QStringLiteral("https://d.ornek/k?X-Amz-Credential=AKIA1234%2F2026&n=1"));
    EXPECT_EQ(sorgulariGizle(QStringLiteral("<Cred>AKIA1234/2026</Cred> n=1"), imzali),
              QStringLiteral("<Cred>…</Cred> n=1"));
    EXPECT_EQ(adresGorunumu(QUrl(QStringLiteral("https://kul:sifre@h/p?imza=1#x"))),
              QStringLiteral("https://h/p"));
}

} // namespace
} // namespace nuvelo
