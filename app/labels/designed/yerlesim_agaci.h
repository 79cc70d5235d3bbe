// The layout tree of the design-based label engine: bands from top to bottom, cells from left to
// right, items stacked in a cell (or nested bands). All lengths in millimetres on the label; lists
// of four lengths are left, top, right, bottom.
#pragma once

#include "core/deger_kumesi.h"

#include <QString>

#include <array>
#include <optional>
#include <variant>
#include <vector>

namespace nuvelo {

// The shipment field that a field item shows.
enum class Rol {
    varis,
    aliciAd,
    aliciTel,
    adet,
    cikisSube,
    cikisTel,
    gonderenAd,
    gonderenTel,
    firma,
    tarih,
    kod,
    baslik
};
// How a cell is filled.
enum class ZeminRolu { yok, varis, adet, baslik, siyah, beyaz };
// Horizontal alignment of an item.
enum class Hz { sol, orta, sag };

// The tree's value sets are not stored anywhere; the key is the name, so the layout table and the
// text forms share one spelling.
template <> struct DegerKumesi<Rol>
{
    static constexpr const char* ad = "Rol";
    static constexpr std::array<DegerKaydi<Rol>, 12> degerler{{
        {Rol::varis, "varis", "varis", ""},
        {Rol::aliciAd, "aliciAd", "aliciAd", ""},
        {Rol::aliciTel, "aliciTel", "aliciTel", ""},
        {Rol::adet, "adet", "adet", ""},
        {Rol::cikisSube, "cikisSube", "cikisSube", ""},
        {Rol::cikisTel, "cikisTel", "cikisTel", ""},
        {Rol::gonderenAd, "gonderenAd", "gonderenAd", ""},
        {Rol::gonderenTel, "gonderenTel", "gonderenTel", ""},
        {Rol::firma, "firma", "firma", ""},
        {Rol::tarih, "tarih", "tarih", ""},
        {Rol::kod, "kod", "kod", ""},
        {Rol::baslik, "baslik", "baslik", ""},
    }};
};

template <> struct DegerKumesi<ZeminRolu>
{
    static constexpr const char* ad = "ZeminRolu";
    static constexpr std::array<DegerKaydi<ZeminRolu>, 6> degerler{{
        {ZeminRolu::yok, "yok", "yok", ""},
        {ZeminRolu::varis, "varis", "varis", ""},
        {ZeminRolu::adet, "adet", "adet", ""},
        {ZeminRolu::baslik, "baslik", "baslik", ""},
        {ZeminRolu::siyah, "siyah", "siyah", ""},
        {ZeminRolu::beyaz, "beyaz", "beyaz", ""},
    }};
};

template <> struct DegerKumesi<Hz>
{
    static constexpr const char* ad = "Hz";
    static constexpr std::array<DegerKaydi<Hz>, 3> degerler{{
        {Hz::sol, "sol", "sol", ""},
        {Hz::orta, "orta", "orta", ""},
        {Hz::sag, "sag", "sag", ""},
    }};
};

using DortKenar = std::array<double, 4>; // mm: left, top, right, bottom

// Shipment fields: the shown values of `roller` joined by "  ·  "; font, weight, size factor and
// alignment follow the first role.
struct AlanOgesi
{
    std::vector<Rol> roller;
    double boyut = 0;       // nominal text size, mm
    double harfAraligi = 0; // mm, may be negative
    std::optional<Hz> hiza{};

    bool operator==(const AlanOgesi&) const = default;
};

// A section title, printed in Turkish upper case; "@g", "@a", "@v" stand for the design's titles.
struct SabitYaziOgesi
{
    QString metin;
    double boyut = 0;     // mm
    double yukseklik = 0; // mm of its row; 0 shares the cell's height with the other items
    Hz hiza = Hz::sol;
    bool dikey = false;       // turned to read upward
    double harfAraligi = 0.4; // mm

    bool operator==(const SabitYaziOgesi&) const = default;
};

// The label logo, scaled into its row.
struct LogoOgesi
{
    bool operator==(const LogoOgesi&) const = default;
};

// The Code 128 of the tracking code; only the engine's own barcode band holds one.
struct BarkodOgesi
{
    bool operator==(const BarkodOgesi&) const = default;
};

using HucreOgesi = std::variant<AlanOgesi, SabitYaziOgesi, LogoOgesi, BarkodOgesi>;

struct YerlesimBandi;

struct YerlesimHucresi
{
    std::vector<HucreOgesi> ogeler{};
    // When set, the inner area is laid out as these bands (without gaps) and `ogeler` is unused.
    std::optional<std::vector<YerlesimBandi>> altBantlar{};
    std::optional<double> genislik{}; // mm; none shares the room left by the fixed cells
    double solCizgi = 0;
    double sagCizgi = 0;
    double ustCizgi = 0;
    double altCizgi = 0;
    DortKenar icBosluk{};
    ZeminRolu zemin = ZeminRolu::yok;
    double cerceve = 0;
    DortKenar disBosluk{};
    bool adetKutusu = false; // the piece-count box, dropped when the design hides it

    bool operator==(const YerlesimHucresi&) const;
};

struct YerlesimBandi
{
    double agirlik = 0; // share of the content height
    std::vector<YerlesimHucresi> hucreler{};
    double altCizgi = 0; // mm, rule inside the band along its bottom edge
    double ustCizgi = 0; // mm, along its top edge

    bool operator==(const YerlesimBandi&) const = default;
};

// Defaulted only here, where the nested band type is complete.
inline bool YerlesimHucresi::operator==(const YerlesimHucresi&) const = default;

struct EtiketYerlesimi
{
    std::vector<YerlesimBandi> bantlar{};
    double disCerceve = 0;       // mm, frame 4 mm inside the label edge
    bool yalnizCizgiler = false; // only a top and a bottom rule instead of the frame
    double koseIsareti = 0;      // mm, corner marks instead of the frame
    double icCerceve = 0;        // mm, second frame inside the first
    double icCerceveAraligi = 0; // mm between the two frames
    double bantAraligi = 0;      // mm between bands
    DortKenar icBosluk{};

    bool operator==(const EtiketYerlesimi&) const = default;
};

} // namespace nuvelo
