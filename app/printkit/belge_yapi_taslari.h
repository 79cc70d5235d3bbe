// Building blocks shared by the receipt, the list document and the label road: Turkish
// upper-casing, text measuring, the office identity, the font choice and the test watermark.
#pragma once

#include "core/ayarlar.h"
#include "core/yazi_tipi_katalogu.h"
#include "printkit/logolar.h"

#include <QByteArray>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

namespace nuvelo {

// "i" → "İ" and "ı" → "I" first, then ordinary Unicode upper-casing, so izmir → İZMİR.
QString turkceBuyukHarf(const QString& metin);

// Advance width in points of a text in the catalogue's default family for a weight, letter
// spacing excluded (a caller that spaces letters adds spacing × character count itself).
// Throws std::out_of_range when the family has no font for the weight.
double metinGenisligi(const YaziTipiKatalogu& katalog, YaziTipi tip, const QString& metin, double punto);

// A catalogue over the same loaded families whose default is `kimlik`, or "barlow-kosul-italik"
// for an id the catalogue has not loaded.
YaziTipiKatalogu belgeYaziTipiSec(const YaziTipiKatalogu& katalog, const QString& kimlik);

// What documents and labels print about the office.
struct SubeKimligi
{
    QString subeTelefonu; // as stored
    QString altNot;       // receipt footnote, as stored
    std::optional<QByteArray> belgeLogosu;
    std::optional<QByteArray> etiketLogosu;

    bool operator==(const SubeKimligi&) const = default;
};

// The identity from the settings and the print service's loaded logos; no logos when the
// settings' logo flag is off, whatever files are loaded.
SubeKimligi subeKimligiOlustur(const Logolar& logolar, const Ayarlar& ayarlar);

// The "DENEME" watermark of test prints: the catalogue's default family in its siyah weight,
// grey #9E9E9E at opacity 0.35, turned 20° so that it rises from left to right, centred.
class DenemeFiligrani
{
public:
    static inline const QString metin = QStringLiteral("DENEME");

    DenemeFiligrani(const YaziTipiKatalogu& katalog, double punto);

    // Draws over whatever the area holds. The painter works in device pixels (as on a
    // QPdfWriter page), so the size in points follows the device's resolution; the text stays
    // real, extractable text in a PDF.
    void ciz(QPainter& boyaci, const QRectF& alan) const;

private:
    YaziTipiKatalogu katalog_;
    double punto_;
};

DenemeFiligrani denemeFiligrani(const YaziTipiKatalogu& katalog, double punto);

} // namespace nuvelo
