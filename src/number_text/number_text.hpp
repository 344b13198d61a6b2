#pragma once

// Reading and writing the numbers that the fields hold.
//
// Every rule here is locale-free: the full stop is the decimal separator
// whatever the user's locale, and no rule ever writes an exponent, a plus
// sign or a thousands separator.

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "notation/characters.hpp"
#include "number_text/number_error.hpp"

namespace vemlor {

// How a number is written back into a field. Every pattern shows at least two
// digits before the full stop and all digits of the whole part; the patterns
// differ in how many decimal places they allow and require.
struct Pattern {
    std::string_view text;  // the pattern as the user would write it, "00.0#####"
    int max_places;         // decimal places kept after rounding
    int min_places;         // decimal places kept when the rest are zeros
};

// "#00" and "#00.0#####" write every number exactly as "00" and "00.0#####"
// do, since all digits of the whole part are always shown, so these three are
// the only patterns there are.
inline constexpr Pattern kWholeNumber{"00", 0, 0};
inline constexpr Pattern kUpToSixPlaces{"00.0#####", 6, 1};
inline constexpr Pattern kUpToFivePlaces{"00.0####", 5, 1};

// The number that a field's text starts with. Blanks at the start (the
// space and the tab, is_blank_byte) are skipped, then one sign, then the
// longest run of digits holding at most one full stop; the rest is ignored. No digit reads as 0. Throws NumberError
// (Overflow) when the number lies beyond the range of a double.
[[nodiscard]] double read_number(std::string_view text);

// A number in a pattern: x rounded half away from zero to the pattern's places, as
// its shortest round-trip decimal shows it. Never fails, never writes "-00".
[[nodiscard]] std::string format_number(double x, const Pattern& pattern);

// A number in a pattern as format_number writes it, held in place where it
// is short, as every number a field holds is: no allocation.
class NumberText {
public:
    static constexpr std::size_t kShortLength = 24;  // the longest text held in place

    [[nodiscard]] std::string_view view() const noexcept {
        return long_.empty() ? std::string_view(short_.data(), short_size_) : std::string_view(long_);
    }

    // Holds x in a pattern from now on, as number_text(x, pattern) would.
    void assign(double x, const Pattern& pattern);

    // The number the text reads as, read_number(view()), known as it was
    // written for a short text.
    [[nodiscard]] double read_back() const { return long_.empty() ? shown_ : read_number(long_); }

private:
    std::array<char, kShortLength> short_{};
    std::size_t short_size_ = 0;
    double shown_ = 0.0;  // what a short text reads as
    std::string long_;
};

// format_number's text, without building a std::string for a short one.
[[nodiscard]] NumberText number_text(double x, const Pattern& pattern);

namespace detail {
// The two ways a number in a pattern is worked out, for tests that hold them to each
// other: from the shortest round-trip decimal, which serves every number, and
// a quicker one on whole numbers for magnitudes below 2^29 (nothing above).
[[nodiscard]] std::string format_shortest(double x, const Pattern& pattern);
[[nodiscard]] std::optional<std::string> format_small(double x, const Pattern& pattern);

// The number a text starts with, always through from_chars: what the quick
// one-pass reading of short numbers is held to.
[[nodiscard]] double read_number_by_from_chars(std::string_view text);
}  // namespace detail

// A field's text in a pattern: a text that is one number in plain decimal notation
// (blanks at its start and end aside) is written as that number; any other
// text, and one whose number lies beyond the range of a double, comes back
// unchanged. Never fails.
[[nodiscard]] std::string format_text(std::string_view text, const Pattern& pattern);

// format_text's answer without a copy: nothing where the text comes back as
// it stands, else the number it is written as.
[[nodiscard]] std::optional<NumberText> rewritten_number(std::string_view text, const Pattern& pattern);

// Whether a text is written as a pattern writes the number it reads as, so
// that leaving a field rewrites it as it stands: what rewritten_number
// decides first.
[[nodiscard]] bool is_written_in(std::string_view text, const Pattern& pattern) noexcept;

// The value of a decimal of at most fifteen digits, given as those digits
// read as one whole number and its count of decimal places (at most 22): the
// double nearest to it, as read_number reads its text.
[[nodiscard]] inline double decimal_value(std::uint64_t digits, std::size_t places) noexcept {
    // The digits and the power of ten are both doubles exactly, so the one
    // division rounds once, to the nearest.
    static constexpr std::array<double, 23> kPowers{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return static_cast<double>(digits) / kPowers[places];
}

// The text without the blanks at its ends.
[[nodiscard]] std::string_view trim_blanks(std::string_view text) noexcept;

// Whether a text, blanks at its ends aside, is one number in plain decimal
// notation: a sign, then digits and at most one full stop, at least one digit.
[[nodiscard]] bool is_plain_decimal(std::string_view text) noexcept;

// A plain decimal's digits as written, on which limits and the count of
// significant digits are judged exactly (90.000000000000000000001 lies above
// 90, though a double reads it as 90).
struct PlainDecimal {
    bool negative = false;             // written with a minus sign, -0 among them
    bool plus = false;                 // written with a plus sign
    std::string_view whole;            // the whole part's digits, leading zeros aside
    bool fraction_above_zero = false;  // a digit other than 0 after the full stop
    std::size_t significant = 0;       // its digits, leading zeros and zeros at the end of the decimals aside
    std::size_t places = 0;            // its decimals, up to the last one other than 0
};

// The digits of a text that is_plain_decimal, read in one pass; nothing for
// any other text.
[[nodiscard]] std::optional<PlainDecimal> plain_decimal(std::string_view text) noexcept;

// Whether a pattern writes a plain decimal's number to its last place: no
// decimal is rounded away, no digit is beyond those a double keeps, and the
// number lies well within a double's range. Only then may a field's text be
// rewritten in its pattern, so that rewriting never changes the number.
[[nodiscard]] constexpr bool pattern_keeps(const PlainDecimal& number, const Pattern& pattern) noexcept {
    constexpr std::size_t kKeptDigits = 17;
    constexpr std::size_t kWholeDigitsWithinRange = 308;
    return number.places <= static_cast<std::size_t>(pattern.max_places) && number.significant <= kKeptDigits &&
           number.whole.size() <= kWholeDigitsWithinRange;
}

// The whole part: the largest whole number not greater than x.
[[nodiscard]] inline double whole_part(double x) noexcept { return std::floor(x); }

// x rounded to a whole number, halfway going to the even neighbour.
// Throws NumberError (Overflow) when that lies outside -32768 to 32767.
[[nodiscard]] std::int16_t round_to_int16(double x);

// The float check on a computed number: x itself when it is finite, else
// NumberError (FloatingPoint).
[[nodiscard]] double checked(double x);

}  // namespace vemlor
