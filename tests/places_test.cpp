// The place line's index against a search over every edge of the data: the
// grid, the cells' reference points and the pruned search for the nearest
// land must find what looking at everything finds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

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
        const double a[3] = {ix.ux[e], ix.uy[e], ix.uz[e]}, b[3] = {ix.ux[e + 1], ix.uy[e + 1], ix.uz[e + 1]};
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

}  // namespace
