#pragma once

// Reads a position pasted as one text, in any of the common ways of writing
// one, into the field texts of the window's row for its notation; and writes
// the window's rows back out as such texts.
//
// It reads, among others:
//   45°30'15"N 122°15'30"W      degrees, minutes and seconds: the DMS row
//   N45 30.25 W122 15.5         degrees and decimal minutes: the DMm row
//   45.504167, -122.258333      decimal degrees: the Ddd row
//   45:30:15 -122:15:30         colons between the parts
//   4530N12216W, N 5930 W 12330, 45-30-15N 122-15-30W   flight plan codes
//   Lat: 45.5, Lon: -122.25     words and labels
//   +453015-1221530/            ISO 6709, as metadata writes it
//   geo:45.5,-122.25, map links a geo: URI; the place a map link marks, or
//                               the view of one that marks none
//   $GPGLL,4916.45,N,12311.12,W,225444,A,*1D   NMEA 0183 GGA, RMC and GLL
//   POINT (-122.25 45.5), KML, GeoJSON         geometry, longitude first
//   5250N, 52N50                ARINC 424 names (52N 50W, 52N 150W)
//   45°30'.2N 122°15'.5W        chart notation
//   45°30'15"N 122°15'30"W / 45.504167°N 122.258333°W   one position twice
// and refuses, with the reason and the character where it is, every text it
// cannot read one way only: a position south or east, a longitude whose text
// does not say it is west, minutes or seconds of 60 or more, a latitude
// beyond 90 or a longitude beyond 180 degrees, a comma that may be a decimal
// mark or the separator, a sign and a letter that disagree, a text that reads
// two ways, two positions, anything left over (a number no part takes is
// named). It never holds more than a few dozen parts of a text, and reads it
// at most a few times over, so its time and memory grow linearly with the
// length of the text.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "behaviour/event_routing.hpp"  // convert_button_of, for the row a position is entered in
#include "sheet/sheet.hpp"

namespace vemlor {

// A position as the fields of one row would hold it, in the row's order.
struct PastedPosition {
    Row row = Row::None;
    std::vector<std::pair<Control, std::string>> fields;

    friend bool operator==(const PastedPosition&, const PastedPosition&) = default;
};

// Why a text was refused, and where: `at` counts characters from 1; 0 speaks
// of the text as a whole.
struct PositionRefusal {
    std::string message;
    std::size_t at = 0;
};

using PositionReading = std::variant<PastedPosition, PositionRefusal>;

// How a text is read where it leaves something open.
struct ReadingOptions {
    // A longitude with neither a sign nor a letter is west, as files written
    // for the window's Ddd row have it; otherwise it is refused, since text
    // from elsewhere means east by it.
    bool unsigned_longitude_is_west = false;
};

[[nodiscard]] PositionReading read_position(std::string_view text, ReadingOptions options = {});

// The refusal as the user reads it: its message, with the character it
// concerns where there is one.
[[nodiscard]] std::string refusal_text(const PositionRefusal& refusal);

}  // namespace vemlor
