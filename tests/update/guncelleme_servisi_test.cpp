// The update service end to end against the HTTPS test server: the manifest decides whether an
// update is offered, the installer is downloaded, checked and started (a fake start and quit
// stand in for the real ones), and every failure ends in its message with the folder removed.
#include "core/aktif_baski.h"
#include "ortak/bekle.h"
#include "ortak/https_sunucusu.h"
#include "update/guncelleme_servisi.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

// Designated initializers leave the other fields of a reply at their defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace nuvelo {
namespace {

using test::HttpsCevap;
using test::HttpsIstek;

QByteArray kurulumBaytlari(int boy)
{
    QByteArray b(boy, Qt::Uninitialized);
    for (int i = 0; i < boy; ++i)
        b[i] = char((i * 131) ^ (i >> 5));
    b[0] = 'M';
    b[1] = 'Z';
    return b;
}

QString ozetMetni(const QByteArray& b)
{
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
}

// What the fake start saw when it was called.
struct Baslatma
{
    QString program;
    QStringList argumanlar;
    QByteArray icerik;
    QFileDevice::Permissions klasorIzinleri;
};

class GuncellemeServisiTesti : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::testKokunuGuvenilirYap();
        govde = kurulumBaytlari(400'000);
        sunucu.yolEkle("/surum.json", [this](const HttpsIstek&) { return HttpsCevap{.govde = manifest}; });
        sunucu.yolEkle("/NuveloKurulum.exe", [this](const HttpsIstek&) {
            if (indirmeSirasindaBaskiBaslar)
                baski = std::make_unique<AktifBaski>();
            return HttpsCevap{.govde = govde, .uzunluksuz = uzunluksuz};
        });
        manifestYaz(QStringLiteral("1.6.0"), ozetMetni(govde));
    }

    void TearDown() override
    {
        baski.reset();
        for (const QString& k : klasorler)
            QDir(k).removeRecursively();
    }

    void manifestYaz(const QString& surum, const QString& sha, const QString& indirme = {})
    {
        const QString adres =
            indirme.isEmpty() ? sunucu.adres() + QStringLiteral("/NuveloKurulum.exe?imza=GIZLI") : indirme;
        manifest = QStringLiteral(R"({"surum": "%1", "indirme": "%2", "sha256": "%3", "notlar": "-"})")
                       .arg(surum, adres, sha)
                       .toUtf8();
    }

    GuncellemeServisi& servisKur()
    {
        GuncellemeIslemleri islemler;
        islemler.klasorOlustur = [this] {
            if (klasorYapilamaz)
                throw GuncellemeIslemHatasi(QStringLiteral("Geçici klasör oluşturulamadı"));
            klasorler.append(guncellemeKlasoruOlustur());
            return klasorler.last();
        };
        islemler.ayrikBaslat = [this](QString program, QStringList argumanlar) -> QCoro::Task<> {
            QFile f(program);
            f.open(QIODevice::ReadOnly);
            baslatmalar.append(
                {program, argumanlar, f.readAll(), QFile::permissions(QFileInfo(program).absolutePath())});
            if (baslatilamaz)
                throw GuncellemeIslemHatasi(QStringLiteral("CreateProcess başarısız"));
            co_return;
        };
        islemler.cik = [this](int kod) { cikisKodlari.append(kod); };
        servis = std::make_unique<GuncellemeServisi>(QUrl(sunucu.adres() + QStringLiteral("/surum.json")),
                                                     baskiSuruyorMu, std::move(islemler));
        QObject::connect(servis.get(), &GuncellemeServisi::degisti, [this] {
            asamalar.append(servis->asama());
            ilerlemeler.append(servis->ilerleme());
        });
        return *servis;
    }

    int istekSayisi(const QByteArray& yol) const
    {
        int n = 0;
        for (const HttpsIstek& i : sunucu.istekler())
            n += i.yol.startsWith(yol);
        return n;
    }
    bool hicKlasorKalmadi() const
    {
        for (const QString& k : klasorler)
            if (QFileInfo::exists(k))
                return false;
        return true;
    }

    test::HttpsSunucusu sunucu;
    QByteArray manifest;
    QByteArray govde;
    bool uzunluksuz = false;
    bool indirmeSirasindaBaskiBaslar = false;
    bool klasorYapilamaz = false;
    bool baslatilamaz = false;
    std::unique_ptr<AktifBaski> baski;
    std::unique_ptr<GuncellemeServisi> servis;
    QStringList klasorler;
    QList<Baslatma> baslatmalar;
    QList<int> cikisKodlari;
    QList<GuncellemeAsamasi> asamalar;
    QList<std::optional<double>> ilerlemeler;
};

TEST_F(GuncellemeServisiTesti, ManifestYalnizcaYeniVeGecerliSurumdeGuncellemeSunar)
{
    const QString iyi = ozetMetni(govde);
    const struct
    {
        const char* neden;
        QString surum;
        QString sha;
        QString indirme;
        bool yeni;
    } satirlar[] = {
        {"daha yeni", QStringLiteral("1.6.0"), iyi, {}, true},
        {"ayni", QStringLiteral("1.5.1"), iyi, {}, false},
        {"ayni, dorduncu parca 0", QStringLiteral("1.5.1.0"), iyi, {}, false},
        {"daha eski", QStringLiteral("1.4.9"), iyi, {}, false},
        {"bozuk sha256", QStringLiteral("1.6.0"), QStringLiteral("xyz"), {}, false},
        {"http adresi", QStringLiteral("1.6.0"), iyi, QStringLiteral("http://127.0.0.1/NuveloKurulum.exe"),
         false},
    };
    for (const auto& s : satirlar) {
        manifestYaz(s.surum, s.sha, s.indirme);
        GuncellemeServisi& g = servisKur();
        EXPECT_EQ(test::bekle(g.denetle()), s.yeni) << s.neden;
        EXPECT_EQ(g.asama(), s.yeni ? GuncellemeAsamasi::hazir : GuncellemeAsamasi::yok) << s.neden;
        EXPECT_EQ(g.bilgi().has_value(), s.yeni) << s.neden;
    }
    EXPECT_EQ(istekSayisi("/surum.json"), 6);

    manifest = QByteArray(65537, ' ');
    manifest.replace(0, 2, "{}");
    EXPECT_FALSE(test::bekle(servisKur().denetle()));
    EXPECT_EQ(servis->asama(), GuncellemeAsamasi::yok);
}

TEST_F(GuncellemeServisiTesti, DenetimSurecBasinaBirKezYapilir)
{
    GuncellemeServisi& g = servisKur();
    EXPECT_TRUE(test::bekle(g.denetle()));
    EXPECT_TRUE(test::bekle(g.denetle()));
    EXPECT_EQ(istekSayisi("/surum.json"), 1);

    // Nothing newer at the first look: a second look does not ask again either.
    manifestYaz(QStringLiteral("1.5.1"), ozetMetni(govde));
    GuncellemeServisi& h = servisKur();
    EXPECT_FALSE(test::bekle(h.denetle()));
    manifestYaz(QStringLiteral("1.7.0"), ozetMetni(govde));
    EXPECT_FALSE(test::bekle(h.denetle()));
    EXPECT_EQ(istekSayisi("/surum.json"), 2);

    // No address configured: no connection at all.
    GuncellemeServisi bos(QUrl(), baskiSuruyorMu);
    EXPECT_FALSE(test::bekle(bos.denetle()));
    EXPECT_EQ(istekSayisi("/surum.json"), 2);
}

TEST_F(GuncellemeServisiTesti, GuncellemeIndirirDogrularVeKurulumuBaslatir)
{
    GuncellemeServisi& g = servisKur();
    ASSERT_TRUE(test::bekle(g.denetle()));
    asamalar.clear();
    ilerlemeler.clear();
    test::bekle(g.guncelle());

    ASSERT_EQ(baslatmalar.size(), 1);
    const Baslatma& b = baslatmalar[0];
    ASSERT_EQ(klasorler.size(), 1);
    EXPECT_EQ(QFileInfo(b.program).fileName(), QStringLiteral("NuveloKurulum-1.6.0.exe"));
    EXPECT_EQ(QFileInfo(b.program).absolutePath(), QFileInfo(klasorler[0]).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(klasorler[0]).fileName().startsWith(QStringLiteral("nuvelo_guncelleme_")));
    EXPECT_EQ(b.argumanlar, (QStringList{QStringLiteral("/VERYSILENT"), QStringLiteral("/SUPPRESSMSGBOXES"),
                                         QStringLiteral("/NORESTART")}));
    EXPECT_EQ(b.icerik, govde);
    EXPECT_EQ(b.klasorIzinleri & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(cikisKodlari, QList<int>{0});
    EXPECT_EQ(g.asama(), GuncellemeAsamasi::baslatiliyor);

    // Stages in order; the progress starts at 0 and climbs to 1 with the known length.
    ASSERT_GE(asamalar.size(), 4);
    EXPECT_EQ(asamalar.first(), GuncellemeAsamasi::indiriliyor);
    EXPECT_EQ(ilerlemeler.first(), std::optional<double>(0.0));
    EXPECT_EQ(asamalar[asamalar.size() - 2], GuncellemeAsamasi::dogrulaniyor);
    EXPECT_EQ(asamalar.last(), GuncellemeAsamasi::baslatiliyor);
    double onceki = -1;
    int indirmeBildirimi = 0;
    for (int i = 0; i < asamalar.size(); ++i) {
        if (asamalar[i] != GuncellemeAsamasi::indiriliyor)
            continue;
        ++indirmeBildirimi;
        ASSERT_TRUE(ilerlemeler[i]);
        EXPECT_GE(*ilerlemeler[i], onceki);
        onceki = *ilerlemeler[i];
    }
    EXPECT_GE(indirmeBildirimi, 3) << "400 kB arrive in several chunks";
    EXPECT_DOUBLE_EQ(onceki, 1.0);
}

TEST_F(GuncellemeServisiTesti, UzunluksuzIndirmedeIlerlemeBilinmez)
{
    uzunluksuz = true;
    GuncellemeServisi& g = servisKur();
    ASSERT_TRUE(test::bekle(g.denetle()));
    ilerlemeler.clear();
    asamalar.clear();
    test::bekle(g.guncelle());
    ASSERT_EQ(baslatmalar.size(), 1);
    EXPECT_EQ(baslatmalar[0].icerik, govde);
    ASSERT_GE(asamalar.size(), 3);
    EXPECT_EQ(ilerlemeler[0], std::optional<double>(0.0));
    // From the first chunk on: no value.
    EXPECT_EQ(asamalar[1], GuncellemeAsamasi::indiriliyor);
    EXPECT_EQ(ilerlemeler[1], std::nullopt);
}

TEST_F(GuncellemeServisiTesti, HerHatadaMesajGosterilirVeKlasorSilinir)
{
    const QString iyi = ozetMetni(govde);
    const struct
    {
        const char* neden;
        std::function<void()> hazirla;
        QString mesaj;
        int klasorSayisi;
    } satirlar[] = {
        {"ozet uyusmuyor", [&] { manifestYaz(QStringLiteral("1.6.0"), QString(64, u'0')); },
         guncelleme_metni::dogrulanamadi, 1},
        {"404",
         [&] {
             manifestYaz(QStringLiteral("1.6.0"), iyi,
                         sunucu.adres() + QStringLiteral("/yok.exe?imza=GIZLI"));
         },
         guncelleme_metni::indirilemedi, 1},
        {"eksik govde",
         [&] {
             sunucu.yolEkle("/kisa.exe", [this](const HttpsIstek&) {
                 return HttpsCevap{.basliklar = {{"Content-Length", QByteArray::number(govde.size())}},
                                   .govde = govde.left(1000),
                                   .uzunluksuz = true};
             });
             manifestYaz(QStringLiteral("1.6.0"), iyi, sunucu.adres() + QStringLiteral("/kisa.exe"));
         },
         guncelleme_metni::indirilemedi, 1},
        {"klasor yapilamadi", [&] { klasorYapilamaz = true; }, guncelleme_metni::indirilemedi, 0},
        {"baslatilamadi", [&] { baslatilamaz = true; }, guncelleme_metni::baslatilamadi, 1},
        {"indirme sirasinda baski basladi", [&] { indirmeSirasindaBaskiBaslar = true; },
         guncelleme_metni::baskiSuruyor, 1},
    };
    for (const auto& s : satirlar) {
        manifestYaz(QStringLiteral("1.6.0"), iyi);
        klasorYapilamaz = baslatilamaz = indirmeSirasindaBaskiBaslar = false;
        baski.reset();
        klasorler.clear();
        s.hazirla();
        GuncellemeServisi& g = servisKur();
        ASSERT_TRUE(test::bekle(g.denetle())) << s.neden;
        test::bekle(g.guncelle());
        EXPECT_EQ(g.asama(), GuncellemeAsamasi::hata) << s.neden;
        EXPECT_EQ(g.hata(), s.mesaj) << s.neden;
        EXPECT_FALSE(g.hata().value_or(QString()).contains(QStringLiteral("GIZLI")));
        EXPECT_TRUE(g.bilgi()) << s.neden;
        EXPECT_EQ(klasorler.size(), s.klasorSayisi) << s.neden;
        EXPECT_TRUE(hicKlasorKalmadi()) << s.neden;
        EXPECT_TRUE(cikisKodlari.isEmpty()) << s.neden;
    }
    // Only the failed start reached the start; nothing unchecked ever did.
    ASSERT_EQ(baslatmalar.size(), 1);
    EXPECT_EQ(baslatmalar[0].icerik, govde);
}

TEST_F(GuncellemeServisiTesti, BaskiSurerkenGuncellemeBaslamazBitinceTekrarDenenir)
{
    GuncellemeServisi& g = servisKur();
    ASSERT_TRUE(test::bekle(g.denetle()));
    {
        AktifBaski fis;
        test::bekle(g.guncelle());
        EXPECT_EQ(g.asama(), GuncellemeAsamasi::hata);
        EXPECT_EQ(g.hata(), guncelleme_metni::baskiSuruyor);
        EXPECT_EQ(istekSayisi("/NuveloKurulum.exe"), 0);
        EXPECT_TRUE(klasorler.isEmpty());
    }
    test::bekle(g.guncelle());
    EXPECT_EQ(istekSayisi("/NuveloKurulum.exe"), 1);
    EXPECT_EQ(baslatmalar.size(), 1);
    EXPECT_EQ(cikisKodlari, QList<int>{0});
}

TEST_F(GuncellemeServisiTesti, TekrarDeneYeniKlasoreYenidenIndirir)
{
    manifestYaz(QStringLiteral("1.6.0"), QString(64, u'0'));
    GuncellemeServisi& g = servisKur();
    ASSERT_TRUE(test::bekle(g.denetle()));
    test::bekle(g.guncelle());
    ASSERT_EQ(g.asama(), GuncellemeAsamasi::hata);
    test::bekle(g.guncelle());
    EXPECT_EQ(istekSayisi("/NuveloKurulum.exe"), 2);
    ASSERT_EQ(klasorler.size(), 2);
    EXPECT_NE(klasorler[0], klasorler[1]);
    EXPECT_TRUE(hicKlasorKalmadi());
}

TEST_F(GuncellemeServisiTesti, CalisirkenIkinciBasisYokSayilir)
{
    GuncellemeServisi& g = servisKur();
    ASSERT_TRUE(test::bekle(g.denetle()));
    auto ilk = g.guncelle();
    // The first press is downloading now (the server answers in the event loop, not yet run).
    ASSERT_EQ(g.asama(), GuncellemeAsamasi::indiriliyor);
    test::bekle(g.guncelle());
    test::bekle(std::move(ilk));
    EXPECT_EQ(istekSayisi("/NuveloKurulum.exe"), 1);
    EXPECT_EQ(baslatmalar.size(), 1);
}

} // namespace
} // namespace nuvelo
