// The map around a position: the marker where the position is, the coast,
// borders and land where the Earth has them, and names that never leave the
// box nor cover one another, near 0 and 180 W and at the pole as elsewhere.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "map/map_picture.hpp"

namespace {

using vemlor::map::kDegreesAcross;
using vemlor::map::map_picture;
using vemlor::map::MapLine;
using vemlor::map::MapPicture;
using vemlor::map::MapPoint;
using vemlor::map::MapShape;
using vemlor::map::TextSize;

// Seven pixels a character, a line twelve high: a plain font's proportions.
TextSize measure(std::string_view text) { return {7.0 * static_cast<double>(text.size()), 12.0}; }

MapPicture picture(double north, double west, double width = 600, double height = 240) {
    return map_picture(north, west, width, height, measure);
}

// Where a point a short way from the centre shows: east and north in degrees
// of arc, to a tenth of a degree over the few degrees these tests use.
MapPoint near_centre(const MapPicture& p, double north, double west, double centre_north, double centre_west) {
    const double east_arc = (centre_west - west) * std::cos((north + centre_north) / 2 * std::numbers::pi / 180);
    return {p.width / 2 + east_arc * p.pixels_per_degree, p.height / 2 - (north - centre_north) * p.pixels_per_degree};
}

// Where the lines cross a line through the box: the vertical through x (as
// y values) or, across, the horizontal through y (as x values).
std::vector<double> crossings(const std::vector<MapLine>& lines, double at, bool across) {
    std::vector<double> out;
    for (const MapLine& line : lines) {
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            MapPoint a = line[i], b = line[i + 1];
            if (across) {
                std::swap(a.x, a.y);
                std::swap(b.x, b.y);
            }
            if ((a.x > at) == (b.x > at)) continue;
            out.push_back(a.y + (at - a.x) / (b.x - a.x) * (b.y - a.y));
        }
    }
    return out;
}

std::vector<double> crossings_at_x(const std::vector<MapLine>& lines, double x) { return crossings(lines, x, false); }
std::vector<double> crossings_at_y(const std::vector<MapLine>& lines, double y) { return crossings(lines, y, true); }

bool any_within(const std::vector<double>& values, double expected, double tolerance) {
    for (const double v : values) {
        if (std::abs(v - expected) <= tolerance) return true;
    }
    return false;
}

bool on_land(const MapPicture& p, MapPoint point) {
    for (const MapShape& shape : p.land) {
        bool in = false;
        for (const MapLine& ring : shape.rings) {
            for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
                const MapPoint a = ring[i], b = ring[j];
                if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (point.y - a.y) / (b.y - a.y) * (b.x - a.x)) in = !in;
            }
        }
        if (in) return true;
    }
    return false;
}

struct Place {
    const char* what;
    double north, west;
    double width, height;
};

// Positions across the quadrant and at its edges, in boxes of several shapes.
const Place kPlaces[] = {
    {"Portland, Oregon", 45.52, 122.68, 600, 240},
    {"Montana", 47.0, 110.0, 300, 300},
    {"the Aleutians across 180 W", 52.0, 179.5, 600, 240},
    {"180 W on the equator", 0.0, 180.0, 400, 200},
    {"London, by 0 W", 51.5, 0.1, 600, 240},
    {"0 N 0 W, in the Gulf of Guinea", 0.0, 0.0, 300, 500},
    {"the north pole", 90.0, 0.0, 500, 250},
    {"the north pole, on 180 W", 90.0, 180.0, 250, 250},
    {"a hair from the pole", 89.9999, 97.0, 600, 240},
    {"Reykjavik", 64.15, 21.94, 800, 200},
    {"mid-Atlantic", 30.0, 40.0, 600, 240},
    {"Quebec, far inside a large division", 52.0, 72.0, 600, 240},
    {"the Bering Strait, Russia named by its country", 65.0, 178.0, 900, 240},
    {"Scandinavia, beyond the quadrant", 62.0, 1.0, 900, 240},
};

TEST(MapPicture, PutsTheMarkerAtTheCentreAndKeepsEveryLineInsideTheBox) {
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.what);
        const MapPicture p = picture(place.north, place.west, place.width, place.height);
        EXPECT_DOUBLE_EQ(p.marker.x, place.width / 2);
        EXPECT_DOUBLE_EQ(p.marker.y, place.height / 2);
        EXPECT_NEAR(p.pixels_per_degree, std::min(place.width, place.height) / kDegreesAcross, 1e-9);
        // Cut at the box, give or take the two pixels a pen may need.
        const auto check = [&](const MapLine& line) {
            for (const MapPoint q : line) {
                ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
                ASSERT_GE(q.x, -2.0 - 1e-9);
                ASSERT_LE(q.x, place.width + 2.0 + 1e-9);
                ASSERT_GE(q.y, -2.0 - 1e-9);
                ASSERT_LE(q.y, place.height + 2.0 + 1e-9);
            }
        };
        for (const MapShape& shape : p.land)
            for (const MapLine& ring : shape.rings) check(ring);
        for (const auto* lines : {&p.coasts, &p.country_borders, &p.division_borders})
            for (const MapLine& line : *lines) check(line);
    }
}

TEST(MapPicture, WritesNamesOnlyInsideTheBoxAndOverNothingElse) {
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.what);
        const MapPicture p = picture(place.north, place.west, place.width, place.height);
        for (std::size_t i = 0; i < p.labels.size(); ++i) {
            const auto& a = p.labels[i];
            SCOPED_TRACE(a.text);
            EXPECT_EQ(a.width, measure(a.text).width);
            const double left = a.centre.x - a.width / 2, right = a.centre.x + a.width / 2;
            const double top = a.centre.y - a.height / 2, bottom = a.centre.y + a.height / 2;
            EXPECT_GE(left, 0);
            EXPECT_LE(right, place.width);
            EXPECT_GE(top, 0);
            EXPECT_LE(bottom, place.height);
            // Clear of the marker and of the inset.
            EXPECT_TRUE(right < p.marker.x - p.marker_radius || left > p.marker.x + p.marker_radius ||
                        bottom < p.marker.y - p.marker_radius || top > p.marker.y + p.marker_radius);
            const auto& b = p.inset.box;
            EXPECT_TRUE(right < b.left || left > b.left + b.width || bottom < b.top || top > b.top + b.height);
            // Over land: the name stands on the division it names.
            EXPECT_TRUE(on_land(p, {left, top}) && on_land(p, {right, bottom}) && on_land(p, a.centre));
            for (std::size_t j = i + 1; j < p.labels.size(); ++j) {
                const auto& c = p.labels[j];
                const bool apart = std::abs(a.centre.x - c.centre.x) >= (a.width + c.width) / 2 ||
                                   std::abs(a.centre.y - c.centre.y) >= (a.height + c.height) / 2;
                EXPECT_TRUE(apart) << "over " << c.text;
            }
        }
    }
}

TEST(MapPicture, NamesTheLargestDivisionsAroundAPosition) {
    const MapPicture p = picture(45.52, 122.68, 600, 240);
    std::vector<std::string> names;
    for (const auto& label : p.labels) names.push_back(label.text);
    EXPECT_NE(std::find(names.begin(), names.end(), "Oregon"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Washington"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Idaho"), names.end());
    // A box too small for any name holds none, and still its lines.
    const MapPicture small = map_picture(45.52, 122.68, 40, 40, measure);
    EXPECT_TRUE(small.labels.empty());
    EXPECT_FALSE(small.land.empty());
}

// The coast, borders and land where the Earth has them: each checked where
// it crosses a line through the marker, to a third of a degree (the
// outlines are generalized to a few kilometres).
TEST(MapPicture, DrawsCoastsAndBordersWhereTheyLie) {
    {
        SCOPED_TRACE("the Oregon coast, 1.3 degrees west of Portland");
        const MapPicture p = picture(45.52, 122.68);
        const double expected = near_centre(p, 45.52, 123.96, 45.52, 122.68).x;
        EXPECT_TRUE(any_within(crossings_at_y(p.coasts, p.height / 2), expected, p.pixels_per_degree / 3));
        EXPECT_TRUE(on_land(p, p.marker));
        EXPECT_FALSE(on_land(p, near_centre(p, 45.52, 125.5, 45.52, 122.68)));  // the Pacific
    }
    {
        SCOPED_TRACE("the 49th parallel, two degrees north of Montana; Wyoming two south");
        const MapPicture p = picture(47.0, 110.0, 300, 300);
        const double north = p.height / 2 - 2 * p.pixels_per_degree;
        const double south = p.height / 2 + 2 * p.pixels_per_degree;
        EXPECT_TRUE(any_within(crossings_at_x(p.country_borders, p.width / 2), north, 2));
        EXPECT_FALSE(any_within(crossings_at_x(p.division_borders, p.width / 2), north, 4));
        EXPECT_TRUE(any_within(crossings_at_x(p.division_borders, p.width / 2), south, 2));
        EXPECT_FALSE(any_within(crossings_at_x(p.country_borders, p.width / 2), south, 4));
        EXPECT_TRUE(p.coasts.empty());  // inland, far from any sea
    }
    {
        SCOPED_TRACE("London: Brussels to the east of 0 W is land too");
        const MapPicture p = picture(51.5, 0.1);
        EXPECT_TRUE(on_land(p, p.marker));
        EXPECT_TRUE(on_land(p, near_centre(p, 50.85, -4.35, 51.5, 0.1)));
        EXPECT_FALSE(on_land(p, near_centre(p, 52.5, -2.5, 51.5, 0.1)));  // the North Sea
    }
    {
        SCOPED_TRACE("the Aleutians on both sides of 180 W");
        const MapPicture p = picture(52.0, 179.5, 900, 240);
        EXPECT_TRUE(on_land(p, near_centre(p, 51.85, 176.63, 52.0, 179.5)));  // Adak, east of 180
        EXPECT_FALSE(on_land(p, p.marker));
        // The Rat and Near Islands, out to 172.5 E: land well west of the
        // marker, past 180 (half a degree of longitude west of it).
        double west_most = p.width;
        for (const MapShape& shape : p.land)
            for (const MapLine& ring : shape.rings)
                for (const MapPoint q : ring) west_most = std::min(west_most, q.x);
        EXPECT_LT(west_most, p.width / 2 - 3 * p.pixels_per_degree);
    }
}

TEST(MapPicture, ShowsThePoleAndTheLandAroundIt) {
    for (const double west : {0.0, 90.0, 180.0}) {
        SCOPED_TRACE(west);
        const MapPicture p = picture(90.0, west, 400, 400);
        EXPECT_FALSE(on_land(p, p.marker));  // the Arctic Ocean
        EXPECT_FALSE(p.coasts.empty());       // Greenland and Ellesmere, 7 degrees off
        EXPECT_EQ(p.inset.region.top, p.inset.box.top);  // the region reaches the pole
        EXPECT_EQ(p.inset.region.width, p.inset.box.width);  // and every meridian
    }
}

bool in_rings(const std::vector<MapLine>& rings, MapPoint point) {
    MapShape shape{rings};
    MapPicture p;
    p.land.push_back(shape);
    return on_land(p, point);
}

// Beyond 30 E and 163.5 E the outlines hold only some of the land: the map
// shows that region as unknown rather than as sea, and nowhere else.
TEST(MapPicture, MarksWhereTheOutlinesDoNotReach) {
    const struct {
        const char* what;
        double north, west;
        bool east_unknown, west_unknown;
    } cases[] = {
        {"Oregon", 45.5, 122.7, false, false},
        {"the middle of the quadrant", 30.0, 90.0, false, false},
        {"North Cape: Russia beyond 30 E", 71.0, -25.8 + 30.0, true, false},
        {"Svalbard's meridian at 80 N", 80.0, 0.0, true, false},
        {"Chukotka's coast by 180 W", 65.0, 178.0, false, true},
        {"the pole", 90.0, 45.0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MapPicture p = picture(c.north, c.west, 900, 240);
        EXPECT_FALSE(in_rings(p.unknown, p.marker));
        bool east = false, west = false;
        for (const MapLine& ring : p.unknown) {
            for (const MapPoint q : ring) {
                east = east || q.x > p.width / 2 + 5;
                west = west || q.x < p.width / 2 - 5;
            }
        }
        EXPECT_EQ(east, c.east_unknown);
        EXPECT_EQ(west, c.west_unknown);
    }
    // Moscow's meridian (37.6 E), north of Portugal (9 W): unknown and known.
    const MapPicture p = picture(60.0, 5.0, 900, 240);
    EXPECT_TRUE(in_rings(p.unknown, near_centre(p, 60.0, -37.6, 60.0, 5.0)) ||
                near_centre(p, 60.0, -37.6, 60.0, 5.0).x > p.width);
    EXPECT_FALSE(in_rings(p.unknown, near_centre(p, 60.0, -20.0, 60.0, 5.0)));
}

TEST(MapPicture, PlacesTheRegionInTheInset) {
    const MapPicture p = picture(45.0, 90.0, 600, 240);
    const auto& inset = p.inset;
    ASSERT_GT(inset.box.width, 0);
    EXPECT_DOUBLE_EQ(inset.box.width, 2 * inset.box.height);
    EXPECT_NEAR(inset.marker.x, inset.box.left + inset.box.width / 2, 1e-9);
    EXPECT_NEAR(inset.marker.y, inset.box.top + inset.box.height / 2, 1e-9);
    // The region holds the marker, and spans the map's twelve degrees of
    // latitude; its corners reach a little farther north and south.
    EXPECT_LE(inset.region.left, inset.marker.x);
    EXPECT_GE(inset.region.left + inset.region.width, inset.marker.x);
    EXPECT_LE(inset.region.top, inset.marker.y);
    EXPECT_GE(inset.region.top + inset.region.height, inset.marker.y);
    EXPECT_GE(inset.region.height, kDegreesAcross / 90.0 * inset.box.height - 1e-9);
    EXPECT_LE(inset.region.height, 1.25 * kDegreesAcross / 90.0 * inset.box.height);
    EXPECT_FALSE(inset.land.empty());
    for (const MapLine& ring : inset.land) {
        for (const MapPoint q : ring) {
            ASSERT_GE(q.x, inset.box.left - 1e-9);
            ASSERT_LE(q.x, inset.box.left + inset.box.width + 1e-9);
            ASSERT_GE(q.y, inset.box.top - 1e-9);
            ASSERT_LE(q.y, inset.box.top + inset.box.height + 1e-9);
        }
    }
    // No inset where the map is too small for one.
    EXPECT_EQ(map_picture(45.0, 90.0, 60, 60, measure).inset.box.width, 0);
}

TEST(MapPicture, DrawsNothingForWhatIsNoPositionOrNoBox) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double north, west, width, height;
    } cases[] = {
        {nan, 100, 600, 240}, {45, nan, 600, 240}, {-0.5, 100, 600, 240}, {90.5, 100, 600, 240},
        {45, -0.5, 600, 240}, {45, 180.5, 600, 240}, {45, 100, 0, 240},   {45, 100, 600, 0},
        {45, 100, 10, 240},   {45, 100, inf, 240},   {45, 100, 600, nan},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.north) + " " + std::to_string(c.west) + " " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        const MapPicture p = map_picture(c.north, c.west, c.width, c.height, measure);
        EXPECT_TRUE(p.land.empty() && p.coasts.empty() && p.country_borders.empty() && p.division_borders.empty() &&
                    p.labels.empty() && p.inset.land.empty());
        EXPECT_EQ(p.marker_radius, 0);
    }
}

}  // namespace
