// All 31 presets lay out the sample shipment on the two common label sizes: every item inside the
// label and not empty, every one-line text fitted to its box, a contact sheet of the 31 painted to
// PNG (left in the artefact folder to look at), and every barcode read back by zbarimg.
#include "labels/classic/klasik_olcum.h"
#include "labels/designed/hazir_etiket_ayari.h"
#include "labels/designed/yeni_motor.h"
#include "labels/scene/sahne_cizici.h"
#include "ortak/klasik_yardimci.h"
#include "ortak/sahne_ornegi.h"

#include <QPainter>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace nuvelo;
using namespace nuvelo::test;

namespace {

constexpr double mmPt = 72.0 / 25.4;

struct Boyut
{
    double genislik;
    double yukseklik;
    const char* ad;
};

const Boyut boyutlar[] = {{104, 101.6, "104x101"}, {100, 150, "100x150"}};

// The preset's own design with the barcode switched on, so every label carries one to read back.
EtiketTasarimi barkodlu(const HazirEtiketAyari& a)
{
    return a.tasarim.kopyala({.barkodGoster = true});
}

struct Ortam
{
    YaziTipiKatalogu katalog = klasikKatalog();
    QByteArray logo = ornekLogo();
    ResimHaritasi resimler;
    Gonderi gonderi = kayitliOrnek();

    Ortam() { resimler.ekle(logo, QImage::fromData(logo)); }
};

Ortam& ortam()
{
    static Ortam o;
    return o;
}

// Every item inside the label and not empty; every one-line text above the floor size fits its box.
void etiketiDenetle(const EtiketSahnesi& s, const YaziTipiKatalogu& katalog)
{
    const QRectF etiket(0, 0, s.genislikMm(), s.yukseklikMm());
    for (const SahneOgesi& oge : s.ogeler()) {
        EXPECT_FALSE(ogeBos(oge)) << metin(oge).toStdString();
        EXPECT_TRUE(etiket.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(ogeAlani(oge)))
            << metin(oge).toStdString();
    }
    for (const SahneYazisi& y : ogeler<SahneYazisi>(s)) {
        if (!y.tekSatir || y.punto <= 4)
            continue;
        const YaziTipiKatalogu olcum = katalog.aileSec(y.yaziAilesi);
        const double genislik =
            olcum.metinGenisligiPt(y.yaziTipi, y.metin, y.punto) + y.metin.size() * y.harfAraligi;
        const double yer = y.dondurme == YaziDondurme::yok ? y.genislik : y.yukseklik;
        EXPECT_LE(genislik, yer * mmPt + 1e-6) << metin(SahneOgesi(y)).toStdString();
    }
}

// The 31 labels of one shipment in a grid, each titled with its preset; `her` sees every label.
QImage
temasSayfasi(const Gonderi& g, const Boyut& b,
             const std::function<void(const HazirEtiketAyari&, const EtiketSahnesi&, const QImage&)>& her)
{
    Ortam& o = ortam();
    constexpr double pikselMm = 8;
    constexpr int sutun = 8;
    constexpr int baslikYuksekligi = 40;
    const int hucreG = int(std::ceil(b.genislik * pikselMm)) + 20;
    const int hucreY = int(std::ceil(b.yukseklik * pikselMm)) + 20 + baslikYuksekligi;
    const int satir = int((hazirAyarlar().size() + sutun - 1) / sutun);
    QImage sayfa(hucreG * sutun, hucreY * satir, QImage::Format_RGB32);
    sayfa.fill(QColor(150, 150, 150));
    QPainter boyaci(&sayfa);
    QFont yazi = boyaci.font();
    yazi.setPixelSize(26);
    boyaci.setFont(yazi);
    for (std::size_t i = 0; i < hazirAyarlar().size(); ++i) {
        const HazirEtiketAyari& a = hazirAyarlar()[i];
        SCOPED_TRACE(a.id.toStdString() + " " + b.ad);
        const EtiketSahnesi s =
            yeniMotorEtiketi(g, o.katalog, o.logo, barkodlu(a), false, b.genislik, b.yukseklik);
        const QImage resim = sahneResmi(s, o.resimler, pikselMm);
        const int x = int(i % sutun) * hucreG + 10;
        const int y = int(i / sutun) * hucreY + 10;
        boyaci.setPen(Qt::black);
        boyaci.drawText(QRect(x, y, hucreG - 20, baslikYuksekligi), Qt::AlignLeft | Qt::AlignVCenter,
                        QStringLiteral("%1. %2").arg(i + 1).arg(a.id));
        boyaci.drawImage(x, y + baslikYuksekligi, resim);
        her(a, s, resim);
    }
    return sayfa;
}

} // namespace

TEST(YeniMotorGorsel, HerHazirAyarEtiketeSigar)
{
    Ortam& o = ortam();
    for (const Boyut& b : boyutlar)
        for (const HazirEtiketAyari& a : hazirAyarlar()) {
            SCOPED_TRACE(a.id.toStdString() + " " + b.ad);
            const EtiketSahnesi s =
                yeniMotorEtiketi(o.gonderi, o.katalog, o.logo, barkodlu(a), false, b.genislik, b.yukseklik);
            EXPECT_EQ(s.genislikMm(), b.genislik);
            EXPECT_EQ(s.yukseklikMm(), b.yukseklik);
            EXPECT_EQ(ogeler<SahneBarkodu>(s).size(), 1u);
            const auto yazi = ogeler<SahneYazisi>(s);
            EXPECT_EQ(std::count_if(yazi.begin(), yazi.end(),
                                    [](const SahneYazisi& y) {
                                        return y.metin.contains(QStringLiteral("TR 0000 0000 0123"));
                                    }),
                      1);
            EXPECT_EQ(yazilar(s, QStringLiteral("1")).size(), 1u); // the piece count
            const bool logolu =
                a.id == QStringLiteral("y-klasik") || a.id.startsWith(QStringLiteral("y-tablo-"));
            EXPECT_EQ(ogeler<SahneResmi>(s).size(), logolu ? 1u : 0u);
            etiketiDenetle(s, o.katalog);
        }
}

TEST(YeniMotorGorsel, TemasSayfasiVeOkunanBarkodlar)
{
    const bool zbarVar = !QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty();
    Ortam& o = ortam();
    const QString beklenen = barkodVerisi(o.gonderi);
    for (const Boyut& b : boyutlar) {
        const QImage sayfa = temasSayfasi(
            o.gonderi, b, [&](const HazirEtiketAyari& a, const EtiketSahnesi&, const QImage& resim) {
                if (!zbarVar)
                    return;
                const QString yol = pngKaydet(resim, QStringLiteral("hazir_%1_%2.png").arg(a.id, b.ad));
                EXPECT_EQ(barkodlariOku(yol), QStringList{beklenen});
            });
        pngKaydet(sayfa, QStringLiteral("hazir_etiketler_%1.png").arg(b.ad));
    }
    if (!zbarVar)
        GTEST_SKIP() << "zbarimg yok; barkodlar okunmadı";
}

// Long names and addresses, a three-digit piece count and a company text: names go to two lines,
// everything else shrinks, nothing leaves its label.
TEST(YeniMotorGorsel, UzunIcerik)
{
    Ortam& o = ortam();
    Gonderi g = o.gonderi;
    g.gonderen.unvan =
        QStringLiteral("ULUSLARARASI TAŞIMACILIK LOJİSTİK DEPOLAMA VE DAĞITIM HİZMETLERİ A.Ş.");
    g.alici.unvan = QStringLiteral("ÖZTÜRKLER GIDA TEKSTİL İNŞAAT SANAYİ VE TİCARET LİMİTED ŞİRKETİ");
    g.alici.adres = QStringLiteral("KAHRAMANMARAŞ ONİKİŞUBAT ŞEHİRLERARASI OTOBÜS TERMİNALİ");
    g.sube = QStringLiteral("AFYONKARAHİSAR ŞEHİRLERARASI OTOBÜS TERMİNALİ ŞUBESİ");
    g.adet = 250;
    const QImage sayfa =
        temasSayfasi(g, boyutlar[0], [&](const HazirEtiketAyari& a, const EtiketSahnesi& s, const QImage&) {
            etiketiDenetle(s, o.katalog);
            EXPECT_EQ(yazilar(s, QStringLiteral("250")).size(), 1u) << a.id.toStdString();
        });
    pngKaydet(sayfa, QStringLiteral("hazir_etiketler_uzun_104x101.png"));
}

// The three presets that reproduce the older labels, with their own designs (no barcode band): the
// two old tables fill the label with their rows.
TEST(YeniMotorGorsel, EskiEtiketlerKendiTasarimiyla)
{
    Ortam& o = ortam();
    for (const char* id : {"y-klasik", "y-tablo-iki", "y-tablo-dort"}) {
        SCOPED_TRACE(id);
        const HazirEtiketAyari& a = *hazirAyarBul(QString::fromUtf8(id));
        const EtiketSahnesi s = yeniMotorEtiketi(o.gonderi, o.katalog, o.logo, a.tasarim, false, 104, 101.6);
        etiketiDenetle(s, o.katalog);
        EXPECT_TRUE(ogeler<SahneBarkodu>(s).empty());
        // The last band (the readable code) ends at the bottom of the content box.
        const auto kod = ogeler<SahneYazisi>(s);
        const auto son =
            std::max_element(kod.begin(), kod.end(), [](const SahneYazisi& x, const SahneYazisi& y) {
                return x.y + x.yukseklik < y.y + y.yukseklik;
            });
        ASSERT_NE(son, kod.end());
        EXPECT_EQ(son->rol, QStringLiteral("kod"));
        EXPECT_GT(son->y + son->yukseklik, 101.6 - 4 - a.yerlesim.disCerceve - 0.01);
        pngKaydet(sahneResmi(s, o.resimler, 8), QStringLiteral("hazir_kendi_%1.png").arg(a.id));
    }
}
