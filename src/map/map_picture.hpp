#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vemlor::map {

// A point of the picture in device-independent pixels, from the top-left
// corner of the map's box, x to the right, y down.
struct MapPoint {
    double x = 0;
    double y = 0;
};

using MapLine = std::vector<MapPoint>;

// The land of one division: its rings, filled together by the even-odd rule
// (a hole is a ring inside another).
struct MapShape {
    std::vector<MapLine> rings;
};

// A name to write, centred on its point; its box is the size the host
// measured, and lies wholly inside the map's box and over no other.
struct MapLabel {
    std::string text;
    MapPoint centre;
    double width = 0;
    double height = 0;
};

// A box in the picture's pixels.
struct MapBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// The north-west quadrant (0 to 90 N, 0 to 180 W) at a small scale, in a
// corner of the map, so that the region shown has its place: the land, the
// region the map shows and the position.
struct MapInset {
    MapBox box;                 // where the inset stands in the map
    std::vector<MapLine> land;  // rings of land, each filled, already inside box
    MapBox region;              // the region the map shows, inside box
    MapPoint marker;            // the position
};

// What to draw in a map of the region around one position. Every line and
// ring lies inside the map's box, give or take a pixel, so a host may draw
// them as they are.
struct MapPicture {
    double width = 0;
    double height = 0;
    std::vector<MapShape> land;                    // filled
    std::vector<MapLine> coasts;                   // land's edge against the sea
    std::vector<MapLine> country_borders;          // between two countries
    std::vector<MapLine> division_borders;         // between two divisions of one country
    std::vector<MapLine> unknown;                  // where the outlines do not reach: neither land nor sea is known
    std::vector<MapLabel> labels;                  // the largest divisions' names where there is room
    MapPoint marker;                               // the position, at the box's centre
    double marker_radius = 0;                      // no label comes nearer it than this
    double pixels_per_degree = 0;                  // how far a degree of latitude moves the marker
    MapInset inset;
};

// The size of a text as the host will write it, in the same pixels.
struct TextSize {
    double width = 0;
    double height = 0;
};
using MeasureText = std::function<TextSize(std::string_view)>;

// The map's scale: the shorter side of its box spans this many degrees of
// arc (some 1,300 km). A degree's slip in latitude then moves the marker a
// twelfth of the map's height, and one in longitude at 60 N half that, while
// the region still holds enough coast and borders to be known at a glance.
inline constexpr double kDegreesAcross = 12.0;

// The map's name, as a screen reader says it; its description is the place line.
inline constexpr std::string_view kMapName = "Map";

// The part of the Earth whose land the built-in outlines hold whole: from
// 30 degrees east (30 degrees beyond the quadrant) to 196.5 degrees west
// (163.5 E, where the first division left out lies), and north of 30 S.
// Beyond it the map shows neither land nor sea, but a region marked unknown.
inline constexpr double kKnownFromWest = -30.0;
inline constexpr double kKnownToWest = 196.5;
inline constexpr double kKnownFromNorth = -30.0;

// The map of the region around a position of the north-west quadrant: north
// in degrees (0 to 90), west in degrees (0 to 180), in a box width by height
// pixels. The projection is azimuthal equidistant about the position, north
// up: true to distance and direction from the marker, and as sound at the
// pole and across 180 W as anywhere else. An empty picture (no land, no
// lines) for a position outside the quadrant, one not a number, or a box too
// small to draw in. measure gives the size of a label's text.
//
// The outlines are the place line's own; the lines to draw are worked out
// from them the first time a map is asked for, not at start-up.
[[nodiscard]] MapPicture map_picture(double north, double west, double width, double height,
                                     const MeasureText& measure);

}  // namespace vemlor::map
