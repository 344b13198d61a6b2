#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <numbers>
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
// Making the index takes seconds, most of them for the lists of the open
// sea, so the build makes it once (make_place_index) and writes it out as an
// image, which the library holds and reads in place: the tables below are
// views, either of that image or of tables made from the outlines.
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
    // The index built into the library, read in place from its image.
    [[nodiscard]] static const PlaceIndex& built_in();

    // Reads data in the format scripts/make_places.py writes and makes the
    // index from it; throws std::runtime_error naming what is wrong with it.
    explicit PlaceIndex(std::span<const unsigned char> data);

    // The index as an image, and an index that reads one in place: the image
    // must outlive it, be aligned to 8 bytes and come from a program built
    // for the same kind of machine. Throws std::runtime_error for an image
    // that is not one.
    [[nodiscard]] std::vector<unsigned char> image() const;
    [[nodiscard]] static PlaceIndex from_image(std::span<const unsigned char> image);

    PlaceIndex(PlaceIndex&&) noexcept;
    PlaceIndex& operator=(PlaceIndex&&) noexcept;
    ~PlaceIndex();

    static constexpr double kStepsPerDegree = 10000.0;
    static constexpr double kRadiansPerStep = std::numbers::pi / 180.0 / kStepsPerDegree;
    // The Earth's mean radius, by which every distance is told.
    static constexpr double kEarthRadiusKm = 6371.0088;
    static constexpr std::int32_t kCellSteps = 5000;
    // Points nearer than this to a division's edge lie on a border or a coast:
    // the outlines are drawn to two or three kilometres, so which side is not known.
    static constexpr double kBorderMarginKm = 3.0;
    // The division of a vertex that begins no edge: the last of each ring.
    static constexpr std::uint16_t kNoEdge = 0xFFFF;

    [[nodiscard]] const std::vector<std::string>& countries() const noexcept { return countries_; }
    [[nodiscard]] const std::vector<Division>& divisions() const noexcept { return divisions_; }

    // Vertex data, one entry per vertex.
    std::span<const std::int32_t> x, y;
    std::span<const std::uint16_t> division_of;  // the division whose edge the vertex begins, or kNoEdge
    // The vertex as a unit vector, and the chord of its edge on the unit
    // sphere, rounded up: together, as the search for the nearest land
    // reads them together.
    struct UnitVertex {
        double x, y, z;
        float chord_to_next;
    };
    std::span<const UnitVertex> unit;

    // The grid.
    std::int32_t x0 = 0, y0 = 0;  // south-west corner of cell (0, 0), in steps
    std::int32_t columns = 0, rows = 0;
    std::span<const std::uint32_t> cell_edges_begin;  // rows * columns + 1 offsets into cell_edges
    std::span<const std::uint32_t> cell_edges;        // edge (first vertex) numbers, grouped by division
    std::span<const std::uint16_t> cell_refs;         // divisions holding a cell's reference point, by cell
    // For each row, columns + 2 entries: for column c at c + 1, the first
    // column at or after c with edges (columns where none is), and the last
    // at or before it (-1 where none is).
    // Side by side, as the search reads both.
    struct Filled {
        std::int32_t next, previous;
    };
    std::span<const Filled> filled;
    // The edges of cell_edges by sixteens, in order (the last chunk may be
    // shorter; a chunk may hold the edges of two cells): each chunk's cap, a
    // centre as a unit vector and the cosine and sine of a radius that holds
    // all of its edges, so that a far chunk is passed over at one test.
    static constexpr std::uint32_t kChunk = 16;
    struct Cap {
        double x, y, z, cos, sin;
    };
    std::span<const Cap> chunk_caps;
    // A cell's centre, as a unit vector, is (row_cos column_cos, row_cos
    // column_sin, row_sin); the angle from it to the cell's farthest point
    // has the cosine and sine row_cap_cos and row_cap_sin.
    std::span<const double> row_cos, row_sin, row_cap_cos, row_cap_sin, column_cos, column_sin;
    // The cells of a row by blocks of kBlockColumns (the last may be
    // shorter), each with a cap that holds its cells' caps, so that a block
    // wholly farther than the nearest land found is passed over at one
    // test: its centre (row_cos block_cos, row_cos block_sin, row_sin) and
    // the cosine and sine of its radius.
    static constexpr std::int32_t kBlockColumns = 8;
    std::span<const double> block_cos, block_sin, row_block_cap_cos, row_block_cap_sin;
    // Per cell, an edge near its centre, found by passing the nearest edge
    // from cell to cell over the grid (not always the nearest there is): a
    // first guess from which the search for the nearest land prunes at once.
    // What a place line first reads of its cell, side by side: the cell's
    // reference point (in steps), its edges in cell_edges, the divisions
    // holding its reference point in cell_refs, its first guess at the
    // nearest land (kNoSeed where there is no land at all) and, for a cell
    // of open sea, its runs in sea_runs.
    struct CellHead {
        double ref_x, ref_y;
        std::uint32_t edges_begin;
        std::uint16_t edge_count, ref_count;
        std::uint32_t refs_begin;
        std::uint32_t seed;
        std::uint32_t sea_begin;
        std::uint16_t sea_count;
    };
    static constexpr std::uint32_t kNoSeed = 0xFFFFFFFF;
    std::span<const CellHead> heads;

    // The edges by runs of at most kRunEdges along a ring, each as a ball
    // that holds all its edges: a centre near the unit sphere and a radius,
    // both as chords of it, and its edges, read by first_edge() and
    // edge_count(). Small, so that the runs near a point stay in the cache.
    static constexpr std::uint32_t kRunEdges = 8;
    struct Run {
        float x, y, z, radius;
        std::uint32_t edges;  // the first edge times 16, plus the count less one

        [[nodiscard]] std::uint32_t first_edge() const noexcept { return edges >> 4; }
        [[nodiscard]] std::uint32_t edge_count() const noexcept { return (edges & 15u) + 1; }
    };
    std::span<const Run> runs;
    // For each cell of open sea (no edges, no divisions), the runs that can
    // hold the nearest land of some point of it: every run that comes within
    // twice the cell's radius beyond the nearest land to its centre (no
    // point of the cell is farther than that from land), those nearest the
    // cell first. Each as the run's number and, above it, the chord of the
    // unit sphere no point of the cell comes nearer the run than, in
    // steps of kSeaChordStep, rounded down: a search stops at the first run
    // beyond the nearest land found.
    static constexpr double kSeaChordStep = 1.0 / 32768;
    struct SeaRun {
        std::uint32_t packed;

        [[nodiscard]] std::uint32_t run() const noexcept { return packed & 0xFFFFu; }
        [[nodiscard]] double chord_below() const noexcept { return (packed >> 16) * kSeaChordStep; }
    };
    std::span<const SeaRun> sea_runs;

    // Per row: the cosine of its latitude farthest from the equator, and one
    // over it (infinite at the pole).
    std::span<const double> row_cos_farthest, row_inverse_cos_farthest;

    struct Centre {
        double x, y, z;
    };
    [[nodiscard]] Centre centre(std::size_t cell_number) const noexcept {
        const std::size_t r = cell_number / static_cast<std::size_t>(columns);
        const std::size_t c = cell_number % static_cast<std::size_t>(columns);
        return {row_cos[r] * column_cos[c], row_cos[r] * column_sin[c], row_sin[r]};
    }

    [[nodiscard]] std::size_t cell(std::int32_t column, std::int32_t row) const noexcept {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
    }

    // The column, row and cell of the grid that hold a point, in steps (the
    // nearest where it lies outside the grid).
    [[nodiscard]] std::int32_t column_at(double px) const noexcept {
        return std::clamp(static_cast<std::int32_t>(std::floor((px - x0) / kCellSteps)), 0, columns - 1);
    }
    [[nodiscard]] std::int32_t row_at(double py) const noexcept {
        return std::clamp(static_cast<std::int32_t>(std::floor((py - y0) / kCellSteps)), 0, rows - 1);
    }
    [[nodiscard]] std::size_t cell_at(double px, double py) const noexcept { return cell(column_at(px), row_at(py)); }

    [[nodiscard]] std::int32_t next_filled_column(std::int32_t column, std::int32_t row) const noexcept {
        return filled[filled_at(column, row)].next;
    }
    [[nodiscard]] std::int32_t previous_filled_column(std::int32_t column, std::int32_t row) const noexcept {
        return filled[filled_at(column, row)].previous;
    }

private:
    PlaceIndex() = default;
    [[nodiscard]] std::size_t filled_at(std::int32_t column, std::int32_t row) const noexcept {
        return static_cast<std::size_t>(row) * (static_cast<std::size_t>(columns) + 2) +
               static_cast<std::size_t>(column + 1);
    }
    // The tables, where the index was made from the outlines rather than
    // read from an image.
    struct Tables;
    void view(const Tables& tables);

    std::unique_ptr<Tables> tables_;
    std::vector<std::string> countries_;
    std::vector<Division> divisions_;
};

}  // namespace vemlor::places
