#include "places/place_line.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "places/place_index.hpp"

namespace vemlor {

namespace {

using places::PlaceIndex;

constexpr double kEarthRadiusKm = 6371.0088;  // the mean radius
constexpr double kKmPerNauticalMile = 1.852;
constexpr double kRadiansPerStep = std::numbers::pi / 180.0 / PlaceIndex::kStepsPerDegree;
constexpr double kKmPerStep = kEarthRadiusKm * kRadiansPerStep;
// A border names the division holding the point and the nearest others, this
// many in all, where small divisions crowd (the boroughs of a city).
constexpr std::size_t kMostNamed = 3;

// What the edges of one division near a point say of it.
struct Nearby {
    std::uint16_t division;
    bool inside;
    double distance2;  // squared, in steps of latitude
};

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
// near its nearest edge is.
std::vector<Nearby> divisions_near(const PlaceIndex& ix, std::size_t cell, double px, double py) {
    std::vector<Nearby> found;
    const double rx = ix.ref_x[cell], ry = ix.ref_y[cell];
    const double sx = std::cos(py * kRadiansPerStep);
    const auto side = [&](std::uint32_t v) { return turn(rx, ry, px, py, ix.x[v], ix.y[v]) > 0; };
    for (std::uint32_t i = ix.cell_edges_begin[cell]; i < ix.cell_edges_begin[cell + 1]; ++i) {
        const std::uint32_t e = ix.cell_edges[i];
        const std::uint16_t division = ix.division_of[e];
        if (found.empty() || found.back().division != division)
            found.push_back({division, false, std::numeric_limits<double>::infinity()});
        Nearby& near = found.back();
        const double ax = ix.x[e], ay = ix.y[e], bx = ix.x[e + 1], by = ix.y[e + 1];
        if (side(e) != side(e + 1) && (turn(ax, ay, bx, by, rx, ry) > 0) != (turn(ax, ay, bx, by, px, py) > 0))
            near.inside = !near.inside;
        near.distance2 = std::min(near.distance2, segment_distance2(ax, ay, bx, by, px, py, sx));
    }
    for (std::uint32_t i = ix.cell_refs_begin[cell]; i < ix.cell_refs_begin[cell + 1]; ++i) {
        const std::uint16_t division = ix.cell_refs[i];
        const auto it = std::find_if(found.begin(), found.end(), [&](const Nearby& n) { return n.division == division; });
        if (it == found.end()) found.push_back({division, true, std::numeric_limits<double>::infinity()});
        else it->inside = !it->inside;
    }
    return found;
}

// The angle from the point to the nearest land, and that land's division,
// searched row by row outward from the point's own, each row only as far
// east and west as land could still be nearer than the nearest found.
struct Nearest {
    double angle = std::numeric_limits<double>::infinity();
    std::uint16_t division = PlaceIndex::kNoEdge;
};

Nearest nearest_land(const PlaceIndex& ix, double px, double py) {
    const double lat = py * kRadiansPerStep, lon = px * kRadiansPerStep;
    const double p[3] = {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
    Nearest best;
    double best_chord = 4.0;  // beyond any chord of the unit sphere
    double best_cos = -1.0, best_sin = 0.0;

    const auto try_edge = [&](std::uint32_t e) {
        const double ax = ix.ux[e], ay = ix.uy[e], az = ix.uz[e];
        const double dx = p[0] - ax, dy = p[1] - ay, dz = p[2] - az;
        const double reach = best_chord + static_cast<double>(ix.chord_to_next[e]);
        if (dx * dx + dy * dy + dz * dz > reach * reach) return;
        const double bx = ix.ux[e + 1], by = ix.uy[e + 1], bz = ix.uz[e + 1];
        // The normal of the edge's great circle.
        const double nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
        const double n = std::sqrt(nx * nx + ny * ny + nz * nz);
        double angle;
        const auto triple = [](double ux, double uy, double uz, double vx, double vy, double vz, double wx, double wy,
                               double wz) { return (uy * vz - uz * vy) * wx + (uz * vx - ux * vz) * wy + (ux * vy - uy * vx) * wz; };
        if (n > 0 && triple(ax, ay, az, p[0], p[1], p[2], nx, ny, nz) >= 0 &&
            triple(p[0], p[1], p[2], bx, by, bz, nx, ny, nz) >= 0) {
            angle = std::asin(std::min(1.0, std::abs(p[0] * nx + p[1] * ny + p[2] * nz) / n));
        } else {
            const double to_a = std::acos(std::clamp(p[0] * ax + p[1] * ay + p[2] * az, -1.0, 1.0));
            const double to_b = std::acos(std::clamp(p[0] * bx + p[1] * by + p[2] * bz, -1.0, 1.0));
            angle = std::min(to_a, to_b);
        }
        if (angle < best.angle) {
            best.angle = angle;
            best.division = ix.division_of[e];
            best_chord = 2.0 * std::sin(angle / 2.0);
            best_cos = std::cos(angle);
            best_sin = std::sin(angle);
        }
    };
    const auto try_cell = [&](std::size_t c) {
        const std::uint32_t begin = ix.cell_edges_begin[c], end = ix.cell_edges_begin[c + 1];
        if (begin == end) return;
        if (best.angle < std::numbers::pi / 2) {
            // The cell lies wholly farther than the best when its centre is
            // farther than the best plus the cell's radius.
            const double cos_reach = best_cos * ix.cap_cos[c] - best_sin * ix.cap_sin[c];
            if (p[0] * ix.cap_x[c] + p[1] * ix.cap_y[c] + p[2] * ix.cap_z[c] < cos_reach) return;
        }
        for (std::uint32_t i = begin; i < end; ++i) try_edge(ix.cell_edges[i]);
    };
    const std::int32_t own_column = std::clamp(
        static_cast<std::int32_t>(std::floor((px - ix.x0) / PlaceIndex::kCellSteps)), 0, ix.columns - 1);
    const auto try_row = [&](std::int32_t r) {
        const double south = (ix.y0 + static_cast<double>(r) * PlaceIndex::kCellSteps) * kRadiansPerStep;
        const double north = south + PlaceIndex::kCellSteps * kRadiansPerStep;
        const double apart = std::max({0.0, south - lat, lat - north});
        if (apart >= best.angle) return false;
        // How far east and west land could still be nearer than the best:
        // sin(d/2) >= cos(the latitude farthest from the equator) sin(dlon/2).
        std::int32_t reach = ix.columns;
        const double farthest = std::max({std::abs(lat), std::abs(south), std::abs(north)});
        if (best.angle < std::numbers::pi && farthest < std::numbers::pi / 2) {
            const double s = std::sin(best.angle / 2) / std::cos(farthest);
            if (s < 1) {
                const double dlon = 2 * std::asin(s);
                if (dlon < std::numbers::pi * 5 / 6)  // the grid spans less than 210 degrees
                    reach = static_cast<std::int32_t>(dlon / (PlaceIndex::kCellSteps * kRadiansPerStep)) + 1;
            }
        }
        const std::int32_t first = std::max(0, own_column - reach), last = std::min(ix.columns - 1, own_column + reach);
        try_cell(ix.cell(own_column, r));
        for (std::int32_t k = 1; own_column - k >= first || own_column + k <= last; ++k) {
            if (own_column - k >= first) try_cell(ix.cell(own_column - k, r));
            if (own_column + k <= last) try_cell(ix.cell(own_column + k, r));
        }
        return true;
    };
    const std::int32_t own_row =
        std::clamp(static_cast<std::int32_t>(std::floor((py - ix.y0) / PlaceIndex::kCellSteps)), 0, ix.rows - 1);
    try_row(own_row);
    bool south_open = true, north_open = true;
    for (std::int32_t k = 1; south_open || north_open; ++k) {
        if (south_open) south_open = own_row - k >= 0 && try_row(own_row - k);
        if (north_open) north_open = own_row + k < ix.rows && try_row(own_row + k);
    }
    return best;
}

void append_number(std::string& out, long value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// "Oregon, United States", or the country alone where the division has no name.
void append_division(std::string& out, const PlaceIndex& ix, std::uint16_t division) {
    const places::Division& d = ix.divisions()[division];
    if (!d.name.empty()) out += d.name + ", ";
    out += ix.countries()[d.country];
}

// "Oregon and Washington, United States and British Columbia, Canada":
// the divisions of each country together, in the order first named.
void append_divisions(std::string& out, const PlaceIndex& ix, const std::vector<std::uint16_t>& divisions) {
    std::vector<bool> done(divisions.size(), false);
    bool first_country = true;
    for (std::size_t i = 0; i < divisions.size(); ++i) {
        if (done[i]) continue;
        const std::uint32_t country = ix.divisions()[divisions[i]].country;
        std::vector<std::string_view> names;
        for (std::size_t j = i; j < divisions.size(); ++j) {
            if (done[j] || ix.divisions()[divisions[j]].country != country) continue;
            done[j] = true;
            const std::string& name = ix.divisions()[divisions[j]].name;
            if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
        if (!first_country) out += " and ";
        first_country = false;
        for (std::size_t n = 0; n < names.size(); ++n) {
            if (n > 0) out += n + 1 == names.size() ? " and " : ", ";
            out += names[n];
        }
        if (!names.empty()) out += ", ";
        out += ix.countries()[country];
    }
}

}  // namespace

std::string place_line(double north, double west) {
    if (!(north >= 0 && north <= 90 && west >= 0 && west <= 180)) return {};
    const PlaceIndex& ix = PlaceIndex::built_in();
    const double px = west * PlaceIndex::kStepsPerDegree, py = north * PlaceIndex::kStepsPerDegree;
    const std::int32_t column = std::clamp(
        static_cast<std::int32_t>(std::floor((px - ix.x0) / PlaceIndex::kCellSteps)), 0, ix.columns - 1);
    const std::int32_t row =
        std::clamp(static_cast<std::int32_t>(std::floor((py - ix.y0) / PlaceIndex::kCellSteps)), 0, ix.rows - 1);

    std::vector<Nearby> near = divisions_near(ix, ix.cell(column, row), px, py);
    const double margin = PlaceIndex::kBorderMarginKm / kKmPerStep;
    // Those holding the point first, then the nearest.
    std::stable_sort(near.begin(), near.end(), [](const Nearby& a, const Nearby& b) {
        return a.inside != b.inside ? a.inside : a.distance2 < b.distance2;
    });
    std::vector<std::uint16_t> named;
    bool on_an_edge = false;
    for (const Nearby& n : near) {
        const bool close = n.distance2 <= margin * margin;
        on_an_edge = on_an_edge || close;
        if ((n.inside || close) && named.size() < kMostNamed) named.push_back(n.division);
    }
    std::string out;
    if (named.size() == 1 && !on_an_edge) {
        append_division(out, ix, named.front());
    } else if (named.size() == 1) {
        out = "on the coast of ";
        append_division(out, ix, named.front());
    } else if (!named.empty()) {
        out = "on the border of ";
        append_divisions(out, ix, named);
    } else {
        const Nearest land = nearest_land(ix, px, py);
        if (land.division == PlaceIndex::kNoEdge) return "at sea";
        const double km = land.angle * kEarthRadiusKm;
        out = "at sea, ";
        append_number(out, std::lround(km));
        out += " km (";
        append_number(out, std::lround(km / kKmPerNauticalMile));
        out += " NM) from ";
        out += ix.countries()[ix.divisions()[land.division].country];
    }
    return out;
}

}  // namespace vemlor
