/*
 * Computes the icon pixel by pixel: picture() starts from a transparent square and asks
 * base_pixel() for the colour at the matching point of the 32-pixel design.
 */
#include "icon/icon_picture.hpp"

#include <array>

namespace vemlor::icon {
namespace {

constexpr int kBase = 32;

// The white bars of the 32-pixel picture: first row, height, length from the left edge.
struct Bar {
    int top;
    int height;
    int length;
};
constexpr std::array<Bar, 5> kBars{{{2, 3, 28}, {8, 3, 18}, {14, 3, 24}, {20, 3, 12}, {26, 3, 22}}};

Rgba base_pixel(int x, int y) {
    for (const Bar& bar : kBars) {
        if (y >= bar.top && y < bar.top + bar.height && x < bar.length) return kWhite;
    }
    return kDarkBlue;
}

}  // namespace

std::vector<Rgba> picture(int size) {
    std::vector<Rgba> pixels(static_cast<std::size_t>(size * size), kTransparent);
    // At 16 the scale is 2, so every second row and column is sampled; at 48 the margin is 8, so
    // pixels 8 to 39 are drawn.
    const int scale = size < kBase ? kBase / size : 1;
    const int margin = size > kBase ? (size - kBase) / 2 : 0;
    const int drawn = size < kBase ? size : kBase;
    for (int y = 0; y < drawn; ++y) {
        for (int x = 0; x < drawn; ++x) {
            pixels[static_cast<std::size_t>((y + margin) * size + x + margin)] = base_pixel(x * scale, y * scale);
        }
    }
    return pixels;
}

}  // namespace vemlor::icon
