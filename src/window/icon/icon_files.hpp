#pragma once

// Icon files written from the icon picture: a Windows .ico holding every size
// in 16 colours, 24-bit and 32-bit colour, and PNG files for desktops.

#include <cstdint>
#include <string>
#include <vector>

namespace vemlor::icon {

using Bytes = std::vector<std::uint8_t>;

// The twelve images: each of kSizes in 4, 24 and 32 bits per pixel.
[[nodiscard]] Bytes ico_file();

// One size as a PNG file (RGBA, stored without compression).
[[nodiscard]] Bytes png_file(int size);

}  // namespace vemlor::icon
