// First window geometry, minimum track size, GPU preference and title-bar theme rules.
#include "pencere_kurallari.h"

#include <gtest/gtest.h>
#include <string>

using namespace nuvelo;

namespace {

// Work areas are in device pixels, the expected geometry in units of 1/96 inch. At 144 dpi, 2560 ×
// 1400 becomes 1706 × 933, and x = (1706 - 1360) / 2 = 173.
struct GeometriDurumu
{
    const char* ad;
    std::optional<WorkArea> alan;
    int dpi;
    WindowGeometry beklenen;
};

TEST(PencereKurallari, IlkGeometri)
{
    // 1400 × 900 just fits 1360 × 860 with 20 on each side. One pixel less in either direction
    // switches both sizes to 90 %, rounded down: 1399 gives 1259. On the screen left of the
    // origin, -1920 + 80 = -1840 is raised to 0.
    const GeometriDurumu durumlar[] = {
        {"genis ekran", WorkArea{0, 0, 1920, 1040}, 96, {280, 90, 1360, 860, false}},
        {"tam 1400x900", WorkArea{0, 0, 1400, 900}, 96, {20, 20, 1360, 860, false}},
        {"bir piksel dar", WorkArea{0, 0, 1399, 900}, 96, {70, 45, 1259, 810, true}},
        {"bir piksel kisa", WorkArea{0, 0, 1400, 899}, 96, {70, 45, 1260, 809, true}},
        {"yuzde 150", WorkArea{0, 0, 2560, 1400}, 144, {173, 36, 1360, 860, false}},
        {"yuzde 125 kucuk", WorkArea{0, 0, 1366, 728}, 120, {55, 29, 982, 523, true}},
        {"ust gorev cubugu", WorkArea{0, 40, 1920, 1080}, 96, {280, 130, 1360, 860, false}},
        {"negatif koken", WorkArea{-1920, -200, -400, 800}, 96, {0, 0, 1360, 860, false}},
        {"bilgi yok", std::nullopt, 96, {10, 10, 1280, 720, false}},
        {"dpi okunamadi", WorkArea{0, 0, 1920, 1040}, 0, {280, 90, 1360, 860, false}},
    };
    for (const auto& d : durumlar) {
        const WindowGeometry g = InitialWindowGeometry(d.alan, d.dpi);
        EXPECT_EQ(g, d.beklenen) << d.ad << ": " << g.x << "," << g.y << " " << g.width << "x" << g.height
                                 << (g.startMaximized ? " max" : "");
    }
}

// The minimum grows with the dpi and is then capped by the work area, separately per axis: at 144
// dpi 760 × 480 becomes 1140 × 720, and a 1000 × 2000 area cuts only the width. A dpi of 0 counts
// as 96.
TEST(PencereKurallari, EnKucukBoyutCalismaAlaniylaSinirli)
{
    struct Durum
    {
        int dpi;
        std::int32_t alanGenislik, alanYukseklik;
        TrackSize beklenen;
    };
    const Durum durumlar[] = {
        {96, 1920, 1040, {760, 480}},   {192, 3840, 2080, {1520, 960}}, {192, 1280, 800, {1280, 800}},
        {144, 1000, 2000, {1000, 720}}, {0, 1920, 1040, {760, 480}},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(MinimumTrackSize({kMinimumWidth, kMinimumHeight}, d.dpi, d.alanGenislik, d.alanYukseklik),
                  d.beklenen)
            << d.dpi << " dpi, " << d.alanGenislik << "x" << d.alanYukseklik;
}

// Runs one table for narrow and wide text, because environment values are char on Linux and
// wchar_t on Windows.
template <typename CharT> void gpuTablosunuDene()
{
    using Metin = std::basic_string<CharT>;
    // Widens character by character, which is correct for ASCII only; keep the table's literals
    // within it.
    auto metin = [](const char* s) { return Metin(s, s + std::char_traits<char>::length(s)); };
    struct Durum
    {
        std::optional<Metin> deger;
        GpuPreference beklenen;
    };
    // The long rows hold 40, 32 and 31 characters; two of them begin with a valid word, so a
    // comparison of prefixes or of trimmed text would fail.
    const Durum durumlar[] = {
        {metin("low"), GpuPreference::LowPower},
        {metin("high"), GpuPreference::HighPerformance},
        {metin("LOW"), GpuPreference::NoPreference},
        {metin("HIGH"), GpuPreference::NoPreference},
        {metin("low "), GpuPreference::NoPreference},
        {metin(" high"), GpuPreference::NoPreference},
        {metin(""), GpuPreference::NoPreference},
        {std::nullopt, GpuPreference::NoPreference},
        {Metin(40, CharT('a')), GpuPreference::NoPreference},
        {metin("low") + Metin(29, CharT(' ')), GpuPreference::NoPreference},
        {metin("high") + Metin(27, CharT('x')), GpuPreference::NoPreference},
    };
    for (const auto& d : durumlar) {
        std::optional<std::basic_string_view<CharT>> gorunum;
        // An unset variable stays nullopt and does not turn into an empty view. The view points
        // into the table row, which outlives it.
        if (d.deger)
            gorunum = *d.deger;
        EXPECT_EQ(GpuPreferenceFromValue<CharT>(gorunum), d.beklenen)
            << (d.deger ? std::string(d.deger->begin(), d.deger->end()) : std::string("(yok)"));
    }
}

TEST(PencereKurallari, GpuTercihiDegerleri)
{
    gpuTablosunuDene<char>();
    gpuTablosunuDene<wchar_t>();
    // Pins the numeric values, so reordering the enumerators shows up here.
    EXPECT_EQ(static_cast<int>(GpuPreference::LowPower), 1);
    EXPECT_EQ(static_cast<int>(GpuPreference::HighPerformance), 2);
}

// 0 means dark and any other tested value light. With no value the answer is also none, which
// leaves the choice to the caller.
TEST(PencereKurallari, KoyuBaslikCubugu)
{
    EXPECT_EQ(DarkTitleBarFromTheme(std::nullopt), std::nullopt);
    EXPECT_EQ(DarkTitleBarFromTheme(0u), std::optional<bool>(true));
    EXPECT_EQ(DarkTitleBarFromTheme(1u), std::optional<bool>(false));
    EXPECT_EQ(DarkTitleBarFromTheme(2u), std::optional<bool>(false));
}

TEST(PencereKurallari, BaslikUzunCizgiIle)
{
    EXPECT_STREQ(kWindowTitleUtf8, "Nuvelo — Derava");
    // The dash is written as its code point, U+2014, so the expected wide text does not depend on
    // how the compiler reads this source.
    EXPECT_EQ(std::wstring(kWindowTitleWide), std::wstring(L"Nuvelo ") + wchar_t(0x2014) + L" Derava");
}

} // namespace
