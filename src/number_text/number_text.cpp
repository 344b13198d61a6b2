#include "number_text/number_text.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace vemlor {
namespace {

bool is_digit(char c) noexcept { return c >= '0' && c <= '9'; }

// A number as it stands in a text: its sign and the run of digits and at
// most one full stop that follows it.
struct NumberRun {
    bool negative = false;
    std::string_view run;
    std::size_t end = 0;  // index in the text just past the run
};

// Reads an optional sign and the longest run of digits holding at most one
// full stop, starting at `from`.
NumberRun scan_number(std::string_view text, std::size_t from) noexcept {
    NumberRun number;
    std::size_t i = from;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        number.negative = text[i] == '-';
        ++i;
    }
    const std::size_t start = i;
    bool seen_point = false;
    for (; i < text.size(); ++i) {
        if (is_digit(text[i])) continue;
        if (text[i] == '.' && !seen_point) {
            seen_point = true;
            continue;
        }
        break;
    }
    number.run = text.substr(start, i - start);
    number.end = i;
    return number;
}

bool has_digit(std::string_view run) noexcept {
    for (char c : run) {
        if (is_digit(c)) return true;
    }
    return false;
}

// The whole part of the run holds a digit other than zero: the number is at
// least 1, so a value out of range is too large rather than too small.
bool at_least_one(std::string_view run) noexcept {
    for (char c : run) {
        if (c == '.') return false;
        if (c != '0') return true;
    }
    return false;
}

NumberError beyond_double_range(std::string_view run) {
    return NumberError(FailureKind::Overflow, "the number " + shortened(run),
                       "is beyond the largest number that can be calculated with (about 1.8E+308)");
}

// The double nearest to the decimal number of a run; a number too small for a
// double becomes zero, one too large fails.
double value_of(const NumberRun& number) {
    if (!has_digit(number.run)) return 0.0;
    double magnitude = 0.0;
    const char* first = number.run.data();
    const auto [ptr, ec] =
        std::from_chars(first, first + number.run.size(), magnitude, std::chars_format::fixed);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        if (at_least_one(number.run)) throw beyond_double_range(number.run);
        magnitude = 0.0;
    }
    return number.negative ? -magnitude : magnitude;
}

std::string_view trim_blanks(std::string_view text) noexcept {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && is_blank(text[first])) ++first;
    while (last > first && is_blank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

// Adds one unit in the last place of a digit string; a carry out of the first
// digit puts a new leading 1 in front and reports it.
bool increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

}  // namespace

double read_number(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && is_blank(text[i])) ++i;
    return value_of(scan_number(text, i));
}

bool is_plain_decimal(std::string_view text) noexcept {
    const std::string_view trimmed = trim_blanks(text);
    const NumberRun number = scan_number(trimmed, 0);
    return number.end == trimmed.size() && has_digit(number.run);
}

std::string format_number(double x, const Pattern& pattern) {
    if (!std::isfinite(x)) return std::isnan(x) ? "NaN" : (x < 0 ? "-Infinity" : "Infinity");

    // The shortest decimal that reads back as |x|: what the user would see.
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(x),
                                       std::chars_format::scientific);
    const std::string_view shown(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data()));
    const std::size_t e_at = shown.find('e');

    std::string digits;
    for (char c : shown.substr(0, e_at)) {
        if (is_digit(c)) digits.push_back(c);
    }
    int exponent = 0;
    const std::string_view exponent_text = shown.substr(e_at + 1);
    const char* exponent_first = exponent_text.data() + (exponent_text.front() == '+' ? 1 : 0);
    std::from_chars(exponent_first, exponent_text.data() + exponent_text.size(), exponent);

    // The value is 0.<digits> times ten to the power `point`.
    long point = exponent + 1L;
    const long kept = point + pattern.max_places;
    if (kept < 0) {
        digits.clear();
    } else if (kept < static_cast<long>(digits.size())) {
        const bool round_up = digits[static_cast<std::size_t>(kept)] >= '5';  // half away from zero
        digits.resize(static_cast<std::size_t>(kept));
        if (round_up && increment(digits)) ++point;
    }

    auto digit_at = [&](long index) {
        return index >= 0 && index < static_cast<long>(digits.size())
                   ? digits[static_cast<std::size_t>(index)]
                   : '0';
    };

    std::string whole;
    for (long i = 0; i < point; ++i) whole.push_back(digit_at(i));
    std::string places;
    for (long i = 0; i < pattern.max_places; ++i) places.push_back(digit_at(point + i));
    while (static_cast<int>(places.size()) > pattern.min_places && places.back() == '0') {
        places.pop_back();
    }

    const bool all_zero = whole.find_first_not_of('0') == std::string::npos &&
                          places.find_first_not_of('0') == std::string::npos;

    std::string text;
    text.reserve(whole.size() + places.size() + 4);
    if (std::signbit(x) && !all_zero) text.push_back('-');
    for (std::size_t n = whole.size(); n < 2; ++n) text.push_back('0');
    text += whole;
    if (pattern.max_places > 0) {
        text.push_back('.');
        text += places;
    }
    return text;
}

std::string format_text(std::string_view text, const Pattern& pattern) {
    if (!is_plain_decimal(text)) return std::string(text);
    double value = 0.0;
    try {
        value = value_of(scan_number(trim_blanks(text), 0));
    } catch (const NumberError&) {
        return std::string(text);  // beyond a double: written back as it stands
    }
    return format_number(value, pattern);
}

double whole_part(double x) noexcept { return std::floor(x); }

std::int16_t round_to_int16(double x) {
    double rounded = std::floor(x);
    const double fraction = x - rounded;  // exact for every finite double
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
    if (!(rounded >= std::numeric_limits<std::int16_t>::min() &&
          rounded <= std::numeric_limits<std::int16_t>::max())) {
        throw NumberError(FailureKind::Overflow, "the minutes",
                          "round to " + shortened(format_number(rounded, kWholeDegrees)) +
                              ", outside the range -32768 to 32767 that a route code can show");
    }
    return static_cast<std::int16_t>(rounded);
}

double checked(double x) {
    if (!std::isfinite(x)) {
        throw NumberError(FailureKind::FloatingPoint, "the result",
                          "is beyond the largest number that can be calculated with (about "
                          "1.8E+308)");
    }
    return x;
}

bool reads_positive(std::string_view text) { return checked(read_number(text)) > 0.0; }

}  // namespace vemlor
