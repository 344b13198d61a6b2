#pragma once

// The program's icon, drawn in code: a square of white bars of uneven
// lengths on dark blue. Shared by the window and the icon file generator.

#include <cstdint>
#include <vector>

namespace vemlor::icon {

struct Rgba {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    std::uint8_t alpha;

    friend bool operator==(const Rgba&, const Rgba&) = default;
};

inline constexpr Rgba kDarkBlue{0, 0, 192, 255};
inline constexpr Rgba kWhite{255, 255, 255, 255};
inline constexpr Rgba kTransparent{0, 0, 0, 0};

// The sizes the icon comes in, in pixels, as the build sets them.
inline constexpr int kSizes[] = {VEMLOR_ICON_SIZES};

// The picture at one of kSizes, row by row from the top: the 32-pixel picture
// itself, halved for 16 pixels, centred on a transparent margin for 48 and 64.
[[nodiscard]] std::vector<Rgba> picture(int size);

}  // namespace vemlor::icon
