// Rules of the runner shared by the Linux and the Windows build: GPU preference, first window
// geometry, minimum size and title-bar theme. Standard library only, so that the Win32 files use
// exactly the same arithmetic as the Qt runner and the tests.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace nuvelo {

// Passed to the engine as its integer value.
enum class GpuPreference : int { NoPreference = 0, LowPower = 1, HighPerformance = 2 };

// The environment value is read into a buffer of 32 characters; only a value that fits
// (1 to 31 characters) is compared, exactly and case-sensitively.
inline constexpr std::size_t kGpuPreferenceBuffer = 32;

template <typename CharT>
constexpr GpuPreference GpuPreferenceFromValue(std::optional<std::basic_string_view<CharT>> value)
{
    if (!value || value->empty() || value->size() >= kGpuPreferenceBuffer)
        return GpuPreference::NoPreference;
    constexpr CharT low[] = {'l', 'o', 'w'};
    constexpr CharT high[] = {'h', 'i', 'g', 'h'};
    if (*value == std::basic_string_view<CharT>(low, 3))
        return GpuPreference::LowPower;
    if (*value == std::basic_string_view<CharT>(high, 4))
        return GpuPreference::HighPerformance;
    return GpuPreference::NoPreference;
}

inline constexpr int kVarsayilanDpi = 96;
inline constexpr int kMinimumWidth = 760;
inline constexpr int kMinimumHeight = 480;
inline constexpr int kGenisPencereWidth = 1360;
inline constexpr int kGenisPencereHeight = 860;
inline constexpr int kGenisAlanWidth = 1400;
inline constexpr int kGenisAlanHeight = 900;

// "Nuvelo — Derava" with an em dash between blanks.
inline constexpr char kWindowTitleUtf8[] = "Nuvelo \xE2\x80\x94 Derava";
inline constexpr wchar_t kWindowTitleWide[] = L"Nuvelo \u2014 Derava";

// A monitor's work area in physical pixels, as the system reports it (right and bottom exclusive).
struct WorkArea
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// Origin and size in logical pixels (1 logical pixel = 1 physical pixel at 96 dpi).
struct WindowGeometry
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool startMaximized = false;
    bool operator==(const WindowGeometry&) const = default;
};

// A dpi query that fails answers 0; dividing by it would give an unusable window, so such a
// monitor is treated as unscaled.
constexpr double DpiScale(int dpi)
{
    return (dpi > 0 ? dpi : kVarsayilanDpi) / 96.0;
}

// First window geometry from the primary monitor's work area; no monitor information gives a
// fixed 1280 × 720 window at (10, 10).
constexpr WindowGeometry InitialWindowGeometry(std::optional<WorkArea> workArea, int dpi)
{
    if (!workArea)
        return {10, 10, 1280, 720, false};
    const double scale = DpiScale(dpi);
    const auto left = static_cast<std::int32_t>(workArea->left / scale);
    const auto top = static_cast<std::int32_t>(workArea->top / scale);
    const auto width = static_cast<std::int32_t>((workArea->right - workArea->left) / scale);
    const auto height = static_cast<std::int32_t>((workArea->bottom - workArea->top) / scale);
    WindowGeometry g;
    if (width >= kGenisAlanWidth && height >= kGenisAlanHeight) {
        g.width = kGenisPencereWidth;
        g.height = kGenisPencereHeight;
    } else {
        g.width = width * 9 / 10;
        g.height = height * 9 / 10;
        g.startMaximized = true;
    }
    g.x = std::max<std::int32_t>(0, left + (width - g.width) / 2);
    g.y = std::max<std::int32_t>(0, top + (height - g.height) / 2);
    return g;
}

struct TrackSize
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const TrackSize&) const = default;
};

// Smallest size the user may drag the window to, in physical pixels: the minimum scaled to the
// monitor, but never larger than the monitor's work area (also physical pixels).
constexpr TrackSize MinimumTrackSize(TrackSize minimumLogical, int dpi, std::int32_t workWidth,
                                     std::int32_t workHeight)
{
    const double scale = DpiScale(dpi);
    return {std::min(static_cast<std::int32_t>(minimumLogical.width * scale), workWidth),
            std::min(static_cast<std::int32_t>(minimumLogical.height * scale), workHeight)};
}

// "AppsUseLightTheme" as read from the registry (none when it cannot be read) → whether the title
// bar is dark; none means the title bar is left as the system draws it.
constexpr std::optional<bool> DarkTitleBarFromTheme(std::optional<std::uint32_t> appsUseLightTheme)
{
    if (!appsUseLightTheme)
        return std::nullopt;
    return *appsUseLightTheme == 0;
}

} // namespace nuvelo
