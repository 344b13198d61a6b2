#pragma once

// The number rules applied to the fields of a sheet, with failures told in
// the window's words: which field, what is wrong with it, and what to do. A
// convert command refuses a row that is not a position before it reads a
// number (field_marks.hpp), so its own steps never meet these failures; the
// sign rule run as the Ddd longitude is left still may, on a number beyond
// the largest double, and says so in the words of the refusal.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "number_text/number_text.hpp"
#include "sheet/sheet.hpp"

namespace vemlor {

// The number a field's current text reads as.
[[nodiscard]] double read_field(const Sheet& sheet, Control field);

// A field's number rounded to a 16-bit whole number: a route code's rounded
// minutes. Minutes that round beyond it fail with the refusal of the field
// and its text.
[[nodiscard]] std::int16_t rounded_minutes(double minutes, Control field, std::string_view text);
[[nodiscard]] std::int16_t rounded_minutes(const Sheet& sheet, Control field);

// Fails (FloatingPoint) as a number computed for a field that is no number
// at all: the numbers entered lie far beyond any position.
[[noreturn]] void refuse_beyond_any_position(Control field);

// The float check on a number computed for a field.
[[nodiscard]] inline double checked_for(double value, Control field) {
    if (!std::isfinite(value)) [[unlikely]] refuse_beyond_any_position(field);
    return value;
}

// Writes a number into a field in a pattern.
void write_number(Sheet& sheet, Control field, double value, const Pattern& pattern);

}  // namespace vemlor
