#pragma once

#include <cstdint>

#include "places/place_index.hpp"

namespace vemlor::places {

// The nearest land to a point: the chord of the unit sphere to the nearest
// point of any division's edge, squared (5 where there is no land at all),
// and that edge's division.
struct NearestLand {
    double chord2 = 5.0;
    std::uint16_t division = PlaceIndex::kNoEdge;

    // The great-circle angle, in radians (infinite where there is no land).
    [[nodiscard]] double angle() const noexcept;
};

// The nearest land to the point (px, py), in steps, found by searching the
// grid outward from the point's cell: every edge that could be nearer than
// the nearest found so far is measured.
[[nodiscard]] NearestLand search_nearest_land(const PlaceIndex& ix, double px, double py);

}  // namespace vemlor::places
