#include "number_text/number_text.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

namespace vemlor {
namespace {

// A number as it stands in a text: its sign and the run of digits and at
// most one full stop that follows it.
struct NumberRun {
    bool negative = false;
    std::string_view run;
    bool has_digit = false;   // the run is more than a lone full stop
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
    number.has_digit = number.run.size() > (seen_point ? 1U : 0U);
    return number;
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
    return NumberError(FailureKind::Overflow, "The number " + shortened(run) +
                                                  " is beyond the largest number there is (about 1.8E+308).");
}

// The number at `from` in one pass, where its run has at most fifteen
// significant digits and 22 decimal places, as the texts that fields hold
// do; nothing where it has more, and the slower way reads it.
std::optional<double> quick_read(std::string_view text, std::size_t from) noexcept {
    const char* p = text.data() + from;
    const char* const end = text.data() + text.size();
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    std::uint64_t digits = 0;
    const char* const whole = p;
    while (p < end && is_digit(*p)) digits = digits * 10 + static_cast<std::uint64_t>(*p++ - '0');
    std::size_t count = static_cast<std::size_t>(p - whole);
    std::size_t places = 0;
    if (p < end && *p == '.') {
        const char* const fraction = ++p;
        while (p < end && is_digit(*p)) digits = digits * 10 + static_cast<std::uint64_t>(*p++ - '0');
        places = static_cast<std::size_t>(p - fraction);
        count += places;
    }
    if (count == 0) return 0.0;  // no digit reads as 0, whatever the sign
    // Fifteen digits or fewer fit a double exactly; leading zeros aside, more
    // may too, but those rare texts go the slower way.
    if (count > 15 || places > 22) return std::nullopt;
    const double magnitude = decimal_value(digits, places);
    return negative ? -magnitude : magnitude;
}

// The double nearest to the decimal number of a run; a number too small for a
// double becomes zero, one too large fails.
double value_of(const NumberRun& number) {
    if (!number.has_digit) return 0.0;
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

}  // namespace

double read_number(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && is_blank_byte(text[i])) ++i;
    if (const auto quick = quick_read(text, i)) return *quick;
    return value_of(scan_number(text, i));
}

double detail::read_number_by_from_chars(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && is_blank_byte(text[i])) ++i;
    return value_of(scan_number(text, i));
}

std::string_view trim_blanks(std::string_view text) noexcept {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && is_blank_byte(text[first])) ++first;
    while (last > first && is_blank_byte(text[last - 1])) --last;
    return text.substr(first, last - first);
}

std::optional<PlainDecimal> plain_decimal(std::string_view text) noexcept {
    const std::string_view t = trim_blanks(text);
    PlainDecimal number;
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
        number.negative = t[i] == '-';
        number.plus = t[i++] == '+';
    }
    const std::size_t whole_start = i;
    while (i < t.size() && t[i] == '0') ++i;
    const std::size_t nonzero_start = i;
    while (i < t.size() && is_digit(t[i])) ++i;
    number.whole = t.substr(nonzero_start, i - nonzero_start);
    std::size_t digit_count = i - whole_start;
    // Digits are counted from the first one other than 0 to the last of the
    // whole part or, past it, the last decimal other than 0.
    std::size_t first_nonzero = number.whole.empty() ? std::string_view::npos : nonzero_start - whole_start;
    std::size_t last_kept = digit_count;  // one past, in digits
    if (i < t.size() && t[i] == '.') {
        const std::size_t fraction_start = i + 1;
        for (++i; i < t.size() && is_digit(t[i]); ++i, ++digit_count) {
            if (t[i] == '0') continue;
            number.fraction_above_zero = true;
            number.places = i + 1 - fraction_start;
            if (first_nonzero == std::string_view::npos) first_nonzero = digit_count;
            last_kept = digit_count + 1;
        }
    }
    if (i != t.size() || digit_count == 0) return std::nullopt;
    number.significant = first_nonzero == std::string_view::npos ? 0 : last_kept - first_nonzero;
    return number;
}

bool is_plain_decimal(std::string_view text) noexcept { return plain_decimal(text).has_value(); }

namespace detail {

std::string format_shortest(double x, const Pattern& pattern) {
    if (!std::isfinite(x)) return std::isnan(x) ? "NaN" : (x < 0 ? "-Infinity" : "Infinity");

    // The text is built in place around the shortest plain decimal that reads
    // back as |x| (what the user would see, and what gets rounded). In front
    // of it stand a slot for the sign, two for padding zeros and one for a
    // carry out of the whole part: "-00" "0" digits.
    constexpr std::size_t kFront = 4;
    constexpr std::size_t kLongest = 330;  // 309 whole digits or 324 places, and the point
    std::array<char, kFront + kLongest + 4> text;  // filled before it is read
    text[0] = '-';
    text[1] = text[2] = text[3] = '0';
    char* const shown = text.data() + kFront;
    const char* const shown_end =
        std::to_chars(shown, text.data() + text.size(), std::fabs(x), std::chars_format::fixed).ptr;

    std::size_t whole = 0;  // to_chars writes at least one whole digit
    while (shown + whole < shown_end && shown[whole] != '.') ++whole;
    char* const places = shown + whole + 1;
    const auto max_places = static_cast<std::size_t>(pattern.max_places);
    const auto min_places = static_cast<std::size_t>(pattern.min_places);
    std::size_t place_count = shown + whole < shown_end ? static_cast<std::size_t>(shown_end - places) : 0;

    std::size_t first = kFront;
    if (place_count > max_places) {
        const bool round_up = places[max_places] >= '5';  // half away from zero
        place_count = max_places;
        if (round_up) {
            // Carry through the kept places, over the point, into the whole part.
            bool carry = true;
            for (std::size_t i = place_count; carry && i-- > 0;) {
                carry = places[i] == '9';
                places[i] = carry ? '0' : static_cast<char>(places[i] + 1);
            }
            for (std::size_t i = whole; carry && i-- > 0;) {
                carry = shown[i] == '9';
                shown[i] = carry ? '0' : static_cast<char>(shown[i] + 1);
            }
            if (carry) {
                text[--first] = '1';
                ++whole;
            }
        }
    }
    while (place_count > min_places && places[place_count - 1] == '0') --place_count;

    bool all_zero = true;
    for (std::size_t i = 0; i < whole; ++i) all_zero = all_zero && text[first + i] == '0';
    for (std::size_t i = 0; i < place_count; ++i) all_zero = all_zero && places[i] == '0';

    std::size_t end = first + whole;
    if (max_places > 0) {
        text[end++] = '.';  // the point may not have been written, for a whole number
        end += place_count;
        for (; place_count < min_places; ++place_count) text[end++] = '0';
    }
    std::size_t begin = whole < 2 ? first - (2 - whole) : first;
    if (std::signbit(x) && !all_zero) text[--begin] = '-';
    return std::string(text.data() + begin, end - begin);
}

namespace {

constexpr std::size_t kShortText = NumberText::kShortLength;

// "00" to "99", two characters each: digits are written two at a time.
constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Writes the last `count` digits of n at `text`, zeros in front.
void write_digits(char* text, std::uint64_t n, std::size_t count) noexcept {
    char* p = text + count;
    for (; count >= 2; count -= 2, n /= 100) {
        p -= 2;
        std::memcpy(p, &kDigitPairs[2 * (n % 100)], 2);
    }
    if (count == 1) *--p = static_cast<char>('0' + n % 10);
}

// How many digits a whole part shows: all of them, and at least two.
std::size_t whole_digit_count(std::uint64_t whole) noexcept {
    std::size_t count = 2;
    for (std::uint64_t limit = 100; whole >= limit && count < 20; limit *= 10) ++count;
    return count;
}

// The text of a rounded magnitude of `units` in units of 10^-Places,
// written at `text`: its length. The divisions are by constants, which
// compilers turn into multiplications; the places are written whole, and
// the zeros they end in beyond the pattern's least are then let go.
template <std::size_t Places>
std::size_t small_text(char* text, bool negative, std::uint64_t units, std::size_t min_places) {
    constexpr std::uint64_t kUnit = [] {
        std::uint64_t unit = 1;
        for (std::size_t i = 0; i < Places; ++i) unit *= 10;
        return unit;
    }();
    std::size_t n = 0;
    if (negative) text[n++] = '-';
    const std::uint64_t whole = units / kUnit;
    const std::size_t whole_digits = whole_digit_count(whole);
    write_digits(text + n, whole, whole_digits);
    n += whole_digits;
    if constexpr (Places > 0) {
        text[n++] = '.';
        write_digits(text + n, units % kUnit, Places);
        std::size_t place_count = Places;
        while (place_count > min_places && text[n + place_count - 1] == '0') --place_count;
        n += place_count;
    }
    return n;
}

// A text written the quick way: its length (0 where the number is not worked
// out this way), and the number it reads as.
struct SmallText {
    std::size_t size = 0;
    double shown = 0.0;
};

// format_small's text written at `text`, which holds kShortText characters.
SmallText write_small(char* text, double x, const Pattern& pattern) {
    // Below 2^29 the neighbours of a double lie closer than 6e-8, so its
    // shortest decimal and its exact binary value round alike at six places
    // or fewer, unless a decimal halfway between two of the pattern's places
    // reads as x: then that halfway decimal is what the user sees, and it
    // rounds away from zero. Worked out on whole numbers, with no text.
    // At most 9 whole digits, a sign, a point and 6 places: 17 characters.
    static constexpr std::array<double, 7> kScale{1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    const double magnitude = std::fabs(x);
    const auto places = static_cast<std::size_t>(pattern.max_places);
    if (!(magnitude < 0x1p29) || places >= kScale.size()) return {};

    const double scale = kScale[places];
    const double product = magnitude * scale;
    // The product lies below 2^49, so turning it into a whole number and
    // back is exact, and cuts off its fraction as floor would.
    const auto whole_units = static_cast<std::uint64_t>(product);
    const double below = static_cast<double>(whole_units);
    const double fraction = product - below;  // exact
    const bool halfway_reads_as_x =
        fraction > 0.4 && fraction < 0.6 && (2 * below + 1) / (2 * scale) == magnitude;
    // At exactly half, the rounding error of the product decides: the
    // product plus its error is magnitude * scale exactly.
    const bool up = halfway_reads_as_x || fraction > 0.5 ||
                    (fraction == 0.5 && std::fma(magnitude, scale, -product) > 0);
    const std::uint64_t units = whole_units + (up ? 1U : 0U);

    const bool negative = std::signbit(x) && units != 0;  // no minus before all zeros
    const auto min_places = static_cast<std::size_t>(pattern.min_places);
    // The text is the decimal units / scale, which read_number reads as the
    // nearest double, whatever zeros it ends in.
    const double shown = negative ? -decimal_value(units, places) : decimal_value(units, places);
    switch (places) {
        case 0: return {small_text<0>(text, negative, units, min_places), shown};
        case 5: return {small_text<5>(text, negative, units, min_places), shown};
        case 6: return {small_text<6>(text, negative, units, min_places), shown};
        case 1: return {small_text<1>(text, negative, units, min_places), shown};
        case 2: return {small_text<2>(text, negative, units, min_places), shown};
        case 3: return {small_text<3>(text, negative, units, min_places), shown};
        default: return {small_text<4>(text, negative, units, min_places), shown};
    }
}

}  // namespace

std::optional<std::string> format_small(double x, const Pattern& pattern) {
    std::array<char, kShortText> text;  // filled before it is read
    const std::size_t size = write_small(text.data(), x, pattern).size;
    if (size == 0) return std::nullopt;
    return std::string(text.data(), size);
}

}  // namespace detail

void NumberText::assign(double x, const Pattern& pattern) {
    const detail::SmallText small = detail::write_small(short_.data(), x, pattern);
    short_size_ = small.size;
    shown_ = small.shown;
    if (short_size_ == 0) {
        long_ = detail::format_shortest(x, pattern);
    } else {
        long_.clear();
    }
}

NumberText number_text(double x, const Pattern& pattern) {
    NumberText text;
    text.assign(x, pattern);
    return text;
}

std::string format_number(double x, const Pattern& pattern) { return std::string(number_text(x, pattern).view()); }

// Whether a text is already written as the pattern writes its number, so that
// writing it again gives it back: at least two digits before the full stop
// and no needless leading zero; the pattern's places, with no trailing zero
// beyond the first; no plus sign, and no minus before all zeros; at most
// fifteen digits, which a double holds exactly.
bool is_written_in(std::string_view text, const Pattern& pattern) noexcept {
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (negative) ++p;
    const char* const whole_start = p;
    while (p != end && is_digit(*p)) ++p;
    const auto whole = static_cast<std::size_t>(p - whole_start);
    if (whole < 2 || (whole > 2 && *whole_start == '0')) return false;
    std::size_t places = 0;
    if (p != end) {
        if (*p != '.' || pattern.max_places == 0) return false;
        const char* const fraction_start = ++p;
        while (p != end && is_digit(*p)) ++p;
        if (p != end) return false;
        places = static_cast<std::size_t>(p - fraction_start);
        if (places > 1 && p[-1] == '0') return false;
    }
    if (places < static_cast<std::size_t>(pattern.min_places) || places > static_cast<std::size_t>(pattern.max_places)) {
        return false;
    }
    if (whole + places > 15) return false;
    if (negative) {  // no minus before all zeros
        for (p = whole_start; p != end; ++p) {
            if (*p != '0' && *p != '.') return true;
        }
        return false;
    }
    return true;
}

std::optional<NumberText> rewritten_number(std::string_view text, const Pattern& pattern) {
    if (is_written_in(text, pattern)) return std::nullopt;
    if (!is_plain_decimal(text)) return std::nullopt;
    double value = 0.0;
    try {
        value = read_number(text);
    } catch (const NumberError&) {
        return std::nullopt;  // beyond a double: written back as it stands
    }
    return number_text(value, pattern);
}

std::string format_text(std::string_view text, const Pattern& pattern) {
    const auto number = rewritten_number(text, pattern);
    return std::string(number ? number->view() : text);
}

std::int16_t round_to_int16(double x) {
    double rounded = 0.0;
    if (std::fabs(x) < 0x1p31) {
        // As below, on whole numbers: truncated, and one less where that
        // went up, as floor gives it.
        auto whole = static_cast<std::int64_t>(x);
        if (static_cast<double>(whole) > x) --whole;
        const double fraction = x - static_cast<double>(whole);  // exact
        if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0)) ++whole;
        rounded = static_cast<double>(whole);
    } else {
        rounded = std::floor(x);
        const double fraction = x - rounded;  // exact for every finite double
        if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
    }
    if (!(rounded >= std::numeric_limits<std::int16_t>::min() &&
          rounded <= std::numeric_limits<std::int16_t>::max())) {
        throw NumberError(FailureKind::Overflow, shortened(format_number(rounded, kWholeNumber)) +
                                                     " lies outside -32768 to 32767.");
    }
    return static_cast<std::int16_t>(rounded);
}

double checked(double x) {
    if (!std::isfinite(x)) {
        throw NumberError(FailureKind::FloatingPoint,
                          "The result is beyond the largest number there is (about 1.8E+308).");
    }
    return x;
}

}  // namespace vemlor
