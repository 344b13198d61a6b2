#include "places/place_line.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>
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
// near its nearest edge is, where that is within the margin (farther edges
// are not measured: their distance is left infinite).
std::vector<Nearby> divisions_near(const PlaceIndex& ix, std::size_t cell, double px, double py, double margin) {
    std::vector<Nearby> found;
    const double rx = ix.ref_x[cell], ry = ix.ref_y[cell];
    const double sx = std::cos(py * kRadiansPerStep);
    const double margin_x = margin / std::max(sx, 1e-9);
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
        const bool box_near = std::min(ay, by) - margin <= py && py <= std::max(ay, by) + margin &&
                              std::min(ax, bx) - margin_x <= px && px <= std::max(ax, bx) + margin_x;
        if (box_near) near.distance2 = std::min(near.distance2, segment_distance2(ax, ay, bx, by, px, py, sx));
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
// east and west as land could still be nearer than the nearest found, and
// only its cells with edges.
struct Nearest {
    double angle = std::numeric_limits<double>::infinity();
    std::uint16_t division = PlaceIndex::kNoEdge;
};

Nearest nearest_land(const PlaceIndex& ix, double px, double py) {
    const double lat = py * kRadiansPerStep, lon = px * kRadiansPerStep;
    const double p[3] = {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
    // The nearest so far, as a chord of the unit sphere (squared and not),
    // and the cosine and sine of its angle, for the cells' caps.
    double best2 = 5.0;  // beyond any chord's square
    double best_chord = 4.0;
    double best_cos = -1.0, best_sin = 0.0;
    std::uint16_t best_division = PlaceIndex::kNoEdge;

    const auto try_edge = [&](std::uint32_t e) {
        const double ax = ix.ux[e], ay = ix.uy[e], az = ix.uz[e];
        const double dx = p[0] - ax, dy = p[1] - ay, dz = p[2] - az;
        const double to_a2 = dx * dx + dy * dy + dz * dz;
        const double reach = best_chord + static_cast<double>(ix.chord_to_next[e]);
        if (to_a2 > reach * reach) return 5.0;  // no point of the edge is nearer than the best
        const double bx = ix.ux[e + 1], by = ix.uy[e + 1], bz = ix.uz[e + 1];
        // The normal of the edge's great circle; the point lies beside the
        // edge (not beyond either end) when it is on the inner side of both
        // planes through the normal and an end.
        const double nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
        const double n2 = nx * nx + ny * ny + nz * nz;
        const auto triple = [&](double ux, double uy, double uz, double vx, double vy, double vz) {
            return (uy * vz - uz * vy) * nx + (uz * vx - ux * vz) * ny + (ux * vy - uy * vx) * nz;
        };
        double chord2;
        if (n2 > 0 && triple(ax, ay, az, p[0], p[1], p[2]) >= 0 && triple(p[0], p[1], p[2], bx, by, bz) >= 0) {
            // sin of the angle to the great circle s; chord^2 = 2 - 2 cos = 2 s^2 / (1 + cos).
            const double pn = p[0] * nx + p[1] * ny + p[2] * nz;
            const double s2 = std::min(1.0, pn * pn / n2);
            chord2 = 2 * s2 / (1 + std::sqrt(1 - s2));
        } else {
            const double ex = p[0] - bx, ey = p[1] - by, ez = p[2] - bz;
            chord2 = std::min(to_a2, ex * ex + ey * ey + ez * ez);
        }
        if (chord2 < best2) {
            best2 = chord2;
            best_chord = std::sqrt(chord2);
            best_cos = 1 - chord2 / 2;
            best_sin = std::sqrt(std::max(0.0, 1 - best_cos * best_cos));
            best_division = ix.division_of[e];
        }
        return chord2;
    };
    // A cap lies wholly farther than the best when its centre is farther
    // than the best plus its radius.
    const auto beyond = [&](double cx, double cy, double cz, double cap_cos, double cap_sin) {
        return best_cos > 0 && p[0] * cx + p[1] * cy + p[2] * cz < best_cos * cap_cos - best_sin * cap_sin;
    };
    const auto try_cell = [&](std::int32_t column, std::int32_t row) {
        const auto r = static_cast<std::size_t>(row), col = static_cast<std::size_t>(column);
        if (beyond(ix.row_cos[r] * ix.column_cos[col], ix.row_cos[r] * ix.column_sin[col], ix.row_sin[r], ix.row_cap_cos[r],
                   ix.row_cap_sin[r]))
            return;
        const std::size_t c = ix.cell(column, row);
        const std::uint32_t begin = ix.cell_edges_begin[c], end = ix.cell_edges_begin[c + 1];
        for (std::uint32_t at = begin; at < end;) {
            const std::uint32_t k = at / PlaceIndex::kChunk;
            const std::uint32_t chunk_end = std::min(end, (k + 1) * PlaceIndex::kChunk);
            if (!beyond(ix.chunk_x[k], ix.chunk_y[k], ix.chunk_z[k], ix.chunk_cos[k], ix.chunk_sin[k]))
                for (std::uint32_t i = at; i < chunk_end; ++i) try_edge(ix.cell_edges[i]);
            at = chunk_end;
        }
    };
    const auto best_angle = [&] { return best2 >= 4.0 ? std::numbers::pi : 2 * std::asin(best_chord / 2); };
    const double cos_lat = std::cos(lat);
    const std::int32_t own_column = std::clamp(
        static_cast<std::int32_t>(std::floor((px - ix.x0) / PlaceIndex::kCellSteps)), 0, ix.columns - 1);
    constexpr double kCellRadians = PlaceIndex::kCellSteps * kRadiansPerStep;
    double angle_of_best2 = 5.0, angle = std::numbers::pi;  // best_angle(), made again only when the best moves
    const auto try_row = [&](std::int32_t r) {
        if (angle_of_best2 != best2) {
            angle_of_best2 = best2;
            angle = best_angle();
        }
        const double south = (ix.y0 + static_cast<double>(r) * PlaceIndex::kCellSteps) * kRadiansPerStep;
        const double north = south + kCellRadians;
        const double apart = std::max({0.0, south - lat, lat - north});
        if (apart >= angle) return false;
        // How far east and west land could still be nearer than the best: by
        // the haversine, hav(d) >= hav(apart) + cos^2(the latitude farthest
        // from the equator) hav(dlon), with hav(x) = sin^2(x/2), the best's
        // haversine its chord^2 / 4, sin(x) >= x - x^3/6, and asin(s) no more
        // than s pi/2 nor s / sqrt(1 - s^2).
        std::int32_t first = 0, last = ix.columns - 1;
        const double cos_farthest = std::min(cos_lat, ix.row_cos_farthest[static_cast<std::size_t>(r)]);
        if (best2 < 4.0 && cos_farthest > 0) {
            const double half = apart / 2;
            const double sin_half = half - half * half * half / 6;
            const double room = best2 / 4 - sin_half * sin_half;
            if (room <= 0) return false;  // the row lies beyond the best, and so do those past it
            const double s = std::sqrt(room) / cos_farthest;
            if (s < 1) {
                const double half_dlon = std::min(std::numbers::pi / 2 * s, s / std::sqrt(1 - s * s));
                const double dlon = 2 * half_dlon;
                if (dlon < std::numbers::pi * 5 / 6) {  // the grid spans less than 210 degrees
                    const double span = dlon / kRadiansPerStep;
                    first = std::max(0, static_cast<std::int32_t>(std::floor((px - span - ix.x0) / PlaceIndex::kCellSteps)));
                    last = std::min(ix.columns - 1,
                                    static_cast<std::int32_t>(std::floor((px + span - ix.x0) / PlaceIndex::kCellSteps)));
                }
            }
        }
        // Nearest columns first, east and west in turn, over cells without edges.
        std::int32_t east = ix.next_filled_column(own_column, r);
        std::int32_t west = own_column > 0 ? ix.previous_filled_column(own_column - 1, r) : -1;
        while (true) {
            const bool east_open = east <= last, west_open = west >= first;
            if (!east_open && !west_open) break;
            if (east_open && (!west_open || east - own_column <= own_column - west)) {
                try_cell(east, r);
                east = ix.next_filled_column(east + 1, r);
            } else {
                try_cell(west, r);
                west = ix.previous_filled_column(west - 1, r);
            }
        }
        return true;
    };
    const std::int32_t own_row =
        std::clamp(static_cast<std::int32_t>(std::floor((py - ix.y0) / PlaceIndex::kCellSteps)), 0, ix.rows - 1);
    // A first guess: the edge passed to this cell, then along its outline
    // each way for as long as the land comes nearer.
    const std::uint32_t seed = ix.cell_seed[ix.cell(own_column, own_row)];
    if (seed < ix.division_of.size()) {
        const double at_seed = try_edge(seed);
        for (int way : {-1, 1}) {
            double last = at_seed;
            for (std::int64_t e = static_cast<std::int64_t>(seed) + way;
                 e >= 0 && static_cast<std::size_t>(e) + 1 < ix.division_of.size() &&
                 ix.division_of[static_cast<std::size_t>(e)] != PlaceIndex::kNoEdge;
                 e += way) {
                const double here = try_edge(static_cast<std::uint32_t>(e));
                if (here >= last) break;
                last = here;
            }
        }
    }
    try_row(own_row);
    bool south_open = true, north_open = true;
    for (std::int32_t k = 1; south_open || north_open; ++k) {
        if (south_open) south_open = own_row - k >= 0 && try_row(own_row - k);
        if (north_open) north_open = own_row + k < ix.rows && try_row(own_row + k);
    }
    return {best2 >= 4.0 ? std::numeric_limits<double>::infinity() : best_angle(), best_division};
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
void append_divisions(std::string& out, const PlaceIndex& ix, const std::vector<std::uint16_t>& divisions) {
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

}  // namespace

std::string place_line(double north, double west) {
    if (!(north >= 0 && north <= 90 && west >= 0 && west <= 180)) return {};
    const PlaceIndex& ix = PlaceIndex::built_in();
    const double px = west * PlaceIndex::kStepsPerDegree, py = north * PlaceIndex::kStepsPerDegree;
    const std::int32_t column = std::clamp(
        static_cast<std::int32_t>(std::floor((px - ix.x0) / PlaceIndex::kCellSteps)), 0, ix.columns - 1);
    const std::int32_t row =
        std::clamp(static_cast<std::int32_t>(std::floor((py - ix.y0) / PlaceIndex::kCellSteps)), 0, ix.rows - 1);

    const double margin = PlaceIndex::kBorderMarginKm / kKmPerStep;
    std::vector<Nearby> near = divisions_near(ix, ix.cell(column, row), px, py, margin);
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
