// Every text of the classic labels is drawn as its layout sized it: the painter keeps it on the
// lines the layout allowed and inside its box, so no caption is wrapped away or cut at the clip.
#include "labels/classic/klasik_olcum.h"
#include "labels/etiket_sahnesi_girisi.h"
#include "labels/scene/sahne_yazisi_cizimi.h"
#include "ortak/klasik_yardimci.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace nuvelo;
using namespace nuvelo::test;

namespace {

constexpr double pikselBasinaMm = 12;
constexpr double puntoBasinaPiksel = pikselBasinaMm / mmBasinaPunto;
// Ink of a slanted glyph may reach this far (a quarter millimetre) past an edge of its box.
constexpr int murekkepPayi = 3;
constexpr int kenar = 40;

enum class Icerik { ornek, uzun };

struct CizimDurumu
{
    const char* ad;
    EtiketDuzeni duzen;
    double genislik;
    double yukseklik;
    Icerik icerik;
};

Gonderi gonderi(Icerik icerik)
{
    Gonderi g = kayitliOrnek(123);
    if (icerik == Icerik::uzun) {
        g.gonderen.unvan =
            QStringLiteral("ULUSLARARASI TAŞIMACILIK LOJİSTİK DEPOLAMA VE DAĞITIM ANONİM ŞİRKETİ");
        g.alici.unvan = QStringLiteral("ÇOK UZUN ADLI ALICI FİRMA ÜRETİM PAZARLAMA LİMİTED ŞİRKETİ");
        g.alici.adres = QStringLiteral("KAHRAMANMARAŞ ONİKİŞUBAT ŞEHİRLERARASI OTOBÜS TERMİNALİ");
        g.sube = QStringLiteral("İSTANBUL BÜYÜK OTOGAR ESENLER ŞUBESİ");
    }
    return g;
}

Qt::Alignment paragrafHizasi(const SahneYazisi& y)
{
    return y.yatayHiza == YatayHiza::orta  ? Qt::AlignHCenter
           : y.yatayHiza == YatayHiza::sag ? Qt::AlignRight
                                           : Qt::AlignLeft;
}

// Columns of ink left and right of the box when the item is painted without a clip.
std::pair<int, int> kutuDisiMurekkep(const SahneYazisi& y)
{
    const int W = int(std::ceil(y.genislik * pikselBasinaMm));
    const int H = int(std::ceil(y.yukseklik * pikselBasinaMm));
    QImage resim(W + 2 * kenar, H + 2 * kenar, QImage::Format_RGB32);
    resim.fill(Qt::white);
    QPainter b(&resim);
    b.setRenderHint(QPainter::Antialiasing, true);
    b.translate(kenar, kenar);
    SahneYazisi siyahYazi = y;
    siyahYazi.ters = false; // black ink on the white test image
    sahneYazisiCiz(b, siyahYazi, y.genislik * pikselBasinaMm, y.yukseklik * pikselBasinaMm, pikselBasinaMm,
                   puntoBasinaPiksel);
    b.end();
    int sol = 0;
    int sag = 0;
    for (int yy = 0; yy < resim.height(); ++yy)
        for (int xx = 0; xx < resim.width(); ++xx) {
            if (qGray(resim.pixel(xx, yy)) > 128)
                continue;
            sol = std::max(sol, kenar - xx);
            sag = std::max(sag, xx - (kenar + W - 1));
        }
    return {sol, sag};
}

class KlasikCizimUyumu : public testing::TestWithParam<CizimDurumu>
{
};

TEST_P(KlasikCizimUyumu, YazilarSatirlarinaVeKutularinaSigar)
{
    const CizimDurumu d = GetParam();
    EtiketTasarimi t;
    t.duzen = d.duzen;
    const EtiketSahnesi sahne = etiketSahnesiOlustur(gonderi(d.icerik), klasikKatalog(), std::nullopt,
                                                     EtiketMotoru::mevcut, t, false, d.genislik, d.yukseklik);
    const std::vector<SahneYazisi> yazilar = ogeler<SahneYazisi>(sahne);
    ASSERT_FALSE(yazilar.empty());
    for (const SahneYazisi& y : yazilar) {
        SCOPED_TRACE(y.metin.toStdString() + " @ " + std::to_string(y.punto) + " pt");
        // A text the layout left at its smallest size, or one meant to be cut, may overrun its box.
        if (y.kirp || (y.enKucukPunto && y.punto <= *y.enKucukPunto))
            continue;
        if (!y.tekSatir && !y.kirp && y.dondurme == YaziDondurme::yok && y.enFazlaSatir) {
            // Laid out without a limit, the painter needs no more lines than the layout allowed.
            const auto paragraf = yaziParagrafiKur(y, std::nullopt, paragrafHizasi(y), puntoBasinaPiksel,
                                                   y.genislik * pikselBasinaMm);
            EXPECT_LE(paragraf->satirSayisi(), *y.enFazlaSatir);
        }
        const auto [sol, sag] = kutuDisiMurekkep(y);
        EXPECT_LE(sol, murekkepPayi);
        EXPECT_LE(sag, murekkepPayi);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Duzenler, KlasikCizimUyumu,
    testing::Values(CizimDurumu{"tabloSol", EtiketDuzeni::tabloSol, 104, 101.6, Icerik::ornek},
                    CizimDurumu{"tabloSol100x150", EtiketDuzeni::tabloSol, 100, 150, Icerik::ornek},
                    CizimDurumu{"tabloSolUzun", EtiketDuzeni::tabloSol, 104, 101.6, Icerik::uzun},
                    CizimDurumu{"tabloOrta", EtiketDuzeni::tabloOrta, 104, 101.6, Icerik::ornek},
                    CizimDurumu{"tabloOrta100x150", EtiketDuzeni::tabloOrta, 100, 150, Icerik::ornek},
                    CizimDurumu{"tabloOrtaUzun", EtiketDuzeni::tabloOrta, 104, 101.6, Icerik::uzun},
                    CizimDurumu{"serit", EtiketDuzeni::serit, 104, 101.6, Icerik::ornek},
                    CizimDurumu{"seritUzun", EtiketDuzeni::serit, 104, 101.6, Icerik::uzun}),
    [](const testing::TestParamInfo<CizimDurumu>& i) { return std::string(i.param.ad); });

} // namespace

namespace {

// At the layout's own measure a slanted text fits exactly its advance width, and no further: the
// room left for the overhang of the last glyph must not take in more text.
TEST(KlasikCizimUyumu, SatirTamIlerlemeGenisligineSigarFazlasinaDegil)
{
    const YaziTipiKatalogu katalog = klasikKatalog();
    SahneYazisi y;
    y.metin = QStringLiteral("ÖRNEK TİCARET");
    y.yaziTipi = YaziTipi::kalinItalik;
    y.punto = 14;
    const double genislik = katalog.metinGenisligiPt(y.yaziTipi, y.metin, y.punto) * puntoBasinaPiksel;
    struct Durum
    {
        double genislik;
        int satir;
    };
    for (const Durum& d : {Durum{genislik + 0.05, 1}, Durum{genislik - 0.5, 2}, Durum{genislik - 3, 2}}) {
        SCOPED_TRACE(d.genislik - genislik);
        const auto paragraf =
            yaziParagrafiKur(y, std::nullopt, Qt::AlignRight, puntoBasinaPiksel, d.genislik);
        EXPECT_EQ(paragraf->satirSayisi(), d.satir);
        EXPECT_LE(paragraf->enUzunSatir(), d.genislik + 0.01);
    }
}

} // namespace
