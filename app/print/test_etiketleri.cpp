// The printer set-up jobs: diagnostic and calibration scenes, the alignment page and the entry
// points that send them (and the sample shipments) down the label road.
#include "print/test_etiketleri.h"
#include "core/birimler.h"

#include "labels/etiket_ayarlari.h"
#include "labels/etiket_sahnesi_girisi.h"
#include "labels/printer/yazici_profili.h"
#include "labels/scene/etiket_pdf.h"
#include "labels/scene/kod128.h"
#include "printkit/deneme_gonderisi.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace nuvelo {

namespace {

// Page margin in mm. The rows of the diagnostic label start this far from the left, and their
// usable width is the label width minus twice this value.
constexpr double kenarMm = 3.5;
// Line height as a multiple of the font size. satirMm uses it for the label rows and
// bilgiKutusuCiz for its box in points, so a change moves both layouts.
constexpr double satirCarpani = 1.2;
// ornekModulSayisi measures this value and taniOgeleri draws it. Both must use the same text, or
// the barcode width would no longer match its module width.
const QString ornekBarkod = QStringLiteral("TK0123456");
const QString karakterOrnegi = QStringLiteral("ĞÜŞİÖÇ ğüşıöç 0123");
// Also a search key: ayarEtiketiSahnesi finds the title row by comparing its text with this
// constant.
const QString taniBasligi = QStringLiteral("TANI ETİKETİ");
const QString ayarBasligi = QStringLiteral("AYAR ETİKETİ");
// Requested module widths. taniOgeleri rounds each to whole printer dots, so the printed width can
// differ from the one in the caption.
constexpr std::array<double, 3> ornekModullerMm{0.25, 0.375, 0.5};
// The sizes add up to 62 pt, so the five sample rows take about 26.25 mm of height, whatever the
// label size.
constexpr std::array<double, 5> ornekPuntolar{6, 8, 10, 14, 24};

// One line of text at a size, in mm.
double satirMm(double punto)
{
    // Points to mm through inches, with the line spacing included: 9 pt gives 9 × 1.2 × 25.4 / 72
    // = 3.81 mm. The fixed offsets in taniOgeleri are built on such values.
    return punto * satirCarpani * mmInc / ptInc;
}

// Builds a text row whose height follows from its font size. `kirp` decides two fields at once: a
// clipped text is not single-line, and an unclipped one is. Callers that change one of them later
// must change the other too, as ayarEtiketiSahnesi does for the title.
SahneYazisi yazi(double x, double y, double genislik, double punto, YaziTipi tip, QString metin,
                 bool kirp = false)
{
    SahneYazisi s;
    s.x = x;
    s.y = y;
    s.genislik = genislik;
    s.yukseklik = satirMm(punto);
    s.metin = std::move(metin);
    s.yaziTipi = tip;
    s.punto = punto;
    s.istenenPunto = punto;
    s.kirp = kirp;
    s.tekSatir = !kirp;
    s.yaziAilesi = varsayilanYaziTipiKimligi;
    return s;
}

// Width of the sample barcode in modules, as the encoder lays it out on a 1000 × 10 area: the right
// edge of the last bar over the narrowest bar.
int ornekModulSayisi()
{
    // Computed once, on the first call, since the sample text is constant. The area's size cancels
    // out in the division, so 1000 × 10 is just a convenient scale.
    static const int n = [] {
        const std::vector<QRectF> cubuklar =
            kod128Kodla(ornekBarkod).cubukDikdortgenleri(QRectF(0, 0, 1000, 10));
        double sag = 0;
        double enDar = std::numeric_limits<double>::max();
        // The narrowest bar of a Code 128 symbol is one module wide and the symbol ends in a bar,
        // so the furthest right edge is the full width. Rounding removes the floating-point
        // remainder of the division.
        for (const QRectF& c : cubuklar) {
            sag = std::max(sag, c.right());
            enDar = std::min(enDar, c.width());
        }
        return static_cast<int>(std::lround(sag / enDar));
    }();
    return n;
}

// "0,25", "0,375", "0,5".
QString virgulluKisa(double deger)
{
    return QString::number(deger, 'g', QLocale::FloatingPointShortest).replace(u'.', u',');
}

QString bosIseTire(const QString& metin)
{
    // A value of nothing but spaces counts as empty, so the printed row still shows a dash after
    // its caption.
    const QString kirpik = metin.trimmed();
    return kirpik.isEmpty() ? QStringLiteral("-") : kirpik;
}

// On small labels the fixed rows run past the edges. A half-cut line or barcode would only
// mislead the clerk, so what does not fit whole (or has no area at all) is left off.
std::vector<SahneOgesi> sigmayanlariAt(std::vector<SahneOgesi> ogeler, double genislikMm, double yukseklikMm)
{
    // Tolerance for rounding: an element that ends exactly on the label edge must not be dropped
    // because its computed right or bottom side is a hair larger.
    constexpr double pay = 1e-9;
    std::erase_if(ogeler, [&](const SahneOgesi& oge) {
        if (ogeBos(oge))
            return true;
        const QRectF a = ogeAlani(oge);
        return a.left() < -pay || a.top() < -pay || a.right() > genislikMm + pay ||
               a.bottom() > yukseklikMm + pay;
    });
    return ogeler;
}

// Lays the rows out from top to bottom, with `y` carrying the position, and takes no care of the
// label's edges. The result may overrun a small label, so callers pass it through sigmayanlariAt.
// W and H are the label size in mm.
std::vector<SahneOgesi> taniOgeleri(const QString& dilYazisi, int dpi, int hizSirasi, int koyuluk,
                                    const QString& yaziciAdi, double W, double H)
{
    const double B = W - 2 * kenarMm;
    // Five equal columns, one for each darkness step.
    const double c = B / 5;
    // One printer dot in mm. Barcode modules and rule thicknesses are multiples of it, so they
    // fall on whole dots.
    const double d = noktadanMm(1, dpi);
    const std::array<int, 5> basamaklar = koyulukBasamaklari(koyuluk);

    std::vector<SahneOgesi> ogeler;
    ogeler.push_back(yazi(kenarMm, kenarMm, B, 9, YaziTipi::siyah, taniBasligi));
    for (int i = 0; i < 5; ++i) {
        const double x = kenarMm + i * c;
        // The boxes start 1 mm below the title row: 3.5 + 3.81 + 1 = 8.31.
        ogeler.push_back(SahneKutusu{.x = x, .y = 8.31, .genislik = 6, .yukseklik = 6});
        // The 3.81 mm text row is centred on the 6 mm box: 8.31 + (6 - 3.81) / 2 = 9.405. It
        // starts 0.8 mm right of the box.
        ogeler.push_back(yazi(x + 6.8, 9.405, c - 7, 9, YaziTipi::kalin,
                              QString(QChar(koyulukHarfleri[i])) + u' ' + QString::number(basamaklar[i])));
    }
    // Bottom of the boxes, 14.31, plus a gap of 2 mm.
    double y = 16.31;
    for (const double z : ornekPuntolar) {
        ogeler.push_back(yazi(kenarMm, y, B, z, YaziTipi::normal, karakterOrnegi));
        y += satirMm(z);
    }
    y += 2;

    const double altlik = satirMm(5);
    // Shares the height left over among three barcodes, each with a caption and a 1.5 mm gap. The
    // 12.08 mm is the block below them: the last row starts at 9.54 and is 2.54 high. On a 100 mm
    // label y is 44.56, so hb is about 9.67 mm. On a 50 mm label the minimum of 4 applies, the
    // first barcode ends near 50.67 and sigmayanlariAt removes it.
    const double hb = std::clamp((H - kenarMm - y - 12.08) / 3 - altlik - 1.5, 4.0, 14.0);
    const int n = ornekModulSayisi();
    for (const double m : ornekModullerMm) {
        // Nearest whole number of dots, but at least two. At 300 dpi a dot is 0.0847 mm, so 0.375
        // mm becomes 4 dots, or 0.339 mm. At 150 dpi 0.25 mm would round to one dot and is raised
        // to two.
        const int t = std::max(2, static_cast<int>(std::lround(m / d)));
        const double mm = t * d;
        ogeler.push_back(yazi(kenarMm, y, B, 5, YaziTipi::normal,
                              virgulluKisa(m) + QStringLiteral(" mm · ") + QString::number(t) +
                                  QStringLiteral(" nokta · ") + ornekBarkod));
        y += altlik;
        // The barcode starts ten modules from the label edge, not at kenarMm, which leaves the
        // quiet zone Code 128 asks for. Position, width and quiet zone use the rounded module
        // `mm`; using `m` here would break the whole-dot widths.
        ogeler.push_back(SahneBarkodu{.x = 10 * mm,
                                      .y = y,
                                      .genislik = n * mm,
                                      .yukseklik = hb,
                                      .veri = ornekBarkod,
                                      .modulMm = mm,
                                      .solBosluk = 10 * mm});
        y += hb + 1.5;
    }

    // Below 47 mm of width there is no room for the horizontal rules; the vertical ones then stand
    // right after the caption.
    const double L = std::max(0.0, std::min((B - 36) / 2 - 2, 22.0));
    // Distance between the starts of the two horizontal rules. A 100 mm label gives L = 22 and S =
    // 24: the horizontal rules start at 25.5 and 49.5, the vertical ones at 75.5 and 79.5. At 47
    // mm L is 0, and the vertical ones move to 31.5 and 35.5.
    const double S = L + 2;
    ogeler.push_back(yazi(kenarMm, y + 1.2, 20, 6, YaziTipi::normal, QStringLiteral("ÇİZGİ 1 · 2 NOKTA")));
    for (int i = 0; i < 2; ++i)
        ogeler.push_back(SahneCizgisi{
            .x = 25.5 + i * S, .y = y + 1.5 + 2 * i, .uzunluk = L, .kalinlik = (i + 1) * d, .yatay = true});
    for (int i = 0; i < 2; ++i)
        ogeler.push_back(SahneCizgisi{
            .x = 2 * S + 27.5 + 4 * i, .y = y, .uzunluk = 5, .kalinlik = (i + 1) * d, .yatay = false});

    // Printer name and settings can be longer than the row, so these two rows are clipped instead
    // of single-line.
    ogeler.push_back(yazi(kenarMm, y + 7, B, 6, YaziTipi::normal,
                          QStringLiteral("Yazıcı: ") + bosIseTire(yaziciAdi), true));
    ogeler.push_back(yazi(kenarMm, y + 9.54, B, 6, YaziTipi::normal,
                          QStringLiteral("Dil: ") + bosIseTire(dilYazisi) + QStringLiteral(" · ") +
                              QString::number(dpi) + QStringLiteral(" dpi · Koyuluk: ") +
                              QString::number(koyuluk) + QStringLiteral(" · Hız: ") +
                              QString::number(hizSirasi),
                          true));
    return ogeler;
}

// Settings hold the profile as JSON; a job that needs other printer values prints with a copy.
Ayarlar profilDegistir(const Ayarlar& ayarlar, const YaziciProfiliDegisikligi& degisiklik)
{
    return yaziciProfiliIle(ayarlar, yaziciProfiliOku(ayarlar).kopyala(degisiklik));
}

// Wraps finished scenes in a task, because the print service expects a scene producer that returns
// one.
QCoro::Task<std::vector<EtiketSahnesi>> hazirSahneler(std::vector<EtiketSahnesi> sahneler)
{
    co_return sahneler;
}

// Takes its arguments by value: they live in the coroutine's frame, so the task does not depend on
// the lambda that started it.
QCoro::Task<std::vector<EtiketSahnesi>> gonderiSahneleri(std::optional<QByteArray> logo, Gonderi gonderi,
                                                         Ayarlar ayarlar, YaziTipiKatalogu katalog)
{
    co_return etiketSahneleriOlustur(logo, gonderi, ayarlar, katalog);
}

// A scene printed as it is: centred on the driver's page, or the label's own page for raster jobs.
QCoro::Task<bool> sahneBas(BaskiServisi& servis, Ayarlar ayarlar, EtiketSahnesi sahne,
                           YaziTipiKatalogu katalog, QString isTuru)
{
    // The lambda is no coroutine itself. It hands a copy of the scene to hazirSahneler, so nothing
    // reads the captures after the call returns. `servis` is the one parameter held by reference
    // and must outlive the task.
    auto gorev = servis.etiketIsiBas(
        ayarlar, sahneSayfaUretici(sahne, katalog, ayarlar), isTuru,
        {.sahneUretici = EtiketSahneleriYapici([sahne] { return hazirSahneler({sahne}); })});
    co_return co_await gorev;
}

// The shipment's label: the driver road and raster jobs draw `sayfaGonderisi` (which may carry
// the test watermark), command jobs lay out `komutGonderisi`.
QCoro::Task<bool> gonderiBas(BaskiServisi& servis, Ayarlar ayarlar, Gonderi sayfaGonderisi,
                             Gonderi komutGonderisi, YaziTipiKatalogu katalog, QString isTuru)
{
    // Both producers keep this pointer, so the service must stay alive until the job has finished.
    const BaskiServisi* s = &servis;
    EtiketSayfasiKurucusu sayfaUretici = [s, sayfaGonderisi, ayarlar,
                                          katalog](int, std::optional<QPageLayout> sayfa) {
        return surucuEtiketPdfOlustur(*s, sayfaGonderisi, ayarlar, katalog, std::move(sayfa));
    };
    EtiketSahneleriYapici sahneUretici = [s, komutGonderisi, ayarlar, katalog] {
        // The logo is read when the producer runs, not when the job is set up.
        return gonderiSahneleri(s->logolar().etiketLogosu, komutGonderisi, ayarlar, katalog);
    };
    auto gorev = servis.etiketIsiBas(ayarlar, std::move(sayfaUretici), isTuru,
                                     {.sahneUretici = std::move(sahneUretici)});
    co_return co_await gorev;
}

// ---- alignment page ----

// mm of a length in points, one decimal, decimal comma: "104,0".
QString mmYazisi(double pt)
{
    return QString::number(pt / ptMm, 'f', 1).replace(u'.', u',');
}

// Text drawn with its top-left corner at `konum` (points). The font stays at its reference size and
// the painter scales it, so the size is exact and the PDF keeps real, extractable text.
void yaziCiz(QPainter& boyaci, const YaziTipiKatalogu& katalog, YaziTipi tip, double punto, QPointF konum,
             const QString& metin)
{
    // A font without a usable scale draws nothing, and the rest of the page goes on.
    const OlcekliYaziTipi yazi = katalog.varsayilanAile().olcekliYaziTipi(tip, punto);
    if (yazi.olcek <= 0)
        return;
    boyaci.save();
    boyaci.setFont(yazi.yazi);
    // Move first, then scale. In the other order `konum` would be scaled as well and the text
    // would land in the wrong place.
    boyaci.translate(konum);
    boyaci.scale(yazi.olcek, yazi.olcek);
    // drawText places the baseline, so the ascent is added to make `konum` the top of the text.
    boyaci.drawText(QPointF(0, QFontMetricsF(yazi.yazi).ascent()), metin);
    boyaci.restore();
}

// Whole millimetres that fit into a length in points; a length that is a whole number of mm
// (104 mm = 294.8031… pt) must not lose its last mark to rounding.
int tamMm(double pt)
{
    return static_cast<int>(std::floor(pt / ptMm + 1e-9));
}

// Works in points. The top and bottom rulers have a mark every millimetre, the side rulers every
// five. Marks start exactly at the page edge, so the part the printer cannot reach is missing on
// paper and the first visible mark shows how much was lost.
void cetvelleriCiz(QPainter& boyaci, const YaziTipiKatalogu& katalog, double Pw, double Ph)
{
    const QBrush siyah(Qt::black);
    for (int j = 0; j <= tamMm(Pw); ++j) {
        const double x = j * ptMm;
        const double boy = (j % 10 == 0 ? 6 : j % 5 == 0 ? 4 : 2) * ptMm;
        boyaci.fillRect(QRectF(x, 0, 0.5, boy), siyah);
        boyaci.fillRect(QRectF(x, Ph - boy, 0.5, boy), siyah);
        // Numbers stand at each full centimetre except 0, below the top marks and above the bottom
        // ones. The 8 pt in the lower position leave room for the 6 pt digits.
        if (j % 10 == 0 && j > 0) {
            yaziCiz(boyaci, katalog, YaziTipi::kalin, 6, QPointF(x + 1, 6 * ptMm), QString::number(j));
            yaziCiz(boyaci, katalog, YaziTipi::kalin, 6, QPointF(x + 1, Ph - 6 * ptMm - 8),
                    QString::number(j));
        }
    }
    for (int k = 0; k <= tamMm(Ph); k += 5) {
        const double y = k * ptMm;
        const double boy = (k % 10 == 0 ? 5 : 3) * ptMm;
        boyaci.fillRect(QRectF(0, y, boy, 0.5), siyah);
        boyaci.fillRect(QRectF(Pw - boy, y, boy, 0.5), siyah);
    }
    // The 0.8 pt line is shifted by half its thickness to sit on the page centre. It stops 12 mm
    // short of the top and bottom, clear of the ruler marks and digits.
    boyaci.fillRect(QRectF(Pw / 2 - 0.4, 12 * ptMm, 0.8, Ph - 24 * ptMm), siyah);
}

// Has to run after cetvelleriCiz: the white box covers the middle part of the centre line, which
// would otherwise run through the text.
void bilgiKutusuCiz(QPainter& boyaci, const YaziTipiKatalogu& katalog, double Pw, const QMarginsF& kenar,
                    double etiketGenislikMm, double etiketYukseklikMm, double Ph)
{
    struct Satir
    {
        QString metin;
        YaziTipi tip;
        double punto;
        double boslukOnce; // pt above the line
    };
    const std::vector<Satir> satirlar{
        {QStringLiteral("HİZALAMA TESTİ"), YaziTipi::siyah, 12, 0},
        {QStringLiteral("Sürücü sayfası: ") + mmYazisi(Pw) + QStringLiteral(" × ") + mmYazisi(Ph) +
             QStringLiteral(" mm"),
         YaziTipi::kalin, 8, 4},
        {QStringLiteral("Ayardaki etiket: ") + mmYazisi(etiketGenislikMm * ptMm) + QStringLiteral(" × ") +
             mmYazisi(etiketYukseklikMm * ptMm) + QStringLiteral(" mm"),
         YaziTipi::kalin, 8, 0},
        {QStringLiteral("Basılamayan kenar: sol ") + mmYazisi(kenar.left()) + QStringLiteral(" · sağ ") +
             mmYazisi(kenar.right()) + QStringLiteral(" · üst ") + mmYazisi(kenar.top()) +
             QStringLiteral(" mm"),
         YaziTipi::kalin, 8, 0},
        {QStringLiteral("Cetvelde kâğıdın SOL ve SAĞ kenarına denk gelen"), YaziTipi::kalin, 8, 4},
        {QStringLiteral("değerleri okuyup Ayarlar'a girin."), YaziTipi::kalin, 8, 0},
    };
    constexpr double ic = 4;
    // The height is summed before drawing, because the white background must be painted under the
    // text. With these rows it is 8 of padding, 8 of gaps and 62.4 of lines, 78.4 pt in total.
    double yukseklik = 2 * ic;
    for (const Satir& s : satirlar)
        yukseklik += s.boslukOnce + s.punto * satirCarpani;
    const QRectF kutu(14 * ptMm, 16 * ptMm, Pw - 28 * ptMm, yukseklik);
    // The box keeps 14 mm free on each side, so a page 28 mm wide or less gets the rulers without
    // a box. The negated test also catches a width that is not a number.
    if (!(kutu.width() > 0))
        return;
    boyaci.save();
    boyaci.fillRect(kutu, Qt::white);
    // A long line on a narrow page stays inside its box instead of running over the rulers.
    boyaci.setClipRect(kutu, Qt::IntersectClip);
    boyaci.setPen(Qt::black);
    double y = kutu.top() + ic;
    for (const Satir& s : satirlar) {
        y += s.boslukOnce;
        yaziCiz(boyaci, katalog, s.tip, s.punto, QPointF(kutu.left() + ic, y), s.metin);
        y += s.punto * satirCarpani;
    }
    boyaci.restore();
}

QCoro::Task<QByteArray> hizalamaSayfasiUret(QPageLayout sayfa, YaziTipiKatalogu katalog, double genislikMm,
                                            double yukseklikMm);

} // namespace

// The lowest step is held in 0..40, which keeps the highest, 60 above it, within 100. 50 gives 20,
// 35, 50, 65, 80. 10 gives 0, 15, 30, 45, 60, and 90 gives 40, 55, 70, 85, 100, so near the ends
// the current value is no longer the middle step.
std::array<int, 5> koyulukBasamaklari(int koyuluk)
{
    const int k = std::clamp(koyuluk, 0, 100);
    const int taban = std::clamp(k - 30, 0, 40);
    return {taban, taban + 15, taban + 30, taban + 45, taban + 60};
}

// The steps come from the current darkness and `koyuluk` is measured against them. With 50 as
// current, 60 is 5 away from 65 and 10 away from 50, so the letter is D. Whole numbers cannot tie,
// since the steps lie 15 apart. A value beyond the ends gets A or E.
char koyulukHarfi(int koyuluk, int mevcutKoyuluk)
{
    const std::array<int, 5> basamaklar = koyulukBasamaklari(mevcutKoyuluk);
    std::size_t enYakin = 0;
    for (std::size_t i = 1; i < basamaklar.size(); ++i)
        if (std::abs(basamaklar[i] - koyuluk) < std::abs(basamaklar[enYakin] - koyuluk))
            enYakin = i;
    return koyulukHarfleri[enYakin];
}

EtiketSahnesi taniEtiketiSahnesi(const QString& dilYazisi, int dpi, int hizSirasi, int koyuluk,
                                 const QString& yaziciAdi, double genislikMm, double yukseklikMm)
{
    return EtiketSahnesi(
        genislikMm, yukseklikMm,
        sigmayanlariAt(taniOgeleri(dilYazisi, dpi, hizSirasi, koyuluk, yaziciAdi, genislikMm, yukseklikMm),
                       genislikMm, yukseklikMm));
}

// Reuses the diagnostic scene, built with the current darkness so the A to E boxes match on each
// label of a series. It then changes the title, writes this label's own darkness into the settings
// row and adds the step letter.
EtiketSahnesi ayarEtiketiSahnesi(const QString& dilYazisi, int dpi, int hizSirasi, int buKoyuluk,
                                 int mevcutKoyuluk, const QString& yaziciAdi, double genislikMm,
                                 double yukseklikMm)
{
    const EtiketSahnesi tani =
        taniEtiketiSahnesi(dilYazisi, dpi, hizSirasi, mevcutKoyuluk, yaziciAdi, genislikMm, yukseklikMm);
    static const QRegularExpression koyulukDegeri(QStringLiteral("Koyuluk: \\d+"));
    std::vector<SahneOgesi> ogeler;
    ogeler.reserve(tani.ogeler().size() + 1);
    for (SahneOgesi oge : tani.ogeler()) {
        if (auto* s = std::get_if<SahneYazisi>(&oge)) {
            if (s->metin == taniBasligi) {
                // Makes room for the letter box. On a 100 mm label the title now ends at 82.5 and
                // the box runs from 84.5 to 96.5.
                s->genislik -= 14;
                s->metin = ayarBasligi;
                s->kirp = true;
                s->tekSatir = false;
                s->yatayHiza = YatayHiza::sol;
                s->dikeyHiza = DikeyHiza::ust;
            } else if (s->metin.startsWith(QStringLiteral("Dil:"))) {
                // The scene was built with the current darkness, so this row would otherwise
                // report a value the label is not printed with.
                s->metin.replace(koyulukDegeri, QStringLiteral("Koyuluk: ") + QString::number(buKoyuluk));
            }
        }
        ogeler.push_back(std::move(oge));
    }
    SahneYazisi harf = yazi(genislikMm - 15.5, 1.2, 12, 16, YaziTipi::siyah,
                            QString(QChar(koyulukHarfi(buKoyuluk, mevcutKoyuluk))), true);
    // Replaces the height yazi derived from the font size. The box ends at 8.0 mm, just above the
    // step boxes at 8.31.
    harf.yukseklik = 6.8;
    harf.yatayHiza = YatayHiza::orta;
    harf.dikeyHiza = DikeyHiza::orta;
    harf.ters = true;
    ogeler.push_back(harf);
    // Filtered again because the letter box is new; on a very narrow label it can fall outside and
    // is then left off.
    return EtiketSahnesi(genislikMm, yukseklikMm, sigmayanlariAt(std::move(ogeler), genislikMm, yukseklikMm),
                         tani.deneme());
}

// With the test flag off there is no watermark to separate, so motorKarsilastirmaBas passes the
// same shipment for page and command jobs.
Gonderi karsilastirmaGonderisiYap(EtiketMotoru motor)
{
    return denemeGonderisiYap(
        motor == EtiketMotoru::yeni ? QStringLiteral("YENİ MOTOR") : QStringLiteral("MEVCUT MOTOR"), false);
}

QByteArray hizalamaSayfasiPdf(const QPageLayout& sayfa, const YaziTipiKatalogu& katalog,
                              double etiketGenislikMm, double etiketYukseklikMm)
{
    const QSizeF boyut = sayfaBoyutuPt(sayfa);
    const double Pw = boyut.width();
    const double Ph = boyut.height();
    // Draws in points whatever the device resolution is: the scale comes first, and the clip and
    // both drawing steps rely on it.
    const auto ciz = [&](QPainter& boyaci, double pikselPt) {
        boyaci.scale(pikselPt, pikselPt); // from here on, points
        boyaci.setClipRect(QRectF(0, 0, Pw, Ph));
        boyaci.setPen(Qt::black);
        cetvelleriCiz(boyaci, katalog, Pw, Ph);
        bilgiKutusuCiz(boyaci, katalog, Pw, sayfaKenarlariPt(sayfa), etiketGenislikMm, etiketYukseklikMm, Ph);
    };
    // The writer reports failures through the callback, which turns its message into this page's
    // own exception type.
    return tekSayfaPdfYaz(boyut, ciz,
                          {"Hizalama sayfasının boyutu geçersiz.", "Hizalama sayfası kurulamadı.",
                           "Hizalama sayfası yazılamadı."},
                          [](const char* metin) { throw HizalamaSayfasiHatasi(metin); });
}

namespace {
QCoro::Task<QByteArray> hizalamaSayfasiUret(QPageLayout sayfa, YaziTipiKatalogu katalog, double genislikMm,
                                            double yukseklikMm)
{
    // An exception from the drawing is kept in the task and reaches the caller that awaits it.
    co_return hizalamaSayfasiPdf(sayfa, katalog, genislikMm, yukseklikMm);
}
} // namespace

QCoro::Task<bool> taniEtiketiBas(BaskiServisi& servis, Ayarlar ayarlar, YaziTipiKatalogu katalog)
{
    if (ayarlar.etiketYazici.isEmpty())
        co_return false;
    const YaziciProfili p = yaziciProfiliOku(ayarlar);
    const EtiketSahnesi sahne =
        taniEtiketiSahnesi(degerBasligi(p.dil), p.dpi, degerSirasi(p.hiz), p.koyuluk, ayarlar.etiketYazici,
                           ayarlar.etiketGenislikMm, ayarlar.etiketYukseklikMm);
    auto gorev = sahneBas(servis, ayarlar, sahne, katalog, QStringLiteral("tani"));
    co_return co_await gorev;
}

QCoro::Task<bool> ayarEtiketiBas(BaskiServisi& servis, Ayarlar ayarlar, YaziTipiKatalogu katalog, int koyuluk)
{
    if (ayarlar.etiketYazici.isEmpty())
        co_return false;
    const YaziciProfili p = yaziciProfiliOku(ayarlar);
    // Checked after the printer name, so without a chosen printer even a driver profile returns
    // false instead of throwing.
    if (p.dil == YaziciDili::surucu)
        throw EtiketBaskiHatasi(QStringLiteral("Sürücü yönteminde koyuluk ayar etiketiyle seçilemez."));
    // One clamped value feeds both the label text and the print settings, so the label states the
    // darkness it is printed with.
    const int e = std::clamp(koyuluk, 0, 100);
    const EtiketSahnesi sahne =
        ayarEtiketiSahnesi(degerBasligi(p.dil), p.dpi, degerSirasi(p.hiz), e, p.koyuluk, ayarlar.etiketYazici,
                           ayarlar.etiketGenislikMm, ayarlar.etiketYukseklikMm);
    // The scene needs the current darkness for its steps, the job the new one. With 50 stored and
    // 65 asked for, the label shows D and prints at 65, while `ayarlar` keeps 50.
    const Ayarlar kopya = profilDegistir(ayarlar, {.koyuluk = e});
    auto gorev = sahneBas(servis, kopya, sahne, katalog, QStringLiteral("ayar-etiketi"));
    co_return co_await gorev;
}

QCoro::Task<bool> dilTestiBas(BaskiServisi& servis, Ayarlar ayarlar, YaziciDili dil, YaziTipiKatalogu katalog)
{
    if (ayarlar.etiketYazici.isEmpty())
        co_return false;
    // Replaces just the language; the profile's other values stay as set, so the trial prints with
    // the clerk's speed, darkness and resolution.
    const Ayarlar kopya = profilDegistir(ayarlar, {.dil = dil});
    const Gonderi ornek = denemeGonderisiYap();
    Gonderi komutOrnegi = ornek;
    komutOrnegi.deneme = false; // command jobs draw no watermark
    auto gorev = gonderiBas(servis, kopya, ornek, komutOrnegi, katalog, QStringLiteral("dil-testi"));
    co_return co_await gorev;
}

QCoro::Task<std::optional<bool>> hizalamaSayfasiBas(BaskiServisi& servis, Ayarlar ayarlar,
                                                    YaziTipiKatalogu katalog)
{
    if (ayarlar.etiketYazici.isEmpty())
        co_return std::nullopt;
    // Uses the page format handed over by the print service, or the label format from the settings
    // when there is none. No scene producer is given for this job.
    EtiketSayfasiKurucusu uret = [ayarlar, katalog](int, std::optional<QPageLayout> sayfa) {
        return hizalamaSayfasiUret(sayfa.value_or(etiketSayfaBicimi(ayarlar)), katalog,
                                   ayarlar.etiketGenislikMm, ayarlar.etiketYukseklikMm);
    };
    auto gorev = servis.etiketIsiBas(ayarlar, std::move(uret), QStringLiteral("hizalama"));
    // An empty result means that no printer was chosen; a false one comes from the print road.
    co_return co_await gorev;
}

QCoro::Task<bool> motorKarsilastirmaBas(BaskiServisi& servis, Ayarlar ayarlar, YaziTipiKatalogu katalog)
{
    if (ayarlar.etiketYazici.isEmpty())
        co_return false;
    bool hepsi = true;
    for (const EtiketMotoru motor : {EtiketMotoru::mevcut, EtiketMotoru::yeni}) {
        const Ayarlar kopya = ayarlar.kopyala({.etiketMotoru = motor});
        const Gonderi ornek = karsilastirmaGonderisiYap(motor);
        auto gorev = gonderiBas(servis, kopya, ornek, ornek, katalog,
                                QStringLiteral("karsilastirma-") + etiketMotoruAnahtari(motor));
        // Awaited before it is combined with `hepsi`, so a false result for the first engine does
        // not keep the second label from printing. An exception does end the loop, and the second
        // label is then not sent.
        const bool sonuc = co_await gorev;
        hepsi = hepsi && sonuc;
    }
    co_return hepsi;
}

} // namespace nuvelo
