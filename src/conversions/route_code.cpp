#include "conversions/route_code.hpp"

#include <array>
#include <cstdint>
#include <string>

#include "conversions/field_numbers.hpp"

namespace vemlor {
namespace {

constexpr std::int16_t kCarryMinutes = 60;

// One half of the route code: a letter, the degrees and the rounded minutes.
struct RouteHalf {
    std::string_view letter;
    Control degrees;
    Control minutes;
    const Pattern* degrees_pattern;
};

constexpr std::array<RouteHalf, 2> kHalves{{
    {"N", Control::Text7, Control::Text8, &kWholeDegrees},
    {" W", Control::Text9, Control::Text10, &kWholeDegreesWide},
}};

// The half as written: degrees and minutes, or with the minutes carried, the
// degrees plus one and 00.
void append_half(std::string& code, const Sheet& sheet, const RouteHalf& half,
                 std::int16_t minutes) {
    code += half.letter;
    const double degrees = read_field(sheet, half.degrees);
    if (minutes == kCarryMinutes) {
        code += format_number(checked_for(degrees + 1.0, Control::Text13), *half.degrees_pattern);
        code += " 00";
    } else {
        code += format_number(degrees, *half.degrees_pattern);
        code += ' ';
        code += format_number(minutes, kWholeDegrees);
    }
}

}  // namespace

void route_step(Sheet& sheet) {
    // Both minutes are rounded before either is judged, so a failing one
    // stops the step whichever field holds it.
    const std::int16_t latitude_minutes = rounded_minutes(sheet, Control::Text8);
    const std::int16_t longitude_minutes = rounded_minutes(sheet, Control::Text10);

    if (latitude_minutes <= kCarryMinutes && longitude_minutes <= kCarryMinutes) {
        std::string code;
        code.reserve(16);
        append_half(code, sheet, kHalves[0], latitude_minutes);
        append_half(code, sheet, kHalves[1], longitude_minutes);
        sheet.write_text(Control::Text13, code);
    } else {
        sheet.write_text(Control::Text13, "");
    }
    sheet.set_visible(Control::Text13, true);
    sheet.set_visible(Control::Label8, true);
}

}  // namespace vemlor
