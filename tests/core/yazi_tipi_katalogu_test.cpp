// Font catalogue: the family table, loading once per process, failure and retry, and measured
// widths that equal drawn widths on screen images and in PDFs.
#include "core/yazi_tipi_katalogu.h"
#include "ortak/test_yardimci.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTextLine>
#include <QtConcurrent/QtConcurrentRun>

#include <cctype>
#include <functional>

#include <gtest/gtest.h>

using namespace nuvelo;

namespace {

QString fontDizini()
{
    return test::veriDizini() + QStringLiteral("/fonts");
}

YaziTipiKatalogu katalog()
{
    yaziTipiDiziniAyarla(fontDizini());
    return yaziTipleriniYukle();
}

// Width in pixels of `aygit` that Qt lays the text out at with the catalogue's drawing font.
double cizilenGenislik(const OlcekliYaziTipi& yazi, QPaintDevice* aygit, const QString& metin)
{
    QTextLayout yerlesim(metin, yazi.yazi, aygit);
    yerlesim.beginLayout();
    QTextLine satir = yerlesim.createLine();
    satir.setLineWidth(1e6);
    yerlesim.endLayout();
    return satir.horizontalAdvance() * yazi.olcek;
}

// Resident kB of this process's mappings of files in `dizin` (Linux /proc/self/smaps).
long long yerlesikKb(const QString& dizin)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return -1;
    long long toplam = 0;
    bool icinde = false;
    const QByteArray onek = QDir(dizin).canonicalPath().toUtf8() + '/';
    // Read whole: a /proc file has no size, so atEnd() holds from the start.
    for (const QByteArray& satir : smaps.readAll().split('\n')) {
        if (!satir.isEmpty() && std::isxdigit(static_cast<unsigned char>(satir[0])) && satir.contains('-'))
            icinde = satir.contains(onek);
        else if (icinde && satir.startsWith("Rss:"))
            toplam += satir.mid(4).trimmed().split(' ').value(0).toLongLong();
    }
    return toplam;
}

// Every family in every style at `piksel` px, as a picture.
QImage hepsiniCiz(const YaziTipiKatalogu& k, double piksel)
{
    QImage resim(900, int(k.aileler().size()) * 4 * int(piksel * 1.6), QImage::Format_ARGB32);
    resim.fill(Qt::white);
    QPainter boyaci(&resim);
    int y = 0;
    for (const auto& [kimlik, aile] : k.aileler())
        for (const YaziTipi tip : tumYaziTipleri) {
            const OlcekliYaziTipi yazi = aile.olcekliYaziTipi(tip, piksel);
            boyaci.setFont(yazi.yazi);
            boyaci.save();
            boyaci.translate(4, y + piksel);
            boyaci.scale(yazi.olcek, yazi.olcek);
            boyaci.drawText(0, 0, QStringLiteral("KAHRAMANMARAŞ Çağrı Iğdır 0532 111 22 33 ₺"));
            boyaci.restore();
            y += int(piksel * 1.6);
        }
    return resim;
}

} // namespace

// After a preview the font files' pages leave the process; drawing reads them in again and draws
// the same glyphs.
TEST(YaziTipiKatalogu, SayfalarBirakilincaYenidenOkunur)
{
    const YaziTipiKatalogu k = katalog();
    const QImage once = hepsiniCiz(k, 19.5);
    ASSERT_GT(yerlesikKb(fontDizini()), 0) << "font files are not mapped";
    yaziTipiSayfalariniBirak();
    EXPECT_EQ(yerlesikKb(fontDizini()), 0);
    // A size not drawn before: every glyph is read from the file again.
    const QImage sonra = hepsiniCiz(k, 21.25);
    EXPECT_GT(yerlesikKb(fontDizini()), 0);
    yaziTipiSayfalariniBirak();
    EXPECT_EQ(hepsiniCiz(k, 19.5), once);
    EXPECT_EQ(hepsiniCiz(k, 21.25), sonra);
}

TEST(YaziTipiTablosu, OnIkiAileKatalogSirasiyla)
{
    const auto& tablo = yaziTipiTanimlari();
    QStringList kimlikler;
    for (const auto& t : tablo)
        kimlikler << t.kimlik;
    EXPECT_EQ(kimlikler,
              (QStringList{"barlow-kosul-italik", "barlow-kosul", "barlow-yari", "fira-kosul", "arimo",
                           "carlito", "lato", "plex-mono", "pt-serif", "pt-dar", "anton", "bebas"}));
    EXPECT_EQ(tablo.front().ad, QStringLiteral("Barlow Condensed İtalik"));
    EXPECT_EQ(tablo.front().aciklama, QStringLiteral("Dar ve eğik; Nuvelo'ın klasik görünümü"));
    EXPECT_EQ(varsayilanYaziTipiKimligi, QStringLiteral("barlow-kosul-italik"));
}

// The cut, weight and slant of each style, and the face the loaded catalogue draws it with.
TEST(YaziTipiTablosu, StilKesimAgirlikVeEgim)
{
    const YaziTipiKatalogu k = katalog();
    struct Satir
    {
        const char* kimlik;
        YaziTipi tip;
        const char* dosya;
        int agirlik;
        bool italik;
    };
    const Satir satirlar[] = {
        {"barlow-kosul-italik", YaziTipi::normal, "fonts/BarlowCondensed-Italic.ttf", 400, true},
        {"barlow-kosul-italik", YaziTipi::kalin, "fonts/BarlowCondensed-SemiBoldItalic.ttf", 600, true},
        {"barlow-kosul-italik", YaziTipi::kalinItalik, "fonts/BarlowCondensed-ExtraBoldItalic.ttf", 800,
         true},
        {"barlow-kosul", YaziTipi::kalinItalik, "fonts/BarlowCondensed-ExtraBold.ttf", 800, false},
        {"carlito", YaziTipi::kalinItalik, "fonts/Carlito-BoldItalic.ttf", 700, true},
        {"carlito", YaziTipi::siyah, "fonts/Carlito-Bold.ttf", 700, false},
        {"lato", YaziTipi::siyah, "fonts/Lato-Black.ttf", 900, false},
        {"plex-mono", YaziTipi::kalinItalik, "fonts/IBMPlexMono-Bold.ttf", 700, false},
        {"pt-serif", YaziTipi::normal, "fonts/PT_Serif-Web-Regular.ttf", 400, false},
        {"anton", YaziTipi::normal, "fonts/Anton-Regular.ttf", 400, false},
        {"anton", YaziTipi::kalinItalik, "fonts/Anton-Regular.ttf", 400, false},
        {"bebas", YaziTipi::siyah, "fonts/BebasNeue-Regular.ttf", 400, false},
        {"lato", YaziTipi::kalin, "fonts/Lato-Bold.ttf", 700, false},
        {"fira-kosul", YaziTipi::kalin, "fonts/FiraSansCondensed-SemiBold.ttf", 600, false},
    };
    for (const Satir& s : satirlar) {
        SCOPED_TRACE(std::string(s.kimlik) + " " + yaziTipiAdi(s.tip).toStdString());
        const YaziTipiTanimi& t = yaziTipiBul(QString::fromLatin1(s.kimlik));
        EXPECT_EQ(t.kimlik, QString::fromLatin1(s.kimlik));
        EXPECT_EQ(t.dosya(s.tip), QString::fromLatin1(s.dosya));
        EXPECT_EQ(t.agirlik(s.tip), s.agirlik);
        EXPECT_EQ(t.italikMi(s.tip), s.italik);
        const QFontInfo yuz(k.aile(t.kimlik)->pdfYaziTipleri.at(s.tip));
        EXPECT_EQ(yuz.family(), t.aile);
        EXPECT_EQ(yuz.weight(), s.agirlik);
        EXPECT_EQ(yuz.italic(), s.italik);
    }
}

TEST(YaziTipiTablosu, BilinmeyenKimlikIlkAileyeDuser)
{
    EXPECT_EQ(yaziTipiBul(QStringLiteral("yok-boyle")).kimlik, QStringLiteral("barlow-kosul-italik"));
    EXPECT_EQ(yaziTipiBul(QString()).kimlik, QStringLiteral("barlow-kosul-italik"));
    EXPECT_EQ(yaziTipiBul(QStringLiteral("carlito")).aile, QStringLiteral("Carlito"));
}

TEST(YaziTipiKatalogu, YirmiDokuzDosyaBirKezOkunur)
{
    YaziTipiYukleyici yukleyici(fontDizini());
    const YaziTipiKatalogu ilk = yukleyici.yukle();
    EXPECT_EQ(yukleyici.okunanDosyaSayisi(), 29);
    ASSERT_EQ(ilk.aileler().size(), 12u);
    for (const auto& [kimlik, aile] : ilk.aileler()) {
        EXPECT_EQ(aile.tanim->kimlik, kimlik);
        EXPECT_EQ(aile.pdfYaziTipleri.size(), 4u);
        EXPECT_EQ(aile.olcumYaziTipleri.size(), 4u);
    }
    EXPECT_EQ(ilk.varsayilanKimlik(), QStringLiteral("barlow-kosul-italik"));

    const YaziTipiKatalogu ikinci = yukleyici.yukle();
    EXPECT_TRUE(ikinci.ayniAileler(ilk));
    EXPECT_EQ(yukleyici.okunanDosyaSayisi(), 29);
}

TEST(YaziTipiKatalogu, SurecKataloguHerCagridaAyni)
{
    const YaziTipiKatalogu a = katalog();
    const YaziTipiKatalogu b = katalog();
    EXPECT_TRUE(a.ayniAileler(b));
    EXPECT_EQ(yaziTipiDizini(), fontDizini());
}

TEST(YaziTipiKatalogu, AileSecimi)
{
    const YaziTipiKatalogu k = katalog();
    const YaziTipiKatalogu lato = k.aileSec(QStringLiteral("lato"));
    EXPECT_EQ(lato.varsayilanKimlik(), QStringLiteral("lato"));
    EXPECT_TRUE(lato.ayniAileler(k));
    EXPECT_EQ(lato.varsayilanAile().tanim->aile, QStringLiteral("Lato"));
    EXPECT_EQ(k.aileSec(QStringLiteral("olmayan")).varsayilanKimlik(), QStringLiteral("barlow-kosul-italik"));
    EXPECT_EQ(lato.aileSec(QStringLiteral("olmayan")).varsayilanKimlik(),
              QStringLiteral("barlow-kosul-italik"));
    EXPECT_EQ(k.aile(QStringLiteral("olmayan")), nullptr);
    // The condensed default is narrower than Lato for the same text.
    const QString metin = QStringLiteral("ALICI: Şükrü Güçlü");
    EXPECT_LT(k.metinGenisligiPt(YaziTipi::normal, metin, 10),
              lato.metinGenisligiPt(YaziTipi::normal, metin, 10));
}

TEST(YaziTipiKatalogu, OlcumBoyutlaDogrusalVeBosMetinSifir)
{
    const YaziTipiKatalogu k = katalog();
    const QString metin = QStringLiteral("İstanbul Otogarı 0123");
    const double on = k.metinGenisligiPt(YaziTipi::kalin, metin, 10);
    EXPECT_GT(on, 20);
    EXPECT_NEAR(k.metinGenisligiPt(YaziTipi::kalin, metin, 25), on * 2.5, 1e-9);
    EXPECT_EQ(k.metinGenisligiPt(YaziTipi::kalin, QString(), 10), 0);
    // A line break adds no width, as when the text is drawn.
    EXPECT_NEAR(k.metinGenisligiPt(YaziTipi::kalin, QStringLiteral("AB\nCD"), 10),
                k.metinGenisligiPt(YaziTipi::kalin, QStringLiteral("ABCD"), 10), 1e-9);
    // A character the font lacks is one missing-glyph box, also when it takes two UTF-16 units.
    EXPECT_GT(k.metinGenisligiPt(YaziTipi::kalin, QStringLiteral("中"), 10), 0);
    EXPECT_EQ(k.metinGenisligiPt(YaziTipi::kalin, QStringLiteral("😀"), 10),
              k.metinGenisligiPt(YaziTipi::kalin, QStringLiteral("中"), 10));
    // Weights are different cuts.
    EXPECT_LT(k.metinGenisligiPt(YaziTipi::normal, metin, 10),
              k.metinGenisligiPt(YaziTipi::siyah, metin, 10));
}

// Measured width (the catalogue's measuring font) equals the width Qt draws with the catalogue's
// drawing font, on a raster image and on a PDF page, for every family and weight.
TEST(YaziTipiKatalogu, OlculenGenislikCizilenGenislige)
{
    const YaziTipiKatalogu k = katalog();
    QImage resim(10, 10, QImage::Format_ARGB32);
    QTemporaryDir gecici;
    QPdfWriter pdf(gecici.filePath(QStringLiteral("olcu.pdf")));
    pdf.setResolution(600);
    QPainter pdfBoyaci(&pdf); // a PDF device is only complete once painting began
    const QString metinler[] = {QStringLiteral("Gönderen: ŞEVKİYAT Çağrı Iğdır"),
                                QStringLiteral("AV To WA fi fl 1/2 ¼ «»"),
                                QStringLiteral("TR 0000 0000 0123"), QStringLiteral("Ж€₺ – “ok” 😀中")};
    for (const auto& [kimlik, aile] : k.aileler()) {
        for (const YaziTipi tip : tumYaziTipleri) {
            for (const QString& metin : metinler) {
                for (QPaintDevice* aygit :
                     {static_cast<QPaintDevice*>(&resim), static_cast<QPaintDevice*>(&pdf)}) {
                    const double piksel = aygit == &pdf ? 173.7 : 23.37;
                    SCOPED_TRACE(QStringLiteral("%1 %2 \"%3\" %4 dpi")
                                     .arg(kimlik, yaziTipiAdi(tip), metin)
                                     .arg(aygit->logicalDpiY())
                                     .toStdString());
                    const double olculen = aile.olcum(tip).birimGenislik(metin) * piksel;
                    const double cizilen = cizilenGenislik(aile.olcekliYaziTipi(tip, piksel), aygit, metin);
                    // Qt keeps each advance to 1/64 pixel of the reference size.
                    EXPECT_NEAR(cizilen, olculen, metin.size() / 64.0 * piksel / referansPikselBoyutu + 1e-6);
                }
            }
        }
    }
}

// The program builds its catalogue on a worker while start-up goes on: a catalogue built there
// measures and names its faces exactly as one built on the UI thread, and its faces draw on the UI
// thread at the measured width.
TEST(YaziTipiYukleyici, IsciIpligindeKurulanKatalogAyniSonuclariVerir)
{
    const YaziTipiKatalogu arayuzde = katalog();
    YaziTipiYukleyici yukleyici(fontDizini());
    const YaziTipiKatalogu iscide = QtConcurrent::run([&yukleyici] { return yukleyici.yukle(); }).result();
    EXPECT_FALSE(iscide.ayniAileler(arayuzde));
    EXPECT_EQ(yukleyici.okunanDosyaSayisi(), 29);
    const QString metin = QStringLiteral("Gönderen: ŞEVKİYAT Çağrı Iğdır ₺ 0123");
    QImage resim(10, 10, QImage::Format_ARGB32);
    for (const auto& [kimlik, aile] : iscide.aileler()) {
        const YaziTipiAilesi& beklenen = *arayuzde.aile(kimlik);
        for (const YaziTipi tip : tumYaziTipleri) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(kimlik, yaziTipiAdi(tip)).toStdString());
            EXPECT_EQ(aile.pdfYaziTipleri.at(tip), beklenen.pdfYaziTipleri.at(tip));
            EXPECT_EQ(aile.olcum(tip).birimGenislik(metin), beklenen.olcum(tip).birimGenislik(metin));
            const double piksel = 23.37;
            EXPECT_NEAR(cizilenGenislik(aile.olcekliYaziTipi(tip, piksel), &resim, metin),
                        aile.olcum(tip).birimGenislik(metin) * piksel,
                        metin.size() / 64.0 * piksel / referansPikselBoyutu + 1e-6);
        }
    }
}

TEST(YaziTipiYukleyici, EksikDosyaHatasiVeYenidenDeneme)
{
    QTemporaryDir gecici;
    ASSERT_TRUE(gecici.isValid());
    const QDir kaynak(fontDizini());
    for (const QString& ad : kaynak.entryList({QStringLiteral("*.ttf")}, QDir::Files)) {
        if (ad != QStringLiteral("Lato-Black.ttf")) {
            ASSERT_TRUE(QFile::copy(kaynak.filePath(ad), gecici.filePath(ad)));
        }
    }

    YaziTipiYukleyici yukleyici(gecici.path());
    try {
        yukleyici.yukle();
        FAIL() << "eksik dosya hata vermedi";
    } catch (const YaziTipiYuklemeHatasi& e) {
        EXPECT_EQ(QString::fromStdString(e.what()),
                  QStringLiteral("Yazı tipi dosyası bulunamadı: fonts/Lato-Black.ttf"));
    }
    // Lato's other cuts and the families before it were read; nothing after the failure.
    const int okunan = yukleyici.okunanDosyaSayisi();
    EXPECT_GT(okunan, 10);
    EXPECT_LT(okunan, 29);

    // Still failing: the files read before are not read again.
    EXPECT_THROW(yukleyici.yukle(), YaziTipiYuklemeHatasi);
    EXPECT_EQ(yukleyici.okunanDosyaSayisi(), okunan);

    ASSERT_TRUE(QFile::copy(kaynak.filePath(QStringLiteral("Lato-Black.ttf")),
                            gecici.filePath(QStringLiteral("Lato-Black.ttf"))));
    const YaziTipiKatalogu k = yukleyici.yukle();
    EXPECT_EQ(k.aileler().size(), 12u);
    EXPECT_EQ(yukleyici.okunanDosyaSayisi(), 29);
    EXPECT_GT(k.aileSec(QStringLiteral("lato")).metinGenisligiPt(YaziTipi::siyah, QStringLiteral("Lato"), 10),
              0);
}

// The first file of the table stands in for any: what is wrong with it is named in Turkish.
TEST(YaziTipiYukleyici, OkunamayanVeBozukDosya)
{
    const QString ilkDosya = QStringLiteral("BarlowCondensed-Italic.ttf");
    struct Satir
    {
        std::function<void(const QString& yol)> hazirla;
        QString mesaj;
    };
    const Satir satirlar[] = {
        {[](const QString& yol) {
             QFile f(yol);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("bu bir yazı tipi değil");
         },
         QStringLiteral("Yazı tipi dosyası bozuk: fonts/BarlowCondensed-Italic.ttf")},
        {[](const QString& yol) { QFile(yol).open(QIODevice::WriteOnly); },
         QStringLiteral("Yazı tipi dosyası bozuk: fonts/BarlowCondensed-Italic.ttf")},
        {[](const QString& yol) { ASSERT_TRUE(QDir().mkpath(yol)); },
         QStringLiteral("Yazı tipi dosyası okunamadı: fonts/BarlowCondensed-Italic.ttf")},
    };
    for (const Satir& s : satirlar) {
        SCOPED_TRACE(s.mesaj.toStdString());
        QTemporaryDir gecici;
        ASSERT_TRUE(gecici.isValid());
        s.hazirla(gecici.filePath(ilkDosya));
        YaziTipiYukleyici yukleyici(gecici.path());
        try {
            yukleyici.yukle();
            ADD_FAILURE() << "hata yok";
        } catch (const YaziTipiYuklemeHatasi& e) {
            EXPECT_EQ(QString::fromStdString(e.what()), s.mesaj);
        }
        EXPECT_EQ(yukleyici.okunanDosyaSayisi(), 0);
    }
}
