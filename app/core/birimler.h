// The units that labels and documents measure in: millimetres (label models), PDF points (72 per
// inch; documents and text sizes) and printer dots (at a resolution in dots per inch). The
// conversions keep the order of operations of the layouts, so results stay bit for bit the same.
#pragma once

namespace nuvelo {

inline constexpr double mmInc = 25.4;         // millimetres per inch
inline constexpr double ptInc = 72.0;         // points per inch
inline constexpr double ptMm = ptInc / mmInc; // points per millimetre

constexpr double ptdenMm(double pt)
{
    return pt / ptMm;
}
// Unrounded dots of a length; `nokta` (labels) rounds them for the printer.
constexpr double mmdenNoktaKesir(double mm, double dpi)
{
    return mm / mmInc * dpi;
}
constexpr double ptdenNoktaKesir(double pt, double dpi)
{
    return pt / ptInc * dpi;
}
constexpr double noktadanMm(double nokta, double dpi)
{
    return nokta * mmInc / dpi;
}

} // namespace nuvelo
