#include "behaviour/field_marks.hpp"

#include <array>
#include <charconv>
#include <cmath>

#include "behaviour/field_numbers.hpp"
#include "number_text/number_text.hpp"

namespace vemlor {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A number as short as it reads back: 45, 0.5, -122.25.
std::string shown(double value) {
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return {text.data(), result.ptr};
}

// Digits of other scripts (Arabic-Indic, Devanagari, full-width and more),
// which read as no number here: their UTF-8 forms start with these bytes.
bool has_other_digits(std::string_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const auto a = static_cast<unsigned char>(text[i]);
        const auto b = static_cast<unsigned char>(text[i + 1]);
        if (a == 0xD9 && b >= 0xA0 && b <= 0xA9) return true;                                     // U+0660
        if (a == 0xDB && b >= 0xB0 && b <= 0xB9) return true;                                     // U+06F0
        if (i + 2 < text.size()) {
            const auto c = static_cast<unsigned char>(text[i + 2]);
            if (a == 0xE0 && b == 0xA5 && c >= 0xA6 && c <= 0xAF) return true;                    // U+0966
            if (a == 0xEF && b == 0xBC && c >= 0x90 && c <= 0x99) return true;                    // U+FF10
        }
    }
    return false;
}

// Why a text that is not one plain decimal number reads as something else.
std::string why_misread(std::string_view text) {
    const std::string_view t = trim_blanks(text);
    if (t.empty()) return "the field holds only blanks.";
    if (t.find(',') != std::string_view::npos) return "a comma is not a decimal mark here; use a full stop.";
    if (has_other_digits(t)) return "only the digits 0 to 9 are read here.";
    for (std::size_t i = 1; i + 1 < t.size(); ++i) {
        const bool exponent = (t[i] == 'e' || t[i] == 'E') && is_digit(t[i - 1]) &&
                              (is_digit(t[i + 1]) || ((t[i + 1] == '-' || t[i + 1] == '+') && i + 2 < t.size() &&
                                                      is_digit(t[i + 2])));
        if (exponent) return "an exponent is not read here; write the number out in full.";
    }
    if (t.find_first_of(" \t") != std::string_view::npos) return "a blank inside the number ends it.";
    for (char c : t) {
        if (is_letter(c)) return "letters are not part of a number; everything from the first one is ignored.";
    }
    bool any_digit = false;
    for (char c : t) any_digit |= is_digit(c);
    if (!any_digit) return "there is no digit in it.";
    return "only the number at its start is read; the rest is ignored.";
}

// Significant digits of a plain decimal text, leading zeros and zeros at the
// end of its decimals aside.
std::size_t significant_digits(std::string_view text) {
    std::string_view t = trim_blanks(text);
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) t.remove_prefix(1);
    if (t.find('.') != std::string_view::npos) {
        while (!t.empty() && t.back() == '0') t.remove_suffix(1);
    }
    std::size_t count = 0;
    bool started = false;
    for (char c : t) {
        if (!is_digit(c)) continue;
        started |= c != '0';
        if (started) ++count;
    }
    return count;
}

// How a plain decimal's magnitude compares with a whole number, exactly, from
// its digits: -1 below, 0 equal, 1 above.
int compare_magnitude(std::string_view plain, int limit) {
    std::string_view t = trim_blanks(plain);
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) t.remove_prefix(1);
    const std::size_t point = t.find('.');
    std::string_view whole = t.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : t.substr(point + 1);
    while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
    const std::string limit_digits = std::to_string(limit);
    if (whole.size() != limit_digits.size()) return whole.size() < limit_digits.size() ? -1 : 1;
    if (const int c = whole.compare(limit_digits); c != 0) return c < 0 ? -1 : 1;
    return fraction.find_first_not_of('0') == std::string_view::npos ? 0 : 1;
}

constexpr int kLatitudeLimit = 90;
constexpr int kLongitudeLimit = 180;
constexpr int kSixty = 60;

bool is_minutes(const ControlInfo& c) { return c.part == "minutes"; }
bool is_seconds(const ControlInfo& c) { return c.part == "seconds"; }
int degree_limit(const ControlInfo& c) { return c.half == Half::Latitude ? kLatitudeLimit : kLongitudeLimit; }

// What to enter in a field instead.
std::string advice(const ControlInfo& c) {
    const bool latitude = c.half == Half::Latitude;
    if (c.part == "degrees") return latitude ? "Enter whole degrees from 0 to 90." : "Enter whole degrees from 0 to 180.";
    if (is_minutes(c)) return c.row == Row::Dms ? "Enter whole minutes from 0 to 59." : "Enter minutes from 0 to 59.999999.";
    if (is_seconds(c)) return "Enter seconds from 0 to 59.999999.";
    return latitude ? "Enter a latitude from 0 to 90 degrees." : "Enter a longitude from 0 to 180 degrees west, such as -122.25.";
}

// A text quoted for a message, a long one shortened: "45,5", "1790000...0..." (309 characters).
std::string quoted(std::string_view text) {
    const std::string short_text = shortened(text);
    if (short_text.size() == text.size()) return '"' + short_text + '"';
    const std::size_t cut = short_text.rfind("... (") + 3;
    return '"' + short_text.substr(0, cut) + '"' + short_text.substr(cut);
}

// A problem told both ways: the mark's "Read as 4: reason" or "75 minutes:
// reason", and the message naming the field, quoting its text and saying
// what to enter.
FieldProblem told(const ControlInfo& c, std::string_view text, bool refused, std::string_view mark_head,
                  std::string_view reading, std::string_view reason) {
    FieldProblem problem;
    problem.refused = refused;
    problem.mark = mark_head.empty() ? std::string(reason) : std::string(mark_head) + ": " + std::string(reason);
    problem.message = std::string(c.role) + " holds " + quoted(text) + std::string(reading) + ": " +
                      std::string(reason) + " " + advice(c);
    return problem;
}

// A value that no north-west position holds in this field, judged on the
// digits as written: the reason, and whether it is the sign (not the size)
// that is wrong.
struct OutOfRange {
    std::string reason;
    bool sign;
};

std::optional<OutOfRange> out_of_range(const ControlInfo& c, std::string_view plain) {
    const bool latitude = c.half == Half::Latitude;
    const bool west_negative = c.row == Row::Ddd && !latitude;
    if (!west_negative && trim_blanks(plain).front() == '-') {
        return OutOfRange{std::string("Vemlor works with positions north and west; ") +
                              (latitude && !is_minutes(c) && !is_seconds(c) ? "a negative latitude is south."
                                                                            : "write this field without a minus sign."),
                          true};
    }
    if (is_minutes(c) && compare_magnitude(plain, kSixty) >= 0) {
        return OutOfRange{"minutes stay below 60, as 60 minutes make a degree.", false};
    }
    if (is_seconds(c) && compare_magnitude(plain, kSixty) >= 0) {
        return OutOfRange{"seconds stay below 60, as 60 seconds make a minute.", false};
    }
    if (!is_minutes(c) && !is_seconds(c) && compare_magnitude(plain, degree_limit(c)) > 0) {
        return OutOfRange{latitude ? "a latitude lies from 0 to 90 degrees." : "a longitude lies from 0 to 180 degrees.",
                          false};
    }
    return std::nullopt;
}

}  // namespace

std::optional<FieldProblem> field_problem(Control field, std::string_view text) {
    const ControlInfo& c = info(field);
    if (c.row == Row::None || text.empty()) return std::nullopt;
    double value = 0;
    try {
        value = read_number(text);
    } catch (const NumberError&) {
        return told(c, text, true, "Can't be read", ", which can't be read",
                    "the number is beyond the largest there is (about 1.8E+308).");
    }
    if (!is_plain_decimal(text)) {
        return told(c, text, true, "Read as " + shown(value), ", which would be read as " + shown(value),
                    why_misread(text));
    }
    if (const auto range = out_of_range(c, text)) {
        const std::string unit = c.part.empty() ? "degrees" : std::string(c.part);
        return told(c, text, true, range->sign ? "" : shortened(trim_blanks(text)) + " " + unit, "", range->reason);
    }
    if (significant_digits(text) > 17) {
        return told(c, text, false, "Read as " + shown(value), ", which would be read as " + shown(value),
                    "a number keeps only about 17 significant digits.");
    }
    return std::nullopt;
}

std::optional<std::string> field_mark(Control field, std::string_view text) {
    if (auto problem = field_problem(field, text)) return std::move(problem->mark);
    return std::nullopt;
}

namespace {

// Why a half of a row lies beyond the pole or the antimeridian though each of
// its fields is within range: whole degrees at the limit with minutes or
// seconds above 0, or degrees with a fraction whose total passes the limit.
std::optional<std::string> half_beyond(const Sheet& sheet, Row row, Half half) {
    std::optional<Control> degrees;
    double total = 0;
    double divisor = 1;
    std::optional<Control> first_part_above_zero;
    for (const ControlInfo& c : kControls) {
        if (c.kind != ControlKind::Field || c.row != row || c.half != half) continue;
        const double value = read_number(sheet.read_text(c.control));
        if (!degrees) {
            degrees = c.control;
        } else if (value > 0 && !first_part_above_zero) {
            first_part_above_zero = c.control;
        }
        total += value / divisor;
        divisor *= kSixty;
    }
    if (!first_part_above_zero) return std::nullopt;
    const ControlInfo& d = info(*degrees);
    const int limit = degree_limit(d);
    const bool at_limit = compare_magnitude(sheet.read_text(*degrees), limit) >= 0 ||
                          read_number(sheet.read_text(*degrees)) >= limit;
    if (!at_limit && !(total > limit)) return std::nullopt;
    const ControlInfo& part = info(*first_part_above_zero);
    const std::string limit_text = std::to_string(limit);
    const std::string rest = row == Row::Dms ? "0 minutes and 0 seconds." : "0 minutes.";
    return std::string(part.role) + " holds " + quoted(sheet.read_text(part.control)) + ", which takes the " +
           (half == Half::Latitude ? "latitude" : "longitude") + " beyond " + limit_text + " degrees. At " +
           limit_text + " degrees, enter " + rest;
}

}  // namespace

std::optional<std::string> row_refusal(const Sheet& sheet, Row row) {
    for (Half half : {Half::Latitude, Half::Longitude}) {
        for (const ControlInfo& c : kControls) {
            if (c.kind != ControlKind::Field || c.row != row || c.half != half) continue;
            const auto problem = field_problem(c.control, sheet.read_text(c.control));
            if (problem && problem->refused) return problem->message;
        }
        if (auto beyond = half_beyond(sheet, row, half)) return beyond;
    }
    return std::nullopt;
}

void refuse_unless_position(const Sheet& sheet, Row row) {
    if (auto refusal = row_refusal(sheet, row)) throw NumberError(FailureKind::NotAPosition, *refusal);
}

NumberError field_refusal(Control field, std::string_view text, FailureKind kind) {
    const auto problem = field_problem(field, text);
    if (problem && problem->refused) return NumberError(kind, problem->message);
    return NumberError(kind, std::string(info(field).role) + " holds " + quoted(text) +
                                 ", which no north-west position holds. " + advice(info(field)));
}

std::optional<std::string> missing_route_code(const Sheet& sheet) {
    int latitude = 0;
    int longitude = 0;
    try {
        latitude = rounded_minutes(sheet, Control::DmmLatitudeMinutes);
        longitude = rounded_minutes(sheet, Control::DmmLongitudeMinutes);
    } catch (const NumberError&) {
        return std::nullopt;  // the conversion failed and said why
    }
    constexpr int kCarry = 60;
    if (latitude > kCarry && longitude > kCarry) {
        return "No route code: the latitude and longitude minutes round to more than 60.";
    }
    if (latitude > kCarry) return "No route code: the latitude minutes round to more than 60.";
    if (longitude > kCarry) return "No route code: the longitude minutes round to more than 60.";
    return std::nullopt;
}

}  // namespace vemlor
