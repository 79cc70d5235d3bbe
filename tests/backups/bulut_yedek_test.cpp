// Cloud backup against a real HTTPS server on 127.0.0.1: the three back-end calls, the PUT and GET
// to the addresses it hands out, refusals, broken and slow replies, unsafe addresses, the daily
// upload run and the round trip from the daily copy to a downloaded, opened file.
#include "backups/bulut_yardimci.h"
#include "backups/sifreli_yedek.h"
#include "backups/yedek_servisi.h"
#include "backups/yedek_yardimci.h"
#include "core/aktif_baski.h"
#include "core/ayarlar.h"
#include "core/ek_kok_sertifikasi.h"
#include "shell/uygulama_durumu.h"

#include <QFileInfo>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <sys/socket.h>

// Designated initializers leave the other fields of a reply at their defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace nuvelo;
using namespace nuvelo::test;
using namespace std::chrono_literals;

namespace {

// The log folder of this program is set up by the environment of yerel_yedek_test.cpp.

// The message and flag of a BulutYedekHatasi, or "(başka hata: …)" / "(hata yok)".
struct YedekHataBilgisi
{
    QString mesaj;
    bool tekrar = false;
};
template <typename T> YedekHataBilgisi yedekHatasi(QCoro::Task<T> gorev)
{
    try {
        bekle(std::move(gorev));
    } catch (const BulutYedekHatasi& e) {
        return {e.mesaj(), e.tekrarDenenebilir()};
    } catch (const std::exception& e) {
        return {QStringLiteral("(başka hata: ") + QString::fromUtf8(e.what()) + QLatin1Char(')')};
    }
    return {QStringLiteral("(hata yok)")};
}

QString baglantiHatasi(QCoro::Task<QJsonObject> gorev)
{
    try {
        bekle(std::move(gorev));
    } catch (const BulutBaglantiHatasi& e) {
        return QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
        return QStringLiteral("(başka hata: ") + QString::fromUtf8(e.what()) + QLatin1Char(')');
    }
    return QStringLiteral("(hata yok)");
}

// An address on which nothing listens any more.
QString kapaliAdres()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    const quint16 port = s.serverPort();
    s.close();
    return QStringLiteral("https://127.0.0.1:%1").arg(port);
}

} // namespace

TEST(BulutYedegi, YuklenenBaytlarIndirilipAcilincaGunlukKopyaylaAyni)
{
    SahteBulut bulut;
    YedekKlasoru y;
    const QDateTime simdi(QDate(2026, 12, 17), QTime(9, 30));
    const BulutYedekServisi servis = bulut.servis(y.veriKlasoru(), std::nullopt, [simdi] { return simdi; });
    // A service without credentials skips and calls nobody.
    EXPECT_EQ(bekle(servis.yedekle(y.klasor)), BulutYuklemeSonucu::atlandi);
    EXPECT_TRUE(bulut.sunucu.istekler().isEmpty());

    const BulutYedekServisi tam = bulut.servis(
        y.veriKlasoru(), BulutKimligi{QStringLiteral("anahtar-ÇĞ-1"), QStringLiteral("MAKINE-7")},
        [simdi] { return simdi; });
    ASSERT_EQ(bekle(tam.yedekle(y.klasor)), BulutYuklemeSonucu::yuklendi);

    const QList<HttpsIstek> istekler = bulut.sunucu.istekler();
    ASSERT_EQ(istekler.size(), 3);
    EXPECT_EQ(istekler[0].yontem, "POST");
    EXPECT_EQ(istekler[0].yol, "/api/yedekYukle");
    EXPECT_EQ(istekler[0].basliklar.value("content-type"), "application/json; charset=utf-8");
    EXPECT_EQ(jsonGovde(istekler[0]),
              (QJsonObject{{QStringLiteral("anahtar"), QStringLiteral("anahtar-ÇĞ-1")},
                           {QStringLiteral("makineKodu"), QStringLiteral("MAKINE-7")}}));
    for (int i : {1, 2}) {
        EXPECT_EQ(istekler[i].yontem, "PUT");
        EXPECT_EQ(istekler[i].basliklar.value("x-amz-meta-sube"), "merkez");
        EXPECT_EQ(istekler[i].basliklar.value("content-length"),
                  QByteArray::number(istekler[i].govde.size()));
        EXPECT_TRUE(istekler[i].yol.endsWith(SahteBulut::imza)) << "the signed query is sent as handed out";
    }
    // The same sealed bytes to both addresses, never the plain file.
    EXPECT_EQ(bulut.depo.value("/depo/a"), bulut.depo.value("/depo/b"));
    const QByteArray kap = bulut.depo.value("/depo/a");
    EXPECT_TRUE(sifreliYedekBasligiOku(kap).has_value());
    EXPECT_FALSE(kap.contains("SQLite format 3"));
    EXPECT_EQ(bekle(sifreliYedegiCoz(kap, QStringLiteral("anahtar-ÇĞ-1"))), y.icerik)
        << "the newest gunluk_ copy";
    EXPECT_EQ(dosyaBaytlari(sonYedekDosyasiYolu(y.veriKlasoru())),
              QByteArray::number(simdi.toMSecsSinceEpoch()));
    EXPECT_EQ(sonYedekZamaniOku(y.veriKlasoru()), simdi);
    EXPECT_EQ(bekle(tam.sonYedekZamani()), simdi);

    // Same day: nothing is sent again.
    EXPECT_EQ(bekle(tam.yedekle(y.klasor)), BulutYuklemeSonucu::guncel);
    EXPECT_EQ(bulut.sunucu.istekler().size(), 3);

    // Download for a restore: the list, then the file through the handed-out address.
    bulut.yedekler = QJsonArray{QJsonObject{{QStringLiteral("ad"), QStringLiteral("2026-12-16.nvyd")},
                                            {QStringLiteral("tur"), QStringLiteral("gunluk")},
                                            {QStringLiteral("tarih"), QStringLiteral("2026-12-16")},
                                            {QStringLiteral("boyut"), 5042.9}},
                                QJsonObject{{QStringLiteral("ad"), QStringLiteral("2026-11.nvyd")},
                                            {QStringLiteral("tur"), QStringLiteral("aylik")},
                                            {QStringLiteral("tarih"), QStringLiteral("2026-11")}}};
    const QList<BulutYedekKaydi> liste = bekle(tam.yedekleriListele());
    ASSERT_EQ(liste.size(), 2);
    EXPECT_EQ(liste[0], (BulutYedekKaydi{QStringLiteral("2026-12-16.nvyd"), QStringLiteral("gunluk"),
                                         QStringLiteral("2026-12-16"), 5042}));
    EXPECT_EQ(liste[1].boyut, 0) << "no size given";
    EXPECT_EQ(liste[1].tur, QStringLiteral("aylik"));

    QTemporaryDir yeniBilgisayar;
    const QString hedef = yeniBilgisayar.filePath(QStringLiteral("alt/geri_yuklenecek.db"));
    EXPECT_EQ(bekle(tam.yedekIndir(liste[0], hedef)), hedef);
    EXPECT_EQ(dosyaBaytlari(hedef), y.icerik);
    EXPECT_EQ(dosyalar(QFileInfo(hedef).path()), QStringList{QStringLiteral("geri_yuklenecek.db")})
        << "no temporary file left";
    const HttpsIstek indir = bulut.sunucu.istekler().at(4);
    EXPECT_EQ(indir.yol, "/api/yedekIndir");
    EXPECT_EQ(jsonGovde(indir).value(QStringLiteral("ad")).toString(), QStringLiteral("2026-12-16.nvyd"));
    EXPECT_EQ(bulut.sunucu.istekler().at(5).yontem, "GET");

    // Another installation's key cannot open it, and nothing reaches the target.
    const BulutYedekServisi baska =
        bulut.servis(y.veriKlasoru(), BulutKimligi{QStringLiteral("baska"), QStringLiteral("MAKINE-7")});
    const QString hedef2 = yeniBilgisayar.filePath(QStringLiteral("ikinci.db"));
    const YedekHataBilgisi h = yedekHatasi(baska.yedekIndir(liste[0], hedef2));
    EXPECT_TRUE(h.mesaj.contains(QStringLiteral("açılamadı"))) << h.mesaj.toStdString();
    EXPECT_FALSE(h.tekrar);
    EXPECT_FALSE(QFileInfo::exists(hedef2));
    EXPECT_FALSE(QFileInfo::exists(hedef2 + QStringLiteral(".indiriliyor")));
}

TEST(BulutYedegi, IkinciPutReddedilinceHataVeSonYuklemeDosyasiEskiKalir)
{
    SahteBulut bulut;
    bulut.putDurumu["/depo/b"] = 403;
    YedekKlasoru y;
    const QDateTime dun(QDate(2026, 12, 16), QTime(23, 59));
    sonYedekZamaniniYaz(y.veriKlasoru(), dun);
    const QByteArray eski = dosyaBaytlari(sonYedekDosyasiYolu(y.veriKlasoru()));
    const BulutYedekServisi servis =
        bulut.servis(y.veriKlasoru(), BulutKimligi{QStringLiteral("k"), QStringLiteral("m")},
                     [] { return QDateTime(QDate(2026, 12, 17), QTime(0, 1)); });

    // Yesterday 23:59 is another calendar day: the upload is tried.
    EXPECT_EQ(bekle(servis.yedekle(y.klasor)), BulutYuklemeSonucu::hata);
    EXPECT_EQ(bulut.istekSayisi("/depo/a"), 1);
    EXPECT_EQ(bulut.istekSayisi("/depo/b"), 1);
    EXPECT_EQ(dosyaBaytlari(sonYedekDosyasiYolu(y.veriKlasoru())), eski);

    // A 204 is a success for a PUT.
    bulut.putDurumu["/depo/b"] = 204;
    EXPECT_EQ(bekle(servis.yedekle(y.klasor)), BulutYuklemeSonucu::yuklendi);
    EXPECT_EQ(bulut.depo.value("/depo/a"), bulut.depo.value("/depo/b"));
}

TEST(BulutYedegi, YuklemeCalismasininSonuclari)
{
    struct Durum
    {
        const char* ad;
        std::function<void(SahteBulut&)> kur;
        BulutYuklemeSonucu sonuc;
        int putSayisi;
    };
    const auto yukleCevabi = [](QJsonObject o) {
        return [o](SahteBulut& b) {
            b.sunucu.yolEkle("/api/yedekYukle", [o](const HttpsIstek&) { return jsonCevap(o); });
        };
    };
    const auto adresler = [](QStringList liste) {
        return [liste](SahteBulut& b) {
            b.sunucu.yolEkle("/api/yedekYukle", [liste, &b](const HttpsIstek&) {
                QJsonArray y;
                for (const QString& a : liste)
                    y.append(QJsonObject{{QStringLiteral("adres"),
                                          QString(a).replace(QStringLiteral("SUNUCU"), b.sunucu.adres())}});
                return jsonCevap({{QStringLiteral("ok"), true}, {QStringLiteral("yuklemeler"), y}});
            });
        };
    };
    const Durum durumlar[] = {
        {"refused with a code",
         yukleCevabi({{QStringLiteral("ok"), false}, {QStringLiteral("kod"), QStringLiteral("LISANS_YOK")}}),
         BulutYuklemeSonucu::hata, 0},
        {"ok with an empty list",
         yukleCevabi({{QStringLiteral("ok"), true}, {QStringLiteral("yuklemeler"), QJsonArray()}}),
         BulutYuklemeSonucu::hata, 0},
        {"ok as a text", yukleCevabi({{QStringLiteral("ok"), QStringLiteral("true")}}),
         BulutYuklemeSonucu::hata, 0},
        {"back-end 500 without a body",
         [](SahteBulut& b) {
             b.sunucu.yolEkle("/api/yedekYukle", [](const HttpsIstek&) { return HttpsCevap{500, {}, {}}; });
         },
         BulutYuklemeSonucu::atlandi, 0},
        {"back-end drops the connection",
         [](SahteBulut& b) {
             b.sunucu.yolEkle("/api/yedekYukle", [](const HttpsIstek&) { return HttpsCevap{.kopar = true}; });
         },
         BulutYuklemeSonucu::atlandi, 0},
        // Qt would write a local file for file://; the run refuses before any byte moves.
        {"file:// address",
         adresler({QStringLiteral("SUNUCU/depo/a"), QStringLiteral("file:///tmp/nuvelo-bulut-deneme.db")}),
         BulutYuklemeSonucu::hata, 0},
        {"http:// address", adresler({QStringLiteral("http://127.0.0.1:9/depo")}), BulutYuklemeSonucu::hata,
         0},
        {"PUT timed out",
         [](SahteBulut& b) {
             b.sunucu.yolEkle("/depo/a", [](const HttpsIstek&) { return HttpsCevap{.gecikmeMs = 4000}; });
         },
         BulutYuklemeSonucu::atlandi, 1},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        SahteBulut bulut;
        d.kur(bulut);
        YedekKlasoru y;
        BulutYedekServisi::Girdiler g = bulut.servis(y.veriKlasoru()).girdiler();
        g.sureler.aktarim = 500ms;
        EXPECT_EQ(bekle(BulutYedekServisi(g).yedekle(y.klasor)), d.sonuc);
        EXPECT_EQ(bulut.istekSayisi("/depo/a") + bulut.istekSayisi("/depo/b"), d.putSayisi);
        EXPECT_FALSE(QFileInfo::exists(sonYedekDosyasiYolu(y.veriKlasoru())));
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/nuvelo-bulut-deneme.db")));
    }

    // Nothing to upload, nobody reachable.
    SahteBulut bulut;
    QTemporaryDir bos;
    EXPECT_EQ(bekle(bulut.servis(bos.path()).yedekle(bos.filePath(QStringLiteral("yedek")))),
              BulutYuklemeSonucu::atlandi);
    QDir().mkpath(bos.filePath(QStringLiteral("yedek")));
    dosyaYaz(bos.filePath(QStringLiteral("yedek/manuel_2026-12-17_0900.db")), "x");
    EXPECT_EQ(bekle(bulut.servis(bos.path()).yedekle(bos.filePath(QStringLiteral("yedek")))),
              BulutYuklemeSonucu::atlandi);
    EXPECT_TRUE(bulut.sunucu.istekler().isEmpty());
    YedekKlasoru y;
    BulutYedekServisi::Girdiler g = bulut.servis(y.veriKlasoru()).girdiler();
    g.tabanAdresi = kapaliAdres();
    EXPECT_EQ(bekle(BulutYedekServisi(g).yedekle(y.klasor)), BulutYuklemeSonucu::atlandi);
}

namespace {

// A listener that answers the client's first bytes with a TCP reset.
class SifirlayanSunucu : public QTcpServer
{
public:
    SifirlayanSunucu()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, s, [s] {
                    const linger hemen{1, 0};
                    ::setsockopt(int(s->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hemen, sizeof hemen);
                    s->abort();
                    s->deleteLater();
                });
        });
    }
    QString adres() const { return QStringLiteral("https://127.0.0.1:%1").arg(serverPort()); }
};

} // namespace

// The start-up upload runs unseen: whatever stops it before the storage server has taken the
// container, support reads why in the day's log, in the words the console got and with no signed
// query. A 200 whose answer is too long to read is no stored backup and no refusal either.
TEST(BulutYedegi, AcilistaYuklemeyiDurduranHerAksaklikGunlugeYazilir)
{
    SahteBulut bulut;
    bulut.sunucu.yolEkle("/depo/kopan", [](const HttpsIstek&) { return HttpsCevap{.kopar = true}; });
    bulut.sunucu.zincirEkle({"/depo/dongu-a", "/depo/dongu-b"}, "/depo/dongu-a", 307);
    bulut.sunucu.yolEkle("/depo/uzun", [](const HttpsIstek&) {
        return HttpsCevap{.govde = QByteArray(bulutCevapSiniri + 10, 'u')};
    });
    SifirlayanSunucu sifirlayan;
    SessizSunucu sessiz;
    HttpsSunucusu yabanci;
    yabanci.yolEkle("/depo", [](const HttpsIstek&) { return HttpsCevap{}; });
    const QSslConfiguration onceki = QSslConfiguration::defaultConfiguration();
    QSslConfiguration yalnizSistem = onceki;
    yalnizSistem.setCaCertificates(QSslConfiguration::systemCaCertificates());

    const QString imza = QLatin1Char('?') + QLatin1String(SahteBulut::imza);
    const struct
    {
        const char* ad;
        QString adres;
        QString neden;
        bool sertifikaYabanci = false;
    } durumlar[] = {
        {"refused", kapaliAdres() + QStringLiteral("/depo") + imza,
         QStringLiteral("Sunucu bağlantıyı kabul etmedi.")},
        {"reset", sifirlayan.adres() + QStringLiteral("/depo") + imza,
         QStringLiteral("Sunucu bağlantıyı beklenmedik biçimde kapattı.")},
        {"certificate", yabanci.adres() + QStringLiteral("/depo") + imza,
         QStringLiteral("Güvenli bağlantı kurulamadı: sunucunun sertifikası doğrulanamadı."), true},
        {"time-out", sessiz.adres() + QStringLiteral("/depo") + imza,
         QStringLiteral("Yükleme zaman aşımına uğradı.")},
        {"early close", bulut.adres("/depo/kopan"),
         QStringLiteral("Sunucu bağlantıyı beklenmedik biçimde kapattı.")},
        {"redirect loop", bulut.adres("/depo/dongu-a"),
         QStringLiteral("Sunucu çok fazla yönlendirme yaptı.")},
        // A reserved name that no resolver answers (RFC 6761), on-line or not.
        {"name not found", QStringLiteral("https://depo.invalid/depo") + imza,
         QStringLiteral("Sunucu adı bulunamadı; internet bağlantısını kontrol edin.")},
        {"200 too long", bulut.adres("/depo/uzun"),
         QStringLiteral("Yükleme cevabı okunamadı: sunucunun cevabı çok uzun (HTTP 200). Yedek yüklenmiş "
                        "sayılmadı.")},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        bulut.sunucu.yolEkle("/api/yedekYukle", [&](const HttpsIstek&) {
            // The back-end is trusted; the storage server it hands out is not.
            if (d.sertifikaYabanci)
                QSslConfiguration::setDefaultConfiguration(yalnizSistem);
            return jsonCevap({{QStringLiteral("ok"), true},
                              {QStringLiteral("yuklemeler"),
                               QJsonArray{QJsonObject{{QStringLiteral("adres"), d.adres}}}}});
        });
        YedekKlasoru y;
        const qsizetype once = gunlukMetni().size();
        bekle(bulutYedegiCalistir(bulut.servis(y.veriKlasoru()), y.klasor));
        QSslConfiguration::setDefaultConfiguration(onceki);
        const QString gunluk = gunlukMetni().mid(once);
        EXPECT_TRUE(gunluk.contains(QStringLiteral("[yedek] Bulut yedeği yüklenemedi | hata: ") + d.neden))
            << gunluk.toStdString();
        EXPECT_FALSE(gunluk.contains(QStringLiteral("reddedildi"))) << gunluk.toStdString();
        EXPECT_FALSE(gunluk.contains(QStringLiteral("gizli-imza")));
        EXPECT_FALSE(gunluk.contains(QStringLiteral("anahtar-ÇĞ-1")));
        EXPECT_FALSE(QFileInfo::exists(sonYedekDosyasiYolu(y.veriKlasoru())));
    }
}

TEST(BulutIstegi, CevapNesneDegilseYaDaUlasilamazsaBaglantiHatasi)
{
    SahteBulut bulut;
    bulut.sunucu.yolEkle("/x/reddet", [](const HttpsIstek&) {
        return jsonCevap({{QStringLiteral("ok"), false},
                          {QStringLiteral("mesaj"), QStringLiteral("Lisans süresi doldu.")}},
                         403);
    });
    bulut.sunucu.yolEkle("/x/bos500", [](const HttpsIstek&) { return HttpsCevap{500, {}, {}}; });
    bulut.sunucu.yolEkle("/x/yasak", [](const HttpsIstek&) {
        return HttpsCevap{403, {}, "<html>Forbidden</html>"};
    });
    bulut.sunucu.yolEkle("/x/html", [](const HttpsIstek&) {
        return HttpsCevap{200, {}, "<html>bakım</html>"};
    });
    bulut.sunucu.yolEkle("/x/dizi", [](const HttpsIstek&) { return HttpsCevap{200, {}, "[{\"ok\":true}]"}; });
    bulut.sunucu.yolEkle("/x/yavas",
                         [](const HttpsIstek&) { return HttpsCevap{.govde = "{}", .gecikmeMs = 4000}; });
    bulut.sunucu.yolEkle("/x/kopuk", [](const HttpsIstek&) { return HttpsCevap{.kopar = true}; });
    bulut.sunucu.yolEkle("/x/uzunluksuz", [](const HttpsIstek&) {
        return HttpsCevap{.govde = "{\"ok\":true,\"n\":1}", .uzunluksuz = true};
    });
    const QString taban = bulut.sunucu.adres() + QStringLiteral("/x");

    // A refusal with a JSON body is a reply, whatever its status.
    const QJsonObject ret = bekle(
        bulutIstegiGonder(QStringLiteral("reddet"), {{QStringLiteral("a"), QStringLiteral("b")}}, taban));
    EXPECT_EQ(ret.value(QStringLiteral("mesaj")).toString(), QStringLiteral("Lisans süresi doldu."));
    EXPECT_EQ(
        bekle(bulutIstegiGonder(QStringLiteral("uzunluksuz"), {}, taban)).value(QStringLiteral("n")).toInt(),
        1);

    const struct
    {
        const char* ad;
        QString taban;
        QString metin;
    } durumlar[] = {
        {"bos500", taban,
         QStringLiteral("BulutBaglantiHatasi: Sunucu cevabı okunamadı: HTTP 500 (sunucu hatası)")},
        {"yasak", taban,
         QStringLiteral("BulutBaglantiHatasi: Sunucu cevabı okunamadı: HTTP 403 (erişim reddedildi)")},
        {"yok", taban, QStringLiteral("BulutBaglantiHatasi: Sunucu cevabı okunamadı: HTTP 404 (bulunamadı)")},
        {"html", taban, QStringLiteral("BulutBaglantiHatasi: Sunucu cevabı okunamadı: HTTP 200")},
        {"dizi", taban, QStringLiteral("BulutBaglantiHatasi: Sunucu cevabı okunamadı: HTTP 200")},
        {"yavas", taban, QStringLiteral("BulutBaglantiHatasi: Zaman aşımı")},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(baglantiHatasi(bulutIstegiGonder(QString::fromLatin1(d.ad), {}, d.taban, 700ms)), d.metin)
            << d.ad;

    // Network failures carry the network's kind, in Turkish.
    EXPECT_EQ(baglantiHatasi(bulutIstegiGonder(QStringLiteral("kopuk"), {}, taban, 3000ms)),
              QStringLiteral("BulutBaglantiHatasi: Sunucu bağlantıyı beklenmedik biçimde kapattı."));
    EXPECT_EQ(baglantiHatasi(bulutIstegiGonder(QStringLiteral("yedekListele"), {}, kapaliAdres(), 3000ms)),
              QStringLiteral("BulutBaglantiHatasi: Sunucu bağlantıyı kabul etmedi."));

    // Only https base addresses are called.
    for (const QString& t :
         {QStringLiteral("http://127.0.0.1:9"), QStringLiteral("file:///tmp"), QString()}) {
        const YedekHataBilgisi h = yedekHatasi(bulutIstegiGonder(QStringLiteral("yedekListele"), {}, t));
        EXPECT_TRUE(
            h.mesaj.startsWith(QStringLiteral("Bulut adresi kabul edilmedi: yalnızca güvenli (https://)")))
            << h.mesaj.toStdString();
        EXPECT_FALSE(h.tekrar);
    }
}

TEST(BulutYedegi, ListeVeIndirmeHatalariKatibinMesajiyla)
{
    SahteBulut bulut;
    QTemporaryDir veri;
    const BulutYedekServisi servis = bulut.servis(veri.path());
    const QString hedef = veri.filePath(QStringLiteral("geri_yuklenecek.db"));
    const BulutYedekKaydi kayit{QStringLiteral("x"), {}, QStringLiteral("2026-12-16"), 1};
    const auto indirmeAdresi = [&](const QString& adres) {
        bulut.sunucu.yolEkle("/api/yedekIndir", [adres](const HttpsIstek&) {
            return jsonCevap({{QStringLiteral("ok"), true}, {QStringLiteral("adres"), adres}});
        });
    };
    const auto listeCevabi = [&](HttpsCevap c) {
        bulut.sunucu.yolEkle("/api/yedekListele", [c](const HttpsIstek&) { return c; });
    };

    const YedekHataBilgisi kimliksiz =
        yedekHatasi(bulut.servis(veri.path(), std::nullopt).yedekleriListele());
    EXPECT_TRUE(kimliksiz.mesaj.contains(QStringLiteral("kimlik bilgileri tanımlı değil")))
        << kimliksiz.mesaj.toStdString();
    EXPECT_FALSE(kimliksiz.tekrar);
    EXPECT_EQ(yedekHatasi(bulut.servis(veri.path(), std::nullopt).yedekIndir(kayit, hedef)).mesaj,
              kimliksiz.mesaj);
    EXPECT_TRUE(bulut.sunucu.istekler().isEmpty());

    listeCevabi(jsonCevap({{QStringLiteral("ok"), false},
                           {QStringLiteral("mesaj"), QStringLiteral("Makine kaydı bulunamadı.")}},
                          401));
    EXPECT_EQ(yedekHatasi(servis.yedekleriListele()).mesaj, QStringLiteral("Makine kaydı bulunamadı."));
    listeCevabi(
        jsonCevap({{QStringLiteral("ok"), true}, {QStringLiteral("yedekler"), QStringLiteral("yok")}}));
    EXPECT_EQ(yedekHatasi(servis.yedekleriListele()).mesaj, QStringLiteral("Sunucu isteği reddetti."));
    // A status without a reply the program reads: the log says it in the words of every other road.
    listeCevabi(HttpsCevap{403, {}, "<html>Forbidden</html>"});
    const YedekHataBilgisi ag = yedekHatasi(servis.yedekleriListele());
    EXPECT_TRUE(ag.mesaj.contains(QStringLiteral("ulaşılamadı"))) << ag.mesaj.toStdString();
    EXPECT_TRUE(ag.tekrar);
    EXPECT_TRUE(gunlukMetni().contains(QStringLiteral(
        "[yedek] Bulut sunucusuna ulaşılamadı (yedekListele) | hata: BulutBaglantiHatasi: Sunucu "
        "cevabı okunamadı: HTTP 403 (erişim reddedildi)")))
        << gunlukMetni().toStdString();
    EXPECT_FALSE(gunlukMetni().contains(QStringLiteral("anahtar-ÇĞ-1")))
        << "the credential never reaches the log";

    bulut.sunucu.yolEkle("/api/yedekIndir", [](const HttpsIstek&) {
        return jsonCevap({{QStringLiteral("ok"), false}});
    });
    EXPECT_EQ(yedekHatasi(servis.yedekIndir(kayit, hedef)).mesaj, QStringLiteral("Sunucu isteği reddetti."));

    // Handed-out download addresses: a GET refused by status, unsafe addresses, a time-out.
    bulut.sunucu.yolEkle("/depo/bos", [](const HttpsIstek&) { return HttpsCevap{204, {}, {}}; });
    bulut.sunucu.yolEkle("/depo/yasak", [](const HttpsIstek&) {
        return HttpsCevap{403, {}, "AccessDenied"};
    });
    bulut.sunucu.yolEkle("/depo/yavas",
                         [](const HttpsIstek&) { return HttpsCevap{.govde = "x", .gecikmeMs = 4000}; });
    const struct
    {
        QString adres;
        QString mesaj;
        bool tekrar;
    } durumlar[] = {
        {bulut.adres("/depo/bos"), QStringLiteral("İndirme reddedildi: HTTP 204"), false},
        {bulut.adres("/depo/yasak"), QStringLiteral("İndirme reddedildi: HTTP 403 (erişim reddedildi)"),
         false},
        {bulut.adres("/depo/yavas"), QStringLiteral("İndirme zaman aşımına uğradı."), true},
        {QStringLiteral("file:///etc/hostname"),
         QStringLiteral("Sunucunun verdiği indirme adresi kabul edilmedi: yalnızca güvenli (https://) "
                        "adresler kullanılır "
                        "(file:///etc/hostname)."),
         false},
        {QStringLiteral("http://127.0.0.1:9/depo?") + QLatin1String(SahteBulut::imza),
         QStringLiteral("Sunucunun verdiği indirme adresi kabul edilmedi: yalnızca güvenli (https://) "
                        "adresler kullanılır "
                        "(http://127.0.0.1:9/depo)."),
         false},
    };
    BulutYedekServisi::Girdiler g = servis.girdiler();
    g.sureler.aktarim = 600ms;
    for (const auto& d : durumlar) {
        indirmeAdresi(d.adres);
        const YedekHataBilgisi h = yedekHatasi(BulutYedekServisi(g).yedekIndir(kayit, hedef));
        EXPECT_EQ(h.mesaj, d.mesaj);
        EXPECT_EQ(h.tekrar, d.tekrar) << d.mesaj.toStdString();
        EXPECT_FALSE(h.mesaj.contains(QStringLiteral("gizli-imza")));
        EXPECT_EQ(dosyalar(veri.path()), QStringList()) << "no file at the target nor a temporary one";
    }
}

TEST(BulutAktarimi, IndirmeSinirinOtesiKesilirDiskteYarimDosyaKalmaz)
{
    SahteBulut bulut;
    bulut.sunucu.yolEkle("/buyuk",
                         [](const HttpsIstek&) { return HttpsCevap{.govde = QByteArray(300000, 'a')}; });
    bulut.sunucu.yolEkle("/buyuk-uzunluksuz", [](const HttpsIstek&) {
        return HttpsCevap{.govde = QByteArray(300000, 'a'), .uzunluksuz = true};
    });
    bulut.sunucu.yolEkle("/tam", [](const HttpsIstek&) {
        return HttpsCevap{.govde = QByteArray(100000, 'b'), .uzunluksuz = true};
    });
    QTemporaryDir d;
    const QString hedef = d.filePath(QStringLiteral("indirilen"));
    for (const char* yol : {"/buyuk", "/buyuk-uzunluksuz"}) {
        const YedekHataBilgisi h =
            yedekHatasi(yedegiIndir(bulut.sunucu.adres() + QLatin1String(yol), hedef, {}, 200000));
        EXPECT_TRUE(h.mesaj.startsWith(QStringLiteral("İndirilen yedek çok büyük"))) << h.mesaj.toStdString();
        EXPECT_FALSE(h.tekrar);
        EXPECT_FALSE(QFileInfo::exists(hedef)) << yol;
    }
    EXPECT_EQ(bekle(yedegiIndir(bulut.sunucu.adres() + QStringLiteral("/tam"), hedef, {}, 200000)), 100000);
    EXPECT_EQ(dosyaBaytlari(hedef), QByteArray(100000, 'b'));
}

TEST(BulutAktarimi, PutReddiMetnindeImzaliAdresinSorgusuYok)
{
    SahteBulut bulut;
    bulut.sunucu.yolEkle("/depo/a", [&](const HttpsIstek& i) {
        return HttpsCevap{403,
                          {},
                          "<Error><Code>SignatureDoesNotMatch</Code><Url>https://depo.example/k/a?" +
                              QByteArray(SahteBulut::imza) + "&X-Amz-Credential=AKIA</Url><Yol>" + i.yol +
                              "</Yol></Error>"};
    });
    const YedekHataBilgisi h = yedekHatasi(yedegiPutIleYukle(bulut.adres("/depo/a"), "veri", {}));
    EXPECT_TRUE(h.mesaj.startsWith(QStringLiteral(
        "Yükleme reddedildi: HTTP 403 (erişim reddedildi) <Error><Code>SignatureDoesNotMatch")))
        << h.mesaj.toStdString();
    EXPECT_TRUE(h.mesaj.contains(QStringLiteral("https://depo.example/k/a</Url>"))) << h.mesaj.toStdString();
    EXPECT_FALSE(h.mesaj.contains(QStringLiteral("gizli-imza"))) << h.mesaj.toStdString();
    EXPECT_FALSE(h.mesaj.contains(QStringLiteral("AKIA"))) << h.mesaj.toStdString();
    EXPECT_FALSE(h.tekrar);
}

TEST(SonBulutYedegiDosyasi, YalnizcaGecerliBirZamanOkunur)
{
    QTemporaryDir d;
    EXPECT_FALSE(sonYedekZamaniOku(d.path()));
    const struct
    {
        QByteArray icerik;
        std::optional<qint64> ms;
    } satirlar[] = {
        {" 1765963800000\n", 1765963800000},
        {"0", 0},
        {"dün", std::nullopt},
        {"12.5", std::nullopt},
        {"", std::nullopt},
        {"999999999999999999", std::nullopt},
    };
    for (const auto& s : satirlar) {
        dosyaYaz(sonYedekDosyasiYolu(d.path()), s.icerik);
        const std::optional<QDateTime> z = sonYedekZamaniOku(d.path());
        EXPECT_EQ(z.has_value(), s.ms.has_value()) << s.icerik.constData();
        if (z && s.ms) {
            EXPECT_EQ(z->toMSecsSinceEpoch(), *s.ms);
        }
    }
}

TEST(BulutYedegi, KurulumDosyasindanKimlikVeAdres)
{
    QTemporaryDir d;
    dosyaYaz(d.filePath(QStringLiteral("kurulum.ini")),
             "[kurulum]\nbulut_yedek=1\nbulut_adresi=https://yedek.example/api/"
             "\nbulut_anahtari=A-1\nbulut_makine_kodu=M-2\n");
    const KurulumDegerleri k = KurulumDegerleri::oku(d.path());
    const BulutYedekServisi s = BulutYedekServisi::kurulumdan(d.path(), k);
    EXPECT_EQ(s.girdiler().tabanAdresi, QStringLiteral("https://yedek.example/api"));
    EXPECT_EQ(bekle(s.kimlikBilgileri()), (BulutKimligi{QStringLiteral("A-1"), QStringLiteral("M-2")}));
    KurulumDegerleri yarim = k;
    yarim.bulutMakineKodu.clear();
    EXPECT_EQ(bekle(BulutYedekServisi::kurulumdan(d.path(), yarim).kimlikBilgileri()), std::nullopt);
}

TEST(BulutYedegi, AcilistakiGunlukYedekAdimiBulutaGundeBirKezYukler)
{
    SahteBulut bulut;
    GeciciVeritabani g;
    VeritabaniServisi& vt = g.ac();
    gonderiEkle(vt, QStringLiteral("BULUT KARGO"));
    const QString veri = QFileInfo(g.yol).path();
    const BulutYedekServisi servis = bulut.servis(veri);
    const QString yedek = YedekServisi(vt).yedekKlasoru();
    const auto calistir = [&] { bulutYedegiCalistir(servis, yedek); };

    bulutYedekAcikAyarla(false);
    bekle(gunlukYedekAdimi(vt, calistir));
    EXPECT_TRUE(bulut.sunucu.istekler().isEmpty()) << "cloud backup off: no upload";

    bulutYedekAcikAyarla(true);
    bekle(gunlukYedekAdimi(vt, calistir));
    BEKLE_DOGRU(QFileInfo::exists(sonYedekDosyasiYolu(veri)));
    EXPECT_TRUE(gunlukMetni().contains(QStringLiteral("[yedek] Bulut yedeği yüklendi")));
    // The second start of the day sends nothing.
    bekle(gunlukYedekAdimi(vt, calistir));
    bekle(bulutYedegiCalistir(servis, yedek));
    bulutYedekAcikAyarla(false);
    EXPECT_EQ(bulut.istekSayisi("/api/yedekYukle"), 1);

    // What went up is today's daily copy of this database.
    const QByteArray duz =
        bekle(sifreliYedegiCoz(bulut.depo.value("/depo/a"), QStringLiteral("anahtar-ÇĞ-1")));
    EXPECT_EQ(duz, dosyaBaytlari(QDir(yedek).filePath(gunlukYedekAdi(QDate::currentDate()))));
}

TEST(BulutAktarimi, GuvenilmeyenSertifikaReddedilirEkKokYalnizcaEklenir)
{
    SahteBulut bulut;
    QTemporaryDir d;
    // This process trusts the test CA; for this case only the system's roots count.
    const QSslConfiguration onceki = QSslConfiguration::defaultConfiguration();
    QSslConfiguration yalnizSistem = onceki;
    yalnizSistem.setCaCertificates(QSslConfiguration::systemCaCertificates());
    QSslConfiguration::setDefaultConfiguration(yalnizSistem);

    const QString metin =
        baglantiHatasi(bulutIstegiGonder(QStringLiteral("yedekListele"), {}, bulut.taban()));
    EXPECT_EQ(metin,
              QStringLiteral(
                  "BulutBaglantiHatasi: Güvenli bağlantı kurulamadı: sunucunun sertifikası doğrulanamadı."));
    const YedekHataBilgisi liste = yedekHatasi(bulut.servis(d.path()).yedekleriListele());
    EXPECT_TRUE(liste.tekrar) << liste.mesaj.toStdString();
    EXPECT_EQ(bulut.istekSayisi("/api/yedekListele"), 0) << "no request goes over an unverified connection";

    // The documented route for a by-hand run adds the CA file to the roots; checks stay on.
    const QString ca = d.filePath(QStringLiteral("ca.pem"));
    dosyaYaz(ca, testKokSertifikasi().toPem());
    EXPECT_EQ(kokSertifikalariniEkle(ca), 1);
    EXPECT_NO_THROW(bekle(bulut.servis(d.path()).yedekleriListele()));
    dosyaYaz(ca, "bir sertifika değil");
    EXPECT_EQ(kokSertifikalariniEkle(ca), 0);
    EXPECT_EQ(kokSertifikalariniEkle(d.filePath(QStringLiteral("yok.pem"))), 0);
    QSslConfiguration::setDefaultConfiguration(onceki);
}

// A new computer starts with an empty book and the first-run wizard; its daily copy is made, but
// nothing goes to the cloud until setup is done, so the real copies stay the ones the clerk sees.
TEST(BulutYedegi, IlkKurulumBitmedenAcilistaBulutaBirSeyGitmez)
{
    SahteBulut bulut;
    QTemporaryDir veri;
    dosyaYaz(veri.filePath(QStringLiteral("kurulum.ini")),
             (QStringLiteral("[kurulum]\nbulut_yedek=1\nbulut_adresi=") + bulut.taban() +
              QStringLiteral("\nbulut_anahtari=anahtar-1\nbulut_makine_kodu=MAKINE-1\n"))
                 .toUtf8());
    const auto baslat = [&] {
        UygulamaSecenekleri s;
        s.veriKlasoru = veri.path();
        s.adimBeklemesi = std::chrono::milliseconds(0);
        auto durum = std::make_unique<UygulamaDurumu>(s);
        durum->yuklemeyiBaslat();
        EXPECT_TRUE(QTest::qWaitFor([&] { return durum->ekran() != UygulamaDurumu::Ekran::yukleme; }, 10000));
        return durum;
    };

    baslat().reset();
    EXPECT_FALSE(QDir(veri.filePath(QStringLiteral("yedek")))
                     .entryList({QStringLiteral("gunluk_*")}, QDir::Files)
                     .isEmpty());

    {
        auto vt = veritabaniniAc(veri.filePath(QStringLiteral("nuvelo.db")));
        ayarlariKaydet(vt->veritabani(), ayarlariOku(vt->veritabani()).kopyala({.kurulumTamam = true}));
    }
    auto ikinci = baslat();
    BEKLE_DOGRU(QFileInfo::exists(sonYedekDosyasiYolu(veri.path())));
    EXPECT_EQ(bulut.istekSayisi("/api/yedekYukle"), 1) << "only the start after setup uploads";
    EXPECT_EQ(bulut.istekSayisi("/depo/a"), 1);
}

// The day the book outgrows the cloud: the upload refuses what the download could not bring back,
// and a container of exactly the limit makes the whole round trip.
TEST(BulutYedegi, YuklenebilenHerYedekGeriIndirilebilir)
{
    SahteBulut bulut;
    YedekKlasoru y;
    BulutYedekServisi::Girdiler g = bulut.servis(y.veriKlasoru()).girdiler();
    const qint64 kap = bulutKapBoyu(y.icerik.size());

    g.yedekSiniri = kap - 1;
    EXPECT_EQ(bekle(BulutYedekServisi(g).yedekle(y.klasor)), BulutYuklemeSonucu::hata);
    EXPECT_TRUE(bulut.sunucu.istekler().isEmpty()) << "refused before the back-end is asked";
    EXPECT_FALSE(QFileInfo::exists(sonYedekDosyasiYolu(y.veriKlasoru())));
    EXPECT_TRUE(gunlukMetni().contains(
        QStringLiteral("[yedek] Bulut yedeği yüklenmedi | hata: Yedek bulut için çok büyük")));

    g.yedekSiniri = kap;
    ASSERT_EQ(bekle(BulutYedekServisi(g).yedekle(y.klasor)), BulutYuklemeSonucu::yuklendi);
    EXPECT_EQ(bulut.depo.value("/depo/a").size(), kap);
    QTemporaryDir yeni;
    const QString hedef = yeni.filePath(QStringLiteral("geri_yuklenecek.db"));
    EXPECT_EQ(bekle(BulutYedekServisi(g).yedekIndir({QStringLiteral("a"), {}, {}, 0}, hedef)), hedef);
    EXPECT_EQ(dosyaBaytlari(hedef), y.icerik);
    EXPECT_EQ(QFile::permissions(hedef) &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
}

namespace {

QStringList konsolSatirlari;
void konsolYakala(QtMsgType, const QMessageLogContext&, const QString& satir)
{
    konsolSatirlari << satir;
}

} // namespace

TEST(BulutYedegi, KonsolVeGunlukteKimlikYaDaSunucuBelirteciYok)
{
    SahteBulut bulut;
    const QByteArray belirtec = "tok_9fK2mQ7xLp3Zr8VwQ";
    bulut.sunucu.yolEkle("/depo/a", [&](const HttpsIstek&) {
        return HttpsCevap{
            403,
            {},
            "<Error><Code>AccessDenied</Code><Makine>MAKINE-7</Makine><Anahtar>anahtar-ÇĞ-1</Anahtar>"
            "<Token>" +
                belirtec + "</Token><Url>https://depo.example/a?" + SahteBulut::imza + "</Url></Error>"};
    });
    const QStringList gizliler{QStringLiteral("MAKINE-7"), QStringLiteral("anahtar-ÇĞ-1"),
                               QString::fromLatin1(belirtec), QStringLiteral("gizli-imza")};
    konsolSatirlari.clear();
    const QtMessageHandler onceki = qInstallMessageHandler(konsolYakala);
    {
        YedekKlasoru y;
        EXPECT_EQ(bekle(bulut.servis(y.veriKlasoru()).yedekle(y.klasor)), BulutYuklemeSonucu::hata);
    }
    // A refusal whose code echoes the machine and a session token.
    bulut.sunucu.yolEkle("/api/yedekYukle", [&](const HttpsIstek&) {
        return jsonCevap({{QStringLiteral("ok"), false},
                          {QStringLiteral("kod"),
                           QStringLiteral("MAKINE_KAPALI MAKINE-7 ") + QString::fromLatin1(belirtec)}},
                         403);
    });
    {
        YedekKlasoru y;
        EXPECT_EQ(bekle(bulut.servis(y.veriKlasoru()).yedekle(y.klasor)), BulutYuklemeSonucu::hata);
    }
    qInstallMessageHandler(onceki);

    const QString konsol = konsolSatirlari.join(QLatin1Char('\n'));
    EXPECT_TRUE(konsol.contains(QStringLiteral("Bulut yedeği yüklenemedi: Yükleme reddedildi: HTTP 403 "
                                               "(erişim reddedildi) <Error><Code>AccessDenied</Code>")))
        << konsol.toStdString();
    EXPECT_TRUE(konsol.contains(QStringLiteral("Bulut yedeği reddedildi: MAKINE_KAPALI")))
        << konsol.toStdString();
    for (const QString& g : gizliler) {
        EXPECT_FALSE(konsol.contains(g)) << g.toStdString() << " in: " << konsol.toStdString();
        EXPECT_FALSE(gunlukMetni().contains(g)) << g.toStdString();
    }
}

TEST(BulutAktarimi, IlkBaytiGecGelenSunucuBaglantiSuresineTakilmaz)
{
    SahteBulut bulut;
    bulut.sunucu.yolEkle("/depo/dusunen", [](const HttpsIstek& i) {
        return HttpsCevap{.durum = i.yontem == "PUT" ? 201 : 200, .govde = "kap", .gecikmeMs = 2500};
    });
    bulut.sunucu.yolEkle("/api/dusunen", [](const HttpsIstek&) {
        return HttpsCevap{.govde = "{\"ok\":true}", .gecikmeMs = 2500};
    });
    const BulutSureleri sureler{.istek = 5000ms, .baglanti = 1000ms, .aktarim = 8000ms};
    QTemporaryDir d;
    const QString hedef = d.filePath(QStringLiteral("indirilen"));

    EXPECT_NO_THROW(bekle(yedegiPutIleYukle(bulut.adres("/depo/dusunen"), "kap", {}, sureler)));
    EXPECT_EQ(bekle(yedegiIndir(bulut.adres("/depo/dusunen"), hedef, sureler)), 3);
    EXPECT_EQ(dosyaBaytlari(hedef), "kap");
    EXPECT_EQ(bekle(bulutIstegiGonder(QStringLiteral("dusunen"), {},
                                      bulut.sunucu.adres() + QStringLiteral("/api"), 5000ms))
                  .value(QStringLiteral("ok")),
              QJsonValue(true));

    // Past the whole limit it is the time-out of its own road, still retryable.
    const YedekHataBilgisi h =
        yedekHatasi(yedegiIndir(bulut.adres("/depo/dusunen"), hedef, {.aktarim = 1000ms}));
    EXPECT_EQ(h.mesaj, QStringLiteral("İndirme zaman aşımına uğradı."));
    EXPECT_TRUE(h.tekrar);
    EXPECT_FALSE(QFileInfo::exists(hedef));
}
