#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vemlor::places {

// One first-level division: its name (empty for one that lies wholly outside
// the north-west quadrant, of which only the country is ever named) and its
// country.
struct Division {
    std::string name;
    std::uint32_t country = 0;
};

// The divisions' outlines, read from the built-in data, and a grid over them.
//
// Coordinates are whole steps of 0.0001 degree: x west (west positive, land
// beyond 180 W carried on past 180), y north. A ring's vertices lie in order,
// its first repeated after its last, so edge e runs from vertex e to vertex
// e + 1; edges that would join two rings are never listed.
//
// The grid's cells are half a degree square. Each lists the edges that pass
// within the border margin of it, grouped by division, and the divisions that
// hold its reference point, a point of the cell on no edge, from which a
// point's division is found by counting the edges crossed on the way.
class PlaceIndex {
public:
    // The index of the data built into the library, made once on first use.
    [[nodiscard]] static const PlaceIndex& built_in();

    // Reads data in the format scripts/make_places.py writes; throws
    // std::runtime_error naming what is wrong with it.
    explicit PlaceIndex(std::span<const unsigned char> data);

    static constexpr double kStepsPerDegree = 10000.0;
    static constexpr std::int32_t kCellSteps = 5000;
    // Points nearer than this to a division's edge lie on a border or a coast:
    // the outlines are drawn to two or three kilometres, so which side is not known.
    static constexpr double kBorderMarginKm = 3.0;
    // The division of a vertex that begins no edge: the last of each ring.
    static constexpr std::uint16_t kNoEdge = 0xFFFF;

    [[nodiscard]] const std::vector<std::string>& countries() const noexcept { return countries_; }
    [[nodiscard]] const std::vector<Division>& divisions() const noexcept { return divisions_; }

    // Vertex data, one entry per vertex.
    std::vector<std::int32_t> x, y;
    std::vector<std::uint16_t> division_of;  // the division whose edge the vertex begins, or kNoEdge
    std::vector<double> ux, uy, uz;          // the vertex as a unit vector
    std::vector<float> chord_to_next;        // chord length of its edge on the unit sphere, rounded up

    // The grid.
    std::int32_t x0 = 0, y0 = 0;  // south-west corner of cell (0, 0), in steps
    std::int32_t columns = 0, rows = 0;
    std::vector<std::uint32_t> cell_edges_begin;  // rows * columns + 1 offsets into cell_edges
    std::vector<std::uint32_t> cell_edges;        // edge (first vertex) numbers, grouped by division
    std::vector<std::uint32_t> cell_refs_begin;   // rows * columns + 1 offsets into cell_refs
    std::vector<std::uint16_t> cell_refs;         // divisions holding the cell's reference point
    std::vector<double> ref_x, ref_y;             // each cell's reference point, in steps
    std::vector<double> cap_x, cap_y, cap_z;      // each cell's centre as a unit vector
    std::vector<double> cap_cos, cap_sin;         // of the angle from the centre to the cell's farthest point

    [[nodiscard]] std::size_t cell(std::int32_t column, std::int32_t row) const noexcept {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
    }

private:
    void read(std::span<const unsigned char> data);
    void build_grid();
    void find_references();

    std::vector<std::string> countries_;
    std::vector<Division> divisions_;
};

}  // namespace vemlor::places
