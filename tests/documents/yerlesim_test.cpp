// Layout kit: space sharing of rows and columns, boxes, text measuring and drawing, page flow
// and the written PDF.
#include "documents/yerlesim.h"
#include "documents/yerlesim_metin.h"
#include "documents/yerlesim_sayfa.h"
#include "ortak/fis_ornek.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace nuvelo;
using namespace nuvelo::test;

namespace {

// An element of a fixed natural size that notes where it was drawn and at what painter scale.
struct Kayit
{
    QRectF alan;
    // Horizontal factor of the painter's transform at draw time: 1 when nothing scaled the
    // painter, 0.5 when a parent halved it.
    double olcek = 0;
    // Counts draws, so a test can tell an element drawn once from one that was dropped or
    // repeated.
    int cizimSayisi = 0;
};

// Paints nothing; it only reports a size and writes down what its parent handed it. Drawing is
// const, so the notes go into a record behind a shared pointer, which the test holds as well and
// can read after the parent has drawn.
class KayitliOge final : public Oge
{
public:
    KayitliOge(QSizeF boy, std::shared_ptr<Kayit> kayit) : boy_(boy), kayit_(std::move(kayit)) {}
    // The width gives way to a narrower offer while the height stays fixed, so any cut in height
    // seen in a record was made by the parent.
    QSizeF olc(double genislik) const override { return {std::min(boy_.width(), genislik), boy_.height()}; }
    void ciz(QPainter& boyaci, const QRectF& alan) const override
    {
        kayit_->alan = alan;
        kayit_->olcek = boyaci.transform().m11();
        ++kayit_->cizimSayisi;
    }

private:
    QSizeF boy_;
    std::shared_ptr<Kayit> kayit_;
};

// Returns the element together with its record; both ends share one object, so it stays readable
// even after the element is gone.
std::pair<OgeP, std::shared_ptr<Kayit>> kayitli(double w, double h)
{
    auto k = std::make_shared<Kayit>();
    return {std::make_shared<KayitliOge>(QSizeF(w, h), k), k};
}

// The small image only gives the painter a target. Its pixels are never read, so rectangles far
// larger than 10 × 10 do no harm, and the fresh painter starts at scale 1.
void ciz(const OgeP& oge, const QRectF& alan)
{
    QImage resim(10, 10, QImage::Format_RGB32);
    QPainter p(&resim);
    oge->ciz(p, alan);
}

MetinStili stil(double punto, YaziTipi tip = YaziTipi::normal, double harf = 0)
{
    return MetinStili{belgeYaziTipiSec(fisKatalogu(), QStringLiteral("carlito")), tip, punto, Qt::black,
                      harf};
}

} // namespace

TEST(Yerlesim, SatirSabitDogalVeEsnekPaylariDagitir)
{
    auto [a, ka] = kayitli(50, 10);
    auto [b, kb] = kayitli(30, 20);
    auto [c, kc] = kayitli(5, 5);
    auto [d, kd] = kayitli(5, 5);
    // Natural 50, gap 10 and fixed 40 take 100 of the 300; the flexible pair shares the other 200
    // as 1 to 3, giving 50 and 150. Hiza::ger stretches the children to the full height of 60.
    const auto s = satir({a, bosluk(10), sabit(b, 40), esnek(c, 1), esnek(d, 3)}, Hiza::ger);
    ciz(s, QRectF(100, 0, 300, 60));
    EXPECT_EQ(ka->alan, QRectF(100, 0, 50, 60));
    EXPECT_EQ(kb->alan, QRectF(160, 0, 40, 60));
    EXPECT_EQ(kc->alan, QRectF(200, 0, 50, 60)); // (300 − 100) × 1/4
    EXPECT_EQ(kd->alan, QRectF(250, 0, 150, 60));
    // The height is that of the tallest child, the 20 of b; the flexible children make the row as
    // wide as the offer.
    EXPECT_EQ(s->olc(300), QSizeF(300, 20));
}

TEST(Yerlesim, DogalCocuklarKalaniAsmazHizalarUygulanir)
{
    // Natural children take at most what is left, in order.
    auto [a, ka] = kayitli(250, 10);
    // The first child takes its 250 of the 300, so this one is left with 50 although it asks for
    // 100.
    auto [b, kb] = kayitli(100, 10);
    ciz(satir({a, b}), QRectF(0, 0, 300, 40));
    EXPECT_EQ(ka->alan, QRectF(0, 15, 250, 10)); // centred across by default
    EXPECT_EQ(kb->alan, QRectF(250, 15, 50, 10));

    struct Satir
    {
        AnaHiza ana;
        double ilkX, ikinciX;
    };
    // Two children of 20 in 120 leave 80 free: centring puts half of it in front (40), the end all
    // of it (80), and arasinda puts it between them, so the second starts at 20 + 80 = 100.
    for (const auto& s : {Satir{AnaHiza::bas, 0, 20}, Satir{AnaHiza::orta, 40, 60},
                          Satir{AnaHiza::son, 80, 100}, Satir{AnaHiza::arasinda, 0, 100}}) {
        auto [x, kx] = kayitli(20, 10);
        auto [y, ky] = kayitli(20, 10);
        ciz(satir({x, y}, Hiza::son, s.ana), QRectF(0, 0, 120, 30));
        EXPECT_EQ(kx->alan.left(), s.ilkX);
        EXPECT_EQ(ky->alan.left(), s.ikinciX);
        EXPECT_EQ(ky->alan.top(), 20);
    }
    // A natural child is cut to the space; a fixed one that does not fit keeps its end-aligned
    // bottom in place and overflows at the start.
    auto [z, kz] = kayitli(10, 50);
    // Once the child is cut from 50 to 30 no free space remains, so end alignment has nothing to
    // move.
    ciz(sutun({z}, Hiza::ger, AnaHiza::son), QRectF(0, 0, 10, 30));
    EXPECT_EQ(kz->alan, QRectF(0, 0, 10, 30));
    auto [w, kw] = kayitli(10, 50);
    // The fixed 50 is kept in a space of 30, so the start lands at 30 − 50 = −20.
    ciz(sutun({sabit(w, 50)}, Hiza::ger, AnaHiza::son), QRectF(0, 0, 10, 30));
    EXPECT_EQ(kw->alan, QRectF(0, -20, 10, 50));
}

TEST(Yerlesim, DaralabilenMetinDigerlerineYerBirakir)
{
    // A long name shrunk to one line before a phone: the phone keeps its width, the name shrinks.
    const MetinStili s = stil(14);
    const auto ad =
        metin(QStringLiteral("ÇOK UZUN ÜNVANLI NAKLİYAT TİCARET LİMİTED ŞİRKETİ"), s, {MetinKipi::sigdir});
    auto [tel, kt] = kayitli(80, 10);
    // The name gets 200 − 14 − 80 = 106, which puts the phone at 120, flush with the right edge.
    ciz(satir({ad, bosluk(14), tel}), QRectF(0, 0, 200, 20));
    EXPECT_EQ(kt->alan.width(), 80);
    EXPECT_NEAR(kt->alan.left(), 200 - 80, 1e-9);
    // With room to spare nothing changes.
    auto [tel2, kt2] = kayitli(80, 10);
    ciz(satir({ad, bosluk(14), tel2}), QRectF(0, 0, 2000, 20));
    EXPECT_NEAR(kt2->alan.left(),
                s.genislik(QStringLiteral("ÇOK UZUN ÜNVANLI NAKLİYAT TİCARET LİMİTED ŞİRKETİ")) + 14, 1e-9);
}

TEST(Yerlesim, KutuKenarCerceveVeSigdirma)
{
    auto [a, ka] = kayitli(40, 100);
    KutuAyari ayar;
    ayar.ic = QMarginsF(10, 6, 10, 6);
    ayar.cerceve = 2;
    ayar.sol = {1};
    ciz(kutu(a, ayar), QRectF(0, 0, 200, 100));
    EXPECT_EQ(ka->alan, QRectF(13, 8, 200 - 13 - 12, 100 - 16));

    // Fitted: laid out at the inner width, scaled down when taller than the box.
    auto [b, kb] = kayitli(40, 100);
    KutuAyari sigdir;
    sigdir.sigdir = true;
    // The child is 100 tall in a box of 50, hence the factor 0.5. Its recorded width is still 200
    // because the rectangle is in the child's own, unscaled coordinates.
    ciz(kutu(b, sigdir), QRectF(0, 0, 200, 50));
    EXPECT_DOUBLE_EQ(kb->olcek, 0.5);
    EXPECT_EQ(kb->alan.width(), 200);

    auto [c, kc] = kayitli(40, 20);
    KutuAyari sabitBoy;
    sabitBoy.genislik = 80;
    sabitBoy.yukseklik = 30;
    sabitBoy.yatay = Hiza::son;
    sabitBoy.dikey = Hiza::orta;
    const auto k = kutu(c, sabitBoy);
    EXPECT_EQ(k->olc(500), QSizeF(80, 30));
    // The box keeps its 80 × 30 at the top left of the larger area, and the child is aligned
    // inside that: 80 − 40 = 40 across and (30 − 20) / 2 = 5 down.
    ciz(k, QRectF(0, 0, 500, 500));
    EXPECT_EQ(kc->alan, QRectF(40, 5, 40, 20));
    EXPECT_DOUBLE_EQ(kc->olcek, 1);
}

TEST(YerlesimMetni, OlcumKatalogGenisligiVeHarfAraligi)
{
    const MetinStili s = stil(12, YaziTipi::kalin);
    const QString yazi = QStringLiteral("TAŞIMA ÜCRETİ");
    EXPECT_DOUBLE_EQ(s.genislik(yazi), metinGenisligi(s.katalog, YaziTipi::kalin, yazi, 12));
    const MetinStili aralikli = stil(12, YaziTipi::kalin, 1.5);
    // Letter spacing is counted after every character, the last one included: 13 characters add
    // 19.5.
    EXPECT_NEAR(aralikli.genislik(yazi), s.genislik(yazi) + 1.5 * yazi.size(), 1e-9);
    EXPECT_EQ(metin(yazi, s)->olc(sinirsiz).width(), s.genislik(yazi));
    EXPECT_EQ(metin(QString(), s)->olc(100).width(), 0);
    EXPECT_GT(metin(QString(), s)->olc(100).height(), 0); // an empty line keeps its height
}

TEST(YerlesimMetni, SigdirmaSarmaVeSatirSiniri)
{
    const MetinStili s = stil(20);
    const QString yazi = QStringLiteral("KAHRAMANMARAŞ OTOGARI PERON 12");
    const double dogal = s.genislik(yazi);
    // Shrinking scales the whole line, so half the width also means half the height.
    const QSizeF kucuk = metin(yazi, s, {MetinKipi::sigdir})->olc(dogal / 2);
    EXPECT_NEAR(kucuk.width(), dogal / 2, 1e-6);
    EXPECT_NEAR(kucuk.height(), s.satirYuksekligi() / 2, 1e-6);
    EXPECT_EQ(metin(yazi, s, {MetinKipi::sigdir})->olc(dogal * 2).width(), dogal); // never scaled up

    const double satir = s.satirYuksekligi();
    struct Satir
    {
        int sinir;
        double genislik;
        int satirlar;
    };
    // The first two cases are stopped by the line limit, the last two by the text itself; a width
    // exactly equal to the natural one must still give a single line.
    for (const auto& t :
         {Satir{1, dogal / 3, 1}, Satir{2, dogal / 3, 2}, Satir{9, dogal * 0.6, 2}, Satir{9, dogal, 1}}) {
        const QSizeF boy = metin(yazi, s, {MetinKipi::sar, t.sinir})->olc(t.genislik);
        EXPECT_NEAR(boy.height(), t.satirlar * satir, 1e-6) << t.sinir << " " << t.genislik;
        EXPECT_LE(boy.width(), t.genislik + 1e-6);
    }
    // One word wider than the line is cut at characters rather than overflowing.
    const QSizeF kelime = metin(QStringLiteral("X").repeated(100), s, {MetinKipi::sar, 3})->olc(100);
    EXPECT_LE(kelime.width(), 100);
    EXPECT_NEAR(kelime.height(), 3 * satir, 1e-6);
}

TEST(YerlesimMetni, CizilenGenislikOlculenGenislikle)
{
    // Ink of a drawn text ends where the measured advance says (within a glyph's side bearing).
    for (double harf : {0.0, 4.0}) {
        const MetinStili s = stil(40, YaziTipi::siyah, harf);
        const QString yazi = QStringLiteral("HIHIHIHIH");
        QImage resim(1200, 80, QImage::Format_RGB32);
        resim.fill(Qt::white);
        QPainter p(&resim);
        metin(yazi, s)->ciz(p, QRectF(10, 10, 1180, 60));
        // Painting is finished before the pixels are read back.
        p.end();
        // Ends as the rightmost column with dark ink; if nothing was drawn it stays 0 and the
        // comparison below fails.
        int sag = 0;
        for (int x = 0; x < resim.width(); ++x)
            for (int y = 0; y < resim.height(); ++y)
                if (qGray(resim.pixel(x, y)) < 128)
                    sag = std::max(sag, x);
        // The text starts at x = 10, and the spacing after the last letter is measured but leaves
        // no ink, so it is taken off.
        const double beklenen = 10 + s.genislik(yazi) - harf;
        EXPECT_NEAR(sag, beklenen, 6) << harf;
    }
}

TEST(SayfaAkisi, BloklarSayfalaraUstVeAltBilgiTekrarlanir)
{
    std::vector<std::pair<int, int>> ustler;
    SayfaAkisi akis;
    akis.ust = [&](int sayfa, int toplam) {
        ustler.emplace_back(sayfa, toplam);
        // The header's record is dropped; only its height of 20 matters here, as it pushes the
        // body down.
        return kayitli(10, 20).first;
    };
    akis.alt = [](int, int) { return kayitli(10, 10).first; };
    std::vector<std::shared_ptr<Kayit>> kayitlar;
    for (double h : {30.0, 30.0, 30.0, 200.0, 10.0}) {
        auto [o, k] = kayitli(10, h);
        akis.bloklar.push_back(o);
        kayitlar.push_back(k);
    }
    akis.blokAraligi = 5;
    // Body height 100 − 20 − 10 = 70: two blocks (30 + 5 + 30) fit, the third starts page 2; the
    // 200 pt block gets a page of its own; the last one follows it on a fourth page.
    const auto sayfalar = akis.sayfala(QSizeF(100, 100));
    ASSERT_EQ(sayfalar.size(), 4u);
    // The callback appends on every run, so the list is emptied to leave only the second run's
    // calls. The last of these must already know the final total of 4.
    ustler.clear();
    akis.sayfala(QSizeF(100, 100));
    EXPECT_EQ(ustler.back(), std::make_pair(4, 4));
    for (std::size_t i = 0; i < sayfalar.size(); ++i)
        ciz(sayfalar[i], QRectF(0, 0, 100, 100));
    EXPECT_EQ(kayitlar[0]->alan.top(), 20);
    // Header 20, first block 30 and gap 5 put the second block at 55; a block that opens a page
    // starts at 20 with no gap before it.
    EXPECT_EQ(kayitlar[1]->alan.top(), 55);
    EXPECT_EQ(kayitlar[2]->alan.top(), 20);
    EXPECT_EQ(kayitlar[3]->alan.top(), 20);
    EXPECT_EQ(kayitlar[4]->alan.top(), 20);
    // Only the first set of pages was drawn, so a count of 1 shows that no block was lost or
    // placed on two pages.
    for (const auto& k : kayitlar)
        EXPECT_EQ(k->cizimSayisi, 1);
}

TEST(YerlesikBelge, PdfSayfaBoyutuYaziTipiVeCikarilabilirMetin)
{
    YerlesikBelge belge;
    belge.sayfaBoyutuPt = QSizeF(a5UzunKenarPt, a5KisaKenarPt);
    belge.kenarPt = QMarginsF(16, 16, 16, 16);
    const OgeP sayfa =
        sutun({metin(QStringLiteral("Çığ ŞİŞ ÖĞÜT"), stil(14)),
               donustur(metin(QStringLiteral("YARI SAYDAM"), stil(20, YaziTipi::kalin)), 0.5, 15)});
    // The same element serves as both pages, so drawing it must not change it.
    belge.sayfalar = {sayfa, sayfa};
    QTemporaryDir dizin;
    const QString yol = dizin.filePath(QStringLiteral("b.pdf"));
    QFile dosya(yol);
    ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
    dosya.write(belge.pdfYaz());
    // Closing flushes the file before the tools open it by path.
    dosya.close();
    const QString bilgi = popplerCalistir(QStringLiteral("pdfinfo"), {yol});
    // A5 is about 419.5 pt high, so both 419 and 420 are accepted, with or without decimals.
    EXPECT_TRUE(bilgi.contains(
        QRegularExpression(QStringLiteral("Page size:\\s+595(\\.[0-9]+)? x 4(19|20)(\\.[0-9]+)? pts"))))
        << bilgi.toStdString();
    // The line break after the 2 keeps counts such as 20 from matching.
    EXPECT_TRUE(bilgi.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    EXPECT_TRUE(popplerCalistir(QStringLiteral("pdffonts"), {yol}).contains(QStringLiteral("Carlito")));
    const QString metinler = popplerCalistir(QStringLiteral("pdftotext"), {yol, QStringLiteral("-")});
    // Finding the Turkish letters shows that the PDF maps its glyphs back to characters, not just
    // that the shapes are there.
    EXPECT_TRUE(metinler.contains(QStringLiteral("Çığ ŞİŞ ÖĞÜT")));
    EXPECT_TRUE(metinler.contains(QStringLiteral("YARI")));
}
