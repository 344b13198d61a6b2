#include "behaviour/field_events.hpp"

#include <array>

#include "behaviour/sign_rule.hpp"

namespace vemlor {
namespace {

using C = Control;

// Emptied in this order, so that each convert button is disabled by the
// first of its degree fields to be emptied.
constexpr std::array<Control, 13> kClearOrder{
    C::DmmLatitudeDegrees,  C::DmmLatitudeMinutes,  C::DmmLongitudeDegrees, C::DmmLongitudeMinutes,
    C::DmsLatitudeDegrees,  C::DmsLatitudeMinutes,  C::DmsLatitudeSeconds,  C::DmsLongitudeDegrees,
    C::DmsLongitudeMinutes, C::DmsLongitudeSeconds, C::DddLatitude,         C::DddLongitude,
    C::RouteCode,
};

}  // namespace

void follow_degree_fields(Sheet& sheet, Control degree_field) {
    const Control button = *info(degree_field).governs;
    bool all_hold_text = true;
    for (const ControlInfo& c : kControls) {
        if (c.governs == button) all_hold_text = all_hold_text && !sheet.read_text(c.control).empty();
    }
    sheet.set_enabled(button, all_hold_text);
}

void rewrite_left_field(Sheet& sheet, Control field) {
    if (field == C::DddLongitude) turn_longitude_west(sheet);
    const std::string& text = sheet.read_text(field);
    const auto number = rewritten_number(text, *info(field).leave_pattern);
    // A text that stays as it stands is written back all the same, as
    // leaving a field always writes it.
    sheet.write_text(field, number ? number->view() : std::string_view(text));
}

void clear_all(Sheet& sheet) {
    for (Control field : kClearOrder) sheet.write_text(field, "");
    sheet.set_visible(C::RouteCode, false);
    sheet.set_visible(C::RouteCaption, false);
}

}  // namespace vemlor
