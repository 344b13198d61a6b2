#include "places/place_line.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "places/nearest_land.hpp"
#include "places/place_index.hpp"

namespace vemlor {

namespace {

using places::PlaceIndex;

constexpr double kEarthRadiusKm = PlaceIndex::kEarthRadiusKm;
constexpr double kKmPerNauticalMile = 1.852;
constexpr double kRadiansPerStep = PlaceIndex::kRadiansPerStep;
constexpr double kKmPerStep = kEarthRadiusKm * kRadiansPerStep;
// A border names the division holding the point and the nearest others, this
// many in all, where small divisions crowd (the boroughs of a city).
constexpr std::size_t kMostNamed = 3;

using Nearby = NearbyDivision;

// Whether a point lies strictly left of the line from a to b (twice the
// signed area of the triangle a, b, p).
double turn(double ax, double ay, double bx, double by, double px, double py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Squared distance from p to the segment a-b, x scaled by sx.
double segment_distance2(double ax, double ay, double bx, double by, double px, double py, double sx) {
    ax *= sx;
    bx *= sx;
    px *= sx;
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = ax + t * dx - px, ey = ay + t * dy - py;
    return ex * ex + ey * ey;
}

// The divisions whose edges pass the point's cell, each with whether it holds
// the point (by the edges crossed from the cell's reference point) and how
// near its nearest edge is, where that is within the margin (farther edges
// are not measured: their distance is left infinite), into found.
void divisions_near(const PlaceIndex& ix, std::size_t cell, double px, double py, double margin,
                    std::vector<Nearby>& found) {
    found.clear();
    const PlaceIndex::CellHead& head = ix.heads[cell];
    if (head.edge_count == 0 && head.ref_count == 0) return;  // open sea
    const double rx = head.ref_x, ry = head.ref_y;
    const double sx = std::cos(py * kRadiansPerStep);
    const double margin_x = margin / std::max(sx, 1e-9);
    const auto side = [&](std::uint32_t v) { return turn(rx, ry, px, py, ix.x[v], ix.y[v]) > 0; };
    for (std::uint32_t i = head.edges_begin; i < head.edges_begin + head.edge_count; ++i) {
        const std::uint32_t e = ix.cell_edges[i];
        const std::uint16_t division = ix.division_of[e];
        if (found.empty() || found.back().division != division)
            found.push_back({division, false, std::numeric_limits<double>::infinity()});
        Nearby& near = found.back();
        const double ax = ix.x[e], ay = ix.y[e], bx = ix.x[e + 1], by = ix.y[e + 1];
        if (side(e) != side(e + 1) && (turn(ax, ay, bx, by, rx, ry) > 0) != (turn(ax, ay, bx, by, px, py) > 0))
            near.inside = !near.inside;
        const bool box_near = std::min(ay, by) - margin <= py && py <= std::max(ay, by) + margin &&
                              std::min(ax, bx) - margin_x <= px && px <= std::max(ax, bx) + margin_x;
        if (box_near) near.distance2 = std::min(near.distance2, segment_distance2(ax, ay, bx, by, px, py, sx));
    }
    for (std::uint32_t i = head.refs_begin; i < head.refs_begin + head.ref_count; ++i) {
        const std::uint16_t division = ix.cell_refs[i];
        const auto it = std::find_if(found.begin(), found.end(), [&](const Nearby& n) { return n.division == division; });
        if (it == found.end()) found.push_back({division, true, std::numeric_limits<double>::infinity()});
        else it->inside = !it->inside;
    }
}

void append_number(std::string& out, long value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// "Oregon, United States", or the country alone where the division has no name.
void append_division(std::string& out, const PlaceIndex& ix, std::uint16_t division) {
    const places::Division& d = ix.divisions()[division];
    if (!d.name.empty()) {
        out += d.name;
        out += ", ";
    }
    out += ix.countries()[d.country];
}

// "A, B and C": names joined as a list is read.
void append_list(std::string& out, const std::vector<std::string_view>& names) {
    for (std::size_t n = 0; n < names.size(); ++n) {
        if (n > 0) out += n + 1 == names.size() ? " and " : ", ";
        out += names[n];
    }
}

// The divisions of one country as "Oregon and Washington, United States";
// of several as "United States (Michigan) and Canada (Ontario)", each
// country with its divisions, in the order first named. A division named
// only by its country adds no name.
void append_divisions(std::string& out, const PlaceIndex& ix, std::span<const std::uint16_t> divisions) {
    std::vector<std::uint32_t> countries;
    for (std::uint16_t d : divisions) {
        const std::uint32_t country = ix.divisions()[d].country;
        if (std::find(countries.begin(), countries.end(), country) == countries.end()) countries.push_back(country);
    }
    const auto names_in = [&](std::uint32_t country) {
        std::vector<std::string_view> names;
        for (std::uint16_t d : divisions) {
            const places::Division& division = ix.divisions()[d];
            if (division.country == country && !division.name.empty() &&
                std::find(names.begin(), names.end(), division.name) == names.end())
                names.push_back(division.name);
        }
        return names;
    };
    if (countries.size() == 1) {
        const std::vector<std::string_view> names = names_in(countries.front());
        append_list(out, names);
        if (!names.empty()) out += ", ";
        out += ix.countries()[countries.front()];
        return;
    }
    std::vector<std::string> parts;
    for (std::uint32_t country : countries) {
        std::string part = ix.countries()[country];
        const std::vector<std::string_view> names = names_in(country);
        if (!names.empty()) {
            part += " (";
            append_list(part, names);
            part += ')';
        }
        parts.push_back(std::move(part));
    }
    append_list(out, std::vector<std::string_view>(parts.begin(), parts.end()));
}

// Reading the index ahead of the point being written. A place line reads
// its cell's head, then the lists it names, then what they list, and over a
// file in no order each is a wait on memory. write_all asks for a cell's
// head some points before its point is written and for its lists a few
// points later, once the head is in the cache. Each only asks (a prefetch):
// what it reads is read again where it is used, and a point out of the
// quadrant (no cell) asks for nothing. Asked for inline, in the loop: a
// function that only prefetches may be taken for one that does nothing.
[[gnu::always_inline]] inline void ask_for(const void* at) { __builtin_prefetch(at); }

[[gnu::always_inline]] inline void read_ahead_head(const PlaceIndex& ix, std::size_t cell) { ask_for(&ix.heads[cell]); }

[[gnu::always_inline]] inline void read_ahead_lists(const PlaceIndex& ix, std::size_t cell) {
    const PlaceIndex::CellHead& head = ix.heads[cell];
    if (head.sea_count != 0) {
        ask_for(&ix.sea_runs[head.sea_begin]);
        return;
    }
    if (head.edge_count != 0) ask_for(&ix.cell_edges[head.edges_begin]);
    if (head.ref_count != 0) ask_for(&ix.cell_refs[head.refs_begin]);
}

}  // namespace

void PlaceLineWriter::write_all(std::span<const PlacePoint> points, std::string& texts, std::vector<std::size_t>& ends) {
    const PlaceIndex& ix = PlaceIndex::built_in();
    constexpr std::size_t kNoCell = std::numeric_limits<std::size_t>::max();
    cells_.clear();
    for (const PlacePoint& p : points) {
        cells_.push_back(in_quadrant(p.north, p.west)
                             ? ix.cell_at(p.west * PlaceIndex::kStepsPerDegree, p.north * PlaceIndex::kStepsPerDegree)
                             : kNoCell);
    }
    // How many points ahead each is asked for: a point takes a few hundred
    // nanoseconds, a read from memory about a hundred.
    constexpr std::size_t kHeadsAhead = 16, kListsAhead = 8;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i + kHeadsAhead < cells_.size() && cells_[i + kHeadsAhead] != kNoCell)
            read_ahead_head(ix, cells_[i + kHeadsAhead]);
        if (i + kListsAhead < cells_.size() && cells_[i + kListsAhead] != kNoCell)
            read_ahead_lists(ix, cells_[i + kListsAhead]);
        line_.clear();
        if (cells_[i] != kNoCell) write_in_cell(line_, points[i].north, points[i].west, cells_[i]);
        texts += line_;
        ends.push_back(texts.size());
    }
}

void PlaceLineWriter::write(std::string& out, double north, double west) {
    out.clear();
    if (!in_quadrant(north, west)) return;
    const PlaceIndex& ix = PlaceIndex::built_in();
    write_in_cell(out, north, west,
                  ix.cell_at(west * PlaceIndex::kStepsPerDegree, north * PlaceIndex::kStepsPerDegree));
}

void PlaceLineWriter::write_in_cell(std::string& out, double north, double west, std::size_t cell) {
    const PlaceIndex& ix = PlaceIndex::built_in();
    const double px = west * PlaceIndex::kStepsPerDegree, py = north * PlaceIndex::kStepsPerDegree;

    const double margin = PlaceIndex::kBorderMarginKm / kKmPerStep;
    std::vector<Nearby>& near = near_;  // kept from line to line, so that a line makes no list of its own
    divisions_near(ix, cell, px, py, margin, near);
    // Those holding the point first, then the nearest: a few at most, sorted
    // in place, the equal in the order found.
    const auto before = [](const Nearby& a, const Nearby& b) {
        return a.inside != b.inside ? a.inside : a.distance2 < b.distance2;
    };
    for (std::size_t i = 1; i < near.size(); ++i)
        for (std::size_t j = i; j > 0 && before(near[j], near[j - 1]); --j) std::swap(near[j], near[j - 1]);
    std::array<std::uint16_t, kMostNamed> named{};
    std::size_t named_count = 0;
    bool on_an_edge = false;
    for (const Nearby& n : near) {
        const bool close = n.distance2 <= margin * margin;
        on_an_edge = on_an_edge || close;
        if ((n.inside || close) && named_count < kMostNamed) named[named_count++] = n.division;
    }
    if (named_count == 1 && !on_an_edge) {
        append_division(out, ix, named.front());
    } else if (named_count == 1) {
        out = "on the coast of ";
        append_division(out, ix, named.front());
    } else if (named_count != 0) {
        out = "on the border of ";
        append_divisions(out, ix, std::span<const std::uint16_t>(named.data(), named_count));
    } else {
        const places::NearestLand land = places::search_nearest_land(ix, px, py);
        if (land.division == PlaceIndex::kNoEdge) {
            out = "at sea";
            return;
        }
        const double km = land.angle() * kEarthRadiusKm;
        out = "at sea, ";
        append_number(out, std::lround(km));
        out += " km (";
        append_number(out, std::lround(km / kKmPerNauticalMile));
        out += " NM) from ";
        out += ix.countries()[ix.divisions()[land.division].country];
    }
}

std::string place_line(double north, double west) {
    std::string out;
    PlaceLineWriter().write(out, north, west);
    return out;
}

}  // namespace vemlor
