#pragma once

// What the window does while the user types and moves between fields: the
// convert buttons follow their degree fields, a field left is rewritten in
// its leave pattern, and "Clear all entries" empties everything.

#include "behaviour/convert_store.hpp"
#include "sheet/sheet.hpp"

namespace vemlor {

// A degree field changed: the convert button it governs is enabled exactly
// while both degree fields of its row hold at least one character.
void follow_degree_fields(Sheet& sheet, Control degree_field);

// A position field left: rewritten in its leave pattern; the Ddd longitude
// first turns a positive longitude west. On the window's sheet, or on a
// light store of field texts.
void rewrite_left_field(Sheet& sheet, Control field);
void rewrite_left_field(FieldStore& store, Control field);

// "Clear all entries": empties every field and withdraws the route code.
void clear_all(Sheet& sheet);

// The user edited a position field. An answer on show is withdrawn, as
// "Clear all entries" withdraws it: the route code and the place line are
// emptied and hidden with the route code's caption, and the other rows keep
// their texts but show as earlier results until the next conversion. The
// edited row is the user's own again.
void withdraw_answer(Sheet& sheet, Control edited_field);

// Empties the route code and the place line, and hides them with the route
// code's caption: no answer of a position stays on show.
void withdraw_route_code(Sheet& sheet);

// Every position field shown as current, as after a conversion.
void show_all_as_current(Sheet& sheet);

}  // namespace vemlor
