// Receipt behaviour across templates: copies, previews, fees, upper case, issuer, office phone,
// logos, families, hand-built designs and hostile input that must stay on the page.
#include "documents/fis_belgesi.h"
#include "documents/fis_sablonlari.h"
#include "ortak/fis_ornek.h"
#include "ortak/png_baytlari.h"
#include "ortak/test_yardimci.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace nuvelo;
using namespace nuvelo::test;

namespace {

// Prints receipts from the shared sample data with one thing altered per test, then checks what
// really reached the page. Text, fonts and picture counts are read by writing the PDF to a
// temporary directory and running a poppler tool on it; margins and logo widths are measured by
// drawing the page into an image. Most tests repeat the same check over every id in
// fisSablonKimlikleri, with the template's name in the trace. The tests share no state, since each
// builds its own shipment, identity and document.
BelgeTasarimi tasarim(const QString& sablon, BelgeTasarimiDegisikligi d = {})
{
    d.sablon = sablon;
    return BelgeTasarimi{}.kopyala(d);
}

// Ties a PDF's path to the temporary directory holding it. The directory is deleted with this
// object, so a caller must keep it alive for as long as a tool reads the path.
struct PdfDosyasi
{
    QTemporaryDir dizin;
    QString yol;
};

// Returned through a pointer because QTemporaryDir cannot be copied. The QFile is closed when the
// function ends, so the bytes are on disk before a caller hands the path to another process.
std::unique_ptr<PdfDosyasi> yaz(const YerlesikBelge& belge)
{
    auto d = std::make_unique<PdfDosyasi>();
    d->yol = d->dizin.filePath(QStringLiteral("fis.pdf"));
    QFile dosya(d->yol);
    EXPECT_TRUE(dosya.open(QIODevice::WriteOnly));
    dosya.write(belge.pdfYaz());
    return d;
}

// Reads the first page only (-l 1), so counts made on the result are not multiplied by copies. The
// closing "-" sends the text to standard output, where popplerCalistir picks it up.
QString metniAl(const YerlesikBelge& belge)
{
    const auto d = yaz(belge);
    return popplerCalistir(QStringLiteral("pdftotext"),
                           {QStringLiteral("-l"), QStringLiteral("1"), d->yol, QStringLiteral("-")});
}

// The usual path for text checks: the catalogue is loaded anew on each call, and the sample office
// identity is used unless a test brings its own.
QString fisMetni(const Gonderi& g, const BelgeTasarimi& t, const SubeKimligi& k = fisOrnekKimligi())
{
    return metniAl(fisPdfOlustur(g, fisKatalogu(), k, t));
}

// A 40 x 20 image without an alpha channel. Transparency would be stored as a separate mask, which
// pdfimages lists on a row of its own and resimSayisi would count as a second picture.
QByteArray pngLogo()
{
    QImage resim(40, 20, QImage::Format_RGB32);
    resim.fill(Qt::darkBlue);
    return pngBaytlari(resim);
}

// Counts the pictures on the first page from the rows pdfimages prints: a page with one logo gives
// three lines, so 3 - 2 = 1, and a page without pictures gives just the header, so 0.
int resimSayisi(const YerlesikBelge& belge)
{
    const auto d = yaz(belge);
    const QStringList satirlar =
        popplerCalistir(QStringLiteral("pdfimages"),
                        {QStringLiteral("-list"), QStringLiteral("-f"), QStringLiteral("1"),
                         QStringLiteral("-l"), QStringLiteral("1"), d->yol})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return int(satirlar.size()) - 2; // two header lines
}

} // namespace

TEST(FisDavranisi, KopyaSayisiBirIleAyarlarinSinirArasinda)
{
    // Copy counts are held between 1 and 10: -5 and 0 still print one page, 3 stays 3, and 1000 is
    // cut to 10.
    const struct
    {
        int kopya;
        std::size_t sayfa;
    } tablo[] = {{-5, 1}, {0, 1}, {1, 1}, {3, 3}, {10, 10}, {1000, 10}};
    for (const auto& s : tablo) {
        const auto belge =
            fisPdfOlustur(fisOrnekGonderisi(), fisKatalogu(), fisOrnekKimligi(), BelgeTasarimi{}, s.kopya);
        EXPECT_EQ(belge.sayfalar.size(), s.sayfa) << s.kopya;
    }
    // The loop above counts pages in the laid-out document; this part confirms that the written
    // PDF holds the same number.
    const auto d =
        yaz(fisPdfOlustur(fisOrnekGonderisi(), fisKatalogu(), fisOrnekKimligi(), BelgeTasarimi{}, 3));
    EXPECT_TRUE(popplerCalistir(QStringLiteral("pdfinfo"), {d->yol})
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
    // Identical pages: the same text on the first and the last.
    const auto sayfa = [&](int n) {
        // -f n -l n limits the text to the single page n, so two pages can be compared as whole
        // strings.
        return popplerCalistir(QStringLiteral("pdftotext"),
                               {QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"),
                                QString::number(n), d->yol, QStringLiteral("-")});
    };
    EXPECT_EQ(sayfa(1), sayfa(3));
}

TEST(FisDavranisi, OnizlemedeBelgeNoTireUcretsizdeUcretTire)
{
    // A preview has neither a number nor a fee yet. Clearing both optionals must put a dash in
    // each place, and no amount may appear.
    Gonderi onizleme = fisOrnekGonderisi();
    onizleme.id.reset();
    onizleme.ucret.reset();
    for (const QString& sablon : fisSablonKimlikleri()) {
        SCOPED_TRACE(sablon.toStdString());
        const QString metin = fisMetni(onizleme, tasarim(sablon));
        EXPECT_FALSE(metin.contains(QStringLiteral("F-2025")));
        EXPECT_GE(metin.count(QStringLiteral("—")), 2); // number and fee at least
        EXPECT_FALSE(metin.contains(QStringLiteral(" TL")));
    }
    // The sample's fee is a whole number. 1200.5 shows the other form: a dot between thousands, a
    // comma, and two decimals even though the value has one.
    Gonderi kesirli = fisOrnekGonderisi();
    kesirli.ucret = 1200.5;
    EXPECT_TRUE(fisMetni(kesirli, tasarim(QStringLiteral("fatura"))).contains(QStringLiteral("1.200,50 TL")));
}

TEST(FisDavranisi, BuyukHarfAdlariVeVarisiCevirirTelefonVeAraciBirakir)
{
    // Every text is set in lower case, so a capital in the output can come only from the
    // conversion. Words with i and ı are included because they go wrong under non-Turkish casing.
    Gonderi g = fisOrnekGonderisi();
    g.sube = QStringLiteral("merkez şube");
    g.gonderen = Kisi{QStringLiteral("ışık ticaret"),
                      QStringLiteral("istanbul otogarı"),
                      QStringLiteral("0500 000 00 00"),
                      {}};
    g.alici =
        Kisi{QStringLiteral("çiğdem öz"), QStringLiteral("izmir"), QStringLiteral("0555 123 45 67"), {}};
    g.duzenleyen = QStringLiteral("ayşe");
    // rota is used because it prints the office in two places: converted inside the departure box
    // and as typed elsewhere, so both spellings are expected in the same text.
    const QString metin = fisMetni(g, tasarim(QStringLiteral("rota"), {.buyukHarf = true}));
    for (const char* beklenen : {"IŞIK TİCARET", "İSTANBUL OTOGARI", "ÇİĞDEM ÖZ", "İZMİR", "MERKEZ ŞUBE",
                                 "08:00 varış izmir otogar", "Düzenleyen: ayşe"})
        EXPECT_TRUE(metin.contains(QString::fromUtf8(beklenen))) << beklenen;
    // Outside rota's departure box the office name keeps its case.
    EXPECT_TRUE(metin.contains(QStringLiteral("merkez şube")));
    // The same shipment without the flag keeps its case. İZMİR could only come from the
    // destination here, since the vehicle text has izmir in lower case.
    const QString kucuk = fisMetni(g, tasarim(QStringLiteral("rota")));
    EXPECT_TRUE(kucuk.contains(QStringLiteral("çiğdem öz")));
    EXPECT_FALSE(kucuk.contains(QStringLiteral("İZMİR")));
}

TEST(FisDavranisi, DuzenleyensizAltBilgiDipnotlaBaslarTelefonsuzSubeTelYazmaz)
{
    // Both the issuer's name and phone are emptied, so a leftover label or separator would show.
    Gonderi g = fisOrnekGonderisi();
    g.duzenleyen.clear();
    g.duzenleyenTelefon.clear();
    SubeKimligi kimlik = fisOrnekKimligi();
    // A phone made of blanks counts as no phone: the "Tel:" label must vanish with it, not stand
    // alone.
    kimlik.subeTelefonu = QStringLiteral("   ");
    for (const QString& sablon : {QStringLiteral("rota"), QStringLiteral("fatura"), QStringLiteral("ortali"),
                                  QStringLiteral("sade"), QStringLiteral("kurumsal-form")}) {
        SCOPED_TRACE(sablon.toStdString());
        const QString metin = fisMetni(g, tasarim(sablon), kimlik);
        EXPECT_FALSE(metin.contains(QStringLiteral("Düzenleyen:")));
        EXPECT_FALSE(metin.contains(QStringLiteral("Tel:")));
        EXPECT_TRUE(metin.contains(QStringLiteral("Bu fiş gönderinin")));
    }
    // The drawing context is built by hand here so that the role and text helpers can be asked
    // directly, without laying out a page. The identity still has the blank phone at this point.
    FisBelgesi b{
        {fisKatalogu(), fisSablonuBul(QStringLiteral("sade")).rolStilleri, false, kimlik, std::nullopt}, g};
    EXPECT_EQ(fisSubeAdRolu(b), FisRol::subeAdTek);
    // Adding a phone switches the office name from the role for a name standing alone to the one
    // for a name with a phone beneath or beside it; the phone itself loses its outer blanks, "
    // 0212 " giving "0212".
    b.kimlik.subeTelefonu = QStringLiteral(" 0212 ");
    EXPECT_EQ(fisSubeAdRolu(b), FisRol::subeAd);
    EXPECT_EQ(b.subeTelefonMetni(), QStringLiteral("0212"));
    // Two blanks stand on each side of the dot in the helper's own string.
    EXPECT_EQ(duzenleyenMetni(fisOrnekGonderisi()), QStringLiteral("DENEME  ·  0500 000 00 00"));
}

TEST(FisDavranisi, LogoYalnizcaYeriOlanSablonlardaVeIsteninceCizilir)
{
    SubeKimligi logolu = fisOrnekKimligi();
    logolu.belgeLogosu = pngLogo();
    const auto katalog = fisKatalogu();
    for (const QString& sablon : fisSablonKimlikleri()) {
        SCOPED_TRACE(sablon.toStdString());
        // ortali has no place for a logo, so it must stay at 0 even with one supplied; the other
        // templates draw it exactly once.
        const int beklenen = sablon == QStringLiteral("ortali") ? 0 : 1;
        EXPECT_EQ(resimSayisi(fisPdfOlustur(fisOrnekGonderisi(), katalog, logolu, tasarim(sablon))),
                  beklenen);
        // The design's switch wins over the identity: the logo bytes are still there but none may
        // be drawn.
        EXPECT_EQ(resimSayisi(fisPdfOlustur(fisOrnekGonderisi(), katalog, logolu,
                                            tasarim(sablon, {.logoGoster = false}))),
                  0);
    }
    SubeKimligi bozuk = fisOrnekKimligi();
    bozuk.belgeLogosu = QByteArray("\x89PNG\r\n\x1a\n bozuk", 16);
    const auto belge = fisPdfOlustur(fisOrnekGonderisi(), katalog, bozuk, tasarim(QStringLiteral("klasik")));
    // A logo that cannot be decoded costs the receipt its picture and nothing else: no image is
    // embedded and the destination is still printed.
    EXPECT_EQ(resimSayisi(belge), 0);
    EXPECT_TRUE(metniAl(belge).contains(QStringLiteral("KAHRAMANMARAŞ")));
}

TEST(FisDavranisi, TasarimAilesiSablonunAilesininYerineGecer)
{
    // uc-sutun prints in Carlito by default. Checking that Carlito is gone as well as that Lato is
    // present shows that the family replaces the template's own and is not merely added to it.
    const auto pdf =
        yaz(fisPdfOlustur(fisOrnekGonderisi(), fisKatalogu(), fisOrnekKimligi(),
                          tasarim(QStringLiteral("uc-sutun"), {.yaziAilesi = QStringLiteral("lato")})));
    const QString yazilar = popplerCalistir(QStringLiteral("pdffonts"), {pdf->yol});
    EXPECT_TRUE(yazilar.contains(QStringLiteral("Lato")));
    EXPECT_FALSE(yazilar.contains(QStringLiteral("Carlito")));

    // A hand-built design with a template that has no drawing prints klasik in klasik's family.
    BelgeTasarimi elle;
    elle.sablon = QStringLiteral("yok-boyle");
    const auto klasik = yaz(fisPdfOlustur(fisOrnekGonderisi(), fisKatalogu(), fisOrnekKimligi(), elle));
    EXPECT_TRUE(popplerCalistir(QStringLiteral("pdffonts"), {klasik->yol})
                    .contains(QStringLiteral("BarlowCondensed")));
}

namespace {

// Overfills each kind of box: long names with blanks to wrap at, a recipient with none, a repeated
// vehicle text, a five-digit count and a fee in the millions. The destination has no blanks and
// stays short enough to be shrunk whole, because the test looks for it unbroken in the page's
// text.
Gonderi asiriGonderi()
{
    Gonderi g = fisOrnekGonderisi();
    const QString uzun =
        QStringLiteral("ÇOK UZUN ÜNVANLI ULUSLARARASI NAKLİYAT TİCARET VE SANAYİ LİMİTED ŞİRKETİ ");
    g.sube = uzun + uzun;
    g.gonderen.unvan = uzun + uzun + uzun;
    g.gonderen.adres = QStringLiteral("MAHALLE CADDE SOKAK NO 1 DAİRE 2 ").repeated(8);
    g.alici.unvan = QStringLiteral("X").repeated(300); // one word wider than any box
    g.alici.adres = QStringLiteral("AFYONKARAHİSAR-ŞEBİNKARAHİSAR-KAHRAMANMARAŞ-MUSTAFAKEMALPAŞA");
    g.aracBilgisi =
        QStringLiteral("34 ABC 123 — 22:45 hareket, peron 12, şoför Mehmet, muavin Ali, ").repeated(4);
    g.duzenleyen = uzun;
    g.adet = 99999;
    g.ucret = 1234567.89;
    return g;
}

// The opposite extreme: names, addresses, id and fee are left unset. The date is fixed so that the
// page does not change from run to run.
Gonderi bosGonderi()
{
    Gonderi g;
    g.tarih = QDateTime(QDate(2025, 1, 2), QTime(3, 4));
    g.adet = 0;
    return g;
}

// The page as an image at 2 px per point; the margin strip must stay white.
bool kenarBeyaz(const YerlesikBelge& belge, QImage* resim)
{
    const double olcek = 2;
    QImage r(int(belge.sayfaBoyutuPt.width() * olcek), int(belge.sayfaBoyutuPt.height() * olcek),
             QImage::Format_RGB32);
    // A new QImage has undefined contents. Without the fill, stray pixels in the margin would
    // count as ink.
    r.fill(Qt::white);
    QPainter p(&r);
    // The page draws in points; scaling first maps each point to 2 pixels, matching the image's
    // size.
    p.scale(olcek, olcek);
    belge.sayfaCiz(p, 0);
    p.end();
    *resim = r;
    // One point less than the margin is examined, leaving room for the smoothing of lines on the
    // content's edge. With a 16 pt margin that is (16 - 1) * 2 = 30 pixels on every side. The
    // image has already been handed out, so a page that fails can still be saved and looked at.
    const int k = int((fisKenarBoslugu - 1) * olcek);
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            if ((x < k || y < k || x >= r.width() - k || y >= r.height() - k) &&
                r.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

} // namespace

TEST(FisDavranisi, AsiriVeBosGirdiSayfadanTasmaz)
{
    const auto katalog = fisKatalogu();
    SubeKimligi kimlik = fisOrnekKimligi();
    // The footnote is stretched too, in both the overfull and the empty case, because it competes
    // with the shipment's boxes for the height of the page.
    kimlik.altNot = QStringLiteral("Uzun dipnot metni, iki satırı aşacak kadar uzun yazılmış bir açıklama. ")
                        .repeated(10);
    for (const QString& sablon : fisSablonKimlikleri()) {
        for (const auto& [ad, gonderi] : {std::pair{QStringLiteral("asiri"), asiriGonderi()},
                                          std::pair{QStringLiteral("bos"), bosGonderi()}}) {
            SCOPED_TRACE((sablon + QLatin1Char(' ') + ad).toStdString());
            const auto belge = fisPdfOlustur(gonderi, katalog, kimlik, tasarim(sablon));
            QImage resim;
            EXPECT_TRUE(kenarBeyaz(belge, &resim));
            // Saved whether or not the margin check passed, one picture per case and template,
            // such as fis_asiri_klasik.png.
            resim.save(QDir(ciktiDizini()).filePath(QStringLiteral("fis_%1_%2.png").arg(ad, sablon)));
            const QString metin = metniAl(belge);
            // With nothing to print, the page must at least show a dash in place of a missing
            // value.
            if (ad == QStringLiteral("bos")) {
                EXPECT_TRUE(metin.contains(QStringLiteral("—")));
            } else {
                // A destination is shrunk onto one line, never wrapped or cut into pieces.
                EXPECT_TRUE(metin.contains(gonderi.alici.adres));
            }
        }
    }
}

// A destination far too long for its box is shrunk only down to a size that can still be read; the
// rest is cut off. Its letters are measured in the PDF: 5 pt type is about 3.5 pt tall.
TEST(FisDavranisi, CokUzunVarisOkunurBoydaKesilir)
{
    // 14 characters plus 1430 times 7 make 10024, past the length asserted below. The first word
    // occurs once, so the measurement cannot pick up another, and it stands at the start, where
    // cutting the end leaves it whole.
    Gonderi g = fisOrnekGonderisi();
    g.alici.adres = QStringLiteral("BAŞKENTOTOGAR ") + QStringLiteral("ANKARA ").repeated(1430);
    ASSERT_GE(g.alici.adres.size(), 10000);
    const auto katalog = fisKatalogu();
    // With -bbox pdftotext prints each word with its box. Captures 1 and 2 are the top and bottom
    // edges, in points from the top of the page, so their difference is the word's height.
    const QRegularExpression kelime(
        QStringLiteral("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">BAŞKENTOTOGAR<"));
    for (const QString& sablon : fisSablonKimlikleri()) {
        SCOPED_TRACE(sablon.toStdString());
        const auto d = yaz(fisPdfOlustur(g, katalog, fisOrnekKimligi(), tasarim(sablon)));
        const QString kutular =
            popplerCalistir(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-l"),
                                                          QStringLiteral("1"), d->yol, QStringLiteral("-")});
        const QRegularExpressionMatch m = kelime.match(kutular);
        ASSERT_TRUE(m.hasMatch());
        EXPECT_GE(m.captured(2).toDouble() - m.captured(1).toDouble(), 3.5);
    }
}

TEST(FisDavranisi, LogoYeriSablonaGore)
{
    // A very wide logo fills the width of its place: 110 pt beside the title, 92 pt in the
    // office headers of kurumsal-form and sade, nothing in ortali.
    QImage genis(1000, 10, QImage::Format_RGB32);
    // Pure blue marks the logo so that it can be found by colour among the other ink. At 100 to 1
    // its width is what limits it: 110 pt wide makes it 1.1 pt tall, about two pixel rows at the
    // scale below.
    genis.fill(QColor(0, 0, 255));
    QByteArray baytlar;
    QBuffer tampon(&baytlar);
    tampon.open(QIODevice::WriteOnly);
    genis.save(&tampon, "PNG");
    SubeKimligi kimlik = fisOrnekKimligi();
    kimlik.belgeLogosu = baytlar;
    const auto katalog = fisKatalogu();
    for (const QString& sablon : fisSablonKimlikleri()) {
        SCOPED_TRACE(sablon.toStdString());
        const auto belge = fisPdfOlustur(fisOrnekGonderisi(), katalog, kimlik, tasarim(sablon));
        const double olcek = 2;
        QImage r(int(belge.sayfaBoyutuPt.width() * olcek), int(belge.sayfaBoyutuPt.height() * olcek),
                 QImage::Format_RGB32);
        r.fill(Qt::white);
        QPainter p(&r);
        p.scale(olcek, olcek);
        belge.sayfaCiz(p, 0);
        p.end();
        // Starting values for an empty search: the first blue pixel replaces both, and sag stays
        // at -1 when none is found.
        int sol = r.width(), sag = -1;
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x) {
                const QColor c = r.pixelColor(x, y);
                // Near-blue is accepted because scaling and smoothing soften the logo's pixels.
                if (c.blue() > 200 && c.red() < 60 && c.green() < 60) {
                    sol = std::min(sol, x);
                    sag = std::max(sag, x);
                }
            }
        const double beklenen =
            sablon == QStringLiteral("ortali")
                ? 0
                : (sablon == QStringLiteral("kurumsal-form") || sablon == QStringLiteral("sade") ? 92 : 110);
        // Turns the span back into points: 220 pixels from first to last, both included, are 110
        // pt. The tolerance of 1.5 pt is 3 pixels, enough for blurred ends but far less than the
        // 18 pt between the two logo widths.
        EXPECT_NEAR(sag < 0 ? 0 : (sag - sol + 1) / olcek, beklenen, 1.5);
    }
}
