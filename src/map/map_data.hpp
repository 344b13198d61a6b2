#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vemlor::places {
class PlaceIndex;
}

namespace vemlor::map {

// A point of the sphere as a unit vector: x towards 0 N 0 E, y towards
// 0 N 90 E, z towards the north pole.
struct Vec {
    double x = 0;
    double y = 0;
    double z = 0;
};

[[nodiscard]] Vec unit_vector(double north_degrees, double west_degrees) noexcept;

// A cap of the sphere that holds a set of points: its centre and its
// angular radius in radians.
struct Cap {
    Vec centre;
    double radius = 0;
};

enum class LineKind : std::uint8_t { Coast, CountryBorder, DivisionBorder };

// One ring of a division's outline: its vertices first to last, the last
// repeating the first.
struct MapRing {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::uint16_t division = 0;
    Cap cap;
};

// A stretch of outline drawn as one line, vertices first to last: coast
// (an edge that no other division shares), or a border (an edge two
// divisions share, listed once).
struct MapRun {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    LineKind kind = LineKind::Coast;
    Cap cap;
};

// What a map needs of one division: its name as the map writes it (the
// division's, or the country's where the division is the whole country or
// lies outside the quadrant), its area for ranking the names, a point well
// inside it to write its name at, and its rings.
struct MapDivision {
    std::string label;
    double area_km2 = 0;
    double label_north = 0;
    double label_west = 0;
    std::vector<std::uint32_t> rings;
};

// The outlines of the places data made ready for drawing: every vertex as a
// unit vector, the rings to fill, the lines to draw, and the quadrant's land
// simplified for the inset, in units of the quadrant (x from 180 W at 0 to
// 0 W at 1, y from 90 N at 0 to the equator at 1).
struct MapData {
    std::vector<float> ux, uy, uz;
    std::vector<MapRing> rings;
    std::vector<MapRun> runs;
    std::vector<MapDivision> divisions;
    struct InsetPoint {
        float x, y;
    };
    std::vector<std::vector<InsetPoint>> inset_land;

    // Works the lines out from a places index's outlines: which edges are
    // coast, which borders between countries and which between divisions of
    // one country, by the edges that two divisions share.
    explicit MapData(const places::PlaceIndex& index);

    // The data of the built-in outlines, made once on first use.
    [[nodiscard]] static const MapData& built_in();

    [[nodiscard]] Vec vertex(std::uint32_t i) const noexcept { return {ux[i], uy[i], uz[i]}; }
};

}  // namespace vemlor::map
