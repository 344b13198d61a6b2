#pragma once

#include <string>
#include <string_view>

namespace vemlor {

// The place line (places/place_line.hpp) of the position the Ddd row shows
// once converted: its latitude, and its longitude written west negative.
// Empty where the texts hold no position of the north-west quadrant.
[[nodiscard]] std::string place_of_ddd_row(std::string_view latitude, std::string_view longitude);

}  // namespace vemlor
