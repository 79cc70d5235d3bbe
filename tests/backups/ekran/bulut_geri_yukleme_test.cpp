// The restore dialog in cloud mode against the HTTPS test back-end: the list with its rows, a
// restore from a clicked row through download, confirmation and the safe restore, a list that
// fails and is tried again, an empty list, and a download that fails without touching the data.
#include "backups/bulut_yardimci.h"
#include "backups/ekran/geri_yukleme_penceresi.h"
#include "backups/yedek_servisi.h"
#include "backups/yedek_yardimci.h"
#include "core/ekran/tema.h"
#include "ortak/ekran_yardimci.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

// Designated initializers leave the other fields of a reply at their defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace nuvelo::test {
namespace {

class BulutGeriYuklemeTesti : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ekranOrtaminiHazirla();
        gonderiEkle(g.ac(), QStringLiteral("ÖZEL KARGO"));
        // Yesterday's daily copy went to the cloud; a shipment was saved since.
        const QString gunluk = g.dizin.filePath(QStringLiteral("yedek/gunluk_2026-12-16.db"));
        bekle(YedekServisi(*g.servis).yedegiKaydet(gunluk));
        ASSERT_EQ(bekle(servis().yukle(gunluk)), BulutYuklemeSonucu::yuklendi);
        gonderiEkle(*g.servis, QStringLiteral("ŞAHİN GIDA"));
        bulut.yedekler = QJsonArray{QJsonObject{{QStringLiteral("ad"), QStringLiteral("g-2026-12-16")},
                                                {QStringLiteral("tur"), QStringLiteral("gunluk")},
                                                {QStringLiteral("tarih"), QStringLiteral("2026-12-16")},
                                                {QStringLiteral("boyut"), 1048575}},
                                    QJsonObject{{QStringLiteral("ad"), QStringLiteral("a-2026-11")},
                                                {QStringLiteral("tur"), QStringLiteral("aylik")},
                                                {QStringLiteral("tarih"), QStringLiteral("2026-11")},
                                                {QStringLiteral("boyut"), 1572864}},
                                    QJsonObject{{QStringLiteral("ad"), QStringLiteral("eski")},
                                                {QStringLiteral("tarih"), QStringLiteral("geçen yıl")}}};
    }

    BulutYedekServisi servis() const { return bulut.servis(g.dizin.path()); }

    std::unique_ptr<GeriYuklemePenceresi> pencere()
    {
        ust = std::make_unique<QWidget>();
        ust->resize(1280, 800);
        auto p = std::make_unique<GeriYuklemePenceresi>(
            *g.servis, g.dizin.path(),
            GeriYuklemeIslemleri{.dosyaSec = {},
                                 .onayla = [this](QWidget*, QString konu) -> QCoro::Task<bool> {
                                     konular << konu;
                                     co_return onay;
                                 },
                                 .yenidenBaslat = [this] { ++yenidenBaslatma; }},
            ust.get(), servis());
        tema::uygula(p.get());
        p->show();
        return p;
    }

    static QStringList satirMetinleri(QListWidget* liste, const QString& ad)
    {
        QStringList metinler;
        for (int i = 0; i < liste->count(); ++i)
            metinler << liste->itemWidget(liste->item(i))->findChild<QLabel*>(ad)->text();
        return metinler;
    }

    static void satiraTikla(QListWidget* liste, int sira)
    {
        const QRect r = liste->visualItemRect(liste->item(sira));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
    }

    GeciciVeritabani g;
    SahteBulut bulut;
    std::unique_ptr<QWidget> ust;
    QStringList konular;
    bool onay = true;
    int yenidenBaslatma = 0;
};

TEST_F(BulutGeriYuklemeTesti, SatirTiklanincaBuluttakiYedekIndirilipGeriYuklenir)
{
    auto p = pencere();
    EXPECT_EQ(
        p->findChild<QLabel*>(QStringLiteral("geri-yukleme-aciklama"))->text(),
        QStringLiteral(
            "Önceki bilgisayarınızdaki kayıt ve rehberi buluttaki yedekten ya da bir yedek dosyasından (USB) "
            "geri getirebilirsiniz."));
    EXPECT_EQ(p->dosyaDugmesi()->text(), QStringLiteral("Dosyadan seç"));
    BEKLE_DOGRU(p->bulutYedekleri().has_value());
    QListWidget* liste = p->bulutListesi();
    ASSERT_TRUE(liste->isVisible());
    EXPECT_EQ(satirMetinleri(liste, QStringLiteral("bulut-yedek-tarihi")),
              (QStringList{QStringLiteral("16.12.2026"), QStringLiteral("11.2026 (aylık)"),
                           QStringLiteral("geçen yıl")}));
    EXPECT_EQ(satirMetinleri(liste, QStringLiteral("bulut-yedek-boyutu")),
              (QStringList{QStringLiteral("1024 KB"), QStringLiteral("1,5 MB"), QStringLiteral("0 KB")}));
    EXPECT_LE(liste->height(), 240) << "at most 0.3 of the window's 800";
    EXPECT_FALSE(p->yenidenDeneDugmesi()->isVisible());
    QTest::qWait(20);
    EXPECT_TRUE(p->grab().save(ciktiDizini() + QStringLiteral("/geri-yukleme-bulut.png")));

    satiraTikla(liste, 0);
    BEKLE_DOGRU(yenidenBaslatma == 1);
    EXPECT_EQ(konular, QStringList{QStringLiteral("16.12.2026 tarihli")});
    EXPECT_FALSE(p->hataMetni());
    HttpsIstek indir;
    for (const HttpsIstek& i : bulut.sunucu.istekler())
        if (i.yol == "/api/yedekIndir")
            indir = i;
    EXPECT_EQ(jsonGovde(indir).value(QStringLiteral("ad")).toString(), QStringLiteral("g-2026-12-16"));
    // The restarted program opens the cloud copy: the later shipment is gone, the staged file too.
    g.ac();
    EXPECT_EQ(gonderenler(g.yol), QStringList{QStringLiteral("ÖZEL KARGO")});
    EXPECT_FALSE(QFileInfo::exists(g.dizin.filePath(QStringLiteral("geri_yuklenecek.db"))));
}

// Storage services hand the download out behind a short address that redirects twice.
TEST_F(BulutGeriYuklemeTesti, IkiYonlendirmeArdindakiYedekGeriYuklenir)
{
    bulut.sunucu.zincirEkle({"/blob", "/blob-a"}, "/depo/a");
    bulut.sunucu.yolEkle("/api/yedekIndir", [this](const HttpsIstek&) {
        return jsonCevap({{QStringLiteral("ok"), true}, {QStringLiteral("adres"), bulut.adres("/blob")}});
    });
    auto p = pencere();
    BEKLE_DOGRU(p->bulutYedekleri().has_value());
    satiraTikla(p->bulutListesi(), 0);
    BEKLE_DOGRU(yenidenBaslatma == 1 || p->hataMetni().has_value());
    EXPECT_FALSE(p->hataMetni()) << p->hataMetni().value_or(QString()).toStdString();
    EXPECT_EQ(bulut.istekSayisi("/blob-a"), 1);
    g.ac();
    EXPECT_EQ(gonderenler(g.yol), QStringList{QStringLiteral("ÖZEL KARGO")});
}

TEST_F(BulutGeriYuklemeTesti, ListeAlinamazsaMesajVeYenidenDene)
{
    bulut.sunucu.yolEkle("/api/yedekListele", [](const HttpsIstek&) {
        return HttpsCevap{503, {}, "bakımda"};
    });
    auto p = pencere();
    BEKLE_DOGRU(p->hataMetni().has_value());
    EXPECT_TRUE(
        p->hataMetni()->startsWith(QStringLiteral("İnternete ya da bulut yedek sunucusuna ulaşılamadı.")));
    EXPECT_TRUE(p->hataEtiketi()->isVisible());
    EXPECT_TRUE(p->yenidenDeneDugmesi()->isVisible());
    EXPECT_FALSE(p->bulutListesi()->isVisible());
    QTest::qWait(20);
    EXPECT_TRUE(p->grab().save(ciktiDizini() + QStringLiteral("/geri-yukleme-bulut-hata.png")));

    // The back-end is back, with nothing uploaded yet.
    bulut.sunucu.yolEkle("/api/yedekListele", [](const HttpsIstek&) {
        return jsonCevap({{QStringLiteral("ok"), true}, {QStringLiteral("yedekler"), QJsonArray()}});
    });
    p->yenidenDeneDugmesi()->click();
    BEKLE_DOGRU(p->bulutYedekleri().has_value());
    EXPECT_FALSE(p->hataMetni());
    EXPECT_FALSE(p->yenidenDeneDugmesi()->isVisible());
    EXPECT_TRUE(p->findChild<QLabel*>(QStringLiteral("bulut-yedek-yok"))->isVisible());
    EXPECT_FALSE(p->bulutListesi()->isVisible());
}

// A back-end that points the list call at another server: the dialog says so in Turkish, naming the
// host and no credential, nothing is sent there, and the log holds the same words.
TEST_F(BulutGeriYuklemeTesti, BaskaSunucuyaYonlendirilenListeReddedilir)
{
    HttpsSunucusu ikinci;
    const QString baska = QStringLiteral("localhost:%1").arg(ikinci.serverPort());
    bulut.sunucu.yolEkle("/api/yedekListele", [&](const HttpsIstek&) {
        return HttpsCevap{307, {{"Location", "https://" + baska.toUtf8() + "/api/yedekListele"}}, {}};
    });
    const qsizetype once = gunlukMetni().size();
    auto p = pencere();
    BEKLE_DOGRU(p->hataMetni().has_value());
    const QString beklenen = QStringLiteral("Yönlendirme reddedildi: istek bu sunucuya ait kimlik bilgileri "
                                            "taşıdığı için başka bir sunucuya (") +
                             baska + QStringLiteral(") gönderilmedi.");
    EXPECT_EQ(p->hataMetni()->toStdString(), beklenen.toStdString());
    EXPECT_TRUE(p->hataEtiketi()->isVisible());
    EXPECT_TRUE(ikinci.istekler().isEmpty());
    EXPECT_TRUE(gunlukMetni().mid(once).contains(
        QStringLiteral("[yedek] Bulut yedekleri alınamadı | hata: ") + beklenen));
    EXPECT_TRUE(p->grab().save(ciktiDizini() + QStringLiteral("/geri-yukleme-bulut-yonlendirme.png")));
}

// A back-end that refuses and echoes what it was sent: the dialog shows its words, never the
// machine code, the key or a token, on the list and on the download alike.
TEST_F(BulutGeriYuklemeTesti, SunucununRetMesajindakiSirlarEkrandaGorunmez)
{
    const QString belirtec = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.c2lyMTIzNDU2Nzg5");
    const QString mesaj = QStringLiteral("Lisans yok: makine MAKINE-7, anahtar anahtar-ÇĞ-1, belirteç ") +
                          belirtec + QStringLiteral(" (https://depo.example/x?X-Amz-Signature=abc)");
    const QStringList sirlar{QStringLiteral("MAKINE-7"), QStringLiteral("anahtar-ÇĞ-1"), belirtec,
                             QStringLiteral("X-Amz-Signature")};
    const auto ret = [mesaj](const HttpsIstek&) {
        return jsonCevap({{QStringLiteral("ok"), false}, {QStringLiteral("mesaj"), mesaj}});
    };
    const auto sirsizMi = [&sirlar](const QString& gorunen) {
        for (const QString& sir : sirlar)
            if (gorunen.contains(sir, Qt::CaseInsensitive))
                return ::testing::AssertionFailure() << gorunen.toStdString();
        return ::testing::AssertionSuccess();
    };

    bulut.sunucu.yolEkle("/api/yedekListele", ret);
    auto p = pencere();
    BEKLE_DOGRU(p->hataMetni().has_value());
    EXPECT_TRUE(p->hataMetni()->startsWith(QStringLiteral("Lisans yok: makine")))
        << p->hataMetni()->toStdString();
    EXPECT_TRUE(sirsizMi(p->hataEtiketi()->text()));
    QTest::qWait(20);
    EXPECT_TRUE(p->grab().save(ciktiDizini() + QStringLiteral("/geri-yukleme-bulut-ret.png")));

    bulut.sunucu.yolEkle("/api/yedekListele", [this](const HttpsIstek&) {
        return jsonCevap({{QStringLiteral("ok"), true}, {QStringLiteral("yedekler"), bulut.yedekler}});
    });
    bulut.sunucu.yolEkle("/api/yedekIndir", ret);
    p->yenidenDeneDugmesi()->click();
    BEKLE_DOGRU(p->bulutYedekleri().has_value());
    satiraTikla(p->bulutListesi(), 0);
    BEKLE_DOGRU(p->hataMetni().has_value() && !p->mesgul());
    EXPECT_TRUE(p->hataMetni()->startsWith(QStringLiteral("Lisans yok: makine")))
        << p->hataMetni()->toStdString();
    EXPECT_TRUE(sirsizMi(p->hataEtiketi()->text()));
    EXPECT_EQ(yenidenBaslatma, 0);
    EXPECT_EQ(gonderenler(g.yol), (QStringList{QStringLiteral("ÖZEL KARGO"), QStringLiteral("ŞAHİN GIDA")}));
}

TEST_F(BulutGeriYuklemeTesti, IndirmeBasarisizsaVeriDegismezVazgecinceHicbirSeyInmez)
{
    auto p = pencere();
    BEKLE_DOGRU(p->bulutYedekleri().has_value());
    onay = false;
    satiraTikla(p->bulutListesi(), 1);
    BEKLE_DOGRU(konular.size() == 1);
    EXPECT_EQ(konular[0], QStringLiteral("11.2026 (aylık) tarihli"));
    EXPECT_EQ(bulut.istekSayisi("/api/yedekIndir"), 0);

    onay = true;
    bulut.putDurumu.clear();
    bulut.sunucu.yolEkle("/depo/a", [](const HttpsIstek&) { return HttpsCevap{403, {}, "AccessDenied"}; });
    satiraTikla(p->bulutListesi(), 0);
    BEKLE_DOGRU(p->hataMetni().has_value() && !p->mesgul());
    EXPECT_EQ(*p->hataMetni(), QStringLiteral("İndirme reddedildi: HTTP 403 (erişim reddedildi)"));
    EXPECT_TRUE(p->bulutListesi()->isVisible()) << "the list stays for another try";
    EXPECT_EQ(yenidenBaslatma, 0);
    EXPECT_TRUE(g.servis->veritabani().acikMi());
    EXPECT_EQ(gonderiSayisi(g.yol), 2);
    EXPECT_FALSE(QFileInfo::exists(g.dizin.filePath(QStringLiteral("geri_yuklenecek.db"))));
    EXPECT_FALSE(QFileInfo::exists(g.dizin.filePath(QStringLiteral("geri_yuklenecek.db.indiriliyor"))));

    // A storage server that drops the line: the clerk reads what happened in Turkish.
    bulut.sunucu.yolEkle("/depo/a", [](const HttpsIstek&) { return HttpsCevap{.kopar = true}; });
    satiraTikla(p->bulutListesi(), 0);
    BEKLE_DOGRU(p->hataMetni() == QStringLiteral("Sunucu bağlantıyı beklenmedik biçimde kapattı.") &&
                !p->mesgul());
    EXPECT_TRUE(p->grab().save(ciktiDizini() + QStringLiteral("/geri-yukleme-bulut-kopuk.png")));
    EXPECT_EQ(gonderiSayisi(g.yol), 2);
    EXPECT_FALSE(QFileInfo::exists(g.dizin.filePath(QStringLiteral("geri_yuklenecek.db.indiriliyor"))));
}

} // namespace
} // namespace nuvelo::test
