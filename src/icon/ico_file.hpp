#pragma once

// The Windows .ico file of the icon picture: every size in 16 colours, 24-bit
// and 32-bit colour. No library at hand writes this multi-depth container.

#include <cstdint>
#include <string>
#include <vector>

namespace vemlor::icon {

using Bytes = std::vector<std::uint8_t>;

// The twelve images: each of kSizes in 4, 24 and 32 bits per pixel.
[[nodiscard]] Bytes ico_file();

// Writes ico_file() to the file at path; false where it cannot.
[[nodiscard]] bool write_ico_file(const std::string& path);

}  // namespace vemlor::icon
