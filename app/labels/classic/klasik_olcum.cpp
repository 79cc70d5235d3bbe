// Tracking code, module count, piece counter and the fitting searches of the label layouts.
#include "labels/classic/klasik_olcum.h"

#include "labels/scene/kod128.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace nuvelo {

// Turns a shipment id into the code that labels print and encode, and answers the sizing questions
// of the layouts. takipNumarasi builds the spaced code, barkodVerisi strips it for the symbol, and
// modulSayisi gives the module count that modulKati takes. Wrap counts go through OlculmusMetin,
// which measures the words once at 1 pt, so the height search can try many sizes without measuring
// again.
QString takipNumarasi(const Gonderi& gonderi)
{
    const QString rakamlar = QString::number(gonderi.id.value_or(0)).rightJustified(12, QChar(u'0'));
    QStringList gruplar;
    for (qsizetype i = 0; i < rakamlar.size(); i += 4)
        gruplar << rakamlar.mid(i, 4);
    return QStringLiteral("TR ") + gruplar.join(QChar(u' '));
}

QString barkodVerisi(const Gonderi& gonderi)
{
    return takipNumarasi(gonderi).remove(QChar(u' '));
}

int modulSayisi(const QString& veri)
{
    Kod128Sembolu sembol;
    try {
        sembol = kod128Kodla(veri);
    } catch (const Kod128Hatasi&) {
        return 0;
    }
    // Dividing by the narrowest positive bar makes the count independent of the symbol's unit: a
    // total of 202 with a narrowest bar of 2 gives 101. Without a positive bar the result is 0,
    // which also avoids a division by zero.
    int enDar = 0;
    for (const Kod128Cubugu& c : sembol.cubuklar)
        if (c.genislikModul > 0 && (enDar == 0 || c.genislikModul < enDar))
            enDar = c.genislikModul;
    if (enDar == 0)
        return 0;
    return int(std::lround(double(sembol.modulSayisi) / enDar));
}

int modulKati(int modul, double genislikMm)
{
    // The larger factor is tried first. For 100 modules, factor 4 needs 120 × 4 dots, about 60 mm,
    // and factor 3 about 45 mm; anything narrower gets 2 without a check.
    for (int kat : {4, 3})
        if ((modul + 20) * kat * modulBirimiMm <= genislikMm)
            return kat;
    return 2;
}

QString sayacMetni(const Gonderi& gonderi, std::optional<int> sira, std::optional<int> toplam)
{
    if (toplam && *toplam >= 2)
        return QStringLiteral("%1/%2").arg(sira.value_or(1)).arg(*toplam);
    return QString::number(std::max(gonderi.adet, 1));
}

double aralikliGenislik(const YaziTipiKatalogu& katalog, YaziTipi tip, const QString& metin, double punto,
                        double harfAraligi)
{
    return katalog.metinGenisligiPt(tip, metin, punto) + double(metin.size()) * harfAraligi;
}

namespace {

// The words of a text measured once at 1 pt, line by line: a wrap count at any size only compares
// these widths with the line width over the size.
struct OlculmusMetin
{
    std::vector<std::vector<double>> satirlar;
    double bosluk = 0;
    double enGenisKelime = 0;

    OlculmusMetin(const YaziTipiKatalogu& katalog, YaziTipi tip, const QString& metin)
        : bosluk(katalog.metinGenisligiPt(tip, QStringLiteral(" "), 1))
    {
        for (const QString& satir : metin.split(QChar(u'\n'))) {
            // Added even when the line has no words, so a blank line still counts as one in
            // satirSayisi.
            std::vector<double>& kelimeler = satirlar.emplace_back();
            for (const QString& kelime : satir.split(QChar(u' '), Qt::SkipEmptyParts)) {
                kelimeler.push_back(katalog.metinGenisligiPt(tip, kelime, 1));
                enGenisKelime = std::max(enGenisKelime, kelimeler.back());
            }
        }
    }

    // `sinir` is the line width divided by the font size, because the stored widths are for 1 pt:
    // 120 pt at size 10 gives 12.
    int satirSayisi(double sinir) const
    {
        if (enGenisKelime > sinir)
            return sigmayanSatirSayisi;
        int sayi = 0;
        for (const std::vector<double>& kelimeler : satirlar) {
            sayi += 1;
            double genislik = -1; // no word on the line yet
            for (double k : kelimeler) {
                if (genislik < 0) {
                    genislik = k;
                } else if (genislik + bosluk + k <= sinir) {
                    genislik += bosluk + k;
                } else {
                    sayi += 1;
                    genislik = k;
                }
            }
        }
        return sayi;
    }
};

} // namespace

int satirSayisi(const YaziTipiKatalogu& katalog, YaziTipi tip, const QString& metin, double genislikPt,
                double punto)
{
    return OlculmusMetin(katalog, tip, metin).satirSayisi(genislikPt / punto);
}

double tekSatiraSigdir(const YaziTipiKatalogu& katalog, const QString& metin, double genislikPt,
                       double harfAraligi, double baslangicPt, double enKucukPt)
{
    double punto = baslangicPt;
    if (metin.isEmpty())
        return punto;
    // Text that still does not fit is returned at the last size tried: from 12.4 with a minimum of
    // 12 the result is 11.9.
    while (punto > enKucukPt &&
           aralikliGenislik(katalog, YaziTipi::siyah, metin, punto, harfAraligi) > genislikPt)
        punto -= 0.5;
    return punto;
}

double yuksekligeSigdir(const YaziTipiKatalogu& katalog, YaziTipi tip, const QString& metin,
                        double genislikPt, double yukseklikPt, double baslangicPt, double enKucukPt)
{
    const OlculmusMetin olcu(katalog, tip, metin);
    // A word wider than the line needs no case of its own: sigmayanSatirSayisi makes the product
    // far larger than a label height, so that size is rejected.
    for (double punto = baslangicPt; punto > enKucukPt; punto -= 0.5)
        if (double(olcu.satirSayisi(genislikPt / punto)) * punto * 1.2 <= yukseklikPt)
            return punto;
    return enKucukPt;
}

} // namespace nuvelo
