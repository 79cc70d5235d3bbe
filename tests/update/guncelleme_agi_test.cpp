// The manifest fetch and the installer download against a real HTTPS server on 127.0.0.1, whose
// certificate comes from a CA made by this test process: status, size caps, bodies with and
// without a length, short bodies, redirects, refused TLS and what an error text may show.
#include "ortak/bekle.h"
#include "ortak/https_sunucusu.h"
#include "ortak/ortam_yardimci.h"
#include "update/guncelleme_islemleri.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Designated initializers leave the other fields of a reply at their defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace nuvelo {
namespace {

using namespace std::chrono_literals;
using test::HttpsCevap;
using test::HttpsIstek;

// The log service takes its folder at its first line, once per process: the shared test folder
// must be set before any test of this program writes one.
class GunlukOrtami : public ::testing::Environment
{
public:
    void SetUp() override { test::ortamiHazirla(); }
};
[[maybe_unused]] ::testing::Environment* const gunlukOrtami =
    ::testing::AddGlobalTestEnvironment(new GunlukOrtami);

class GuncellemeAgi : public ::testing::Test
{
protected:
    void SetUp() override { test::testKokunuGuvenilirYap(); }

    QUrl adres(const QString& yol) const { return QUrl(sunucu.adres() + yol); }
    void yol(const QByteArray& y, HttpsCevap cevap)
    {
        sunucu.yolEkle(y, [cevap](const HttpsIstek&) { return cevap; });
    }
    std::optional<QString> getir(const QString& y, std::chrono::milliseconds sure = 5s)
    {
        return test::bekle(surumDosyasiniGetir(adres(y), sure));
    }

    // Downloads into a new file of the test folder; answers the failure's reason or none.
    std::optional<QString> indir(const QString& y, qint64 sinir = kurulumDosyasiSiniri,
                                 AktarimSureleri sureler = kurulumIndirmeSureleri)
    {
        hedef = klasor.filePath(QStringLiteral("k%1.exe").arg(++sayac));
        ilerlemeler.clear();
        try {
            test::bekle(kurulumDosyasiniIndir(
                adres(y), hedef,
                [this](qint64 a, std::optional<qint64> t) {
                    ilerlemeler.append({a, t});
                    // The installer is this user's alone from its first byte on.
                    EXPECT_EQ(QFile::permissions(hedef) &
                                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
                                   QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther),
                              QFile::Permissions());
                },
                sinir, sureler));
            return std::nullopt;
        } catch (const GuncellemeIslemHatasi& e) {
            return e.neden();
        }
    }
    QByteArray hedefBaytlari() const
    {
        QFile f(hedef);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    test::HttpsSunucusu sunucu;
    QTemporaryDir klasor;
    QString hedef;
    int sayac = 0;
    QList<QPair<qint64, std::optional<qint64>>> ilerlemeler;
};

QByteArray ornekBaytlar(int boy)
{
    QByteArray b(boy, Qt::Uninitialized);
    for (int i = 0; i < boy; ++i)
        b[i] = char((qint64(i) * 7919) >> 3);
    return b;
}

TEST_F(GuncellemeAgi, SurumDosyasiYalnizca200VeSinirIcindeyseGelir)
{
    const QByteArray json = QByteArrayLiteral(R"({"surum": "1.6.0", "notlar": "Yeni etiket tasarımı"})");
    yol("/surum.json", {.govde = json});
    yol("/tam.json", {.govde = QByteArray(65536, ' ')});
    yol("/fazla.json", {.govde = QByteArray(65537, ' ')});
    yol("/fazla-uzunluksuz.json", {.govde = QByteArray(65537, ' '), .uzunluksuz = true});
    yol("/uzunluksuz.json", {.govde = json, .uzunluksuz = true});
    yol("/bozuk-utf8.json", {.govde = QByteArray("{\"surum\": \"1.6\xff\"}")});
    yol("/sunucu-hatasi.json", {.durum = 500, .govde = json});
    yol("/tasindi.json", {.durum = 204});
    yol("/kopan.json", {.kopar = true});
    // A manifest kept behind two redirects (a storage service's short address).
    sunucu.zincirEkle({"/kisa.json", "/kisa-a.json"}, "/surum.json");

    EXPECT_EQ(getir(QStringLiteral("/surum.json")), QString::fromUtf8(json));
    EXPECT_EQ(getir(QStringLiteral("/kisa.json")), QString::fromUtf8(json));
    EXPECT_EQ(getir(QStringLiteral("/uzunluksuz.json")), QString::fromUtf8(json));
    EXPECT_EQ(getir(QStringLiteral("/tam.json")).value_or(QString()).size(), 65536);
    EXPECT_EQ(getir(QStringLiteral("/fazla.json")), std::nullopt);
    EXPECT_EQ(getir(QStringLiteral("/fazla-uzunluksuz.json")), std::nullopt);
    EXPECT_EQ(getir(QStringLiteral("/bozuk-utf8.json")), std::nullopt);
    EXPECT_EQ(getir(QStringLiteral("/sunucu-hatasi.json")), std::nullopt);
    EXPECT_EQ(getir(QStringLiteral("/tasindi.json")), std::nullopt);
    EXPECT_EQ(getir(QStringLiteral("/kopan.json")), std::nullopt);
    EXPECT_EQ(getir(QStringLiteral("/olmayan.json")), std::nullopt);
}

TEST_F(GuncellemeAgi, SurumDosyasiZamanAsimindaBosDoner)
{
    yol("/yavas.json", {.govde = "{}", .gecikmeMs = 30000});
    EXPECT_EQ(getir(QStringLiteral("/yavas.json"), 300ms), std::nullopt);
}

TEST_F(GuncellemeAgi, HttpsOlmayanAdreseHicBaglanilmaz)
{
    yol("/surum.json", {.govde = "{}"});
    // The same server asked over plain http: refused before any connection is made.
    QUrl duz = adres(QStringLiteral("/surum.json"));
    duz.setScheme(QStringLiteral("http"));
    EXPECT_EQ(test::bekle(surumDosyasiniGetir(duz, 5s)), std::nullopt);
    hedef = klasor.filePath(QStringLiteral("duz.exe"));
    EXPECT_THROW(test::bekle(kurulumDosyasiniIndir(duz, hedef, {})), GuncellemeIslemHatasi);
    EXPECT_THROW(test::bekle(kurulumDosyasiniIndir(QUrl::fromLocalFile(hedef + QStringLiteral(".yerel")),
                                                   klasor.filePath(QStringLiteral("yerel.exe")), {})),
                 GuncellemeIslemHatasi);
    EXPECT_TRUE(sunucu.istekler().isEmpty());
}

TEST_F(GuncellemeAgi, GuvenilmeyenSertifikaHicKabulEdilmez)
{
    yol("/surum.json", {.govde = "{}"});
    yol("/kurulum.exe", {.govde = "MZ"});
    // This process's trust without the test CA: the server is then a stranger.
    const QSslConfiguration onceki = QSslConfiguration::defaultConfiguration();
    QSslConfiguration yabanci = onceki;
    yabanci.setCaCertificates(QSslConfiguration::systemCaCertificates());
    QSslConfiguration::setDefaultConfiguration(yabanci);
    const std::optional<QString> manifest = getir(QStringLiteral("/surum.json"));
    const std::optional<QString> indirme = indir(QStringLiteral("/kurulum.exe"));
    QSslConfiguration::setDefaultConfiguration(onceki);

    EXPECT_EQ(manifest, std::nullopt);
    ASSERT_TRUE(indirme);
    EXPECT_TRUE(hedefBaytlari().isEmpty());
    EXPECT_TRUE(sunucu.istekler().isEmpty());
}

TEST_F(GuncellemeAgi, IndirmeUzunluklaIlerlemeYuzdeYuzeCikar)
{
    const QByteArray govde = ornekBaytlar(1'000'000);
    yol("/kurulum.exe", {.govde = govde});
    EXPECT_EQ(indir(QStringLiteral("/kurulum.exe")), std::nullopt);
    EXPECT_EQ(hedefBaytlari(), govde);
    EXPECT_EQ(QFile::permissions(hedef) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_GE(ilerlemeler.size(), 2) << "a megabyte arrives in more than one chunk";
    qint64 onceki = 0;
    for (const auto& [alinan, toplam] : ilerlemeler) {
        EXPECT_GT(alinan, onceki);
        EXPECT_EQ(toplam, std::optional<qint64>(govde.size()));
        onceki = alinan;
    }
    EXPECT_EQ(ilerlemeler.last().first, govde.size());
}

TEST_F(GuncellemeAgi, IlkBaytiGecGelenSunucuBaglantiSinirinaTakilmaz)
{
    using namespace std::chrono_literals;
    const QByteArray govde = ornekBaytlar(4000);
    yol("/surum.json", {.govde = "{}", .gecikmeMs = 2500});
    yol("/kurulum.exe", {.govde = govde, .gecikmeMs = 2500});
    yol("/susan.exe", {.govde = govde, .parcaAraMs = 2500, .parcaBoyu = 2000});
    const AktarimSureleri kisa{.baglanti = 1000ms, .butun = std::nullopt, .durgunluk = 5000ms};

    EXPECT_EQ(indir(QStringLiteral("/kurulum.exe"), kurulumDosyasiSiniri, kisa), std::nullopt);
    EXPECT_EQ(hedefBaytlari(), govde);
    // The manifest's one limit is the whole fetch.
    EXPECT_EQ(getir(QStringLiteral("/surum.json"), 5000ms), QStringLiteral("{}"));
    EXPECT_EQ(getir(QStringLiteral("/surum.json"), 1000ms), std::nullopt);
    // A server that falls silent half-way does not keep the banner at "indiriliyor" for ever.
    EXPECT_EQ(
        indir(QStringLiteral("/susan.exe"), kurulumDosyasiSiniri, {.baglanti = 1000ms, .durgunluk = 1000ms}),
        QStringLiteral("Sunucu 1 sn boyunca veri göndermedi."));
    EXPECT_FALSE(QFileInfo::exists(hedef));
}

TEST_F(GuncellemeAgi, IndirmeUzunluksuzToplamBilinmeden)
{
    const QByteArray govde = ornekBaytlar(300'000);
    yol("/kurulum.exe", {.govde = govde, .uzunluksuz = true});
    EXPECT_EQ(indir(QStringLiteral("/kurulum.exe")), std::nullopt);
    EXPECT_EQ(hedefBaytlari(), govde);
    ASSERT_FALSE(ilerlemeler.isEmpty());
    for (const auto& [alinan, toplam] : ilerlemeler)
        EXPECT_EQ(toplam, std::nullopt);
    EXPECT_EQ(ilerlemeler.last().first, govde.size());
}

TEST_F(GuncellemeAgi, IndirmeHatalariNedeniyleBildirilir)
{
    // A body shorter than its announced length, the connection then closed: Qt reports a closed
    // connection, the log tells the bytes received against those announced.
    yol("/kisa.exe",
        {.basliklar = {{"Content-Length", "5000"}}, .govde = ornekBaytlar(1000), .uzunluksuz = true});
    yol("/yasak.exe", {.durum = 403, .govde = "imza gecersiz"});
    yol("/kopan.exe", {.kopar = true});
    yol("/buyuk.exe", {.govde = ornekBaytlar(200'000)});
    yol("/buyuk-uzunluksuz.exe", {.govde = ornekBaytlar(200'000), .uzunluksuz = true});

    EXPECT_EQ(indir(QStringLiteral("/kisa.exe")), QStringLiteral("Eksik indirme (1000/5000)"));
    EXPECT_EQ(indir(QStringLiteral("/yasak.exe?X-Amz-Signature=GIZLI")),
              QStringLiteral("HTTP 403 (erişim reddedildi)"));
    const std::optional<QString> kopan = indir(QStringLiteral("/kopan.exe?X-Amz-Signature=GIZLI"));
    EXPECT_EQ(kopan, QStringLiteral("Sunucu bağlantıyı beklenmedik biçimde kapattı."));
    EXPECT_EQ(indir(QStringLiteral("/olmayan.exe")), QStringLiteral("HTTP 404 (bulunamadı)"));

    // Over the cap: refused by its announced length, or stopped once the cap is passed.
    EXPECT_EQ(indir(QStringLiteral("/buyuk.exe"), 100'000), QStringLiteral("Dosya çok büyük (200000 bayt)"));
    EXPECT_TRUE(hedefBaytlari().isEmpty());
    EXPECT_EQ(indir(QStringLiteral("/buyuk-uzunluksuz.exe"), 100'000), QStringLiteral("Dosya çok büyük"));
    EXPECT_LE(QFileInfo(hedef).size(), 100'000);
}

TEST_F(GuncellemeAgi, YonlendirmeYalnizcaHttpsAdresineIzlenir)
{
    const QByteArray govde = ornekBaytlar(5000);
    yol("/gercek.exe", {.govde = govde});
    QUrl duz = adres(QStringLiteral("/gercek.exe"));
    duz.setScheme(QStringLiteral("http"));
    yol("/https-e.exe",
        {.durum = 302, .basliklar = {{"Location", adres(QStringLiteral("/gercek.exe")).toEncoded()}}});
    yol("/http-e.exe", {.durum = 302, .basliklar = {{"Location", duz.toEncoded()}}});

    EXPECT_EQ(indir(QStringLiteral("/https-e.exe")), std::nullopt);
    EXPECT_EQ(hedefBaytlari(), govde);
    // Two and three hops, as storage services answer: only the last answer counts.
    sunucu.zincirEkle({"/iki.exe", "/iki-a.exe"}, "/gercek.exe");
    sunucu.zincirEkle({"/uc.exe", "/uc-a.exe", "/uc-b.exe"}, "/gercek.exe");
    for (const QString& y : {QStringLiteral("/iki.exe"), QStringLiteral("/uc.exe")}) {
        EXPECT_EQ(indir(y), std::nullopt) << y.toStdString();
        EXPECT_EQ(hedefBaytlari(), govde) << y.toStdString();
    }
    EXPECT_TRUE(indir(QStringLiteral("/http-e.exe")));
    EXPECT_TRUE(hedefBaytlari().isEmpty());
}

TEST_F(GuncellemeAgi, VarOlanDosyanınUzerineYazilmaz)
{
    yol("/kurulum.exe", {.govde = "MZ-yeni"});
    hedef = klasor.filePath(QStringLiteral("bekleyen.exe"));
    QFile f(hedef);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("eski");
    f.close();
    EXPECT_THROW(test::bekle(kurulumDosyasiniIndir(adres(QStringLiteral("/kurulum.exe")), hedef, {})),
                 GuncellemeIslemHatasi);
    EXPECT_EQ(hedefBaytlari(), "eski");
}

TEST(GuncellemeDosyasi, OzetVeGeciciKlasor)
{
    const QString klasor = guncellemeKlasoruOlustur();
    ASSERT_FALSE(klasor.isEmpty());
    EXPECT_TRUE(QFileInfo(klasor).fileName().startsWith(QStringLiteral("nuvelo_guncelleme_")));
    EXPECT_EQ(QFileInfo(klasor).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_EQ(QFile::permissions(klasor) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString ikinci = guncellemeKlasoruOlustur();
    EXPECT_NE(ikinci, klasor);
    QDir(ikinci).removeRecursively();

    const QByteArray baytlar = ornekBaytlar(150'000);
    const QString yol = QDir(klasor).filePath(QStringLiteral("a.exe"));
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(baytlar);
    f.close();
    EXPECT_EQ(test::bekle(dosyaSha256(yol)),
              QString::fromLatin1(QCryptographicHash::hash(baytlar, QCryptographicHash::Sha256).toHex()));
    EXPECT_THROW(test::bekle(dosyaSha256(QDir(klasor).filePath(QStringLiteral("yok.exe")))),
                 GuncellemeIslemHatasi);

    test::bekle(guncellemeKlasoruSil(klasor));
    EXPECT_FALSE(QFileInfo::exists(klasor));
    test::bekle(guncellemeKlasoruSil(klasor)); // already gone: nothing to report
}

// The manifest and the installer are plain GETs that carry nothing of the office: they follow
// a host to another origin (another port, `localhost` for `127.0.0.1`, absolute or network-path
// Location) with every redirect code, and take neither the first address's query nor the first
// server's cookie along.
TEST_F(GuncellemeAgi, SurumVeKurulumBaskaKokeIzlenirHicbirSeyTasimaz)
{
    test::HttpsSunucusu ikinci;
    const QByteArray json = QByteArrayLiteral(R"({"surum": "9.0.0"})");
    const QByteArray kurulum = ornekBaytlar(3000);
    ikinci.yolEkle("/surum.json", [&](const HttpsIstek&) { return HttpsCevap{.govde = json}; });
    ikinci.yolEkle("/kurulum.exe", [&](const HttpsIstek&) { return HttpsCevap{.govde = kurulum}; });
    const QByteArray port = QByteArray::number(ikinci.serverPort());
    int sira = 0;
    for (const int kod : {301, 302, 303, 307, 308})
        for (const QByteArray& kok :
             {"https://localhost:" + port, "//localhost:" + port, "https://127.0.0.1:" + port}) {
            SCOPED_TRACE(std::to_string(kod) + " " + kok.toStdString());
            const QString surumYolu = QStringLiteral("/s%1").arg(++sira);
            const QString kurulumYolu = QStringLiteral("/k%1").arg(sira);
            for (const auto& [yol, hedefYol] : {std::pair{surumYolu, QByteArray("/surum.json")},
                                                std::pair{kurulumYolu, QByteArray("/kurulum.exe")}})
                sunucu.yolEkle(yol.toUtf8(), [kod, konum = kok + hedefYol](const HttpsIstek&) {
                    return HttpsCevap{
                        .durum = kod,
                        .basliklar = {{"Location", konum}, {"Set-Cookie", "oturum=CEREZ-GIZLI-7"}}};
                });
            EXPECT_EQ(getir(surumYolu + QStringLiteral("?anahtar=KEY-GUNCELLEME-1")),
                      QString::fromUtf8(json));
            EXPECT_EQ(indir(kurulumYolu + QStringLiteral("?X-Amz-Signature=IMZA-GIZLI-2")), std::nullopt);
            EXPECT_EQ(hedefBaytlari(), kurulum);
        }
    EXPECT_EQ(ikinci.istekler().size(), 2 * 15);
    for (const HttpsIstek& i : ikinci.istekler()) {
        EXPECT_EQ(i.yontem, "GET");
        EXPECT_TRUE(i.yol == "/surum.json" || i.yol == "/kurulum.exe") << i.yol.toStdString();
    }
    EXPECT_FALSE(ikinci.gordu("KEY-GUNCELLEME-1"));
    EXPECT_FALSE(ikinci.gordu("IMZA-GIZLI-2"));
    EXPECT_FALSE(ikinci.gordu("CEREZ-GIZLI"));
}

// No banner tells of a manifest that did not come: the log does, in Turkish, without the query.
TEST_F(GuncellemeAgi, GelmeyenSurumDosyasiGunlugeYazilir)
{
    sunucu.zincirEkle({"/d0", "/d1", "/d2", "/d3", "/d4", "/d5", "/d6", "/d7", "/d8", "/d9", "/d10", "/d11"},
                      "/surum.json");
    sunucu.zincirEkle({"/ftp"}, "ftp://127.0.0.1/surum.json?anahtar=KEY-GUNCELLEME-1");
    yol("/yasak.json", {.durum = 403});
    const qsizetype once = test::gunlukMetni().size();
    EXPECT_EQ(getir(QStringLiteral("/d0")), std::nullopt);
    EXPECT_EQ(getir(QStringLiteral("/ftp")), std::nullopt);
    EXPECT_EQ(getir(QStringLiteral("/yasak.json?anahtar=KEY-GUNCELLEME-1")), std::nullopt);
    const QString gunluk = test::gunlukMetni().mid(once);
    for (const QString& satir :
         {QStringLiteral("[guncelleme] Sürüm bilgisi alınamadı | hata: Sunucu çok fazla yönlendirme yaptı."),
          QStringLiteral("[guncelleme] Sürüm bilgisi alınamadı | hata: Yönlendirme kabul edilmedi: yalnızca "
                         "güvenli (https://) adresler kullanılır (ftp://127.0.0.1/surum.json)."),
          QStringLiteral("[guncelleme] Sürüm bilgisi alınamadı | hata: HTTP 403 (erişim reddedildi)")})
        EXPECT_TRUE(gunluk.contains(satir)) << satir.toStdString() << "\n" << gunluk.toStdString();
    EXPECT_FALSE(gunluk.contains(QStringLiteral("KEY-GUNCELLEME-1")));
}

QStringList qtSatirlari;
void qtSatiriYakala(QtMsgType tur, const QMessageLogContext&, const QString& satir)
{
    if (tur != QtDebugMsg && tur != QtInfoMsg)
        qtSatirlari << satir;
}

// A transfer we stop after Qt has already failed it (a refused status, an answer over the cap)
// leaves no warning of Qt's on the console.
TEST_F(GuncellemeAgi, DurdurulanAktarimQtUyarisiBirakmaz)
{
    // A refusal whose short body comes at once: Qt may post its own failure before our stop runs,
    // so the race is run often. Bodies well beyond Qt's read buffer are stopped while still open.
    yol("/yasak.exe", {.durum = 403, .govde = "imza gecersiz"});
    yol("/yasak.json", {.durum = 403, .govde = "hayir"});
    yol("/yasak-uzun.exe", {.durum = 403, .govde = ornekBaytlar(3'000'000)});
    yol("/cok-buyuk.exe", {.govde = ornekBaytlar(3'000'000)});
    yol("/cok-buyuk-uzunluksuz.exe", {.govde = ornekBaytlar(3'000'000), .uzunluksuz = true});
    qtSatirlari.clear();
    const QtMessageHandler onceki = qInstallMessageHandler(qtSatiriYakala);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(indir(QStringLiteral("/yasak.exe")), QStringLiteral("HTTP 403 (erişim reddedildi)"));
        EXPECT_EQ(getir(QStringLiteral("/yasak.json")), std::nullopt);
    }
    EXPECT_EQ(indir(QStringLiteral("/yasak-uzun.exe")), QStringLiteral("HTTP 403 (erişim reddedildi)"));
    EXPECT_EQ(indir(QStringLiteral("/cok-buyuk.exe"), 100'000),
              QStringLiteral("Dosya çok büyük (3000000 bayt)"));
    EXPECT_EQ(indir(QStringLiteral("/cok-buyuk-uzunluksuz.exe"), 100'000), QStringLiteral("Dosya çok büyük"));
    // Whatever the stops left queued runs now, while the handler still listens.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    qInstallMessageHandler(onceki);
    EXPECT_TRUE(qtSatirlari.isEmpty()) << qtSatirlari.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace nuvelo
