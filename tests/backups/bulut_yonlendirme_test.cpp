// The cloud roads against a redirect, with a second HTTPS server that records every header and
// body: the back-end's calls and the upload never take the office's key, machine code or upload
// token to another origin, an upload that a redirect would turn into a GET is no stored backup, and
// the container's plain download may follow a storage service to another origin.
#include "backups/bulut_yardimci.h"
#include "backups/yedek_yardimci.h"

#include <QFileInfo>
#include <QTemporaryDir>

// Designated initializers leave the other fields of a reply at their defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace nuvelo;
using namespace nuvelo::test;

namespace {

// The log folder of this program is set up by the environment of yerel_yedek_test.cpp.

const QString anahtar = QStringLiteral("KEY-Ofis-4711");
const QString makine = QStringLiteral("MAKINE-0815");

struct Hop
{
    int kod;
    const char* ad;
    QByteArray konum; // Location
    QString sunucu;   // host:port as the reason names it
};

// Every redirect code to every other origin of the second server: `localhost` for `127.0.0.1`,
// written absolute or as a network-path reference, and another port of the same host.
QList<Hop> baskaKokeHoplar(const HttpsSunucusu& ikinci, const QByteArray& yol)
{
    const QByteArray port = QByteArray::number(ikinci.serverPort());
    QList<Hop> hoplar;
    for (const int kod : {301, 302, 303, 307, 308}) {
        hoplar.append({kod, "localhost mutlak", "https://localhost:" + port + yol,
                       QStringLiteral("localhost:") + QString::fromLatin1(port)});
        hoplar.append({kod, "localhost göreli", "//localhost:" + port + yol,
                       QStringLiteral("localhost:") + QString::fromLatin1(port)});
        hoplar.append({kod, "başka port", "https://127.0.0.1:" + port + yol,
                       QStringLiteral("127.0.0.1:") + QString::fromLatin1(port)});
    }
    return hoplar;
}

HttpsCevap yonlendir(int kod, const QByteArray& konum)
{
    return {.durum = kod, .basliklar = {{"Location", konum}}};
}

// A second back-end that would answer every call as gladly as the real one.
struct IkinciSunucu
{
    HttpsSunucusu sunucu;
    IkinciSunucu()
    {
        sunucu.yolEkle("/api/yedekListele", [](const HttpsIstek&) {
            return jsonCevap({{QStringLiteral("ok"), true}, {QStringLiteral("yedekler"), QJsonArray{}}});
        });
        sunucu.yolEkle("/api/yedekIndir", [](const HttpsIstek&) {
            return jsonCevap({{QStringLiteral("ok"), true},
                              {QStringLiteral("adres"), QStringLiteral("https://127.0.0.1:1/x")}});
        });
        sunucu.yolEkle("/depo/a", [](const HttpsIstek&) { return HttpsCevap{.durum = 200}; });
    }
    // Whether a byte of a credential arrived here.
    bool kimlikGordu() const
    {
        return sunucu.gordu(anahtar.toUtf8()) || sunucu.gordu(makine.toUtf8()) ||
               sunucu.gordu("yukleme-jetonu-5150");
    }
};

struct GunlukSatirlari
{
    qsizetype once = gunlukMetni().size();
    QString yeni() const { return gunlukMetni().mid(once); }
};

} // namespace

TEST(BulutYonlendirmesi, ListeVeIndirmeCagrisiBaskaKokeGitmez)
{
    SahteBulut bulut;
    IkinciSunucu ikinci;
    const BulutKimligi kimlik{anahtar, makine};
    QTemporaryDir d;
    const QString hedef = d.filePath(QStringLiteral("geri_yuklenecek.db"));
    for (const QByteArray& cagri : {QByteArray("/api/yedekListele"), QByteArray("/api/yedekIndir")})
        for (const Hop& h : baskaKokeHoplar(ikinci.sunucu, cagri)) {
            SCOPED_TRACE(cagri.toStdString() + " " + std::to_string(h.kod) + " " + h.ad);
            bulut.sunucu.yolEkle(cagri, [h](const HttpsIstek&) { return yonlendir(h.kod, h.konum); });
            const GunlukSatirlari gunluk;
            const BulutYedekServisi servis = bulut.servis(d.path(), kimlik);
            const bool liste = cagri.endsWith("Listele");
            QString mesaj;
            bool tekrar = true;
            try {
                if (liste)
                    bekle(servis.yedekleriListele());
                else
                    bekle(servis.yedekIndir({QStringLiteral("a"), {}, {}, 0}, hedef));
            } catch (const BulutYedekHatasi& e) {
                mesaj = e.mesaj();
                tekrar = e.tekrarDenenebilir();
            }
            EXPECT_TRUE(mesaj.startsWith(QStringLiteral("Yönlendirme reddedildi: "))) << mesaj.toStdString();
            EXPECT_TRUE(mesaj.contains(h.sunucu)) << mesaj.toStdString();
            EXPECT_FALSE(mesaj.contains(anahtar) || mesaj.contains(makine));
            EXPECT_FALSE(tekrar) << "a refusal, not a network to check";
            EXPECT_FALSE(QFileInfo::exists(hedef));
            // The clerk's words reach the day's log too.
            const QString baslik = liste ? QStringLiteral("[yedek] Bulut yedekleri alınamadı | hata: ")
                                         : QStringLiteral("[yedek] Bulut yedeği indirilemedi | hata: ");
            EXPECT_TRUE(gunluk.yeni().contains(baslik + mesaj)) << gunluk.yeni().toStdString();
        }
    EXPECT_TRUE(ikinci.sunucu.istekler().isEmpty()) << "nothing at all was sent to the other origin";
    EXPECT_FALSE(ikinci.kimlikGordu());
}

TEST(BulutYonlendirmesi, YuklemeBaskaKokeGitmezSonYedekYazilmaz)
{
    SahteBulut bulut;
    IkinciSunucu ikinci;
    for (const Hop& h : baskaKokeHoplar(ikinci.sunucu, "/depo/a")) {
        SCOPED_TRACE(std::to_string(h.kod) + " " + h.ad);
        bulut.sunucu.yolEkle("/depo/a", [h](const HttpsIstek&) { return yonlendir(h.kod, h.konum); });
        YedekKlasoru y;
        const GunlukSatirlari gunluk;
        bekle(bulutYedegiCalistir(bulut.servis(y.veriKlasoru(), BulutKimligi{anahtar, makine}), y.klasor));
        EXPECT_FALSE(QFileInfo::exists(sonYedekDosyasiYolu(y.veriKlasoru())));
        EXPECT_TRUE(gunluk.yeni().contains(
            QStringLiteral("[yedek] Bulut yedeği yüklenemedi | hata: Yönlendirme reddedildi: ")))
            << gunluk.yeni().toStdString();
        EXPECT_TRUE(gunluk.yeni().contains(h.sunucu)) << gunluk.yeni().toStdString();
    }
    EXPECT_TRUE(ikinci.sunucu.istekler().isEmpty());
    EXPECT_FALSE(ikinci.kimlikGordu());
}

// A 303 would make the PUT a GET that stores nothing; its 200 is no stored backup. Hops that keep
// the PUT whole within its server are followed and store the very bytes.
TEST(BulutYonlendirmesi, GovdesizKalanYuklemeSaklanmisSayilmaz)
{
    SahteBulut bulut;
    QList<HttpsIstek> hedefte;
    bulut.sunucu.yolEkle("/depo/tasinan", [&](const HttpsIstek& i) {
        hedefte << i;
        return HttpsCevap{.durum = 200};
    });
    const struct
    {
        int kod;
        const char* konum;
        bool saklanir;
    } satirlar[] = {
        {303, "/depo/tasinan", false}, {303, "mutlak", false},       {301, "/depo/tasinan", true},
        {302, "/depo/tasinan", true},  {307, "/depo/tasinan", true}, {308, "mutlak", true},
    };
    for (const auto& s : satirlar) {
        SCOPED_TRACE(std::to_string(s.kod) + " " + s.konum);
        const QByteArray konum = QByteArray(s.konum) == "mutlak"
                                     ? (bulut.sunucu.adres() + QStringLiteral("/depo/tasinan")).toUtf8()
                                     : QByteArray(s.konum);
        for (const QByteArray& yol : bulut.yuklemeYollari)
            bulut.sunucu.yolEkle(yol, [&, kod = s.kod](const HttpsIstek&) { return yonlendir(kod, konum); });
        hedefte.clear();
        YedekKlasoru y;
        const BulutYedekServisi servis = bulut.servis(y.veriKlasoru(), BulutKimligi{anahtar, makine});
        const GunlukSatirlari gunluk;
        bekle(bulutYedegiCalistir(servis, y.klasor));
        if (s.saklanir) {
            EXPECT_TRUE(QFileInfo::exists(sonYedekDosyasiYolu(y.veriKlasoru())));
            ASSERT_EQ(hedefte.size(), 2) << "both storage addresses hop here";
            EXPECT_EQ(hedefte[0].yontem, "PUT");
            EXPECT_EQ(bekle(sifreliYedegiCoz(hedefte[0].govde, anahtar)), y.icerik);
            EXPECT_EQ(hedefte[0].basliklar.value("authorization"), SahteBulut::yuklemeJetonu);
        } else {
            EXPECT_FALSE(QFileInfo::exists(sonYedekDosyasiYolu(y.veriKlasoru())));
            EXPECT_EQ(bekle(servis.sonYedekZamani()), std::nullopt);
            EXPECT_TRUE(hedefte.isEmpty()) << "no GET in the PUT's place";
            EXPECT_FALSE(gunluk.yeni().contains(QStringLiteral("Bulut yedeği yüklendi")));
            EXPECT_TRUE(gunluk.yeni().contains(QStringLiteral(
                "[yedek] Bulut yedeği yüklenemedi | hata: Yönlendirme reddedildi: sunucu isteği gönderilen "
                "veri olmadan")))
                << gunluk.yeni().toStdString();
        }
    }
}

// The container itself carries no credential of the office (it is sealed, and its address is
// signed in its own query): its GET follows a storage service to another origin, https only, and
// takes nothing of the first address along.
TEST(BulutYonlendirmesi, YedekKabiBaskaKoktenIndirilir)
{
    SahteBulut bulut;
    YedekKlasoru y;
    const BulutYedekServisi servis = bulut.servis(y.veriKlasoru(), BulutKimligi{anahtar, makine});
    ASSERT_EQ(bekle(servis.yedekle(y.klasor)), BulutYuklemeSonucu::yuklendi);
    HttpsSunucusu ikinci;
    ikinci.yolEkle("/kap",
                   [&](const HttpsIstek&) { return HttpsCevap{.govde = bulut.depo.value("/depo/a")}; });
    for (const Hop& h : baskaKokeHoplar(ikinci, "/kap")) {
        SCOPED_TRACE(std::to_string(h.kod) + " " + h.ad);
        bulut.sunucu.yolEkle("/depo/a", [h](const HttpsIstek&) { return yonlendir(h.kod, h.konum); });
        QTemporaryDir d;
        const QString hedef = d.filePath(QStringLiteral("geri_yuklenecek.db"));
        EXPECT_EQ(bekle(servis.yedekIndir({QStringLiteral("a"), {}, {}, 0}, hedef)), hedef);
        EXPECT_EQ(dosyaBaytlari(hedef), y.icerik);
    }
    ASSERT_FALSE(ikinci.istekler().isEmpty());
    for (const HttpsIstek& i : ikinci.istekler()) {
        EXPECT_EQ(i.yontem, "GET");
        EXPECT_EQ(i.yol, "/kap");
        EXPECT_TRUE(i.govde.isEmpty());
    }
    EXPECT_FALSE(ikinci.gordu("gizli-imza-123"));
    EXPECT_FALSE(ikinci.gordu(anahtar.toUtf8()));
    EXPECT_FALSE(ikinci.gordu(makine.toUtf8()));
}

// A storage server that answers 200 before it has read the container stored nothing: the upload
// is no success and leaves no "son yedek" record.
TEST(BulutYuklemesi, GovdesiOkunmadanGelen200SaklanmisSayilmaz)
{
    SahteBulut bulut;
    bulut.sunucu.erkenCevapEkle("/depo/a", {.durum = 200});
    YedekKlasoru y;
    y.icerik = QByteArray(4 * 1024 * 1024, 'v');
    dosyaYaz(QDir(y.klasor).filePath(QStringLiteral("gunluk_2026-12-17.db")), y.icerik);
    const BulutYedekServisi servis = bulut.servis(y.veriKlasoru(), BulutKimligi{anahtar, makine});
    EXPECT_NE(bekle(servis.yedekle(y.klasor)), BulutYuklemeSonucu::yuklendi);
    EXPECT_FALSE(QFileInfo::exists(sonYedekDosyasiYolu(y.veriKlasoru())));
}
