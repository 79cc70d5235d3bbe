// The sample shipment's label in each classic arrangement painted to PNG (left in the test
// artefact folder to look at) and its barcode read back by zbarimg, a decoder we did not write.
#include "labels/etiket_sahnesi_girisi.h"
#include "labels/scene/sahne_cizici.h"
#include "ortak/klasik_yardimci.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace nuvelo;
using namespace nuvelo::test;

namespace {

// Turns a scene into pixels and reads the result back with an external program, so layout,
// painting and bar widths are tested together. Each parameter row sets arrangement, size and
// content; the test builds the scene, pngYaz paints and saves it, and barkodOku hands the saved
// path to zbarimg. The file on disk is thus the link between the two halves. This constant fixes
// the scale of the pictures, at 12 pixels to a millimetre.
constexpr double pikselBasinaMm = 12;

// Draws a black frame around a white field: the bars are 30 pixels wide at the sides and 25 at top
// and bottom, inside a 10 pixel white margin.
QByteArray ornekLogo()
{
    QImage resim(240, 120, QImage::Format_RGB32);
    resim.fill(Qt::white);
    QPainter b(&resim);
    b.fillRect(10, 10, 220, 100, Qt::black);
    b.fillRect(40, 35, 160, 50, Qt::white);
    // Painting has to end before the image is encoded below.
    b.end();
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, "PNG");
    return png;
}

// Decodes the scene's images first, keyed by their encoded bytes, because the painter takes its
// pictures from that map. The path is returned even when saving fails, since the expectation
// records the failure and goes on.
QString pngYaz(const EtiketSahnesi& sahne, const QString& ad)
{
    ResimHaritasi resimler;
    for (const SahneResmi& r : ogeler<SahneResmi>(sahne))
        resimler.ekle(r.resim, QImage::fromData(r.resim));
    // A 104 x 101.6 mm label gives 1248 x 1219.2, rounded to 1248 x 1219 pixels; the painter still
    // gets the unrounded size.
    const QSizeF boyut(sahne.genislikMm() * pikselBasinaMm, sahne.yukseklikMm() * pikselBasinaMm);
    QImage resim(boyut.toSize(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the background must be filled before painting.
    resim.fill(Qt::white);
    QPainter boyaci(&resim);
    SahneCizici(sahne, resimler).ciz(boyaci, boyut);
    boyaci.end();
    const QString yol = QDir(ciktiDizini()).filePath(ad);
    EXPECT_TRUE(resim.save(yol));
    return yol;
}

QString barkodOku(const QString& yol)
{
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), yol});
    // A program that hangs or does not start ends here. The marker text cannot equal a tracking
    // code, so the calling test fails instead of blocking.
    if (!zbar.waitForFinished(30000))
        return QStringLiteral("<zbarimg bitmedi>");
    // The output ends with a line break, which would spoil the comparison.
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

struct Duzen
{
    // File names must differ between rows, as the pictures share one folder and a later one would
    // overwrite an earlier one.
    const char* dosya;
    EtiketDuzeni duzen;
    double genislik;
    double yukseklik;
    bool logo;
};

class KlasikGorsel : public testing::TestWithParam<Duzen>
{
};

TEST_P(KlasikGorsel, OrnekEtiketPngVeOkunanBarkod)
{
    // Checked before anything is painted, so a machine without the decoder gets no pictures
    // either.
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        GTEST_SKIP() << "zbarimg yok";
    const Duzen d = GetParam();
    const EtiketTasarimi tasarim = EtiketTasarimi{}.kopyala({}).normallestir();
    EtiketTasarimi t = tasarim;
    t.duzen = d.duzen;
    // The explicit optional is needed because the bytes and nullopt have no common type in a
    // conditional expression.
    const std::optional<QByteArray> logo = d.logo ? std::optional(ornekLogo()) : std::nullopt;
    const EtiketSahnesi sahne = etiketSahnesiOlustur(kayitliOrnek(123), klasikKatalog(), logo,
                                                     EtiketMotoru::mevcut, t, false, d.genislik, d.yukseklik);
    const QString yol = pngYaz(sahne, QString::fromLatin1(d.dosya));
    EXPECT_EQ(barkodOku(yol), QStringLiteral("TR000000000123"));
}

INSTANTIATE_TEST_SUITE_P(
    Duzenler, KlasikGorsel,
    testing::Values(Duzen{"klasik_serit.png", EtiketDuzeni::serit, 104, 101.6, false},
                    Duzen{"klasik_serit_logolu.png", EtiketDuzeni::serit, 104, 101.6, true},
                    Duzen{"klasik_tablo_orta.png", EtiketDuzeni::tabloOrta, 104, 101.6, false},
                    Duzen{"klasik_tablo_orta_logolu.png", EtiketDuzeni::tabloOrta, 104, 101.6, true},
                    Duzen{"klasik_tablo_sol.png", EtiketDuzeni::tabloSol, 104, 101.6, false},
                    Duzen{"klasik_tablo_sol_100x150.png", EtiketDuzeni::tabloSol, 100, 150, true}));

// Long names and addresses, empty fields and narrow labels: pictures to look at. The barcode reads
// on full-size labels; on a 50 mm strip it is drawn at two dots a module with less quiet room than
// a reader wants, and a 60 mm table has no room for its bars.
struct UcDurum
{
    const char* dosya;
    EtiketDuzeni duzen;
    double genislik;
    double yukseklik;
    // True fills in very long texts, false empties sender, recipient, office and cargo kind.
    bool uzun;
    // States whether zbarimg is expected to decode this row.
    bool okunur;
};

class KlasikUcDurum : public testing::TestWithParam<UcDurum>
{
};

TEST_P(KlasikUcDurum, PngVeOkunanBarkod)
{
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        GTEST_SKIP() << "zbarimg yok";
    const UcDurum d = GetParam();
    Gonderi g = kayitliOrnek(123);
    if (d.uzun) {
        g.gonderen.unvan =
            QStringLiteral("ULUSLARARASI TAŞIMACILIK LOJİSTİK DEPOLAMA VE DAĞITIM HİZMETLERİ SANAYİ "
                           "VE TİCARET ANONİM ŞİRKETİ");
        g.alici.unvan =
            QStringLiteral("ÇOK UZUN ADLI ALICI FİRMA ÜRETİM PAZARLAMA İTHALAT İHRACAT LİMİTED ŞİRKETİ "
                           "KAHRAMANMARAŞ BÖLGE MÜDÜRLÜĞÜ");
        g.alici.adres = QStringLiteral("KAHRAMANMARAŞ ONİKİŞUBAT ŞEHİRLERARASI OTOBÜS TERMİNALİ PERON 12");
        g.sube = QStringLiteral("İSTANBUL BÜYÜK OTOGAR ESENLER ŞUBESİ KARGO BÖLÜMÜ");
    } else {
        g.gonderen = {};
        g.alici = {};
        g.sube.clear();
        g.kargoCinsi.clear();
    }
    EtiketTasarimi t;
    t.duzen = d.duzen;
    const EtiketSahnesi sahne = etiketSahnesiOlustur(g, klasikKatalog(), std::nullopt, EtiketMotoru::mevcut,
                                                     t, false, d.genislik, d.yukseklik);
    const QString yol = pngYaz(sahne, QString::fromLatin1(d.dosya));
    // For rows not expected to decode, a non-empty file is enough; what the decoder would say is
    // not asked.
    if (d.okunur)
        EXPECT_EQ(barkodOku(yol), QStringLiteral("TR000000000123"));
    else
        EXPECT_TRUE(QFileInfo(yol).size() > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Durumlar, KlasikUcDurum,
    testing::Values(UcDurum{"klasik_serit_uzun.png", EtiketDuzeni::serit, 104, 101.6, true, true},
                    UcDurum{"klasik_tablo_orta_uzun.png", EtiketDuzeni::tabloOrta, 104, 101.6, true, true},
                    UcDurum{"klasik_tablo_sol_bos.png", EtiketDuzeni::tabloSol, 104, 101.6, false, true},
                    UcDurum{"klasik_serit_bos_dar.png", EtiketDuzeni::serit, 50, 101.6, false, false},
                    UcDurum{"klasik_tablo_orta_dar.png", EtiketDuzeni::tabloOrta, 50, 60, true, false}));

} // namespace
