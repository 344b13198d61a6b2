#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "places/place_line.hpp"

namespace vemlor {

class FieldStore;

// A position of the north-west quadrant: degrees north, degrees west, as
// the place line takes it.
using QuadrantPosition = PlacePoint;

// The position the Ddd row shows once converted: its latitude, and its
// longitude written west negative. None where the texts hold no position of
// the north-west quadrant (empty, not a number, or outside N 0-90, W 0-180).
[[nodiscard]] std::optional<QuadrantPosition> position_of_ddd_row(std::string_view latitude, std::string_view longitude);
// The same for the Ddd row of a light store, from the numbers it holds
// beside the texts rather than by reading them again.
[[nodiscard]] std::optional<QuadrantPosition> position_of_ddd_row(const FieldStore& store);

// The place line (places/place_line.hpp) of that position; empty where
// there is none.
[[nodiscard]] std::string place_of_ddd_row(std::string_view latitude, std::string_view longitude);

// The same written over out by writer, whose room is kept: for one row
// after another.
void write_place_of_ddd_row(std::string& out, PlaceLineWriter& writer, std::string_view latitude,
                            std::string_view longitude);
// The same for the Ddd row of a light store.
void write_place_of_ddd_row(std::string& out, PlaceLineWriter& writer, const FieldStore& store);

}  // namespace vemlor
