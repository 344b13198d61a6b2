#pragma once

#include "behaviour/convert_store.hpp"
#include "sheet/sheet.hpp"

namespace vemlor {

// "Convert from DMS": fills the DMm and Ddd rows from the DMS row, then writes
// the route code. Degrees are copied as text; every other field is computed
// from the DMS row alone.
void convert_from_dms(Sheet& sheet);

// "Convert from DMm": fills the DMS and Ddd rows from the DMm row, then writes
// the route code, which sees the DMm row as the user left it.
void convert_from_dmm(Sheet& sheet);

// "Convert from Ddd": turns a positive longitude west, fills the DMm row, then
// the DMS row from the DMm minutes as written, then writes the route code.
void convert_from_ddd(Sheet& sheet);

// Each command first checks its own row (refuse_unless_position in
// field_marks.hpp): a row holding a text that is not read as it looks, or a
// value no north-west position holds, fails at that first step, before any
// write, with a message naming the field. Then it runs its steps in a fixed
// order; a failing step (NumberError) writes nothing and the writes before it
// stay. The fields of the other rows that the command had still to write are
// emptied, the route code is emptied and hidden, and the failure passes on.
// The command's own row keeps what the user typed.

// A convert command's steps on a store whose own row is known to hold a
// north-west position, each field in its leave pattern: the batch path's
// light store, filled from a line whose every number lies within its
// limits. Fills the other rows and the route code; a failing step
// (NumberError) passes on, and what the store holds then is not to be read.
void convert_checked_row(FieldStore& store, Row row);

}  // namespace vemlor
