#include "places/nearest_land.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace vemlor::places {

namespace {

constexpr double kRadiansPerStep = PlaceIndex::kRadiansPerStep;
constexpr double kStepsPerRadian = 180.0 / std::numbers::pi * PlaceIndex::kStepsPerDegree;

// The floor of v, which lies well within the range of an int32_t: as
// std::floor gives it, without its call.
std::int32_t floor_of(double v) {
    const auto truncated = static_cast<std::int32_t>(v);
    return static_cast<double>(truncated) > v ? truncated - 1 : truncated;
}

// The point (px, py), in steps, as a unit vector.
void unit_point(double px, double py, double p[3]) {
    const double lat = py * kRadiansPerStep, lon = px * kRadiansPerStep;
    p[0] = std::cos(lat) * std::cos(lon);
    p[1] = std::cos(lat) * std::sin(lon);
    p[2] = std::sin(lat);
}

// The squared chord from the unit vector p to the nearest point of edge e.
double edge_chord2(const PlaceIndex& ix, const double p[3], std::uint32_t e) {
    const double ax = ix.unit[e].x, ay = ix.unit[e].y, az = ix.unit[e].z;
    const double dx = p[0] - ax, dy = p[1] - ay, dz = p[2] - az;
    const double to_a2 = dx * dx + dy * dy + dz * dz;
    const double bx = ix.unit[e + 1].x, by = ix.unit[e + 1].y, bz = ix.unit[e + 1].z;
    // The normal of the edge's great circle; the point lies beside the edge
    // (not beyond either end) when it is on the inner side of both planes
    // through the normal and an end.
    const double nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
    const double n2 = nx * nx + ny * ny + nz * nz;
    const auto triple = [&](double ux, double uy, double uz, double vx, double vy, double vz) {
        return (uy * vz - uz * vy) * nx + (uz * vx - ux * vz) * ny + (ux * vy - uy * vx) * nz;
    };
    if (n2 > 0 && triple(ax, ay, az, p[0], p[1], p[2]) >= 0 && triple(p[0], p[1], p[2], bx, by, bz) >= 0) {
        // sin of the angle to the great circle s; chord^2 = 2 - 2 cos = 2 s^2 / (1 + cos).
        const double pn = p[0] * nx + p[1] * ny + p[2] * nz;
        const double s2 = std::min(1.0, pn * pn / n2);
        return 2 * s2 / (1 + std::sqrt(1 - s2));
    }
    const double ex = p[0] - bx, ey = p[1] - by, ez = p[2] - bz;
    return std::min(to_a2, ex * ex + ey * ey + ez * ez);
}

// A first guess at the nearest land: the edge the grid passed to the
// point's cell, then along its outline each way for as long as the land
// comes nearer. try_edge measures an edge and gives its squared chord.
template <class TryEdge>
void follow_seed(const PlaceIndex& ix, std::uint32_t seed, TryEdge&& try_edge) {
    if (seed >= ix.division_of.size()) return;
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

// For a point of open sea, the runs its cell lists. Where edges of two
// divisions are equally near, as where a border meets the coast, the one
// named is the one the search over the grid comes to first, so such a point
// is given to that search (nothing).
std::optional<NearestLand> search_sea(const PlaceIndex& ix, const double p[3], const PlaceIndex::CellHead& head) {
    NearestLand nearest;
    bool tied = false;
    // No farther than the nearest land: the nearest vertex or edge so far, as
    // a squared chord and a chord. It only passes over what is farther
    // still, so edges as near as the nearest are all measured.
    double bound2 = 5.0, bound = 4.0;
    const auto tighten = [&](double chord2) {
        bound2 = chord2;
        bound = std::sqrt(chord2);
    };
    for (std::uint32_t i = head.sea_begin; i < head.sea_begin + head.sea_count; ++i) {
        const PlaceIndex::SeaRun listed = ix.sea_runs[i];
        if (listed.chord_below() > bound) break;  // and so are all after it
        const PlaceIndex::Run& run = ix.runs[listed.run()];
        const double cx = p[0] - run.x, cy = p[1] - run.y, cz = p[2] - run.z;
        const double reach = bound + static_cast<double>(run.radius);
        if (cx * cx + cy * cy + cz * cz > reach * reach) continue;  // the whole run is farther
        const std::uint32_t first = run.first_edge(), end = first + run.edge_count();
        // The run's vertices first, at a few operations each: the nearest
        // of them passes over most of its edges unmeasured. An edge is
        // measured only where both its ends lie within the bound and its
        // length: each point of it is as near as some end less that length.
        std::array<double, 17> to_vertex2;  // a run has 16 edges at most
        double vertex2 = bound2;
        for (std::uint32_t v = first; v <= end; ++v) {
            const double dx = p[0] - ix.unit[v].x, dy = p[1] - ix.unit[v].y, dz = p[2] - ix.unit[v].z;
            to_vertex2[v - first] = dx * dx + dy * dy + dz * dz;
            vertex2 = std::min(vertex2, to_vertex2[v - first]);
        }
        if (vertex2 < bound2) tighten(vertex2);
        for (std::uint32_t e = first; e < end; ++e) {
            const double edge_reach = bound + static_cast<double>(ix.unit[e].chord_to_next);
            if (std::max(to_vertex2[e - first], to_vertex2[e - first + 1]) > edge_reach * edge_reach)
                continue;  // no point of the edge is as near
            const double chord2 = edge_chord2(ix, p, e);
            if (chord2 < nearest.chord2) {
                nearest = {chord2, ix.division_of[e]};
                tied = false;
                if (chord2 < bound2) tighten(chord2);
            } else if (chord2 == nearest.chord2 && ix.division_of[e] != nearest.division) {
                tied = true;
            }
        }
    }
    if (tied) return std::nullopt;
    return nearest;
}

// Searched row by row outward from the point's own, each row only as far
// east and west as land could still be nearer than the nearest found, and
// only its cells with edges; every edge that could be nearer than the
// nearest so far is measured.
NearestLand search_grid(const PlaceIndex& ix, const double p[3], double px, double py) {
    const double lat = py * kRadiansPerStep;
    // The nearest so far, as a chord of the unit sphere (squared and not),
    // and the cosine and sine of its angle, for the cells' caps.
    NearestLand nearest;
    double best2 = 5.0;  // beyond any chord's square
    double best_chord = 4.0;
    double best_cos = -1.0, best_sin = 0.0;
    const auto set_best = [&](double chord2) {
        best2 = chord2;
        best_chord = std::sqrt(chord2);
        best_cos = 1 - chord2 / 2;
        best_sin = std::sqrt(std::max(0.0, 1 - best_cos * best_cos));
    };

    const auto try_edge = [&](std::uint32_t e) {
        const double dx = p[0] - ix.unit[e].x, dy = p[1] - ix.unit[e].y, dz = p[2] - ix.unit[e].z;
        const double to_a2 = dx * dx + dy * dy + dz * dz;
        const double reach = best_chord + static_cast<double>(ix.unit[e].chord_to_next);
        if (to_a2 > reach * reach) return 5.0;  // no point of the edge is nearer than the best
        const double chord2 = edge_chord2(ix, p, e);
        if (chord2 < nearest.chord2) {
            nearest = {chord2, ix.division_of[e]};
            set_best(chord2);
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
        const PlaceIndex::CellHead& head = ix.heads[ix.cell(column, row)];
        const std::uint32_t begin = head.edges_begin, end = begin + head.edge_count;
        for (std::uint32_t at = begin; at < end;) {
            const std::uint32_t k = at / PlaceIndex::kChunk;
            const std::uint32_t chunk_end = std::min(end, (k + 1) * PlaceIndex::kChunk);
            const PlaceIndex::Cap& cap = ix.chunk_caps[k];
            if (!beyond(cap.x, cap.y, cap.z, cap.cos, cap.sin))
                for (std::uint32_t i = at; i < chunk_end; ++i) try_edge(ix.cell_edges[i]);
            at = chunk_end;
        }
    };
    const auto best_angle = [&] { return best2 >= 4.0 ? std::numbers::pi : 2 * std::asin(best_chord / 2); };
    const double cos_lat = std::cos(lat);
    const double inverse_cos_lat = cos_lat > 0 ? 1 / cos_lat : std::numeric_limits<double>::infinity();
    const std::int32_t own_column = ix.column_at(px);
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
        // than s + (pi/2 - 1) s^3 for s up to 1 (its series past s, s^3/6 +
        // 3 s^5/40 + ..., grows with s and comes to pi/2 - 1 at 1).
        std::int32_t first = 0, last = ix.columns - 1;
        const double cos_farthest = std::min(cos_lat, ix.row_cos_farthest[static_cast<std::size_t>(r)]);
        if (best2 < 4.0 && cos_farthest > 0) {
            const double half = apart / 2;
            const double sin_half = half - half * half * half / 6;
            const double room = best2 / 4 - sin_half * sin_half;
            if (room <= 0) return false;  // the row lies beyond the best, and so do those past it
            // Multiplied by reciprocals rather than divided, a little wider
            // for their rounding.
            const double s = std::sqrt(room) * std::max(inverse_cos_lat, ix.row_inverse_cos_farthest[static_cast<std::size_t>(r)]);
            if (s < 1) {
                const double half_dlon = s + (std::numbers::pi / 2 - 1) * s * s * s;
                const double dlon = 2 * half_dlon;
                if (dlon < std::numbers::pi * 5 / 6) {  // the grid spans less than 210 degrees
                    const double span = dlon * kStepsPerRadian;
                    constexpr double kColumnsPerStep = 1.0 / PlaceIndex::kCellSteps, kWider = 1e-6;
                    first = std::max(0, floor_of((px - span - ix.x0) * kColumnsPerStep - kWider));
                    last = std::min(ix.columns - 1,
                                    floor_of((px + span - ix.x0) * kColumnsPerStep + kWider));
                }
            }
        }
        // Nearest columns first, east and west in turn, over cells without edges.
        std::int32_t east = ix.next_filled_column(own_column, r);
        std::int32_t west = own_column > 0 ? ix.previous_filled_column(own_column - 1, r) : -1;
        // A block wholly beyond the best is passed over with its cells,
        // which leaves the others in the same order.
        constexpr std::int32_t kBlock = PlaceIndex::kBlockColumns;
        const auto block_beyond = [&](std::int32_t column) {
            const auto b = static_cast<std::size_t>(column / kBlock), k = static_cast<std::size_t>(r);
            return beyond(ix.row_cos[k] * ix.block_cos[b], ix.row_cos[k] * ix.block_sin[b], ix.row_sin[k],
                          ix.row_block_cap_cos[k], ix.row_block_cap_sin[k]);
        };
        while (true) {
            const bool east_open = east <= last, west_open = west >= first;
            if (!east_open && !west_open) break;
            if (east_open && (!west_open || east - own_column <= own_column - west)) {
                if (block_beyond(east)) {
                    east = ix.next_filled_column(std::min(ix.columns, (east / kBlock + 1) * kBlock), r);
                    continue;
                }
                try_cell(east, r);
                east = ix.next_filled_column(east + 1, r);
            } else {
                if (block_beyond(west)) {
                    west = ix.previous_filled_column(west / kBlock * kBlock - 1, r);
                    continue;
                }
                try_cell(west, r);
                west = ix.previous_filled_column(west - 1, r);
            }
        }
        return true;
    };
    const std::int32_t own_row = ix.row_at(py);
    follow_seed(ix, ix.heads[ix.cell(own_column, own_row)].seed, try_edge);
    try_row(own_row);
    bool south_open = true, north_open = true;
    for (std::int32_t k = 1; south_open || north_open; ++k) {
        if (south_open) south_open = own_row - k >= 0 && try_row(own_row - k);
        if (north_open) north_open = own_row + k < ix.rows && try_row(own_row + k);
    }
    return nearest;
}

}  // namespace

NearestLand search_nearest_land(const PlaceIndex& ix, double px, double py) {
    double p[3];
    unit_point(px, py, p);
    const PlaceIndex::CellHead& head = ix.heads[ix.cell_at(px, py)];
    if (head.sea_count != 0)
        if (const std::optional<NearestLand> found = search_sea(ix, p, head)) return *found;
    return search_grid(ix, p, px, py);
}

double NearestLand::angle() const noexcept {
    return chord2 >= 4.0 ? std::numeric_limits<double>::infinity() : 2 * std::asin(std::sqrt(chord2) / 2);
}

}  // namespace vemlor::places
