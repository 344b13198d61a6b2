#pragma once

// What the window does while the user types and moves between fields: the
// convert buttons follow their degree fields, a field left is rewritten in
// its leave pattern, and "Clear all entries" empties everything.

#include "number_text/number_text.hpp"
#include "sheet/sheet.hpp"

namespace vemlor {

// Each convert button is enabled exactly while both degree fields of its row
// hold at least one character.
void Text1_Change(Sheet& sheet);
void Text4_Change(Sheet& sheet);
void Text7_Change(Sheet& sheet);
void Text9_Change(Sheet& sheet);
void Text11_Change(Sheet& sheet);
void Text12_Change(Sheet& sheet);

// A field left is rewritten in its leave pattern; `Text12` first turns a
// positive longitude west.
void Text1_LostFocus(Sheet& sheet);
void Text2_LostFocus(Sheet& sheet);
void Text3_LostFocus(Sheet& sheet);
void Text4_LostFocus(Sheet& sheet);
void Text5_LostFocus(Sheet& sheet);
void Text6_LostFocus(Sheet& sheet);
void Text7_LostFocus(Sheet& sheet);
void Text8_LostFocus(Sheet& sheet);
void Text9_LostFocus(Sheet& sheet);
void Text10_LostFocus(Sheet& sheet);
void Text11_LostFocus(Sheet& sheet);
void Text12_LostFocus(Sheet& sheet);

// "Clear all entries": empties all thirteen fields and hides the route line.
void Command4_Click(Sheet& sheet);

// The pattern in which a field (`Text1` to `Text12`) is rewritten on leaving.
[[nodiscard]] const Pattern& leave_pattern(Control field);

}  // namespace vemlor
