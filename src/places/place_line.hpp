#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vemlor {

// Whether a position is of the north-west quadrant: 0 to 90 degrees north,
// 0 to 180 degrees west (not a number is not).
[[nodiscard]] inline bool in_quadrant(double north, double west) {
    return north >= 0 && north <= 90 && west >= 0 && west <= 180;
}

// Where on Earth a position of the north-west quadrant lies, in one line:
//
//   on land         "Oregon, United States": the first-level division and its country
//   at sea          "at sea, 420 km (227 NM) from Ireland": the country of the nearest
//                   land, the great-circle distance in whole kilometres and nautical miles
//   near an edge    "on the coast of Cornwall, United Kingdom" or "on the border of
//                   Oregon and Washington, United States": within three kilometres of a
//                   coast or border, where the outlines cannot tell the side for sure;
//                   the division holding the point and the nearest others, three at most;
//                   across countries "on the border of United States (Michigan) and
//                   Canada (Ontario)"
//
// north is the latitude in degrees north (0 to 90), west the longitude in
// degrees west (0 to 180); any other position, or one not a number, gives an
// empty text. The outlines are Natural Earth's, built into the program.
// Safe to call from several threads at once.
[[nodiscard]] std::string place_line(double north, double west);

// What the divisions around a point say of it, as the place line weighs them.
struct NearbyDivision {
    std::uint16_t division;
    bool inside;
    double distance2;  // squared, in steps of latitude
};

// A point whose place line is asked for: degrees north, degrees west.
struct PlacePoint {
    double north = 0;
    double west = 0;
};

// Writes place lines one after another, each over the last, keeping the room
// of the text and of its working lists: one for each thread that writes them.
class PlaceLineWriter {
public:
    void write(std::string& out, double north, double west);

    // The place line of every point, in turn, appended to texts, the end of
    // each in texts at its entry of ends: the same lines as write gives one
    // by one, sooner where the points lie in no order, as the index is read
    // ahead of the point being written rather than waited for.
    void write_all(std::span<const PlacePoint> points, std::string& texts, std::vector<std::size_t>& ends);

private:
    // write for a point of the quadrant, its cell of the index found; out
    // is empty.
    void write_in_cell(std::string& out, double north, double west, std::size_t cell);

    std::vector<NearbyDivision> near_;
    std::vector<std::size_t> cells_;  // write_all's cell of each point
    std::string line_;
};

}  // namespace vemlor
