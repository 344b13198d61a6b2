#pragma once

// The parts of a position and the range of each: a latitude lies from 0 to
// 90 degrees and a longitude from 0 to 180, and minutes and seconds stay
// below 60. Each fault has one sentence, which the field marks, the
// position reader and every other check that finds it say alike.

#include <cstdint>
#include <string>
#include <string_view>

namespace vemlor {

// Which part of a half a text holds; Whole where it holds the whole half
// in decimal degrees (or is no position text at all).
enum class Part : std::uint8_t { Whole, Degrees, Minutes, Seconds };

// The half of a position a number belongs to; a caption or the route code
// belongs to neither.
enum class Half : std::uint8_t { None, Latitude, Longitude };

// The part as messages name it: "degrees", "minutes", "seconds"; empty for Whole.
[[nodiscard]] constexpr std::string_view part_word(Part part) noexcept {
    switch (part) {
        case Part::Degrees: return "degrees";
        case Part::Minutes: return "minutes";
        case Part::Seconds: return "seconds";
        case Part::Whole: break;
    }
    return "";
}

// Whether the part counts degrees, as Whole does too.
[[nodiscard]] constexpr bool counts_degrees(Part part) noexcept { return part == Part::Degrees || part == Part::Whole; }

inline constexpr unsigned kLatitudeLimit = 90;    // degrees, the pole
inline constexpr unsigned kLongitudeLimit = 180;  // degrees, the antimeridian
inline constexpr unsigned kSixty = 60;           // minutes in a degree, seconds in a minute

// A part's limit: degrees reach it at most (90 for a latitude, 180 for a
// longitude), minutes and seconds stay below it (60).
[[nodiscard]] constexpr unsigned limit_of(Part part, bool latitude) noexcept {
    if (!counts_degrees(part)) return kSixty;
    return latitude ? kLatitudeLimit : kLongitudeLimit;
}

// The limit as written, for judging a number on its digits: "90", "180", "60".
[[nodiscard]] constexpr std::string_view limit_digits(Part part, bool latitude) noexcept {
    if (!counts_degrees(part)) return "60";
    return latitude ? "90" : "180";
}

// Whether the limit itself lies beyond the part's range: true for minutes
// and seconds (60 minutes make a degree), false for degrees (90 is the pole).
[[nodiscard]] constexpr bool limit_excluded(Part part) noexcept { return !counts_degrees(part); }

// Why a value lies beyond its part's range, as a reason within a sentence:
// "minutes stay below 60, as 60 minutes make a degree.", "a latitude lies
// from 0 to 90 degrees."
[[nodiscard]] std::string_view beyond_range(Part part, bool latitude) noexcept;

// Why minutes or seconds above 0 lie beyond the range where the degrees are
// at their limit, said after the value: "takes the latitude beyond 90
// degrees." No position lies beyond the pole or the antimeridian.
[[nodiscard]] std::string past_the_limit(bool latitude);

// What the smaller parts are where the degrees are at their limit, after a
// verb that fits where they are written ("enter", "write"): "At 90 degrees,
// enter 0 minutes and 0 seconds."; "0 minutes." alone where there are no seconds.
[[nodiscard]] std::string zero_at_the_limit(bool latitude, std::string_view verb, bool with_seconds);

// A reason as a sentence of its own: its first letter in upper case.
[[nodiscard]] std::string as_sentence(std::string_view reason);

}  // namespace vemlor
