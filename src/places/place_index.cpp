/*
 * Turns the outlines of the divisions into the tables that the searches read, and converts those
 * tables to and from one block of bytes. The constructor runs the steps of Tables in a fixed
 * order: read the outlines, lay the grid, find the divisions at the cells' reference points,
 * spread the seeds, then search the half-made index itself to list the coasts for cells of open
 * sea. The index's members are views, either of the vectors in Tables or of an image handed to
 * from_image, so whichever holds the bytes must stay in place while the index is used. image() and
 * from_image() walk the same tables in the same order, and that order is the format.
 */
#include "places/place_index.hpp"

#include "places/nearest_land.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <utility>

namespace vemlor::places {

namespace {

constexpr double kRadiansPerStep = PlaceIndex::kRadiansPerStep;
constexpr double kKmPerDegree = PlaceIndex::kEarthRadiusKm * std::numbers::pi / 180.0;

// Reads the data's varints, refusing to pass its end.
class Reader {
public:
    // Holds a view of the bytes, not a copy. at_ stays at or below the size, which the
    // remaining-length subtraction in text() relies on.
    explicit Reader(std::span<const unsigned char> data) : data_(data) {}

    // Seven bits a byte, lowest first, with the high bit set where more bytes follow: 0xAC 0x02
    // gives 0x2C + (2 << 7) = 44 + 256 = 300. The loop ends after ten bytes, at shift 63, so a run
    // of continuation bytes cannot shift past the width of the result.
    std::uint64_t number() {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (at_ == data_.size()) throw std::runtime_error("the places data ends in the middle of a number");
            const unsigned char byte = data_[at_++];
            value |= static_cast<std::uint64_t>(byte & 0x7Fu) << shift;
            if ((byte & 0x80u) == 0) return value;
        }
        throw std::runtime_error("the places data holds a number too long to read");
    }

    // Reads a number used as an index and refuses one outside the list it points into. With a
    // limit of 0 nothing passes, so a division cannot be read when there are no countries.
    std::uint64_t below(std::uint64_t limit, const char* what) {
        const std::uint64_t value = number();
        if (value >= limit) throw std::runtime_error(std::string("the places data names a missing ") + what);
        return value;
    }

    // The sign is kept in the lowest bit, so small steps either way stay short: 0, 1, 2, 3 give 0,
    // -1, 1, -2. One is taken off after the negation, so the largest value reaches the lowest
    // int64_t without overflow.
    std::int64_t signed_number() {
        const std::uint64_t value = number();
        return (value & 1u) != 0 ? -static_cast<std::int64_t>(value >> 1) - 1 : static_cast<std::int64_t>(value >> 1);
    }

    std::string text() {
        const std::uint64_t length = number();
        // Compares with what is left rather than adding the length to at_, since a huge length
        // would wrap the sum round and pass the test.
        if (length > data_.size() - at_) throw std::runtime_error("the places data ends in the middle of a name");
        std::string out(reinterpret_cast<const char*>(data_.data() + at_), static_cast<std::size_t>(length));
        at_ += static_cast<std::size_t>(length);
        return out;
    }

    void expect(std::string_view bytes) {
        for (char c : bytes) {
            if (at_ == data_.size() || data_[at_] != static_cast<unsigned char>(c))
                throw std::runtime_error("the places data does not start as places data");
            ++at_;
        }
    }

    [[nodiscard]] bool at_end() const noexcept { return at_ == data_.size(); }

private:
    std::span<const unsigned char> data_;
    std::size_t at_ = 0;
};

// The running sum is checked in 64 bits before it is narrowed, so the cast loses nothing. The
// limit also keeps the differences taken later in 32 bits, such as y[e] - y0, far from overflow.
std::int32_t coordinate(std::int64_t value) {
    if (value < -4'000'000 || value > 4'000'000) throw std::runtime_error("the places data holds a point off the Earth");
    return static_cast<std::int32_t>(value);
}

// Integer division cuts toward zero, which would put points just west or south of a boundary into
// the wrong cell. The quotient is lowered when there is a remainder and the signs differ: -7 / 2
// gives -3 and then -4, while -8 / 2 stays -4.
std::int32_t floor_div(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return static_cast<std::int32_t>(q);
}

struct Unit {
    double x, y, z;
};

// The same formula as unit_point in nearest_land.cpp, so chords from a searched point to these
// vertices are measured in one frame.
Unit unit_vector(double x_steps, double y_steps) {
    const double lat = y_steps * kRadiansPerStep;
    const double lon = x_steps * kRadiansPerStep;
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

// Takes the angle from both the sine (the cross product's length) and the cosine. An arc cosine
// alone loses its digits for angles as small as a cell's radius, where the cosine is close to 1.
double angle_between(const Unit& a, const Unit& b) {
    const double cx = a.y * b.z - a.z * b.y;
    const double cy = a.z * b.x - a.x * b.z;
    const double cz = a.x * b.y - a.y * b.x;
    return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), a.x * b.x + a.y * b.y + a.z * b.z);
}

}  // namespace

// The index's tables as they are made from the outlines, and the making.
struct PlaceIndex::Tables {
    std::vector<std::string> countries;
    std::vector<Division> divisions;
    // Vertices of the rings laid end to end; edge i runs from vertex i to vertex i + 1.
    std::vector<std::int32_t> x, y;
    // The division whose outline edge i belongs to, or kNoEdge at the closing vertex of a ring,
    // from which no edge starts.
    std::vector<std::uint16_t> division_of;
    std::vector<UnitVertex> unit;
    std::int32_t x0 = 0, y0 = 0, columns = 0, rows = 0;
    // The edges of cell c are cell_edges[cell_edges_begin[c]] up to, but not including,
    // cell_edges[cell_edges_begin[c + 1]], so the first table has one entry more than there are
    // cells.
    std::vector<std::uint32_t> cell_edges_begin, cell_edges;
    // Divisions that hold the cells' reference points, in cell order; each cell's head tells where
    // its own start and how many there are.
    std::vector<std::uint16_t> cell_refs;
    std::vector<Filled> filled;
    std::vector<Cap> chunk_caps;
    std::vector<double> row_cos, row_sin, row_cap_cos, row_cap_sin, column_cos, column_sin;
    std::vector<double> block_cos, block_sin, row_block_cap_cos, row_block_cap_sin;
    std::vector<CellHead> heads;
    std::vector<double> row_cos_farthest, row_inverse_cos_farthest;
    std::vector<Run> runs;
    std::vector<SeaRun> sea_runs;

    [[nodiscard]] std::size_t cell(std::int32_t column, std::int32_t row) const noexcept {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
    }
    // A row has two entries more than it has columns, for columns -1 and columns. The search may
    // step just past either end of a row, and these entries tell it there is nothing further that
    // way.
    [[nodiscard]] std::size_t filled_at(std::int32_t column, std::int32_t row) const noexcept {
        return static_cast<std::size_t>(row) * (static_cast<std::size_t>(columns) + 2) +
               static_cast<std::size_t>(column + 1);
    }
    // The product of a row's and a column's stored sines and cosines is the unit vector of the
    // cell's centre, so no trigonometry is done per cell. The rows' and columns' tables must be
    // filled before this is called.
    [[nodiscard]] Centre centre(std::size_t cell_number) const noexcept {
        const std::size_t r = cell_number / static_cast<std::size_t>(columns);
        const std::size_t c = cell_number % static_cast<std::size_t>(columns);
        return {row_cos[r] * column_cos[c], row_cos[r] * column_sin[c], row_sin[r]};
    }

    void read(std::span<const unsigned char> data);
    void build_grid();
    void find_references();
    void find_seeds();
    void find_sea_runs(const PlaceIndex& ix);
};

// Each step needs the ones before it: find_references reads the cells' edge ranges, find_seeds
// writes into the heads that find_references makes, and find_sea_runs searches through the views.
// The second view() is needed because runs and sea_runs grow after the first, which saw them
// empty.
PlaceIndex::PlaceIndex(std::span<const unsigned char> data) : tables_(std::make_unique<Tables>()) {
    tables_->read(data);
    tables_->build_grid();
    tables_->find_references();
    tables_->find_seeds();
    countries_ = tables_->countries;
    divisions_ = tables_->divisions;
    view(*tables_);
    // Found by searching from each cell's centre, with the index so far.
    tables_->find_sea_runs(*this);
    view(*tables_);
}

// The views stay good through a move: the vectors live in the Tables on the heap, and only the
// pointer to it changes hands. These are defined here because destroying the Tables needs its full
// type.
PlaceIndex::PlaceIndex(PlaceIndex&&) noexcept = default;
PlaceIndex& PlaceIndex::operator=(PlaceIndex&&) noexcept = default;
PlaceIndex::~PlaceIndex() = default;

// The views do not follow a vector that is reallocated, so this must run again after a table has
// grown. A new table needs a line here as well as its place in image() and from_image().
void PlaceIndex::view(const Tables& t) {
    x = t.x;
    y = t.y;
    division_of = t.division_of;
    unit = t.unit;
    x0 = t.x0;
    y0 = t.y0;
    columns = t.columns;
    rows = t.rows;
    cell_edges_begin = t.cell_edges_begin;
    cell_edges = t.cell_edges;
    cell_refs = t.cell_refs;
    filled = t.filled;
    chunk_caps = t.chunk_caps;
    row_cos = t.row_cos;
    row_sin = t.row_sin;
    row_cap_cos = t.row_cap_cos;
    row_cap_sin = t.row_cap_sin;
    column_cos = t.column_cos;
    column_sin = t.column_sin;
    block_cos = t.block_cos;
    block_sin = t.block_sin;
    row_block_cap_cos = t.row_block_cap_cos;
    row_block_cap_sin = t.row_block_cap_sin;
    heads = t.heads;
    row_cos_farthest = t.row_cos_farthest;
    row_inverse_cos_farthest = t.row_inverse_cos_farthest;
    runs = t.runs;
    sea_runs = t.sea_runs;
}

void PlaceIndex::Tables::read(std::span<const unsigned char> data) {
    Reader in(data);
    in.expect("VPLC");
    if (in.number() != 1) throw std::runtime_error("the places data is of another version");
    if (in.number() != 4) throw std::runtime_error("the places data uses another coordinate step");
    const std::uint64_t country_count = in.number();
    for (std::uint64_t i = 0; i < country_count; ++i) countries.push_back(in.text());
    const std::uint64_t division_count = in.number();
    // Keeps division numbers below kNoEdge, so they fit 16 bits and none can be taken for the mark
    // of a closing vertex.
    if (division_count >= kNoEdge) throw std::runtime_error("the places data holds too many divisions");
    for (std::uint64_t i = 0; i < division_count; ++i) {
        Division d;
        d.country = static_cast<std::uint32_t>(in.below(country_count, "country"));
        d.name = in.text();
        divisions.push_back(std::move(d));
    }
    const std::uint64_t ring_count = in.number();
    for (std::uint64_t r = 0; r < ring_count; ++r) {
        const auto division = static_cast<std::uint16_t>(in.below(division_count, "division"));
        const std::uint64_t count = in.number();
        // A point takes at least two bytes, so a count larger than the whole data cannot be true
        // and is refused before the loop starts.
        if (count < 3 || count > data.size()) throw std::runtime_error("the places data holds a ring of too few points");
        // Points are stored as steps from the one before, starting again at (0, 0) for each ring:
        // x steps of 5 and then -2 give 5 and 3.
        std::int64_t px = 0, py = 0;
        // Where the ring starts, for the copy that closes it. A ring of three points takes four
        // entries: edges 0, 1 and 2 run between them, the last back to the copy of the first, and
        // entry 3 is marked kNoEdge.
        const std::size_t first = x.size();
        for (std::uint64_t i = 0; i < count; ++i) {
            px += in.signed_number();
            py += in.signed_number();
            x.push_back(coordinate(px));
            y.push_back(coordinate(py));
            division_of.push_back(division);
        }
        x.push_back(x[first]);  // closes the ring; its own edge is never listed
        y.push_back(y[first]);
        division_of.push_back(kNoEdge);
    }
    if (!in.at_end()) throw std::runtime_error("the places data goes on past its last ring");

    const std::size_t n = x.size();
    unit.assign(n, UnitVertex{0, 0, 0, 0.0f});
    for (std::size_t i = 0; i < n; ++i) {
        const Unit u = unit_vector(x[i], y[i]);
        unit[i].x = u.x;
        unit[i].y = u.y;
        unit[i].z = u.z;
    }
    // Written as i + 1 < n so that empty data, where n - 1 would wrap round, gives no turns. The
    // last vertex needs no visit, as it closes a ring. The length must not come out too short: the
    // searches pass over an edge by it, and could miss the nearest land.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (division_of[i] == kNoEdge) continue;
        const double dx = unit[i + 1].x - unit[i].x, dy = unit[i + 1].y - unit[i].y, dz = unit[i + 1].z - unit[i].z;
        // Rounded up: a float a millionth larger is never below the double.
        unit[i].chord_to_next = static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz)) * (1.0f + 1e-6f);
    }
}

void PlaceIndex::Tables::build_grid() {
    // The grid holds every vertex and the whole quadrant, with a cell to spare.
    std::int32_t min_x = 0, max_x = 180 * 10000, min_y = 0, max_y = 90 * 10000;
    // The limits start from the quadrant's own, so vertices can widen the grid but not shrink it.
    for (std::size_t i = 0; i < x.size(); ++i) {
        min_x = std::min(min_x, x[i]);
        max_x = std::max(max_x, x[i]);
        min_y = std::min(min_y, y[i]);
        max_y = std::max(max_y, y[i]);
    }
    // One cell is added below the lowest vertex and one above the highest. Were a cell 10 steps, a
    // lowest x of -3 would give (-1 - 1) * 10 = -20, and a highest of 25 would give 45 / 10 = 4,
    // plus 2, or 6 columns from -20 to 40.
    x0 = (floor_div(min_x, kCellSteps) - 1) * kCellSteps;
    y0 = (floor_div(min_y, kCellSteps) - 1) * kCellSteps;
    columns = floor_div(max_x - x0, kCellSteps) + 2;
    // The second bound ends the grid at the row that holds 90 degrees north, so no row lies wholly
    // beyond the pole.
    rows = std::min(floor_div(max_y - y0, kCellSteps) + 2, floor_div(90 * 10000 - y0, kCellSteps) + 1);
    const std::size_t cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);

    // Each edge goes to every cell its box, widened by the border margin, meets.
    // The margin east and west grows as the meridians close in: by the cosine
    // of the whole degree at or past the edge's farthest latitude (never
    // below a tenth, as no land lies that near the pole).
    const double margin_y = kBorderMarginKm / kKmPerDegree * kStepsPerDegree;
    std::array<double, 91> cos_at_or_past{};
    for (std::size_t d = 0; d <= 90; ++d)
        cos_at_or_past[d] = std::max(0.1, std::cos(static_cast<double>(d) * std::numbers::pi / 180.0));
    // Both passes below go through this one function: the first counts and the second fills, so
    // they must visit exactly the same cells or the fill would run into a neighbour's range. Boxes
    // that reach past the grid are clamped to its outer rows and columns.
    auto for_cells_of_edge = [&](std::size_t e, auto&& visit) {
        const double lo_y = std::min(y[e], y[e + 1]) - margin_y, hi_y = std::max(y[e], y[e + 1]) + margin_y;
        const double far_lat = std::max(std::abs(lo_y), std::abs(hi_y)) / kStepsPerDegree;
        // Rounding the latitude up picks a smaller cosine and so a wider margin: 42.3 degrees uses
        // the entry for 43. The cap at 90 keeps the index within the table when the margin reaches
        // past the pole.
        const double margin_x = margin_y / cos_at_or_past[static_cast<std::size_t>(std::min(std::ceil(far_lat), 90.0))];
        const double lo_x = std::min(x[e], x[e + 1]) - margin_x, hi_x = std::max(x[e], x[e + 1]) + margin_x;
        const auto clamp_column = [&](double v) {
            return std::clamp(static_cast<std::int32_t>(std::floor((v - x0) / kCellSteps)), 0, columns - 1);
        };
        const auto clamp_row = [&](double v) {
            return std::clamp(static_cast<std::int32_t>(std::floor((v - y0) / kCellSteps)), 0, rows - 1);
        };
        const std::int32_t first_row = clamp_row(lo_y), last_row = clamp_row(hi_y);
        const std::int32_t first_column = clamp_column(lo_x), last_column = clamp_column(hi_x);
        for (std::int32_t r = first_row; r <= last_row; ++r)
            for (std::int32_t c = first_column; c <= last_column; ++c) visit(cell(c, r));
    };
    // Counts are put one place on, so that a running sum turns them into starts: cells with 2, 0
    // and 3 edges give 0, 2, 0, 3 and then 0, 2, 2, 5. The last entry is the total.
    cell_edges_begin.assign(cells + 1, 0);
    for (std::size_t e = 0; e + 1 < x.size(); ++e)
        if (division_of[e] != kNoEdge) for_cells_of_edge(e, [&](std::size_t c) { ++cell_edges_begin[c + 1]; });
    for (std::size_t c = 0; c < cells; ++c) cell_edges_begin[c + 1] += cell_edges_begin[c];
    cell_edges.resize(cell_edges_begin[cells]);
    // A copy of the starts serves as the write positions, so cell_edges_begin itself is left as it
    // is.
    std::vector<std::uint32_t> fill(cell_edges_begin.begin(), cell_edges_begin.end() - 1);
    for (std::size_t e = 0; e + 1 < x.size(); ++e)
        if (division_of[e] != kNoEdge)
            for_cells_of_edge(e, [&](std::size_t c) { cell_edges[fill[c]++] = static_cast<std::uint32_t>(e); });
    // Brings the edges of one division together within a cell. The order shows in results:
    // search_grid keeps the first of equally near edges that it meets, and find_seeds starts from
    // a cell's first edge.
    for (std::size_t c = 0; c < cells; ++c)
        std::sort(cell_edges.begin() + cell_edges_begin[c], cell_edges.begin() + cell_edges_begin[c + 1],
                  [&](std::uint32_t a, std::uint32_t b) {
                      return division_of[a] != division_of[b] ? division_of[a] < division_of[b] : a < b;
                  });

    // Where each row's next and previous cells with edges are, to pass over
    // open sea at once.
    filled.assign(static_cast<std::size_t>(rows) * (static_cast<std::size_t>(columns) + 2), Filled{columns, -1});
    const auto has_edges = [&](std::int32_t c, std::int32_t r) {
        return cell_edges_begin[cell(c, r)] != cell_edges_begin[cell(c, r) + 1];
    };
    // A cell with edges points to itself. In a row of five columns with edges in 1 and 3, next
    // comes out as 1, 1, 3, 3, 5 and previous as -1, 1, 1, 3, 3, where 5 and -1 mean the row has
    // no more.
    for (std::int32_t r = 0; r < rows; ++r) {
        std::int32_t next = columns;
        for (std::int32_t c = columns - 1; c >= 0; --c) {
            if (has_edges(c, r)) next = c;
            filled[filled_at(c, r)].next = next;
        }
        std::int32_t previous = -1;
        for (std::int32_t c = 0; c < columns; ++c) {
            if (has_edges(c, r)) previous = c;
            filled[filled_at(c, r)].previous = previous;
        }
    }

    // The chunks' caps.
    const std::size_t chunks = (cell_edges.size() + kChunk - 1) / kChunk;
    chunk_caps.resize(chunks);
    // Chunks cut cell_edges by position, not by cell, so one chunk may hold edges of several
    // cells. Its cap then covers more than one of those cells needs, which costs some measuring
    // but skips no edge wrongly.
    for (std::size_t k = 0; k < chunks; ++k) {
        const std::size_t begin = k * kChunk, end = std::min(cell_edges.size(), begin + kChunk);
        double cx = 0, cy = 0, cz = 0;
        for (std::size_t i = begin; i < end; ++i) {
            for (std::uint32_t v : {cell_edges[i], cell_edges[i] + 1}) {
                cx += unit[v].x;
                cy += unit[v].y;
                cz += unit[v].z;
            }
        }
        // The sum of the vertices, brought back to length 1, serves as the centre. It need not be
        // the best centre, since the radius is then taken from the vertex farthest from it, the
        // one with the smallest cosine.
        const double length = std::sqrt(cx * cx + cy * cy + cz * cz);
        cx /= length;
        cy /= length;
        cz /= length;
        double nearest_cos = 1;
        for (std::size_t i = begin; i < end; ++i)
            for (std::uint32_t v : {cell_edges[i], cell_edges[i] + 1})
                nearest_cos = std::min(nearest_cos, cx * unit[v].x + cy * unit[v].y + cz * unit[v].z);
        // An edge is no longer than a few degrees: a cap holding both its ends
        // holds it all. A little more, for rounding.
        const double radius = std::acos(std::clamp(nearest_cos, -1.0, 1.0)) * 1.001 + 1e-9;
        // Cosine and sine of the radius are kept so that the search can test against the sum of
        // two angles with cos(a + b) = cos a cos b - sin a sin b, calling no trigonometry per
        // chunk.
        chunk_caps[k] = {cx, cy, cz, std::cos(radius), std::sin(radius)};
    }

    // Each cell's bounding cap, for the nearest land: its centre from its
    // row's latitude and its column's longitude, its radius from its row.
    row_cos_farthest.resize(static_cast<std::size_t>(rows));
    row_inverse_cos_farthest.resize(static_cast<std::size_t>(rows));
    row_cos.resize(static_cast<std::size_t>(rows));
    row_sin.resize(static_cast<std::size_t>(rows));
    row_cap_cos.resize(static_cast<std::size_t>(rows));
    row_cap_sin.resize(static_cast<std::size_t>(rows));
    row_block_cap_cos.resize(static_cast<std::size_t>(rows));
    row_block_cap_sin.resize(static_cast<std::size_t>(rows));
    for (std::int32_t r = 0; r < rows; ++r) {
        const auto k = static_cast<std::size_t>(r);
        const double bottom = y0 + static_cast<double>(r) * kCellSteps;
        const double south = bottom * kRadiansPerStep;
        const double north = south + kCellSteps * kRadiansPerStep;
        // A degree of longitude is shortest at the row's latitude farthest from the equator, so
        // this cosine lets search_grid bound how far east and west to look. The angle is held at a
        // right angle because the top row may reach past the pole.
        row_cos_farthest[k] = std::cos(std::min(std::max(std::abs(south), std::abs(north)), std::numbers::pi / 2));
        row_inverse_cos_farthest[k] =
            row_cos_farthest[k] > 0 ? 1 / row_cos_farthest[k] : std::numeric_limits<double>::infinity();
        row_cos[k] = std::cos((south + north) / 2);
        row_sin[k] = std::sin((south + north) / 2);
        // A cell's shape depends on its latitude alone, so one cell starting at longitude 0 gives
        // the radius for the whole row.
        const Unit middle = unit_vector(kCellSteps / 2.0, bottom + kCellSteps / 2.0);
        double radius = 0;
        for (int i = 0; i <= 4; ++i)
            for (int j = 0; j <= 4; ++j)
                if (i == 0 || i == 4 || j == 0 || j == 4)
                    radius = std::max(radius, angle_between(middle, unit_vector(kCellSteps * i / 4.0,
                                                                                 bottom + kCellSteps * j / 4.0)));
        radius = radius * 1.02 + 1e-9;  // a parallel bows out between the points tried
        row_cap_cos[k] = std::cos(radius);
        row_cap_sin[k] = std::sin(radius);
        // A block's cap holds the caps of its cells, the farthest of whose
        // centres lies half the block less half a cell along the parallel.
        const double to_farthest_centre = angle_between(
            middle, unit_vector(kCellSteps / 2.0 + (kBlockColumns - 1) / 2.0 * kCellSteps, bottom + kCellSteps / 2.0));
        // By the triangle inequality, a cell's cap reaches no farther from the block's middle than
        // its centre does plus its own radius. Were a block 8 columns, the outer centres would lie
        // 3.5 cells from the middle. The additions allow for rounding.
        const double block_radius = (to_farthest_centre + radius) * (1 + 1e-9) + 1e-12;
        row_block_cap_cos[k] = std::cos(block_radius);
        row_block_cap_sin[k] = std::sin(block_radius);
    }
    column_cos.resize(static_cast<std::size_t>(columns));
    column_sin.resize(static_cast<std::size_t>(columns));
    for (std::int32_t c = 0; c < columns; ++c) {
        const double centre = (x0 + (static_cast<double>(c) + 0.5) * kCellSteps) * kRadiansPerStep;
        column_cos[static_cast<std::size_t>(c)] = std::cos(centre);
        column_sin[static_cast<std::size_t>(c)] = std::sin(centre);
    }
    const std::int32_t blocks = (columns + kBlockColumns - 1) / kBlockColumns;
    block_cos.resize(static_cast<std::size_t>(blocks));
    block_sin.resize(static_cast<std::size_t>(blocks));
    // The last block may run past the grid's last column. Its centre is still that of a full
    // block, which the radius from the row was worked out for, so its cap holds the cells it does
    // have.
    for (std::int32_t b = 0; b < blocks; ++b) {
        const double centre = (x0 + (static_cast<double>(b) + 0.5) * kBlockColumns * kCellSteps) * kRadiansPerStep;
        block_cos[static_cast<std::size_t>(b)] = std::cos(centre);
        block_sin[static_cast<std::size_t>(b)] = std::sin(centre);
    }
}

void PlaceIndex::Tables::find_references() {
    // Along each row's middle line, which passes through no vertex (vertices
    // lie on whole steps, the line half a step off), the edges crossed so far
    // from the west tell which divisions hold each cell's reference point.
    const std::size_t cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    // Edges sorted by the rows their heights touch, so that each row's line is tested against a
    // few edges rather than the whole outline. An edge that touches a row without crossing its
    // line is dropped below.
    std::vector<std::vector<std::uint32_t>> row_edges(static_cast<std::size_t>(rows));
    for (std::size_t e = 0; e + 1 < x.size(); ++e) {
        if (division_of[e] == kNoEdge) continue;
        const std::int32_t lo = std::min(y[e], y[e + 1]), hi = std::max(y[e], y[e + 1]);
        const std::int32_t r0 = std::max(0, floor_div(lo - y0, kCellSteps));
        const std::int32_t r1 = std::min(rows - 1, floor_div(hi - y0, kCellSteps));
        for (std::int32_t r = r0; r <= r1; ++r) row_edges[static_cast<std::size_t>(r)].push_back(static_cast<std::uint32_t>(e));
    }
    heads.assign(cells, CellHead{0, 0, 0, 0, 0, 0, kNoSeed, 0, 0});
    std::vector<std::pair<double, std::uint16_t>> crossings;
    // Divisions whose outlines have been crossed an odd number of times so far, which are those
    // that hold the current point. If a division is crossed at x = 10 and x = 40, it holds 20 but
    // not 50. Separate islands and holes need no special handling.
    std::vector<std::uint16_t> odd;
    for (std::int32_t r = 0; r < rows; ++r) {
        const double line = y0 + static_cast<double>(r) * kCellSteps + kCellSteps / 2.0 + 0.5;
        crossings.clear();
        for (std::uint32_t e : row_edges[static_cast<std::size_t>(r)]) {
            const double ay = y[e], by = y[e + 1];
            // Both ends on one side means no crossing. This also drops level edges, so the
            // division by by - ay below cannot be by zero.
            if ((ay < line) == (by < line)) continue;
            const double ax = x[e], bx = x[e + 1];
            // Where the edge meets the line, straight in steps: an edge from (0, 0) to (10, 20)
            // meets a line at 5.5 at x = 5.5 * 10 / 20 = 2.75.
            crossings.emplace_back(ax + (line - ay) * (bx - ax) / (by - ay), division_of[e]);
        }
        std::sort(crossings.begin(), crossings.end());
        odd.clear();
        std::size_t next = 0;
        for (std::int32_t c = 0; c < columns; ++c) {
            double point = x0 + static_cast<double>(c) * kCellSteps + kCellSteps / 2.0 + 0.5;
            // Never on an edge: move along the line, within the cell, off any crossing.
            for (bool moved = true; moved;) {
                moved = false;
                // Starts again after a move, because a quarter step may bring the point onto
                // another crossing: a crossing at 100.5 sends a point from 100.5 to 100.75.
                // Crossings before next were already passed by an earlier column's point.
                for (std::size_t i = next; i < crossings.size() && crossings[i].first <= point + 1e-3; ++i) {
                    if (std::abs(crossings[i].first - point) <= 1e-3) {
                        point += 0.25;
                        moved = true;
                    }
                }
            }
            // next and odd carry over from column to column, so a row's crossings are gone through
            // once. Each one puts its division in or takes it out.
            for (; next < crossings.size() && crossings[next].first < point; ++next) {
                const auto found = std::find(odd.begin(), odd.end(), crossings[next].second);
                if (found == odd.end()) odd.push_back(crossings[next].second);
                else odd.erase(found);
            }
            const std::size_t k = cell(c, r);
            const std::uint32_t edges_begin = cell_edges_begin[k], edge_count = cell_edges_begin[k + 1] - edges_begin;
            // The head keeps both counts in 16 bits, and a larger one would be cut short without a
            // sign of it.
            if (edge_count > 0xFFFF || odd.size() > 0xFFFF)
                throw std::runtime_error("the places data crowds too many edges into one cell of the grid");
            // The point is stored as moved, since the divisions in odd are right for that spot.
            // The seed and the two sea fields are placeholders that find_seeds and find_sea_runs
            // fill.
            heads[k] = {point,
                        line,
                        edges_begin,
                        static_cast<std::uint16_t>(edge_count),
                        static_cast<std::uint16_t>(odd.size()),
                        static_cast<std::uint32_t>(cell_refs.size()),
                        kNoSeed,
                        0,
                        0};
            cell_refs.insert(cell_refs.end(), odd.begin(), odd.end());
        }
    }
}

void PlaceIndex::Tables::find_seeds() {
    // A cell with edges is its own first; every other takes the nearest to
    // its centre of those its neighbours hold, in a pass down the grid and
    // a pass back up (a raster distance transform).
    constexpr std::uint32_t kNone = kNoSeed;
    const std::size_t cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    std::vector<std::uint32_t> cell_seed(cells, kNone);
    // -2 lies below the range of a cosine, so a cell with nothing yet takes the first edge
    // offered.
    std::vector<double> seed_cos(cells, -2.0);  // cos of the angle from the centre to the seed's first vertex
    for (std::size_t c = 0; c < cells; ++c) {
        if (cell_edges_begin[c] == cell_edges_begin[c + 1]) continue;
        cell_seed[c] = cell_edges[cell_edges_begin[c]];
        const std::uint32_t v = cell_seed[c];
        const Centre m = centre(c);
        seed_cos[c] = m.x * unit[v].x + m.y * unit[v].y + m.z * unit[v].z;
    }
    // Takes over a neighbour's seed if its first vertex is nearer this cell's centre; a larger
    // cosine is a smaller angle. Cells with edges are offered seeds too and may swap their own.
    // Neighbours outside the grid or without a seed offer nothing, and a tie keeps what is there.
    const auto offer = [&](std::size_t to, std::int32_t column, std::int32_t row) {
        if (column < 0 || column >= columns || row < 0 || row >= rows) return;
        const std::uint32_t v = cell_seed[cell(column, row)];
        if (v == kNone) return;
        const Centre m = centre(to);
        const double cos_angle = m.x * unit[v].x + m.y * unit[v].y + m.z * unit[v].z;
        if (cos_angle > seed_cos[to]) {
            seed_cos[to] = cos_angle;
            cell_seed[to] = v;
        }
    };
    // Going down the rows in number order, a cell hears from its west neighbour and the three of
    // the row before, then from the east on the way back. The second pass does the mirror of this,
    // so a seed can spread in every direction.
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < columns; ++c) {
            const std::size_t k = cell(c, r);
            offer(k, c - 1, r);
            offer(k, c - 1, r - 1);
            offer(k, c, r - 1);
            offer(k, c + 1, r - 1);
        }
        for (std::int32_t c = columns - 1; c >= 0; --c) offer(cell(c, r), c + 1, r);
    }
    for (std::int32_t r = rows - 1; r >= 0; --r) {
        for (std::int32_t c = columns - 1; c >= 0; --c) {
            const std::size_t k = cell(c, r);
            offer(k, c + 1, r);
            offer(k, c + 1, r + 1);
            offer(k, c, r + 1);
            offer(k, c - 1, r + 1);
        }
        for (std::int32_t c = 0; c < columns; ++c) offer(cell(c, r), c - 1, r);
    }
    // The seed need not be the true nearest edge: search_grid uses it as a first bound to tighten,
    // so a poor one costs time and not correctness. Without outlines the seeds stay kNoSeed, and
    // follow_seed returns at once.
    for (std::size_t c = 0; c < cells; ++c) heads[c].seed = cell_seed[c];
}

void PlaceIndex::Tables::find_sea_runs(const PlaceIndex& ix) {
    // The runs, each with a cap that holds it (as for the chunks: a cap
    // holding the ends of short edges holds them, and a little more, for
    // rounding), and the ball it is kept as.
    struct RunCap {
        Centre centre;
        double radius, radius_cos, radius_sin;
        Run ball;
    };
    std::vector<RunCap> caps;
    for (std::size_t e = 0; e + 1 < x.size();) {
        if (division_of[e] == kNoEdge) {
            ++e;
            continue;
        }
        const auto first = static_cast<std::uint32_t>(e);
        std::uint32_t count = 0;
        double sagitta = 0;  // the most an edge bows out from its chord
        // A run stops at the end of its ring, so its edges are consecutive and share one division.
        while (count < kRunEdges && e + 1 < x.size() && division_of[e] != kNoEdge) {
            const double chord = unit[e].chord_to_next;
            // For an edge of angle t the chord c is 2 sin(t/2) and the bow is 1 - cos(t/2). As c^2
            // / 4 = (1 - cos(t/2)) (1 + cos(t/2)), it is at least the bow for short edges: a chord
            // of 0.02 gives 0.0001 against a bow of about 0.00005.
            sagitta = std::max(sagitta, chord * chord / 4);
            ++count;
            ++e;
        }
        // These limits come from the packing: the first edge shares 32 bits with a 4-bit count,
        // and a run's number gets 16 bits in sea_runs.
        if (first >= (1u << 28) || caps.size() > 0xFFFF) throw std::runtime_error("the places data holds too many points");
        double cx = 0, cy = 0, cz = 0;
        // A run of count edges has count + 1 ends, hence the <= here and below.
        for (std::uint32_t v = first; v <= first + count; ++v) {
            cx += unit[v].x;
            cy += unit[v].y;
            cz += unit[v].z;
        }
        const double length = std::sqrt(cx * cx + cy * cy + cz * cz);
        RunCap run{{cx / length, cy / length, cz / length}, 0, 0, 0, {}};
        run.ball.x = static_cast<float>(run.centre.x);
        run.ball.y = static_cast<float>(run.centre.y);
        run.ball.z = static_cast<float>(run.centre.z);
        double nearest_cos = 1, farthest2 = 0;
        // The cap is measured from the exact centre and the ball from the centre already rounded
        // to floats, so the ball's radius takes in that rounding. The cap serves for choosing runs
        // here, the ball for the test in search_sea.
        for (std::uint32_t v = first; v <= first + count; ++v) {
            nearest_cos = std::min(nearest_cos, run.centre.x * unit[v].x + run.centre.y * unit[v].y + run.centre.z * unit[v].z);
            const double dx = unit[v].x - run.ball.x, dy = unit[v].y - run.ball.y, dz = unit[v].z - run.ball.z;
            farthest2 = std::max(farthest2, dx * dx + dy * dy + dz * dz);
        }
        run.radius = std::acos(std::clamp(nearest_cos, -1.0, 1.0)) * 1.001 + 1e-9;
        run.radius_cos = std::cos(run.radius);
        run.radius_sin = std::sin(run.radius);
        // The ball holds the chords of the edges, and each edge lies within
        // its bow of its chord; rounded up, as a float.
        const double ball = (std::sqrt(farthest2) + sagitta) * (1 + 1e-6) + 1e-9;
        run.ball.radius = static_cast<float>(ball);
        // The cast may round down, which would leave part of the run outside its ball; one float
        // higher covers it.
        if (run.ball.radius < ball) run.ball.radius = std::nextafter(run.ball.radius, 1.0f);
        // The low four bits hold the count less one, so that 16 edges fit: a run of 16 from edge
        // 100 is 100 * 16 + 15 = 1615.
        run.ball.edges = first << 4 | (count - 1);
        caps.push_back(run);
        runs.push_back(run.ball);
    }

    const std::size_t cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    // The nearest land to each centre, searched for over the grid, before
    // any cell has runs of its own.
    std::vector<double> nearest(cells, std::numeric_limits<double>::infinity());
    // This must be finished before the next loop sets a sea_count. Until then search_nearest_land
    // finds 0 there and goes to search_grid; otherwise it would read the index's views of runs and
    // sea_runs, which are still empty.
    for (std::size_t k = 0; k < cells; ++k) {
        // Cells with edges or with a division at their reference point are not open sea. They keep
        // an infinite distance, get no list, and are left to the search over the grid.
        if (heads[k].edge_count != 0 || heads[k].ref_count != 0) continue;
        const auto r = static_cast<std::int32_t>(k / static_cast<std::size_t>(columns));
        const auto c = static_cast<std::int32_t>(k % static_cast<std::size_t>(columns));
        nearest[k] = search_nearest_land(ix, x0 + (c + 0.5) * kCellSteps, y0 + (r + 0.5) * kCellSteps).angle();
    }
    std::vector<std::uint32_t> found;  // as in sea_runs
    for (std::size_t k = 0; k < cells; ++k) {
        if (!std::isfinite(nearest[k])) continue;
        const std::size_t r = k / static_cast<std::size_t>(columns);
        // A point of the cell is within this radius of the centre, so its nearest land is within
        // nearest + radius. A run beyond nearest + 2 * radius from the centre is still beyond that
        // from the point. With 0.10 and 0.01, land lies within 0.11 of the point, and a run 0.12
        // from the centre is at least 0.11 away.
        const double radius = std::atan2(row_cap_sin[r], row_cap_cos[r]);
        // A run no nearer the centre than this is farther from every point
        // of the cell than the nearest land is.
        const double reach = (nearest[k] + 2 * radius) * (1 + 1e-9) + 1e-12;
        const double reach_cos = std::cos(reach), reach_sin = std::sin(reach);
        const Centre m = centre(k);
        found.clear();
        for (std::size_t j = 0; j < caps.size(); ++j) {
            const RunCap& run = caps[j];
            const double dot = m.x * run.centre.x + m.y * run.centre.y + m.z * run.centre.z;
            // Comparing cosines in place of angles holds only while the summed angle is below half
            // a turn, as the cosine rises again past it. For larger sums the run is kept.
            if (reach + run.radius < std::numbers::pi &&
                dot < reach_cos * run.radius_cos - reach_sin * run.radius_sin)
                continue;
            // The nearest any point of the cell comes to the run, a little
            // less for rounding, as a chord in whole steps.
            const double apart = std::acos(std::clamp(dot, -1.0, 1.0)) - run.radius - radius - 1e-6;
            // A run that reaches into the cell gives a negative angle, which counts as a distance
            // of 0.
            const double chord = 2 * std::sin(std::clamp(apart, 0.0, std::numbers::pi) / 2);
            // Rounding down and the cap at 65535 can only understate the distance. search_sea
            // needs that: it stops at the first listed run whose distance exceeds its bound.
            const auto steps = static_cast<std::uint32_t>(std::min(65535.0, std::floor(chord / kSeaChordStep)));
            // With the distance in the high half, plain sorting of these words puts the nearest
            // runs first and breaks ties by run number: 3 steps and run 5 pack to 3 * 65536 + 5 =
            // 196613.
            found.emplace_back(steps << 16 | static_cast<std::uint32_t>(j));
        }
        std::sort(found.begin(), found.end());
        if (found.size() > 0xFFFF) throw std::runtime_error("the places data lists too many coasts for a cell of sea");
        heads[k].sea_begin = static_cast<std::uint32_t>(sea_runs.size());
        heads[k].sea_count = static_cast<std::uint16_t>(found.size());
        for (std::uint32_t packed : found) sea_runs.push_back({packed});
    }
}

// The image: "VPIX", its version, the sizes of the tables' records (an
// image is read only by a program that lays them out alike), the grid's
// corner and size, the names, then each table as its count and its bytes,
// every table starting on a multiple of 8 bytes.
namespace {

constexpr std::string_view kImageMark = "VPIX";
// from_image refuses other numbers, so a change to the order or meaning of what image() writes
// needs a new one here.
constexpr std::uint32_t kImageVersion = 4;

// Gathers the image as raw copies of values in memory, in the machine's own byte order. Alignment
// is counted from the start of out, so it holds in memory only where the image itself starts on a
// multiple of 8.
class ImageWriter {
public:
    void word(std::uint32_t value) { bytes(&value, sizeof value); }
    void text(std::string_view value) {
        word(static_cast<std::uint32_t>(value.size()));
        bytes(value.data(), value.size());
    }
    template <class T>
    void table(std::span<const T> values) {
        // The count that follows takes 8 bytes, so the records after it also start on a multiple
        // of 8.
        align();
        const std::uint64_t count = values.size();
        bytes(&count, sizeof count);
        bytes(values.data(), values.size_bytes());
    }
    void bytes(const void* from, std::size_t size) {
        const auto* at = static_cast<const unsigned char*>(from);
        out.insert(out.end(), at, at + size);
    }
    // Pads with zeros up to the next multiple of 8: 13 bytes become 16, and 16 stay 16.
    void align() { out.resize((out.size() + 7) / 8 * 8, 0); }

    std::vector<unsigned char> out;
};

// The mirror of ImageWriter. Words and names are copied out, but a table comes back as a view of
// the image's own bytes, so the image must outlive what is read from it.
class ImageReader {
public:
    explicit ImageReader(std::span<const unsigned char> image) : image_(image) {}

    std::uint32_t word() {
        // Copied rather than read through a pointer, since after a name of odd length a word may
        // start at any address.
        std::uint32_t value;
        std::memcpy(&value, take(sizeof value), sizeof value);
        return value;
    }
    std::string text() {
        const std::uint32_t size = word();
        return {reinterpret_cast<const char*>(take(size)), size};
    }
    template <class T>
    std::span<const T> table() {
        align();
        std::uint64_t count;
        std::memcpy(&count, take(sizeof count), sizeof count);
        // Dividing what is left, instead of multiplying the count, keeps a damaged count from
        // overflowing the product and slipping through.
        if (count > (image_.size() - at_) / sizeof(T)) fail();
        // The image is aligned and was written from tables of T.
        const auto* first = reinterpret_cast<const T*>(take(static_cast<std::size_t>(count) * sizeof(T)));
        return {first, static_cast<std::size_t>(count)};
    }
    void align() { take((8 - at_ % 8) % 8); }
    [[nodiscard]] bool at_end() const noexcept { return at_ == image_.size(); }
    [[noreturn]] static void fail() { throw std::runtime_error("the place index's image is damaged"); }

private:
    // The one place where the position moves. It checks against what is left first, so at_ cannot
    // pass the end.
    const unsigned char* take(std::size_t size) {
        if (size > image_.size() - at_) fail();
        const unsigned char* at = image_.data() + at_;
        at_ += size;
        return at;
    }

    std::span<const unsigned char> image_;
    std::size_t at_ = 0;
};

// The sizes of the records, so that an image made by another kind of
// program is refused rather than misread.
constexpr std::uint32_t kRecordSizes[] = {sizeof(PlaceIndex::UnitVertex), sizeof(PlaceIndex::Filled),
                                          sizeof(PlaceIndex::Cap), sizeof(PlaceIndex::CellHead),
                                          sizeof(PlaceIndex::Run), sizeof(PlaceIndex::SeaRun)};

}  // namespace

// Writes from the views, so it works alike for an index made from outlines and one read from an
// image.
std::vector<unsigned char> PlaceIndex::image() const {
    ImageWriter w;
    w.bytes(kImageMark.data(), kImageMark.size());
    w.word(kImageVersion);
    for (std::uint32_t size : kRecordSizes) w.word(size);
    // The corner may be negative; the cast to unsigned and back in from_image returns it
    // unchanged, as -20 goes through 4294967276.
    for (std::int32_t value : {x0, y0, columns, rows}) w.word(static_cast<std::uint32_t>(value));
    w.word(static_cast<std::uint32_t>(countries_.size()));
    for (const std::string& country : countries_) w.text(country);
    w.word(static_cast<std::uint32_t>(divisions_.size()));
    for (const Division& d : divisions_) {
        w.word(d.country);
        w.text(d.name);
    }
    w.table(x);
    w.table(y);
    w.table(division_of);
    w.table(unit);
    w.table(cell_edges_begin);
    w.table(cell_edges);
    w.table(cell_refs);
    w.table(filled);
    w.table(chunk_caps);
    for (std::span<const double> t : {row_cos, row_sin, row_cap_cos, row_cap_sin, column_cos, column_sin, block_cos,
                                      block_sin, row_block_cap_cos, row_block_cap_sin, row_cos_farthest,
                                      row_inverse_cos_farthest})
        w.table(t);
    w.table(heads);
    w.table(runs);
    w.table(sea_runs);
    // from_image pads in the same way before it checks that nothing is left over.
    w.align();
    // A member of a local is not moved from by itself on return; without the move the whole image
    // would be copied.
    return std::move(w.out);
}

PlaceIndex PlaceIndex::from_image(std::span<const unsigned char> image) {
    // Tables start at multiples of 8 from the image's start, so they are aligned in memory only if
    // the start is. That is why make_place_index writes the array with alignas(8).
    if (reinterpret_cast<std::uintptr_t>(image.data()) % 8 != 0 || image.size() < kImageMark.size() ||
        !std::equal(kImageMark.begin(), kImageMark.end(), image.begin()))
        ImageReader::fail();
    ImageReader r(image.subspan(0));
    r.word();  // the mark
    if (r.word() != kImageVersion) ImageReader::fail();
    for (std::uint32_t size : kRecordSizes)
        if (r.word() != size) ImageReader::fail();
    // tables_ is not set on this path: the table members become views of the caller's bytes, while
    // the names are copied.
    PlaceIndex ix;
    ix.x0 = static_cast<std::int32_t>(r.word());
    ix.y0 = static_cast<std::int32_t>(r.word());
    ix.columns = static_cast<std::int32_t>(r.word());
    ix.rows = static_cast<std::int32_t>(r.word());
    const std::uint32_t country_count = r.word();
    for (std::uint32_t i = 0; i < country_count; ++i) ix.countries_.push_back(r.text());
    const std::uint32_t division_count = r.word();
    for (std::uint32_t i = 0; i < division_count; ++i) {
        Division d;
        d.country = r.word();
        d.name = r.text();
        // A country number from the image is used as an index, so it is held below the count just
        // read.
        if (d.country >= country_count) ImageReader::fail();
        ix.divisions_.push_back(std::move(d));
    }
    ix.x = r.table<std::int32_t>();
    ix.y = r.table<std::int32_t>();
    ix.division_of = r.table<std::uint16_t>();
    ix.unit = r.table<UnitVertex>();
    ix.cell_edges_begin = r.table<std::uint32_t>();
    ix.cell_edges = r.table<std::uint32_t>();
    ix.cell_refs = r.table<std::uint16_t>();
    ix.filled = r.table<Filled>();
    ix.chunk_caps = r.table<Cap>();
    // Pointers to the members, so that the loop assigns them; the order must match the one in
    // image().
    for (std::span<const double>* t : {&ix.row_cos, &ix.row_sin, &ix.row_cap_cos, &ix.row_cap_sin, &ix.column_cos,
                                       &ix.column_sin, &ix.block_cos, &ix.block_sin, &ix.row_block_cap_cos,
                                       &ix.row_block_cap_sin, &ix.row_cos_farthest, &ix.row_inverse_cos_farthest})
        *t = r.table<double>();
    ix.heads = r.table<CellHead>();
    ix.runs = r.table<Run>();
    ix.sea_runs = r.table<SeaRun>();
    r.align();
    // The tables agree with the grid and with one another.
    const auto cells = static_cast<std::size_t>(ix.rows) * static_cast<std::size_t>(ix.columns);
    // The order of the tests matters: back() is reached only after the size is known to be cells +
    // 1, so the table is not empty there.
    if (!r.at_end() || ix.rows <= 0 || ix.columns <= 0 || ix.y.size() != ix.x.size() ||
        ix.division_of.size() != ix.x.size() || ix.unit.size() != ix.x.size() || ix.heads.size() != cells ||
        ix.cell_edges_begin.size() != cells + 1 || ix.cell_edges_begin.back() != ix.cell_edges.size() ||
        ix.filled.size() != static_cast<std::size_t>(ix.rows) * (static_cast<std::size_t>(ix.columns) + 2) ||
        ix.row_cos.size() != static_cast<std::size_t>(ix.rows) || ix.column_cos.size() != static_cast<std::size_t>(ix.columns))
        ImageReader::fail();
    return ix;
}

}  // namespace vemlor::places
