// A laid-out label: its size and its drawing items. Layouts make scenes; the painter, the
// rasteriser, label PDFs and printer commands only read them.
// Positions and sizes in millimetres from the label's top-left corner (y down); font sizes and
// letter spacing in points.
#pragma once

#include "core/yazi_tipi_katalogu.h"

#include <QByteArray>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace nuvelo {

enum class SahneRengi { siyah, beyaz, gri };
enum class YatayHiza { sol, orta, sag };
enum class DikeyHiza { ust, orta };
enum class YaziDondurme { yok, yukari90 };
enum class BarkodTuru { code128 };

// Text forms: the set's name, a point and the value's name ("SahneRengi.gri").
QString metin(SahneRengi deger);
QString metin(YatayHiza deger);
QString metin(DikeyHiza deger);
QString metin(YaziDondurme deger);
QString metin(BarkodTuru deger);
QString metin(YaziTipi deger);

// Grey of boxes, rules and text backgrounds on screen (184/255 per channel) and the placeholder
// grey of an image that has not been decoded (221/255).
inline constexpr int sahneGriDegeri = 184;
inline constexpr int resimYerTutucuGriDegeri = 221;

// A text in a box.
struct SahneYazisi
{
    double x = 0;         // mm, left edge of the box
    double y = 0;         // mm, top edge
    double genislik = 0;  // mm
    double yukseklik = 0; // mm
    QString metin{};      // may hold "\n"
    YaziTipi yaziTipi = YaziTipi::normal;
    double punto = 10;                    // pt, the size drawn
    double istenenPunto = 10;             // pt, the size the layout asked for before fitting
    std::optional<double> enKucukPunto{}; // pt, the smallest size fitting could use
    YatayHiza yatayHiza = YatayHiza::sol;
    DikeyHiza dikeyHiza = DikeyHiza::ust;
    std::optional<int> enFazlaSatir{}; // lines of a wrapping text; none: unlimited
    bool kirp = false;                 // one line, cut at the box
    bool tekSatir = false;             // one line
    double harfAraligi = 0;            // pt after every character
    double icBoslukX = 0;              // mm, left and right
    double icBoslukY = 0;              // mm, top and bottom
    bool ters = false;                 // black box, white text
    bool griZemin = false;             // grey box behind black text (not with ters)
    YaziDondurme dondurme = YaziDondurme::yok;
    QString yaziAilesi = varsayilanYaziTipiKimligi; // font id
    std::optional<QString> rol{};                   // shipment field shown, "baslik" for a title

    bool operator==(const SahneYazisi&) const = default;
};

// A straight rule; drawn black in every output.
struct SahneCizgisi
{
    double x = 0;        // mm
    double y = 0;        // mm
    double uzunluk = 0;  // mm, along x when yatay, else along y
    double kalinlik = 0; // mm
    bool yatay = true;
    SahneRengi renk = SahneRengi::siyah;

    bool operator==(const SahneCizgisi&) const = default;
};

// A filled rectangle (filled whole; frames are built from boxes or rules).
struct SahneKutusu
{
    double x = 0;         // mm
    double y = 0;         // mm
    double genislik = 0;  // mm
    double yukseklik = 0; // mm
    SahneRengi renk = SahneRengi::siyah;
    double cerceve = 0; // mm, always 0

    bool operator==(const SahneKutusu&) const = default;
};

// A Code 128 symbol drawn to fill its rectangle, without a readable line.
struct SahneBarkodu
{
    double x = 0;         // mm, left edge of the bars
    double y = 0;         // mm, top edge of the bars
    double genislik = 0;  // mm, module count × modulMm
    double yukseklik = 0; // mm, bar height
    BarkodTuru tur = BarkodTuru::code128;
    QString veri{};
    double modulMm = 0;   // mm, one module as laid out
    double solBosluk = 0; // mm, the centring offset the layout left (not drawn)
    bool yaziGoster = false;

    bool operator==(const SahneBarkodu&) const = default;
};

// A raster image (the label logo), stretched to its rectangle.
struct SahneResmi
{
    double x = 0;         // mm
    double y = 0;         // mm
    double genislik = 0;  // mm
    double yukseklik = 0; // mm
    QByteArray resim{};   // the encoded file, shared with the logo it came from
    int pikselGenislik = 0;
    int pikselYukseklik = 0;

    bool operator==(const SahneResmi&) const = default;
};

// Equality of items: same kind and equal fields (reals numerically, bytes by content).
using SahneOgesi = std::variant<SahneYazisi, SahneCizgisi, SahneKutusu, SahneBarkodu, SahneResmi>;

// An item that covers no area (width, height, length or thickness not above 0, or a position or
// size that is not a finite number) is empty: every output skips it instead of drawing, allocating
// or rounding with it.
bool ogeBos(const SahneOgesi& oge);
// The box an item covers on the label, in mm (a rule: its length by its thickness).
QRectF ogeAlani(const SahneOgesi& oge);

// One laid-out label. Immutable: its item list is fixed once built; copies share it.
class EtiketSahnesi
{
public:
    EtiketSahnesi(double genislikMm, double yukseklikMm, std::vector<SahneOgesi> ogeler, bool deneme = false);

    double genislikMm() const { return genislikMm_; }
    double yukseklikMm() const { return yukseklikMm_; }
    const std::vector<SahneOgesi>& ogeler() const { return *ogeler_; }
    bool deneme() const { return deneme_; }

    // A scene whose width or height is not above 0 (or not finite) has nothing to show.
    bool bos() const;

    bool operator==(const EtiketSahnesi& diger) const;

private:
    double genislikMm_;
    double yukseklikMm_;
    std::shared_ptr<const std::vector<SahneOgesi>> ogeler_;
    bool deneme_;
};

// Hashes consistent with equality (equal reals and equal byte contents hash alike).
size_t qHash(const SahneYazisi& oge, size_t tohum = 0);
size_t qHash(const SahneCizgisi& oge, size_t tohum = 0);
size_t qHash(const SahneKutusu& oge, size_t tohum = 0);
size_t qHash(const SahneBarkodu& oge, size_t tohum = 0);
size_t qHash(const SahneResmi& oge, size_t tohum = 0);
size_t qHash(const SahneOgesi& oge, size_t tohum = 0);
size_t qHash(const EtiketSahnesi& sahne, size_t tohum = 0);

// Text forms: the kind's name and its field values in order, "EtiketSahnesi(104.0×101.6, ...)".
// Reals are written as reals (3 → "3.0"); an image's bytes are written as their count.
QString metin(const SahneOgesi& oge);
QString metin(const EtiketSahnesi& sahne);

} // namespace nuvelo

template <> struct std::hash<nuvelo::EtiketSahnesi>
{
    size_t operator()(const nuvelo::EtiketSahnesi& s) const { return nuvelo::qHash(s); }
};
