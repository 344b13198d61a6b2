// The place line's index against a search over every edge of the data: the
// grid, the cells' reference points and the pruned search for the nearest
// land must find what looking at everything finds.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "places/nearest_land.hpp"
#include "places/place_index.hpp"
#include "places/place_line.hpp"

namespace {

using vemlor::place_line;
using vemlor::places::PlaceIndex;

constexpr double kRadiansPerStep = std::numbers::pi / 180.0 / PlaceIndex::kStepsPerDegree;
constexpr double kEarthRadiusKm = 6371.0088;

struct Everything {
    bool inside_one = false;       // inside exactly one division, by crossings counted along a whole row
    std::uint16_t division = 0;    // that division
    double nearest_edge_km = 1e9;  // to the nearest edge, in the plane of the point's latitude
    double nearest_land_km = 1e9;  // great-circle, to the nearest point of any edge
    std::uint16_t nearest_division = 0;
};

// Every edge looked at: which divisions hold the point (by a ray to the
// west), and how far the nearest edge and the nearest land are.
Everything look_at_everything(const PlaceIndex& ix, double north, double west) {
    Everything out;
    const double px = west * PlaceIndex::kStepsPerDegree, py = north * PlaceIndex::kStepsPerDegree;
    const double sx = std::cos(north * std::numbers::pi / 180);
    const double lat = py * kRadiansPerStep, lon = px * kRadiansPerStep;
    const double p[3] = {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
    std::vector<int> crossings(ix.divisions().size(), 0);
    for (std::size_t e = 0; e + 1 < ix.x.size(); ++e) {
        if (ix.division_of[e] == PlaceIndex::kNoEdge) continue;
        const double ax = ix.x[e], ay = ix.y[e], bx = ix.x[e + 1], by = ix.y[e + 1];
        if ((ay > py) != (by > py) && ax + (py - ay) * (bx - ax) / (by - ay) < px) ++crossings[ix.division_of[e]];
        // In the plane, x scaled to the latitude.
        const double dx = (bx - ax) * sx, dy = by - ay, qx = (px - ax) * sx, qy = py - ay;
        const double t = std::clamp((qx * dx + qy * dy) / std::max(dx * dx + dy * dy, 1e-12), 0.0, 1.0);
        const double plane_km = std::hypot(qx - t * dx, qy - t * dy) * kRadiansPerStep * kEarthRadiusKm;
        out.nearest_edge_km = std::min(out.nearest_edge_km, plane_km);
        // On the sphere: the great-circle arc between the ends, found by
        // stepping along it finely, then the ends.
        const double a[3] = {ix.unit[e].x, ix.unit[e].y, ix.unit[e].z},
                     b[3] = {ix.unit[e + 1].x, ix.unit[e + 1].y, ix.unit[e + 1].z};
        const auto angle = [](const double* u, const double* v) {
            return std::acos(std::clamp(u[0] * v[0] + u[1] * v[1] + u[2] * v[2], -1.0, 1.0));
        };
        // No point of the edge is nearer than its end less its length.
        if ((angle(p, a) - angle(a, b)) * kEarthRadiusKm > out.nearest_land_km) continue;
        for (int i = 0; i <= 64; ++i) {
            const double f = i / 64.0;
            double q[3] = {a[0] + f * (b[0] - a[0]), a[1] + f * (b[1] - a[1]), a[2] + f * (b[2] - a[2])};
            const double n = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
            const double cosine = (p[0] * q[0] + p[1] * q[1] + p[2] * q[2]) / n;
            const double km = std::acos(std::clamp(cosine, -1.0, 1.0)) * kEarthRadiusKm;
            if (km < out.nearest_land_km) {
                out.nearest_land_km = km;
                out.nearest_division = ix.division_of[e];
            }
        }
    }
    int inside = 0;
    for (std::size_t d = 0; d < crossings.size(); ++d) {
        if (crossings[d] % 2 == 1) {
            ++inside;
            out.division = static_cast<std::uint16_t>(d);
        }
    }
    out.inside_one = inside == 1;
    return out;
}

std::string division_line(const PlaceIndex& ix, std::uint16_t division) {
    const auto& d = ix.divisions()[division];
    return (d.name.empty() ? "" : d.name + ", ") + ix.countries()[d.country];
}

// The search for the nearest land as it was first written: the plainest
// form of the grid search, every cell of a row tried in turn, kept as the
// measure the search in the library is held to. The nearest land's angle
// and division decide the line at sea, so the two must agree on both to the
// last bit, whatever the point: the edge found first among equally near
// ones (a border meeting the coast) is part of the answer.
struct ReferenceNearest {
    double angle;
    std::uint16_t division;
};

ReferenceNearest reference_nearest_land(const PlaceIndex& ix, double px, double py) {
    const double lat = py * kRadiansPerStep, lon = px * kRadiansPerStep;
    const double p[3] = {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
    // The nearest so far, as a chord of the unit sphere (squared and not),
    // and the cosine and sine of its angle, for the cells' caps.
    double best2 = 5.0;  // beyond any chord's square
    double best_chord = 4.0;
    double best_cos = -1.0, best_sin = 0.0;
    std::uint16_t best_division = PlaceIndex::kNoEdge;

    const auto try_edge = [&](std::uint32_t e) {
        const double ax = ix.unit[e].x, ay = ix.unit[e].y, az = ix.unit[e].z;
        const double dx = p[0] - ax, dy = p[1] - ay, dz = p[2] - az;
        const double to_a2 = dx * dx + dy * dy + dz * dz;
        const double reach = best_chord + static_cast<double>(ix.unit[e].chord_to_next);
        if (to_a2 > reach * reach) return 5.0;  // no point of the edge is nearer than the best
        const double bx = ix.unit[e + 1].x, by = ix.unit[e + 1].y, bz = ix.unit[e + 1].z;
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
            if (!beyond(ix.chunk_caps[k].x, ix.chunk_caps[k].y, ix.chunk_caps[k].z, ix.chunk_caps[k].cos, ix.chunk_caps[k].sin))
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
    const std::uint32_t seed = ix.heads[ix.cell(own_column, own_row)].seed;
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

// Points to hold the search to: a table of kinds of place, a lattice, points
// drawn at random over the quadrant, and points drawn near the vertices of
// the outlines (coasts and borders, on them, near them and a little out to
// sea), each from a fixed seed.
std::vector<std::pair<double, double>> points_to_compare(const PlaceIndex& ix) {
    std::vector<std::pair<double, double>> points{
        {35.0, 140.0}, {30.0, 40.0},   {10.0, 120.0},  {50.0, 25.0},   {5.0, 25.0},      // open ocean
        {20.0, 50.0},  {45.0, 160.0},  {60.0, 30.0},   {85.65, 176.53}, {89.99, 90.0},  // and the far north
        {0.0, 0.0},    {90.0, 180.0},  {0.0, 180.0},   {90.0, 0.0},     {0.01, 179.99},  // the corners
        {14.53, 92.23}, {8.53, 82.9},  {21.63, 18.15}, {12.3, 16.8},    {27.67, 13.17},  // where borders meet coasts
        {41.88, 87.63}, {44.94, 123.03}, {49.0, 123.3}, {36.14, 5.35},  {51.5, 0.12},    // inland and on coasts
        {46.0, 116.95}, {49.0, 100.0}, {54.24, 4.55},   {25.76, 80.19}, {18.47, 66.1},
    };
    for (double north = 0.61; north < 90; north += 7.93)
        for (double west = 0.37; west < 180; west += 8.71) points.emplace_back(north, west);
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> any_north(0, 90), any_west(0, 180), nudge(-0.3, 0.3);
    for (int i = 0; i < 3000; ++i) points.emplace_back(any_north(random), any_west(random));
    std::uniform_int_distribution<std::size_t> any_vertex(0, ix.x.size() - 1);
    for (int found = 0; found < 3000;) {
        const std::size_t v = any_vertex(random);
        const double north = ix.y[v] / PlaceIndex::kStepsPerDegree + nudge(random) * (found % 3 == 0 ? 0.05 : 1.0);
        const double west = ix.x[v] / PlaceIndex::kStepsPerDegree + nudge(random) * (found % 3 == 0 ? 0.05 : 1.0);
        if (north < 0 || north > 90 || west < 0 || west > 180) continue;
        points.emplace_back(north, west);
        ++found;
    }
    return points;
}

TEST(NearestLand, FindsWhatThePlainSearchFinds) {
    const PlaceIndex& ix = PlaceIndex::built_in();
    int at_sea = 0;
    for (const auto& [north, west] : points_to_compare(ix)) {
        const double px = west * PlaceIndex::kStepsPerDegree, py = north * PlaceIndex::kStepsPerDegree;
        const ReferenceNearest plain = reference_nearest_land(ix, px, py);
        const vemlor::places::NearestLand found = vemlor::places::search_nearest_land(ix, px, py);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(found.angle()), std::bit_cast<std::uint64_t>(plain.angle))
            << north << " N " << west << " W: " << found.angle() << " against " << plain.angle;
        ASSERT_EQ(found.division, plain.division) << north << " N " << west << " W";
        if (place_line(north, west).starts_with("at sea")) ++at_sea;
    }
    EXPECT_GT(at_sea, 2000);  // most of what is compared decides a line at sea
}

// Out at sea from where a border between countries meets the coast, the
// nearest land is often the one point the two countries share, equally near
// in both: which country is named then follows the order the plain search
// goes in, and the search for open sea must name the same. Fans of points
// from such places, near and far, in every direction.
TEST(NearestLand, NamesWhatThePlainSearchNamesWhereTwoCountriesAreEquallyNear) {
    const PlaceIndex& ix = PlaceIndex::built_in();
    const std::pair<double, double> borders_at_the_sea[]{
        {49.0, 123.09}, {32.534, 117.124}, {44.9, 66.98},  {54.66, 130.6},  {69.65, 141.0},  // United States
        {14.53, 92.23}, {18.48, 88.3},     {13.75, 90.1},  {15.0, 83.15},   {10.93, 83.67},  // Central America
        {11.07, 85.69}, {8.53, 82.9},      {8.68, 77.37},  {19.7, 71.75},                   // and the Caribbean
        {8.55, 59.99},  {5.98, 57.1},      {5.75, 53.95},  {4.3, 51.6},                     // South America
        {35.1, 2.22},   {41.87, 8.87},     {37.17, 7.4},   {43.37, 1.79},                   // Europe and Africa
        {16.05, 16.5},  {20.77, 17.05},    {10.9, 15.0},   {6.92, 11.5},   {4.35, 7.53},
    };
    for (const auto& [north0, west0] : borders_at_the_sea) {
        for (double km : {5.0, 20.0, 60.0, 150.0, 400.0, 900.0}) {
            for (int way = 0; way < 24; ++way) {
                const double bearing = way * std::numbers::pi / 12;
                const double north = north0 + km / 111.2 * std::cos(bearing);
                const double west = west0 + km / 111.2 * std::sin(bearing) / std::cos(north0 * std::numbers::pi / 180);
                if (north < 0 || north > 90 || west < 0 || west > 180) continue;
                const double px = west * PlaceIndex::kStepsPerDegree, py = north * PlaceIndex::kStepsPerDegree;
                const ReferenceNearest plain = reference_nearest_land(ix, px, py);
                const vemlor::places::NearestLand found = vemlor::places::search_nearest_land(ix, px, py);
                ASSERT_EQ(std::bit_cast<std::uint64_t>(found.angle()), std::bit_cast<std::uint64_t>(plain.angle))
                    << north << " N " << west << " W";
                ASSERT_EQ(found.division, plain.division) << north << " N " << west << " W";
            }
        }
    }
}

// A lattice over the quadrant, off round degrees: each point's line as the
// index gives it against what looking at every edge says.
TEST(PlaceLine, AgreesWithEveryEdgeLookedAt) {
    const PlaceIndex& ix = PlaceIndex::built_in();
    int on_land = 0, at_sea = 0;
    for (double north = 0.61; north < 90; north += 7.93) {
        for (double west = 0.37; west < 180; west += 8.71) {
            const Everything all = look_at_everything(ix, north, west);
            if (all.nearest_edge_km < PlaceIndex::kBorderMarginKm + 0.1) continue;  // on an edge: its own test
            const std::string line = place_line(north, west);
            if (all.inside_one) {
                ++on_land;
                EXPECT_EQ(line, division_line(ix, all.division)) << north << " N " << west << " W";
            } else {
                ++at_sea;
                const std::string country = ix.countries()[ix.divisions()[all.nearest_division].country];
                const long km = std::lround(all.nearest_land_km);
                // The steps along an edge find its nearest point to within a few metres.
                EXPECT_TRUE(line.starts_with("at sea, " + std::to_string(km) + " km") ||
                            line.starts_with("at sea, " + std::to_string(km - 1) + " km") ||
                            line.starts_with("at sea, " + std::to_string(km + 1) + " km"))
                    << north << " N " << west << " W: " << line << ", every edge: " << all.nearest_land_km;
                EXPECT_TRUE(line.ends_with(" from " + country)) << north << " N " << west << " W: " << line;
            }
        }
    }
    EXPECT_GT(on_land, 20);
    EXPECT_GT(at_sea, 100);
}

TEST(PlaceLine, NamesNothingOutsideTheQuadrant) {
    for (const auto& [north, west] : {std::pair{-0.01, 10.0}, {90.01, 10.0}, {45.0, -0.01}, {45.0, 180.01},
                                      {std::nan(""), 10.0}, {45.0, std::numeric_limits<double>::infinity()}}) {
        EXPECT_EQ(place_line(north, west), "") << north << " N " << west << " W";
    }
    EXPECT_NE(place_line(0, 0), "");
    EXPECT_NE(place_line(90, 180), "");
}

// Near an edge the line says so, and names those the outlines cannot tell apart.
TEST(PlaceLine, NamesBothSidesOfABorderItCannotTell) {
    EXPECT_EQ(place_line(46.0, 116.95), "on the border of Oregon and Washington, United States");
    EXPECT_EQ(place_line(49.0, 100.0), "on the border of Canada (Manitoba) and United States (North Dakota)");
    // A country that is one division in the data is named alone.
    EXPECT_EQ(place_line(36.1408, 5.3536), "on the border of Gibraltar and Spain (Cádiz)");
    EXPECT_EQ(place_line(54.2361, 4.5481), "Isle of Man");
    EXPECT_EQ(place_line(49.05, 100.0), "Manitoba, Canada");
}

// Many places at once are the places one at a time, in order: over points
// of every kind (land, sea, borders, outside the quadrant), after text
// already there, and again with the same writer.
TEST(PlaceLine, ManyAtOnceAreEachOnItsOwn) {
    std::mt19937_64 random(20261214);
    std::uniform_real_distribution<double> north(-1, 91), west(-1, 181);
    std::vector<vemlor::PlacePoint> points;
    for (int i = 0; i < 3000; ++i) points.push_back({north(random), west(random)});
    points.push_back({std::nan(""), 10.0});
    points.push_back({46.0, 116.95});
    points.push_back({0, 0});
    points.push_back({90, 180});
    vemlor::PlaceLineWriter writer;
    for (int round = 0; round < 2; ++round) {
        std::string texts = "before";
        std::vector<std::size_t> ends{texts.size()};
        writer.write_all(points, texts, ends);
        ASSERT_EQ(ends.size(), points.size() + 1);
        int named = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const std::string one = place_line(points[i].north, points[i].west);
            named += one.empty() ? 0 : 1;
            ASSERT_EQ(texts.substr(ends[i], ends[i + 1] - ends[i]), one)
                << points[i].north << " N " << points[i].west << " W";
        }
        EXPECT_GT(named, 2500);
    }
}

}  // namespace
