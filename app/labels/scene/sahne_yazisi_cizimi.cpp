// Paragraph building and drawing of a scene text, in pixels of the painter's device.
#include "labels/scene/sahne_yazisi_cizimi.h"

#include <QDebug>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLine>
#include <QTextOption>

#include <atomic>
#include <cmath>

namespace nuvelo {

namespace {

constexpr double satirYuksekligiCarpani = 1.2;
// Width a text that must not wrap is laid out at; line breaks in the text still start lines.
constexpr double sarmasizGenislik = 1'000'000;

bool pozitif(double d)
{
    return std::isfinite(d) && d > 0;
}

// A font object of the paragraph's own, never a copy of the catalogue's: copies of a QFont share
// its private data, whose engine cache is filled lazily and is not safe to fill from two threads
// (a print job's worker and the window painting a preview). A new font of the same description
// loads the same engine from the font cache of the calling thread, so it draws the same glyphs.
QFont katalogYaziTipi(const YaziTipiTanimi& d, YaziTipi tip)
{
    try {
        const YaziTipiKatalogu katalog = yaziTipleriniYukle();
        if (const YaziTipiAilesi* aile = katalog.aile(d.kimlik))
            return cizimYaziTipiKur(aile->pdfYaziTipleri.at(tip).family(), d, tip);
    } catch (const std::exception& e) {
        // Painting never fails: the text is drawn in whatever the font database has for the name.
        static std::atomic_bool bildirildi = false;
        if (!bildirildi.exchange(true))
            qDebug() << "[nuvelo] etiket yazısı katalogsuz çiziliyor:" << e.what();
    }
    return cizimYaziTipiKur(d.aile, d, tip);
}

// Lays the line out at the widest break width in [genislik, genislik + cikinti] at which its text
// still fits `genislik` by advance: the extra only stands in for the overhang of the last glyph.
void satirGenisliginiAyarla(QTextLine& satir, double genislik, double cikinti)
{
    constexpr double pay = 1e-3;
    satir.setLineWidth(genislik + cikinti);
    if (cikinti <= 0 || satir.horizontalAdvance() <= genislik + pay)
        return;
    // The text a line takes only grows with the break width, so halve the range that fits.
    double sigan = genislik;
    double tasan = genislik + cikinti;
    for (int i = 0; i < 12; ++i) {
        const double orta = (sigan + tasan) / 2;
        satir.setLineWidth(orta);
        (satir.horizontalAdvance() <= genislik + pay ? sigan : tasan) = orta;
    }
    satir.setLineWidth(sigan);
}

} // namespace

OlcekliYaziTipi sahneYaziTipi(const SahneYazisi& oge, double pikselBoyut)
{
    return olcekliYaziTipiKur(katalogYaziTipi(yaziTipiBul(oge.yaziAilesi), oge.yaziTipi), pikselBoyut);
}

YaziParagrafi::YaziParagrafi(const QString& metin, const OlcekliYaziTipi& yazi, double harfAraligiPiksel,
                             std::optional<int> satirSiniri, Qt::Alignment hiza, double genislik)
    : olcek_(yazi.olcek)
{
    QString duz = metin;
    duz.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    duz.replace(QLatin1Char('\n'), QChar::LineSeparator);

    QFont font = yazi.yazi;
    if (harfAraligiPiksel != 0 && std::isfinite(harfAraligiPiksel))
        font.setLetterSpacing(QFont::AbsoluteSpacing, harfAraligiPiksel / olcek_);
    yerlesim_ = std::make_unique<QTextLayout>(duz, font);
    // Lines are aligned below against the paragraph's own width: Qt would align them against the
    // widened break width and push right-aligned or centred text past the box.
    QTextOption secenek(Qt::AlignLeft);
    secenek.setWrapMode(genislik >= sarmasizGenislik ? QTextOption::NoWrap
                                                     : QTextOption::WrapAtWordBoundaryOrAnywhere);
    yerlesim_->setTextOption(secenek);

    // Layouts decide what fits by advance widths; Qt's line breaking also counts the overhang of a
    // slanted last glyph, so a word that fits by advance would wrap. Lines get up to the font's
    // largest overhang on top of their width, but never keep more text than fits by advance.
    const double alanGenisligi = genislik / olcek_;
    const double cikinti = std::max(0.0, -QFontMetricsF(font).minRightBearing());
    const double satirYuksekligi = satirYuksekligiCarpani * font.pixelSize();
    const double hizaPayi = (hiza & Qt::AlignRight) ? 1.0 : (hiza & Qt::AlignHCenter) ? 0.5 : 0.0;
    double enUzun = 0;
    yerlesim_->beginLayout();
    while (!satirSiniri || satirSayisi_ < *satirSiniri) {
        QTextLine satir = yerlesim_->createLine();
        if (!satir.isValid())
            break;
        satirGenisliginiAyarla(satir, alanGenisligi, cikinti);
        const double bosluk = (satirYuksekligi - (satir.ascent() + satir.descent())) / 2;
        // A slanted last glyph is kept inside the box when the line has room for it.
        const double murekkep =
            satir.naturalTextWidth() <= alanGenisligi ? satir.naturalTextWidth() : satir.horizontalAdvance();
        const double x = genislik >= sarmasizGenislik ? 0 : (alanGenisligi - murekkep) * hizaPayi;
        satir.setPosition(QPointF(x, satirSayisi_ * satirYuksekligi + bosluk));
        enUzun = std::max(enUzun, satir.horizontalAdvance());
        ++satirSayisi_;
    }
    yerlesim_->endLayout();
    enUzunSatir_ = enUzun * olcek_;
    yukseklik_ = satirSayisi_ * satirYuksekligi * olcek_;
}

void YaziParagrafi::ciz(QPainter& boyaci, const QPointF& konum) const
{
    boyaci.save();
    boyaci.translate(konum);
    boyaci.scale(olcek_, olcek_);
    yerlesim_->draw(&boyaci, QPointF(0, 0));
    boyaci.restore();
}

std::unique_ptr<YaziParagrafi> yaziParagrafiKur(const SahneYazisi& oge, std::optional<int> satirSiniri,
                                                Qt::Alignment hiza, double p, double genislik)
{
    return std::make_unique<YaziParagrafi>(oge.metin, sahneYaziTipi(oge, oge.punto * p), oge.harfAraligi * p,
                                           satirSiniri, hiza, genislik);
}

namespace {

// Where a scene text's paragraph goes in the area: the top-left corner of its box on the area
// (solX, ustY) and the box's sides; for a rotated text the box is the turned paragraph, which is
// paragrafGenisligi × paragrafYuksekligi before it turns.
struct YaziYeri
{
    std::unique_ptr<YaziParagrafi> paragraf;
    bool dondurulmus = false;
    double solX = 0, ustY = 0;
    double kutuGenisligi = 0, kutuYuksekligi = 0;
    double paragrafGenisligi = 0, paragrafYuksekligi = 0;
};

std::optional<YaziYeri> yaziYeri(const SahneYazisi& oge, double W, double H, double s, double p)
{
    if (oge.metin.isEmpty() || !pozitif(W) || !pozitif(H) || !pozitif(s) || !pozitif(p) ||
        !pozitif(oge.punto))
        return std::nullopt;

    const double icX = std::isfinite(oge.icBoslukX) ? oge.icBoslukX * s : 0;
    const double icY = std::isfinite(oge.icBoslukY) ? oge.icBoslukY * s : 0;
    const double aw = std::max(W - 2 * icX, 1.0);
    const double ah = std::max(H - 2 * icY, 1.0);

    const bool dondurulmus = oge.dondurme == YaziDondurme::yukari90;
    const bool tekSatirli = oge.kirp || oge.tekSatir;
    const bool sarar = !dondurulmus && !tekSatirli;

    std::optional<int> satirSiniri;
    if (tekSatirli && !dondurulmus)
        satirSiniri = 1;
    else if (sarar && oge.enFazlaSatir)
        satirSiniri = std::max(*oge.enFazlaSatir, 0);
    if (satirSiniri == 0)
        return std::nullopt;

    Qt::Alignment hiza = Qt::AlignLeft;
    if (sarar)
        hiza = oge.yatayHiza == YatayHiza::orta  ? Qt::AlignHCenter
               : oge.yatayHiza == YatayHiza::sag ? Qt::AlignRight
                                                 : Qt::AlignLeft;

    auto paragraf = yaziParagrafiKur(oge, satirSiniri, hiza, p, sarar ? aw : sarmasizGenislik);
    const double paragrafGenisligi = sarar ? aw : paragraf->enUzunSatir();
    const double paragrafYuksekligi = paragraf->yukseklik();
    const double kutuGenisligi = dondurulmus ? paragrafYuksekligi : paragrafGenisligi;
    const double kutuYuksekligi = dondurulmus ? paragrafGenisligi : paragrafYuksekligi;

    double ox = aw - kutuGenisligi;
    if (oge.yatayHiza == YatayHiza::orta)
        ox /= 2;
    else if (oge.yatayHiza == YatayHiza::sol)
        ox = 0;
    double oy = ah - kutuYuksekligi;
    if (oge.dikeyHiza == DikeyHiza::orta)
        oy /= 2;
    else
        oy = 0;
    return YaziYeri{std::move(paragraf), dondurulmus,    icX + ox,          icY + oy,
                    kutuGenisligi,       kutuYuksekligi, paragrafGenisligi, paragrafYuksekligi};
}

} // namespace

void sahneYazisiCiz(QPainter& boyaci, const SahneYazisi& oge, double W, double H, double s, double p)
{
    const std::optional<YaziYeri> y = yaziYeri(oge, W, H, s, p);
    if (!y)
        return;
    boyaci.save();
    boyaci.setPen(oge.ters ? Qt::white : Qt::black);
    if (!y->dondurulmus) {
        y->paragraf->ciz(boyaci, QPointF(y->solX, y->ustY));
    } else {
        boyaci.translate(y->solX + y->kutuGenisligi / 2, y->ustY + y->kutuYuksekligi / 2);
        boyaci.rotate(-90);
        y->paragraf->ciz(boyaci, QPointF(-y->paragrafGenisligi / 2, -y->paragrafYuksekligi / 2));
    }
    boyaci.restore();
}

} // namespace nuvelo
