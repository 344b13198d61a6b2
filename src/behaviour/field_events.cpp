#include "behaviour/field_events.hpp"

#include <array>
#include <utility>

#include "behaviour/field_marks.hpp"
#include "behaviour/sign_rule.hpp"

namespace vemlor {
namespace {

using C = Control;

// Emptied in this order, so that each convert button is disabled by the
// first of its degree fields to be emptied; the route code goes last, with
// the place line.
constexpr std::array<Control, 12> kClearOrder{
    C::DmmLatitudeDegrees,  C::DmmLatitudeMinutes,  C::DmmLongitudeDegrees, C::DmmLongitudeMinutes,
    C::DmsLatitudeDegrees,  C::DmsLatitudeMinutes,  C::DmsLatitudeSeconds,  C::DmsLongitudeDegrees,
    C::DmsLongitudeMinutes, C::DmsLongitudeSeconds, C::DddLatitude,         C::DddLongitude,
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

namespace {

template <ConvertStore Store>
void leave_field(Store& store, Control field) {
    if (field == C::DddLongitude) turn_longitude_west(store);
    const std::string_view text = store.text(field);
    // Leaving a field never changes the number it holds: a text is rewritten
    // only where it is one plain decimal and the pattern keeps its number to
    // the last place. A fraction in a field of whole numbers, or more places
    // than the pattern writes, stays as typed; so does a refused plus sign,
    // which says east.
    const Pattern& pattern = *info(field).leave_pattern;
    // Most texts are written in the pattern already, and stay: known at a glance.
    if (is_written_in(text, pattern)) {
        store.write_back(field);
        return;
    }
    const auto plain = plain_decimal(text);
    const auto refused = [&] {
        const auto problem = field_problem(field, text);
        return problem && problem->refused;
    };
    const bool kept = plain && pattern_keeps(*plain, pattern) && !(plain->plus && refused());
    auto number = kept ? rewritten_number(text, pattern) : std::nullopt;
    // A text that stays as it stands is written back all the same, as
    // leaving a field always writes it.
    if (number) {
        store.write(field, std::move(*number));
    } else {
        store.write_back(field);
    }
}

}  // namespace

void rewrite_left_field(Sheet& sheet, Control field) {
    SheetStore store(sheet);
    leave_field(store, field);
}

void rewrite_left_field(FieldStore& store, Control field) { leave_field(store, field); }

void clear_all(Sheet& sheet) {
    for (Control field : kClearOrder) sheet.write_text(field, "");
    withdraw_route_code(sheet);
    show_all_as_current(sheet);
}

void withdraw_route_code(Sheet& sheet) {
    sheet.write_text(C::RouteCode, "");
    sheet.write_text(C::PlaceLine, "");
    sheet.set_visible(C::RouteCode, false);
    sheet.set_visible(C::RouteCaption, false);
    sheet.set_visible(C::PlaceLine, false);
}

void withdraw_answer(Sheet& sheet, Control edited_field) {
    const Row edited_row = info(edited_field).row;
    // The route code is written only by a conversion and emptied whenever
    // its answer goes: a code in the field is an answer on show. So is a
    // place line, which a conversion writes with it.
    const bool answer_shown = !sheet.read_text(C::RouteCode).empty();
    if (answer_shown || !sheet.read_text(C::PlaceLine).empty()) withdraw_route_code(sheet);
    for (Control field : kFields) {
        const Row row = info(field).row;
        if (row == edited_row) {
            sheet.show_as_earlier(field, false);
        } else if (answer_shown && row != Row::None) {
            sheet.show_as_earlier(field, true);
        }
    }
}

void show_all_as_current(Sheet& sheet) {
    for (Control field : kFields) {
        if (info(field).row != Row::None) sheet.show_as_earlier(field, false);
    }
}

}  // namespace vemlor
