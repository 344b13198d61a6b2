#include "map/map_data.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include "places/place_index.hpp"

namespace vemlor::map {
namespace {

using places::PlaceIndex;

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kKmPerDegree = PlaceIndex::kEarthRadiusKm * kRadiansPerDegree;
// Added to a cap's radius: an edge's arc bows out past its ends by far less.
constexpr double kCapSlack = 1e-3;
// The inset keeps a vertex only this far (in units of the quadrant's
// height) from the last one kept: it is drawn at most a few hundred pixels wide.
constexpr double kInsetStep = 1.0 / 300.0;

double angle_between(const Vec& a, const Vec& b) noexcept {
    const double cx = a.y * b.z - a.z * b.y;
    const double cy = a.z * b.x - a.x * b.z;
    const double cz = a.x * b.y - a.y * b.x;
    return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), a.x * b.x + a.y * b.y + a.z * b.z);
}

// The cap holding vertices first to last.
Cap cap_of(const MapData& data, std::uint32_t first, std::uint32_t last) {
    Vec sum;
    for (std::uint32_t i = first; i <= last; ++i) {
        sum.x += data.ux[i];
        sum.y += data.uy[i];
        sum.z += data.uz[i];
    }
    const double length = std::sqrt(sum.x * sum.x + sum.y * sum.y + sum.z * sum.z);
    Cap cap;
    cap.centre = length > 0 ? Vec{sum.x / length, sum.y / length, sum.z / length} : data.vertex(first);
    for (std::uint32_t i = first; i <= last; ++i) cap.radius = std::max(cap.radius, angle_between(cap.centre, data.vertex(i)));
    cap.radius += kCapSlack;
    return cap;
}

std::uint64_t packed(std::int32_t x, std::int32_t y) noexcept {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x + 0x40000000)) << 32) |
           static_cast<std::uint32_t>(y + 0x40000000);
}

// What each edge is drawn as: a line of its kind, or nothing (a border
// listed by the other division's edge, or a seam inside one division).
enum class EdgeLine : std::uint8_t { Coast, CountryBorder, DivisionBorder, None };

std::vector<EdgeLine> classify_edges(const PlaceIndex& index) {
    const std::size_t n = index.x.size();
    struct Key {
        std::uint64_t a, b;
        std::uint32_t edge;
    };
    std::vector<Key> keys;
    keys.reserve(n);
    std::vector<EdgeLine> lines(n, EdgeLine::None);
    for (std::size_t e = 0; e + 1 < n; ++e) {
        if (index.division_of[e] == PlaceIndex::kNoEdge) continue;
        const std::uint64_t p = packed(index.x[e], index.y[e]), q = packed(index.x[e + 1], index.y[e + 1]);
        if (p == q) continue;
        keys.push_back({std::min(p, q), std::max(p, q), static_cast<std::uint32_t>(e)});
    }
    std::sort(keys.begin(), keys.end(),
              [](const Key& l, const Key& r) { return std::tie(l.a, l.b, l.edge) < std::tie(r.a, r.b, r.edge); });
    const auto& divisions = index.divisions();
    for (std::size_t i = 0; i < keys.size();) {
        std::size_t j = i + 1;
        while (j < keys.size() && keys[j].a == keys[i].a && keys[j].b == keys[i].b) ++j;
        const std::uint16_t division = index.division_of[keys[i].edge];
        EdgeLine line = EdgeLine::Coast;
        if (j - i > 1) {
            line = EdgeLine::None;  // a seam inside one division, unless another division shares it
            for (std::size_t k = i + 1; k < j; ++k) {
                const std::uint16_t other = index.division_of[keys[k].edge];
                if (other == division) continue;
                if (divisions[other].country != divisions[division].country) {
                    line = EdgeLine::CountryBorder;
                    break;
                }
                line = EdgeLine::DivisionBorder;
            }
        }
        lines[keys[i].edge] = line;  // the others of the group stay None: the line is drawn once
        i = j;
    }
    return lines;
}

// The middle of the widest stretch of a division along a few parallels
// through its largest ring: a point well inside it, where its name is written.
void find_label_point(const PlaceIndex& index, MapDivision& division, const std::vector<MapRing>& rings,
                      std::uint32_t largest) {
    const MapRing& ring = rings[largest];
    std::int32_t low = index.y[ring.first], high = low;
    for (std::uint32_t i = ring.first; i <= ring.last; ++i) {
        low = std::min(low, index.y[i]);
        high = std::max(high, index.y[i]);
    }
    double best_width = -1;
    std::vector<double> crossings;
    for (int k = 1; k <= 7; ++k) {
        // Half a step off the grid of coordinates, so no vertex lies on the parallel.
        const double y = std::floor(low + (high - low) * k / 8.0) + 0.5;
        crossings.clear();
        for (const std::uint32_t r : division.rings) {
            for (std::uint32_t i = rings[r].first; i < rings[r].last; ++i) {
                const double y0 = index.y[i], y1 = index.y[i + 1];
                if ((y0 > y) == (y1 > y)) continue;
                crossings.push_back(index.x[i] + (y - y0) / (y1 - y0) * (index.x[i + 1] - index.x[i]));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        const double shrink = std::cos(y / PlaceIndex::kStepsPerDegree * kRadiansPerDegree);
        for (std::size_t c = 0; c + 1 < crossings.size(); c += 2) {
            const double width = (crossings[c + 1] - crossings[c]) * shrink;
            if (width > best_width) {
                best_width = width;
                division.label_west = (crossings[c] + crossings[c + 1]) / 2 / PlaceIndex::kStepsPerDegree;
                division.label_north = y / PlaceIndex::kStepsPerDegree;
            }
        }
    }
}

}  // namespace

Vec unit_vector(double north_degrees, double west_degrees) noexcept {
    const double lat = north_degrees * kRadiansPerDegree;
    const double lon = -west_degrees * kRadiansPerDegree;
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

MapData::MapData(const PlaceIndex& index) {
    const std::size_t n = index.x.size();
    ux.resize(n);
    uy.resize(n);
    uz.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec u = unit_vector(index.y[i] / PlaceIndex::kStepsPerDegree, index.x[i] / PlaceIndex::kStepsPerDegree);
        ux[i] = static_cast<float>(u.x);
        uy[i] = static_cast<float>(u.y);
        uz[i] = static_cast<float>(u.z);
    }

    divisions.resize(index.divisions().size());
    for (std::size_t d = 0; d < divisions.size(); ++d) {
        const places::Division& division = index.divisions()[d];
        divisions[d].label = division.name.empty() ? index.countries()[division.country] : division.name;
    }

    // The rings: a vertex that begins no edge closes one.
    std::vector<double> ring_area;
    for (std::uint32_t first = 0, i = 0; i < n; ++i) {
        if (index.division_of[i] != PlaceIndex::kNoEdge) continue;
        if (i > first) {
            MapRing ring;
            ring.first = first;
            ring.last = i;
            ring.division = index.division_of[first];
            ring.cap = cap_of(*this, first, i);
            double twice_area = 0, lat_sum = 0;
            for (std::uint32_t v = first; v < i; ++v) {
                twice_area += static_cast<double>(index.x[v]) * index.y[v + 1] - static_cast<double>(index.x[v + 1]) * index.y[v];
                lat_sum += index.y[v];
            }
            const double shrink = std::cos(lat_sum / (i - first) / PlaceIndex::kStepsPerDegree * kRadiansPerDegree);
            const double km_per_step = kKmPerDegree / PlaceIndex::kStepsPerDegree;
            ring_area.push_back(std::abs(twice_area) / 2 * shrink * km_per_step * km_per_step);
            divisions[ring.division].rings.push_back(static_cast<std::uint32_t>(rings.size()));
            divisions[ring.division].area_km2 += ring_area.back();
            rings.push_back(ring);
        }
        first = i + 1;
    }
    for (MapDivision& division : divisions) {
        if (division.rings.empty()) continue;
        const auto largest = *std::max_element(division.rings.begin(), division.rings.end(),
                                               [&](std::uint32_t a, std::uint32_t b) { return ring_area[a] < ring_area[b]; });
        find_label_point(index, division, rings, largest);
    }

    // The lines: consecutive edges of a ring drawn alike make one run.
    const std::vector<EdgeLine> lines = classify_edges(index);
    for (const MapRing& ring : rings) {
        for (std::uint32_t e = ring.first; e < ring.last;) {
            const EdgeLine line = lines[e];
            std::uint32_t end = e + 1;
            while (end < ring.last && lines[end] == line) ++end;
            if (line != EdgeLine::None) {
                MapRun run;
                run.first = e;
                run.last = end;
                run.kind = static_cast<LineKind>(line);
                run.cap = cap_of(*this, e, end);
                runs.push_back(run);
            }
            e = end;
        }
    }

    // The inset's land: every ring that reaches into the quadrant, thinned.
    for (const MapRing& ring : rings) {
        std::vector<InsetPoint> points;
        bool inside = false;
        for (std::uint32_t i = ring.first; i < ring.last; ++i) {
            const double x = (180.0 - index.x[i] / PlaceIndex::kStepsPerDegree) / 180.0;
            const double y = (90.0 - index.y[i] / PlaceIndex::kStepsPerDegree) / 90.0;
            inside = inside || (x >= 0 && x <= 1 && y >= 0 && y <= 1);
            if (!points.empty() && std::abs(x - points.back().x) * 2 < kInsetStep && std::abs(y - points.back().y) < kInsetStep) continue;
            points.push_back({static_cast<float>(x), static_cast<float>(y)});
        }
        if (inside && points.size() >= 3) inset_land.push_back(std::move(points));
    }
}

const MapData& MapData::built_in() {
    static const MapData data(PlaceIndex::built_in());
    return data;
}

}  // namespace vemlor::map
