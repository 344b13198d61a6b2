#pragma once

// The arithmetic of the conversions on numbers alone. The convert commands
// apply it to the fields; vemlor-convert's quick path applies it to the
// numbers of a line. Both compute every field with the very same operations,
// in the same order, so that they round alike to the last bit.

#include "number_text/number_text.hpp"

namespace vemlor::arithmetic {

inline constexpr double kMinutesPerDegree = 60.0;
inline constexpr double kSecondsPerMinute = 60.0;
inline constexpr double kSecondsPerDegree = 3600.0;
inline constexpr double kNorth = 1.0;
inline constexpr double kWest = -1.0;  // the sign of a west longitude in decimal degrees

// Decimal minutes from whole minutes and seconds: seconds / 60 + minutes.
[[nodiscard]] inline double decimal_minutes(double minutes, double seconds) {
    return seconds / kSecondsPerMinute + minutes;
}

// Decimal degrees from DMS: (minutes / 60 + degrees) + seconds / 3600, times a sign.
[[nodiscard]] inline double degrees_from_dms(double degrees, double minutes, double seconds, double sign) {
    return ((minutes / kMinutesPerDegree + degrees) + seconds / kSecondsPerDegree) * sign;
}

// Decimal degrees from DMm: (minutes / 60 + degrees) times a sign.
[[nodiscard]] inline double degrees_from_dmm(double degrees, double minutes, double sign) {
    return (minutes / kMinutesPerDegree + degrees) * sign;
}

// Sixty times the part of a number above its whole part: minutes from
// decimal degrees, seconds from decimal minutes.
[[nodiscard]] inline double fraction_times_60(double x) { return (x - whole_part(x)) * kSecondsPerMinute; }

// Whether a part below 60 (minutes or seconds) shows as 60 when written in
// a pattern, as 59.9999997 does in six places. Such a part is written 0 and
// one is carried into the part above it, so that no field shows 60 and the
// position stays the same.
[[nodiscard]] inline bool shows_sixty(double part, const Pattern& pattern) {
    return part >= 59.0 && number_text(part, pattern).read_back() >= 60.0;
}

// A Ddd longitude (west negative) turned east-positive, as the DMS and DMm
// rows write it.
[[nodiscard]] inline double eastward(double longitude) { return longitude * kWest; }

}  // namespace vemlor::arithmetic
