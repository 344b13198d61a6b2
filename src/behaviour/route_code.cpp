#include "behaviour/route_code.hpp"

#include <array>
#include <cstdint>
#include <string>

#include "behaviour/field_numbers.hpp"

namespace vemlor {
namespace {

constexpr std::int16_t kCarryMinutes = 60;

// One half of the route code: a letter, the degrees and the rounded minutes.
struct RouteHalf {
    std::string_view letter;
    Control degrees;
    Control minutes;
};

constexpr std::array<RouteHalf, 2> kHalves{{
    {"N", Control::DmmLatitudeDegrees, Control::DmmLatitudeMinutes},
    {" W", Control::DmmLongitudeDegrees, Control::DmmLongitudeMinutes},
}};

// The half as written: degrees and minutes, or with the minutes carried, the
// degrees plus one and 00.
void append_half(std::string& code, const Sheet& sheet, const RouteHalf& half,
                 std::int16_t minutes) {
    code += half.letter;
    const double degrees = read_field(sheet, half.degrees);
    if (minutes == kCarryMinutes) {
        code += number_text(checked_for(degrees + 1.0, Control::RouteCode), kWholeNumber).view();
        code += " 00";
    } else {
        code += number_text(degrees, kWholeNumber).view();
        code += ' ';
        code += number_text(minutes, kWholeNumber).view();
    }
}

}  // namespace

void write_route_code(Sheet& sheet) {
    // Both minutes are rounded before either is judged, so a failing one
    // stops the step whichever field holds it.
    const std::int16_t latitude_minutes = rounded_minutes(sheet, Control::DmmLatitudeMinutes);
    const std::int16_t longitude_minutes = rounded_minutes(sheet, Control::DmmLongitudeMinutes);

    if (latitude_minutes <= kCarryMinutes && longitude_minutes <= kCarryMinutes) {
        std::string code;  // "N45 30 W122 16" fits the string's own buffer: no allocation
        append_half(code, sheet, kHalves[0], latitude_minutes);
        append_half(code, sheet, kHalves[1], longitude_minutes);
        sheet.write_text(Control::RouteCode, code);
    } else {
        sheet.write_text(Control::RouteCode, "");
    }
    sheet.set_visible(Control::RouteCode, true);
    sheet.set_visible(Control::RouteCaption, true);
}

}  // namespace vemlor
