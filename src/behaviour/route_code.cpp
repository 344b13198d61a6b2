#include "behaviour/route_code.hpp"

#include <cstdint>
#include <string>

#include "behaviour/field_numbers.hpp"

namespace vemlor {
namespace {

constexpr std::int16_t kCarryMinutes = 60;

// A whole number in "00", as number_text writes it; the small whole numbers
// that a route code holds, degrees and minutes, written straight.
void append_whole(std::string& code, double value) {
    if (value >= 0 && value < 1000 && value == whole_part(value)) {
        const auto whole = static_cast<int>(value);
        char digits[3];
        std::size_t count = 0;
        if (whole >= 100) digits[count++] = static_cast<char>('0' + whole / 100);
        digits[count++] = static_cast<char>('0' + whole / 10 % 10);
        digits[count++] = static_cast<char>('0' + whole % 10);
        code.append(digits, count);
        return;
    }
    code += number_text(value, kWholeNumber).view();
}

// The half as written: a letter, the degrees and the rounded minutes; with
// minutes carried, the degrees plus one and 00.
void append_half(std::string& code, std::string_view letter, double degrees, std::int16_t minutes) {
    code += letter;
    if (minutes == kCarryMinutes) {
        append_whole(code, checked_for(degrees + 1.0, Control::RouteCode));
        code += " 00";
    } else {
        append_whole(code, degrees);
        code += ' ';
        append_whole(code, minutes);
    }
}

}  // namespace

bool has_route_code(std::int16_t latitude_minutes, std::int16_t longitude_minutes) noexcept {
    return latitude_minutes <= kCarryMinutes && longitude_minutes <= kCarryMinutes;
}

std::string route_code_text(double latitude_degrees, std::int16_t latitude_minutes, double longitude_degrees,
                            std::int16_t longitude_minutes) {
    std::string code;  // "N45 30 W122 16" fits the string's own buffer: no allocation
    append_half(code, "N", latitude_degrees, latitude_minutes);
    append_half(code, " W", longitude_degrees, longitude_minutes);
    return code;
}

void write_route_code(Sheet& sheet) {
    // Both minutes are rounded before either is judged, so a failing one
    // stops the step whichever field holds it.
    const std::int16_t latitude_minutes = rounded_minutes(sheet, Control::DmmLatitudeMinutes);
    const std::int16_t longitude_minutes = rounded_minutes(sheet, Control::DmmLongitudeMinutes);

    if (has_route_code(latitude_minutes, longitude_minutes)) {
        const double latitude_degrees = read_field(sheet, Control::DmmLatitudeDegrees);
        sheet.write_text(Control::RouteCode,
                         route_code_text(latitude_degrees, latitude_minutes,
                                         read_field(sheet, Control::DmmLongitudeDegrees), longitude_minutes));
    } else {
        sheet.write_text(Control::RouteCode, "");
    }
    sheet.set_visible(Control::RouteCode, true);
    sheet.set_visible(Control::RouteCaption, true);
}

}  // namespace vemlor
