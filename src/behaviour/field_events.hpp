#pragma once

// What the window does while the user types and moves between fields: the
// convert buttons follow their degree fields, a field left is rewritten in
// its leave pattern, and "Clear all entries" empties everything.

#include "sheet/sheet.hpp"

namespace vemlor {

// A degree field changed: the convert button it governs is enabled exactly
// while both degree fields of its row hold at least one character.
void follow_degree_fields(Sheet& sheet, Control degree_field);

// A position field left: rewritten in its leave pattern; the Ddd longitude
// first turns a positive longitude west.
void rewrite_left_field(Sheet& sheet, Control field);

// "Clear all entries": empties every field and hides the route code.
void clear_all(Sheet& sheet);

}  // namespace vemlor
