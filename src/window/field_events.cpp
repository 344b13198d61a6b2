/*
 * Reacts to edits, departures from a field and the clear command, working only through the `Sheet`
 * it is handed and keeping no state of its own. A change in a degree field recomputes its row's
 * convert button from both degree fields. Leaving a field reads its text, formats it with the
 * pattern looked up by field index and writes it back. Clearing writes empty texts in a fixed
 * order, then hides the route line.
 */
#include "window/field_events.hpp"

#include <array>

#include "conversions/sign_rule.hpp"

namespace vemlor {
namespace {

using C = Control;

// A convert button and the two degree fields that govern it.
struct Governed {
    Control button;
    Control first;
    Control second;
};

constexpr Governed kDmsButton{C::Command1, C::Text1, C::Text4};
constexpr Governed kDmmButton{C::Command2, C::Text7, C::Text9};
constexpr Governed kDddButton{C::Command3, C::Text11, C::Text12};

void update_enabled(Sheet& sheet, const Governed& rule) {
    // Only emptiness is tested, not whether the text is a number: "-" in one field and "7" in the
    // other already enable the button.
    sheet.set_enabled(rule.button,
                      !sheet.read_text(rule.first).empty() && !sheet.read_text(rule.second).empty());
}

// Leave patterns of `Text1` to `Text12`, in field order.
constexpr std::array<const Pattern*, 12> kLeavePatterns{
    &kWholeDegrees, &kWholeDegrees, &kSixPlaces,     // Text1 to Text3
    &kWholeDegreesWide, &kWholeDegrees, &kSixPlaces,  // Text4 to Text6
    &kWholeDegrees, &kSixPlaces,                      // Text7, Text8
    &kWholeDegreesWide, &kSixPlaces,                  // Text9, Text10
    &kSixPlaces, &kSixPlacesWide,                     // Text11, Text12
};

void rewrite_on_leave(Sheet& sheet, Control field) {
    sheet.write_text(field, format_text(sheet.read_text(field), leave_pattern(field)));
}

// Emptied in this order, so that each convert button is disabled by the
// first of its degree fields to be emptied.
constexpr std::array<Control, 13> kClearOrder{
    C::Text7, C::Text8, C::Text9, C::Text10, C::Text1, C::Text2, C::Text3,
    C::Text4, C::Text5, C::Text6, C::Text11, C::Text12, C::Text13,
};

}  // namespace

// The lookup is bounds-checked: an index of 12 or more throws `std::out_of_range` instead of
// reading past the twelve patterns.
const Pattern& leave_pattern(Control field) { return *kLeavePatterns.at(field_index(field)); }

void Text1_Change(Sheet& sheet) { update_enabled(sheet, kDmsButton); }
void Text4_Change(Sheet& sheet) { update_enabled(sheet, kDmsButton); }
void Text7_Change(Sheet& sheet) { update_enabled(sheet, kDmmButton); }
void Text9_Change(Sheet& sheet) { update_enabled(sheet, kDmmButton); }
void Text11_Change(Sheet& sheet) { update_enabled(sheet, kDddButton); }
void Text12_Change(Sheet& sheet) { update_enabled(sheet, kDddButton); }

void Text1_LostFocus(Sheet& sheet) { rewrite_on_leave(sheet, C::Text1); }
void Text2_LostFocus(Sheet& sheet) { rewrite_on_leave(sheet, C::Text2); }
void Text3_LostFocus(Sheet& sheet) { rewrite_on_leave(sheet, C::Text3); }
void Text4_LostFocus(Sheet& sheet) { rewrite_on_leave(sheet, C::Text4); }
void Text5_LostFocus(Sheet& sheet) { rewrite_on_leave(sheet, C::Text5); }
void Text6_LostFocus(Sheet& sheet) { rewrite_on_leave(sheet, C::Text6); }
void Text7_LostFocus(Sheet& sheet) { rewrite_on_leave(sheet, C::Text7); }
void Text8_LostFocus(Sheet& sheet) { rewrite_on_leave(sheet, C::Text8); }
void Text9_LostFocus(Sheet& sheet) { rewrite_on_leave(sheet, C::Text9); }
void Text10_LostFocus(Sheet& sheet) { rewrite_on_leave(sheet, C::Text10); }
void Text11_LostFocus(Sheet& sheet) { rewrite_on_leave(sheet, C::Text11); }

void Text12_LostFocus(Sheet& sheet) {
    // The sign rule has to come first, because the rewrite reads the field's text afresh and so
    // formats what the rule left there. If the rule throws, the rewrite is skipped.
    apply_sign_rule(sheet);
    rewrite_on_leave(sheet, C::Text12);
}

void Command4_Click(Sheet& sheet) {
    for (Control field : kClearOrder) sheet.write_text(field, "");
    // Emptying `Text13` does not hide it, so the field and `Label8` are hidden separately, once
    // the texts are gone.
    sheet.set_visible(C::Text13, false);
    sheet.set_visible(C::Label8, false);
}

}  // namespace vemlor
