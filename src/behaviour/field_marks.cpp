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

// A value outside what the field's part of a position holds.
std::optional<std::string> out_of_range(const ControlInfo& c, double value) {
    const bool latitude = c.half == Half::Latitude;
    const bool minutes = c.part == "minutes";
    const bool seconds = c.part == "seconds";
    if (value < 0 && !(c.row == Row::Ddd && !latitude)) {
        return std::string("Vemlor works with positions north and west; ") +
               (latitude && c.part != "minutes" && c.part != "seconds" ? "a negative latitude is south."
                                                                         : "write this field without a minus sign.");
    }
    if ((minutes || seconds) && value >= 60) {
        return shown(value) + (minutes ? " minutes" : " seconds") + ": 60 or more can't form a route code.";
    }
    const double degrees = std::fabs(value);
    if (!minutes && !seconds && latitude && degrees > 90) {
        return shown(value) + " degrees: a latitude lies from 0 to 90 degrees.";
    }
    if (!minutes && !seconds && !latitude && degrees > 180) {
        return shown(value) + " degrees: a longitude lies from 0 to 180 degrees.";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> field_mark(Control field, std::string_view text) {
    const ControlInfo& c = info(field);
    if (c.row == Row::None || text.empty()) return std::nullopt;
    double value = 0;
    try {
        value = read_number(text);
    } catch (const NumberError&) {
        return "Can't be read: the number is beyond the largest there is (about 1.8E+308).";
    }
    if (!is_plain_decimal(text)) return "Read as " + shown(value) + ": " + why_misread(text);
    if (significant_digits(text) > 17) {
        return "Read as " + shown(value) + ": a number keeps only about 17 significant digits.";
    }
    return out_of_range(c, value);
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
