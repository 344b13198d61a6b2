#include "map/map_picture.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <unordered_map>

#include "map/map_data.hpp"
#include "places/place_line.hpp"

namespace vemlor::map {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
// Lines and rings are cut this far outside the box, so that a host drawing
// them with a pen of a pixel or two shows no cut at the box's edge.
constexpr double kOverhang = 2.0;
// The smallest box worth a map.
constexpr double kSmallestSide = 16.0;
// Room kept clear between two labels, and between a label and the box's edge.
constexpr double kLabelGap = 3.0;
// The marker's room, as a share of the shorter side, and never below this.
constexpr double kMarkerRadius = 6.0;
// The inset's height as a share of the shorter side; it is twice as wide as
// high, as the quadrant is in degrees. No inset where it would be lower than
// the smallest.
constexpr double kInsetShare = 0.25;
constexpr double kSmallestInset = 20.0;
constexpr double kInsetMargin = 4.0;

// Azimuthal equidistant about the centre, north up, in the picture's pixels.
class Projection {
public:
    Projection(double north, double west, double width, double height)
        : centre_(unit_vector(north, west)), cx_(width / 2), cy_(height / 2),
          pixels_per_radian_(std::min(width, height) / (kDegreesAcross * kRadiansPerDegree)) {
        const double lat = north * kRadiansPerDegree, lon = -west * kRadiansPerDegree;
        east_ = {-std::sin(lon), std::cos(lon), 0};
        north_ = {-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon), std::cos(lat)};
        view_radius_ = std::hypot(width, height) / 2 / pixels_per_radian_;
    }

    [[nodiscard]] MapPoint project(const Vec& u) const noexcept {
        const double e = dot(u, east_), n = dot(u, north_), c = dot(u, centre_);
        const double across = std::hypot(e, n);
        if (across == 0) return {cx_, cy_};
        const double scale = std::atan2(across, c) / across * pixels_per_radian_;
        return {cx_ + e * scale, cy_ - n * scale};
    }

    // The point of the sphere shown at p, in degrees north and west.
    [[nodiscard]] std::pair<double, double> unproject(MapPoint p) const noexcept {
        const double e = (p.x - cx_) / pixels_per_radian_, n = (cy_ - p.y) / pixels_per_radian_;
        const double angle = std::hypot(e, n);
        Vec u = centre_;
        if (angle > 0) {
            const double s = std::sin(angle) / angle, c = std::cos(angle);
            u = {c * centre_.x + s * (e * east_.x + n * north_.x), c * centre_.y + s * (e * east_.y + n * north_.y),
                 c * centre_.z + s * (e * east_.z + n * north_.z)};
        }
        const double north = std::asin(std::clamp(u.z, -1.0, 1.0)) / kRadiansPerDegree;
        const double west = -std::atan2(u.y, u.x) / kRadiansPerDegree;
        return {north, west};
    }

    // Whether anything of the cap can show in the box.
    [[nodiscard]] bool may_show(const Cap& cap) const noexcept {
        const double reach = view_radius_ + cap.radius;
        if (reach >= std::numbers::pi) return true;
        return dot(cap.centre, centre_) >= std::cos(reach);
    }

    [[nodiscard]] double pixels_per_degree() const noexcept { return pixels_per_radian_ * kRadiansPerDegree; }

private:
    static double dot(const Vec& a, const Vec& b) noexcept { return a.x * b.x + a.y * b.y + a.z * b.z; }

    Vec centre_, east_, north_;
    double cx_, cy_, pixels_per_radian_, view_radius_ = 0;
};

struct Rect {
    double left, top, right, bottom;

    [[nodiscard]] bool holds(MapPoint p) const noexcept {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
    [[nodiscard]] bool meets(const Rect& o, double gap) const noexcept {
        return left < o.right + gap && o.left < right + gap && top < o.bottom + gap && o.top < bottom + gap;
    }
};

// A ring cut to the rectangle (Sutherland and Hodgman, one side at a time).
MapLine clip_ring(MapLine ring, const Rect& box) {
    const auto cut = [&](auto inside, auto cross) {
        MapLine out;
        out.reserve(ring.size() + 4);
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const MapPoint a = ring[i], b = ring[(i + 1) % ring.size()];
            const bool a_in = inside(a), b_in = inside(b);
            if (a_in) out.push_back(a);
            if (a_in != b_in) out.push_back(cross(a, b));
        }
        ring = std::move(out);
    };
    const auto at_x = [](MapPoint a, MapPoint b, double x) {
        return MapPoint{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
    };
    const auto at_y = [](MapPoint a, MapPoint b, double y) {
        return MapPoint{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
    };
    cut([&](MapPoint p) { return p.x >= box.left; }, [&](MapPoint a, MapPoint b) { return at_x(a, b, box.left); });
    cut([&](MapPoint p) { return p.x <= box.right; }, [&](MapPoint a, MapPoint b) { return at_x(a, b, box.right); });
    cut([&](MapPoint p) { return p.y >= box.top; }, [&](MapPoint a, MapPoint b) { return at_y(a, b, box.top); });
    cut([&](MapPoint p) { return p.y <= box.bottom; }, [&](MapPoint a, MapPoint b) { return at_y(a, b, box.bottom); });
    return ring;
}

// A polyline cut to the rectangle (Liang and Barsky, a segment at a time):
// the pieces inside, each a line of its own.
void clip_line(const MapLine& line, const Rect& box, std::vector<MapLine>& out) {
    MapLine piece;
    const auto flush = [&] {
        if (piece.size() >= 2) out.push_back(std::move(piece));
        piece.clear();
    };
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const MapPoint a = line[i], b = line[i + 1];
        const double dx = b.x - a.x, dy = b.y - a.y;
        double t0 = 0, t1 = 1;
        bool visible = true;
        const auto edge = [&](double p, double q) {
            if (p == 0) {
                if (q < 0) visible = false;
                return;
            }
            const double r = q / p;
            if (p < 0) {
                if (r > t1) visible = false;
                else t0 = std::max(t0, r);
            } else {
                if (r < t0) visible = false;
                else t1 = std::min(t1, r);
            }
        };
        edge(-dx, a.x - box.left);
        edge(dx, box.right - a.x);
        edge(-dy, a.y - box.top);
        edge(dy, box.bottom - a.y);
        if (!visible) {
            flush();
            continue;
        }
        const MapPoint from{a.x + t0 * dx, a.y + t0 * dy}, to{a.x + t1 * dx, a.y + t1 * dy};
        if (piece.empty() || t0 > 0) {
            flush();
            piece.push_back(from);
        }
        piece.push_back(to);
        if (t1 < 1) flush();
    }
    flush();
}

// Whether p lies inside the shape, by the even-odd rule.
bool inside(const MapShape& shape, MapPoint p) {
    bool in = false;
    for (const MapLine& ring : shape.rings) {
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const MapPoint a = ring[i], b = ring[j];
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) in = !in;
        }
    }
    return in;
}

// The area-weighted centre of the shape's largest ring.
MapPoint centre_of_largest_ring(const MapShape& shape) {
    double best = -1;
    MapPoint centre;
    for (const MapLine& ring : shape.rings) {
        double twice_area = 0, sx = 0, sy = 0;
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const double cross = ring[j].x * ring[i].y - ring[i].x * ring[j].y;
            twice_area += cross;
            sx += (ring[j].x + ring[i].x) * cross;
            sy += (ring[j].y + ring[i].y) * cross;
        }
        if (std::abs(twice_area) > best && twice_area != 0) {
            best = std::abs(twice_area);
            centre = {sx / (3 * twice_area), sy / (3 * twice_area)};
        }
    }
    return centre;
}

// The division's name where it fits: inside the box, clear of everything
// placed before, and wholly over the division's land. Tried at its label
// point, then at the middle of what shows of it, and about each a line
// above and below and half the name's width to either side.
void place_label(const MapDivision& division, const MapShape& shape, const Projection& projection, const Rect& room,
                 const MeasureText& measure, std::vector<Rect>& taken, MapPicture& picture) {
    const TextSize size = measure(division.label);
    if (!(size.width > 0 && size.height > 0)) return;
    std::vector<MapPoint> anchors;
    const MapPoint point = projection.project(unit_vector(division.label_north, division.label_west));
    if (room.holds(point)) anchors.push_back(point);
    anchors.push_back(centre_of_largest_ring(shape));
    const MapPoint shifts[] = {{0, 0},
                               {0, -size.height},
                               {0, size.height},
                               {-size.width / 2, 0},
                               {size.width / 2, 0},
                               {-size.width / 2, -size.height},
                               {size.width / 2, -size.height},
                               {-size.width / 2, size.height},
                               {size.width / 2, size.height}};
    for (const MapPoint anchor : anchors) {
        for (const MapPoint shift : shifts) {
            const MapPoint c{anchor.x + shift.x, anchor.y + shift.y};
            const Rect box{c.x - size.width / 2, c.y - size.height / 2, c.x + size.width / 2, c.y + size.height / 2};
            if (box.left < room.left || box.right > room.right || box.top < room.top || box.bottom > room.bottom) continue;
            if (std::any_of(taken.begin(), taken.end(), [&](const Rect& t) { return t.meets(box, kLabelGap); })) continue;
            const double xs[] = {box.left, c.x, box.right}, ys[] = {box.top, c.y, box.bottom};
            bool over_land = true;
            for (const double x : xs)
                for (const double y : ys) over_land = over_land && inside(shape, {x, y});
            if (!over_land) continue;
            taken.push_back(box);
            picture.labels.push_back({division.label, c, size.width, size.height});
            return;
        }
    }
}

// The parallels and meridians the map reaches, found along its edge; all
// meridians where the map holds the pole. Wests are unwrapped to the side of
// 180 W the position lies on.
struct ViewBounds {
    double low, high, east_most, west_most;
    bool pole;
};

ViewBounds view_bounds(const Projection& projection, double north, double west, double width, double height) {
    ViewBounds v{north, north, west, west, false};
    constexpr int kSteps = 32;
    for (int i = 0; i <= kSteps; ++i) {
        const double f = static_cast<double>(i) / kSteps;
        for (const MapPoint p : {MapPoint{f * width, 0}, MapPoint{f * width, height}, MapPoint{0, f * height},
                                 MapPoint{width, f * height}}) {
            auto [n, w] = projection.unproject(p);
            w += 360.0 * std::round((west - w) / 360.0);
            v.low = std::min(v.low, n);
            v.high = std::max(v.high, n);
            v.east_most = std::min(v.east_most, w);
            v.west_most = std::max(v.west_most, w);
        }
    }
    const MapPoint pole = projection.project({0, 0, 1});
    if (pole.x >= 0 && pole.x <= width && pole.y >= 0 && pole.y <= height) {
        v.high = 90;
        v.pole = true;
    }
    // Half a degree to spare: the edge is sampled, not followed.
    v.low -= 0.5;
    v.east_most -= 0.5;
    v.west_most += 0.5;
    return v;
}

// A region of whole parallels and meridians, as a ring of the picture:
// its edges followed a quarter of a degree at a time.
MapLine projected_region(const Projection& projection, double low, double high, double east, double west) {
    MapLine ring;
    constexpr double kStep = 0.25;
    const auto along = [&](double n0, double w0, double n1, double w1) {
        const int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::abs(n1 - n0), std::abs(w1 - w0)) / kStep)));
        for (int i = 0; i < steps; ++i) {
            const double f = static_cast<double>(i) / steps;
            ring.push_back(projection.project(unit_vector(n0 + (n1 - n0) * f, w0 + (w1 - w0) * f)));
        }
    };
    along(low, east, low, west);
    along(low, west, high, west);
    along(high, west, high, east);
    along(high, east, low, east);
    return ring;
}

// Where the outlines do not reach, as rings cut to the box: the meridians
// beyond the known ones, and the parallels south of them.
void mark_unknown(const Projection& projection, const ViewBounds& v, double west, const Rect& cut, MapPicture& picture) {
    const auto add = [&](double low, double high, double east, double west_edge) {
        if (!(low < high && east < west_edge)) return;
        MapLine clipped = clip_ring(projected_region(projection, low, high, east, west_edge), cut);
        if (clipped.size() >= 3) picture.unknown.push_back(std::move(clipped));
    };
    // The meridians the map reaches, and the known ones on the same turn of the Earth.
    double east = v.east_most, far_west = v.west_most;
    if (v.pole) {
        east = west - 180;
        far_west = west + 180;
    }
    for (int turn = -1; turn <= 1; ++turn) {
        const double known_east = kKnownFromWest + 360.0 * turn, known_west = kKnownToWest + 360.0 * turn;
        const double next_known_east = known_east + 360.0;
        // Beyond the known meridians, up to where they begin again a turn on.
        add(v.low, v.high, std::max(east, known_west), std::min(far_west, next_known_east));
        // South of the known parallels, within the known meridians.
        add(v.low, std::min(v.high, kKnownFromNorth), std::max(east, known_east), std::min(far_west, known_west));
    }
}

void draw_inset(const MapData& data, const ViewBounds& v, double north, double west, MapPicture& picture) {
    const double height = std::floor(std::min(picture.width, picture.height) * kInsetShare);
    if (height < kSmallestInset) return;
    MapInset& inset = picture.inset;
    inset.box = {picture.width - 2 * height - kInsetMargin, picture.height - height - kInsetMargin, 2 * height, height};
    const Rect box{inset.box.left, inset.box.top, inset.box.left + inset.box.width, inset.box.top + inset.box.height};
    const auto at = [&](double n, double w) {
        return MapPoint{box.left + (180.0 - w) / 180.0 * inset.box.width, box.top + (90.0 - n) / 90.0 * inset.box.height};
    };
    for (const auto& ring : data.inset_land) {
        MapLine points;
        points.reserve(ring.size());
        for (const MapData::InsetPoint p : ring) {
            points.push_back({box.left + p.x * inset.box.width, box.top + p.y * inset.box.height});
        }
        MapLine clipped = clip_ring(std::move(points), box);
        if (clipped.size() >= 3) inset.land.push_back(std::move(clipped));
    }
    inset.marker = at(north, west);

    // The region: all of the quadrant's meridians where the map holds the pole.
    const double high = v.pole ? 90.0 : v.high + 0.5, low = v.low + 0.5;
    const double west_most = v.pole ? 180.0 : v.west_most - 0.5, east_most = v.pole ? 0.0 : v.east_most + 0.5;
    const MapPoint top_left = at(std::min(high, 90.0), std::min(west_most, 180.0));
    const MapPoint bottom_right = at(std::max(low, 0.0), std::max(east_most, 0.0));
    inset.region = {top_left.x, top_left.y, std::max(bottom_right.x - top_left.x, 0.0),
                    std::max(bottom_right.y - top_left.y, 0.0)};
}

}  // namespace

MapPicture map_picture(double north, double west, double width, double height, const MeasureText& measure) {
    MapPicture picture;
    picture.width = width;
    picture.height = height;
    if (!in_quadrant(north, west)) return picture;
    if (!(width >= kSmallestSide && height >= kSmallestSide && std::isfinite(width) && std::isfinite(height))) {
        return picture;
    }
    const MapData& data = MapData::built_in();
    const Projection projection(north, west, width, height);
    picture.marker = {width / 2, height / 2};
    picture.marker_radius = kMarkerRadius;
    picture.pixels_per_degree = projection.pixels_per_degree();
    const Rect cut{-kOverhang, -kOverhang, width + kOverhang, height + kOverhang};

    std::unordered_map<std::uint16_t, std::size_t> shape_of;  // division to its shape in picture.land
    std::vector<std::uint16_t> shown;                         // the divisions of picture.land, in its order
    MapLine points;
    for (const MapRing& ring : data.rings) {
        if (!projection.may_show(ring.cap)) continue;
        points.clear();
        for (std::uint32_t i = ring.first; i < ring.last; ++i) points.push_back(projection.project(data.vertex(i)));
        MapLine clipped = clip_ring(points, cut);
        if (clipped.size() < 3) continue;
        const auto [at, added] = shape_of.try_emplace(ring.division, picture.land.size());
        if (added) {
            picture.land.emplace_back();
            shown.push_back(ring.division);
        }
        picture.land[at->second].rings.push_back(std::move(clipped));
    }
    for (const MapRun& run : data.runs) {
        if (!projection.may_show(run.cap)) continue;
        points.clear();
        for (std::uint32_t i = run.first; i <= run.last; ++i) points.push_back(projection.project(data.vertex(i)));
        std::vector<MapLine>& lines = run.kind == LineKind::Coast           ? picture.coasts
                                      : run.kind == LineKind::CountryBorder ? picture.country_borders
                                                                            : picture.division_borders;
        clip_line(points, cut, lines);
    }

    const ViewBounds bounds = view_bounds(projection, north, west, width, height);
    mark_unknown(projection, bounds, west, cut, picture);
    draw_inset(data, bounds, north, west, picture);

    // The names, the largest divisions first, clear of the marker and the inset.
    std::vector<Rect> taken{{picture.marker.x - kMarkerRadius, picture.marker.y - kMarkerRadius,
                             picture.marker.x + kMarkerRadius, picture.marker.y + kMarkerRadius}};
    if (picture.inset.box.width > 0) {
        const MapBox& b = picture.inset.box;
        taken.push_back({b.left, b.top, b.left + b.width, b.top + b.height});
    }
    std::vector<std::size_t> order(shown.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return data.divisions[shown[a]].area_km2 > data.divisions[shown[b]].area_km2;
    });
    const Rect room{kLabelGap, kLabelGap, width - kLabelGap, height - kLabelGap};
    for (const std::size_t i : order) {
        place_label(data.divisions[shown[i]], picture.land[i], projection, room, measure, taken, picture);
    }
    return picture;
}

}  // namespace vemlor::map
