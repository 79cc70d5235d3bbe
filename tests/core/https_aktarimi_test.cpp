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
    EXPECT_EQ(yalniz.hataMetni, QStringLiteral("HTTP 403 (erişim reddedildi)"));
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

// Where a redirect points away from the first origin (another port, or `localhost` for
// `127.0.0.1`), written absolute or as a network-path reference.
struct BaskaKoken
{
    const char* ad;
    test::HttpsSunucusu* hedef; // the server that would receive the hop
    QByteArray konum;           // the Location header
    QString sunucu;             // host:port as a message names it
};

QList<BaskaKoken> baskaKokenler(test::HttpsSunucusu& ilk, test::HttpsSunucusu& ikinci)
{
    const QByteArray p2 = QByteArray::number(ikinci.serverPort());
    const QByteArray p1 = QByteArray::number(ilk.serverPort());
    return {
        {"localhost mutlak", &ikinci, "https://localhost:" + p2 + "/hedef",
         "localhost:" + QString::fromLatin1(p2)},
        {"localhost göreli", &ikinci, "//localhost:" + p2 + "/hedef", "localhost:" + QString::fromLatin1(p2)},
        {"başka port", &ikinci, "https://127.0.0.1:" + p2 + "/hedef", "127.0.0.1:" + QString::fromLatin1(p2)},
        // The same listening socket under another name is another origin all the same.
        {"aynı port localhost", &ilk, "https://localhost:" + p1 + "/hedef",
         "localhost:" + QString::fromLatin1(p1)},
    };
}

// Every redirect code against every kind of request: what a request carries for its own server
// (a header, a JSON body with the office's key, a PUT with its token, a login in the address)
// never reaches another origin, nothing at all is sent there, and the reason names the host only.
// A GET that carries nothing follows, and takes neither the first address's query nor the first
// server's cookie with it.
TEST_F(HttpsAktarimi, KimlikBilgisiIlkKokenDisinaCikmaz)
{
    test::HttpsSunucusu ikinci;
    const QByteArray anahtar = "KEY-GIZLI-4711";
    const QByteArray makine = "MAKINE-GIZLI-0815";
    const QByteArray belirtec = "Bearer tok-GIZLI-BELIRTEC";
    const QByteArray cerez = "oturum=CEREZ-GIZLI-99";
    for (test::HttpsSunucusu* s : {&sunucu, &ikinci})
        s->yolEkle("/hedef", [](const HttpsIstek&) { return HttpsCevap{.govde = "ikinci"}; });

    const auto hedefe = [](const test::HttpsSunucusu* s) {
        qsizetype n = 0;
        for (const HttpsIstek& i : s->istekler())
            n += i.yol.startsWith("/hedef");
        return n;
    };
    int sira = 0;
    const struct
    {
        const char* ad;
        HttpsIstegi istek;
        bool giris = false;
    } istekler[] = {
        {"api POST",
         {.yontem = "POST",
          .basliklar = {{"Content-Type", "application/json; charset=utf-8"}},
          .govde = "{\"anahtar\":\"" + anahtar + "\",\"makineKodu\":\"" + makine + "\"}"}},
        {"PUT",
         {.yontem = "PUT",
          .basliklar = {{"Authorization", belirtec}, {"x-amz-meta-sube", makine}},
          .govde = "kap-" + anahtar}},
        {"başlıklı GET", {.basliklar = {{"Authorization", belirtec}}}},
        {"girişli GET", {}, true},
    };
    for (const int kod : {301, 302, 303, 307, 308})
        for (const BaskaKoken& k : baskaKokenler(sunucu, ikinci))
            for (const auto& i : istekler) {
                SCOPED_TRACE(std::to_string(kod) + " " + k.ad + " " + i.ad);
                const QByteArray yol = "/bagli-" + QByteArray::number(++sira);
                sunucu.yolEkle(yol, [&, kod](const HttpsIstek&) {
                    return HttpsCevap{.durum = kod,
                                      .basliklar = {{"Location", k.konum}, {"Set-Cookie", cerez}}};
                });
                HttpsIstegi istek = i.istek;
                istek.adres = QUrl(sunucu.adres() + QString::fromLatin1(yol) + QStringLiteral("?imza=") +
                                   QString::fromLatin1(anahtar));
                if (i.giris)
                    istek.adres.setUserInfo(QStringLiteral("kul:") + QString::fromLatin1(makine));
                istek.sureler = {.baglanti = 3000ms, .butun = 10000ms};
                istek.sinir = 1000;
                const qsizetype once = hedefe(k.hedef);
                const HttpsSonucu sonuc = test::bekle(httpsAktar(istek));

                EXPECT_EQ(sonuc.sorun, AktarimSorunu::yonlendirme) << sonuc.hataMetni.toStdString();
                EXPECT_EQ(hedefe(k.hedef), once) << "nothing is sent to the other origin";
                EXPECT_TRUE(sonuc.hataMetni.contains(k.sunucu)) << sonuc.hataMetni.toStdString();
                for (const QByteArray& g : {anahtar, makine, belirtec})
                    EXPECT_FALSE(sonuc.hataMetni.contains(QString::fromLatin1(g)))
                        << sonuc.hataMetni.toStdString();
            }
    EXPECT_FALSE(ikinci.gordu(anahtar));
    EXPECT_FALSE(ikinci.gordu(makine));
    EXPECT_FALSE(ikinci.gordu("tok-GIZLI-BELIRTEC"));

    // A GET of its own carries nothing: it follows every code to every origin, https only.
    for (const int kod : {301, 302, 303, 307, 308})
        for (const BaskaKoken& k : baskaKokenler(sunucu, ikinci)) {
            SCOPED_TRACE(std::to_string(kod) + " " + k.ad + " serbest GET");
            const QByteArray yol = "/serbest-" + QByteArray::number(++sira);
            sunucu.yolEkle(yol, [&, kod](const HttpsIstek&) {
                return HttpsCevap{.durum = kod, .basliklar = {{"Location", k.konum}, {"Set-Cookie", cerez}}};
            });
            const qsizetype once = hedefe(k.hedef);
            const HttpsSonucu sonuc = test::bekle(
                httpsAktar({.adres = QUrl(sunucu.adres() + QString::fromLatin1(yol) +
                                          QStringLiteral("?imza=") + QString::fromLatin1(anahtar)),
                            .sureler = {.baglanti = 3000ms, .butun = 10000ms},
                            .sinir = 1000}));
            EXPECT_TRUE(sonuc.tamam()) << sonuc.hataMetni.toStdString();
            EXPECT_EQ(sonuc.govde, "ikinci");
            ASSERT_EQ(hedefe(k.hedef), once + 1);
            const HttpsIstek gelen = k.hedef->istekler().last();
            EXPECT_EQ(gelen.yol, "/hedef");
            EXPECT_EQ(gelen.yontem, "GET");
            EXPECT_FALSE(gelen.basliklar.value("cookie").contains("CEREZ-GIZLI"));
        }
    EXPECT_FALSE(ikinci.gordu(anahtar));
    EXPECT_FALSE(ikinci.gordu("CEREZ-GIZLI"));
}

// Within its own origin a request is followed as it was asked: 307 and 308 repeat it with its body
// and headers, a 301 or 302 to a PUT too (its method does not change). A hop that would make a
// request with a body a GET (303; 301 or 302 after a POST) is refused: its answer would be no
// answer to what was sent.
TEST_F(HttpsAktarimi, GovdeyiDusurenYonlendirmeReddedilir)
{
    QList<HttpsIstek> hedefte;
    sunucu.yolEkle("/hedef", [&](const HttpsIstek& i) {
        hedefte << i;
        return HttpsCevap{.durum = 201, .govde = "saklandi"};
    });
    const struct
    {
        QByteArray yontem;
        int kod;
        bool izlenir;
    } satirlar[] = {
        {"PUT", 301, true},  {"PUT", 302, true},   {"PUT", 303, false},  {"PUT", 307, true},
        {"PUT", 308, true},  {"POST", 301, false}, {"POST", 302, false}, {"POST", 303, false},
        {"POST", 307, true}, {"POST", 308, true},
    };
    for (const auto& s : satirlar) {
        SCOPED_TRACE(s.yontem.toStdString() + " " + std::to_string(s.kod));
        for (const QByteArray& konum :
             {QByteArray("/hedef"), (sunucu.adres() + QStringLiteral("/hedef")).toUtf8()}) {
            const QByteArray yol =
                "/g-" + s.yontem + QByteArray::number(s.kod) + QByteArray::number(konum.size());
            sunucu.yolEkle(yol, [kod = s.kod, konum](const HttpsIstek&) {
                return HttpsCevap{.durum = kod, .basliklar = {{"Location", konum}}};
            });
            hedefte.clear();
            const HttpsSonucu sonuc =
                test::bekle(httpsAktar({.yontem = s.yontem,
                                        .adres = QUrl(sunucu.adres() + QString::fromLatin1(yol)),
                                        .basliklar = {{"Authorization", "Bearer jeton-1"}},
                                        .govde = "butun-govde",
                                        .sureler = {.baglanti = 3000ms, .butun = 10000ms},
                                        .sinir = 1000}));
            if (s.izlenir) {
                EXPECT_TRUE(sonuc.tamam()) << sonuc.hataMetni.toStdString();
                EXPECT_EQ(sonuc.durum, 201);
                ASSERT_EQ(hedefte.size(), 1);
                EXPECT_EQ(hedefte[0].yontem, s.yontem);
                EXPECT_EQ(hedefte[0].govde, "butun-govde");
                EXPECT_EQ(hedefte[0].basliklar.value("authorization"), "Bearer jeton-1");
            } else {
                EXPECT_EQ(sonuc.sorun, AktarimSorunu::yonlendirme);
                EXPECT_EQ(
                    sonuc.hataMetni.toStdString(),
                    QStringLiteral("Yönlendirme reddedildi: sunucu isteği gönderilen veri olmadan başka "
                                   "bir adreste (127.0.0.1:%1) yinelemek istedi (HTTP %2).")
                        .arg(sunucu.serverPort())
                        .arg(s.kod)
                        .toStdString());
                EXPECT_TRUE(hedefte.isEmpty()) << "no GET in the body's place";
            }
        }
    }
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

// The cleaner takes secrets out of a sentence and leaves the sentence: the clerk's punctuation
// around an address, addresses without a query, file names, codes, digests and words stay.
TEST(MesajArindirma, YalnizcaGizlilerGider)
{
    const QStringList gizliler{QStringLiteral("KEY-AbC-1234"), QStringLiteral("MAKINE-7788"),
                               QStringLiteral("anahtar-ÇĞ-1")};
    const struct
    {
        const char* metin;
        const char* beklenen;
    } satirlar[] = {
        {"Yardım (bkz. https://destek.ornek.com.tr/sss?x=1). Yedek alınamadı.",
         "Yardım (bkz. https://destek.ornek.com.tr/sss). Yedek alınamadı."},
        {"Adres: https://h/p?X-Amz-Signature=abc; sonra \"https://b.ornek/a?imza=GIZLI\", bitti",
         "Adres: https://h/p; sonra \"https://b.ornek/a\", bitti"},
        {"Sorgu https://h/p?a=1.5 ile", "Sorgu https://h/p ile"},
        {"Dosya gunluk_2026-12-16.db yüklenemedi.", "Dosya gunluk_2026-12-16.db yüklenemedi."},
        {"Bakınız https://destek.ornek.com.tr/yardim/sayfa2 ya da https://destek.ornek.com.tr/yardim/sayfa2.",
         "Bakınız https://destek.ornek.com.tr/yardim/sayfa2 ya da "
         "https://destek.ornek.com.tr/yardim/sayfa2."},
        {"Anahtar key-abc-1234 ve makine Makine-7788 tanınmadı.", "Anahtar … ve makine … tanınmadı."},
        {"Adresteki anahtar-%C3%87%C4%9E-1 geçersiz", "Adresteki … geçersiz"},
        {"Authorization: Bearer abc.DEF-123_x reddedildi", "Authorization: Bearer … reddedildi"},
        {"belirteç eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjMifQ.sflKxwRJSMeKKF2QT4fwpMeJf36POk6yJV_adQssw5c "
         "süresi doldu",
         "belirteç … süresi doldu"},
        {"<Token>tok_9fK2mQ7xLp3Zr8VwQ</Token>", "<Token>…</Token>"},
        {"{\"token\":\"abc123\",\"password\": \"hunter2\"} ve secret=s3cr3t&n=1",
         "{\"token\":\"…\",\"password\": \"…\"} ve secret=…&n=1"},
        {"SignatureDoesNotMatch LISANS_YOK NuveloKurulum-2026.exe",
         "SignatureDoesNotMatch LISANS_YOK NuveloKurulum-2026.exe"},
        {"SHA-256 uyuşmuyor: 9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08",
         "SHA-256 uyuşmuyor: 9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"},
        {"Sunucu 03:00 ile 04:00 arasında bakımda (kayıt 12345, 2026-12-16T07:42:00Z).",
         "Sunucu 03:00 ile 04:00 arasında bakımda (kayıt 12345, 2026-12-16T07:42:00Z)."},
        {"Eksik indirme (3/10)", "Eksik indirme (3/10)"},
    };
    for (const auto& s : satirlar) {
        SCOPED_TRACE(s.metin);
        EXPECT_EQ(mesajiArindir(QString::fromUtf8(s.metin), gizliler).toStdString(), s.beklenen);
    }
}

TEST(HttpDurumu, TurkceAnlamiyla)
{
    EXPECT_EQ(httpDurumMetni(403), QStringLiteral("HTTP 403 (erişim reddedildi)"));
    EXPECT_EQ(httpDurumMetni(404), QStringLiteral("HTTP 404 (bulunamadı)"));
    EXPECT_EQ(httpDurumMetni(418), QStringLiteral("HTTP 418 (istek reddedildi)"));
    EXPECT_EQ(httpDurumMetni(599), QStringLiteral("HTTP 599 (sunucu hatası)"));
    EXPECT_EQ(httpDurumMetni(204), QStringLiteral("HTTP 204"));
}

} // namespace
} // namespace nuvelo
