// Brand elements of the start-up screens and the side menu: the product logo, the wordmark and
// the maker line. A brand image that cannot be loaded is drawn in its place, never left as a hole.
#pragma once

#include <QLabel>
#include <QWidget>

namespace nuvelo {

// The product's square logo at `boyut` × `boyut`; without the image an accent square with a
// price-tag icon.
QLabel* markaLogosu(double boyut, QWidget* ust = nullptr);

// The wordmark at a height; without the image the name as text ("Nu" in ink, "velo" in accent).
class MarkaBasligi : public QLabel
{
    Q_OBJECT
public:
    MarkaBasligi(double yukseklik, bool ortala, QWidget* ust = nullptr);
    // True when the image was found (false: the text stands in).
    bool resimli() const { return resimli_; }

private:
    bool resimli_ = false;
};

// "Nuvelo, bir <maker's logo> ürünüdür  ·  " + ekMetin, centred, 11.5 px muted.
QLabel* ureticiSatiri(const QString& ekMetin, QWidget* ust = nullptr);
// The support line of the start-up screens: "Destek: " and the number (empty: no number).
QString destekSatiri(const QString& destekTelefonu);

} // namespace nuvelo
