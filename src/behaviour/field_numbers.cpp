/*
 * Reads, rounds and writes field numbers, turning a failed read or rounding into the refusal
 * worded for that field and its text, with the failure's kind kept.
 */
#include "behaviour/field_numbers.hpp"

#include "behaviour/field_marks.hpp"

namespace vemlor {

double read_field(const Sheet& sheet, Control field) {
    const std::string& text = sheet.read_text(field);
    try {
        return read_number(text);
    } catch (const NumberError& e) {
        throw field_refusal(field, text, e.kind());
    }
}

std::int16_t rounded_minutes(double minutes, Control field, std::string_view text) {
    try {
        return round_to_int16(minutes);
    } catch (const NumberError& e) {
        // Minutes this far from 0 are 60 or more, or below 0: the field's refusal says so.
        throw field_refusal(field, text, e.kind());
    }
}

// The text is read first, so one that is no number already fails in read_field; the overload above
// sees only a number that may be too large to round.
std::int16_t rounded_minutes(const Sheet& sheet, Control field) {
    return rounded_minutes(read_field(sheet, field), field, sheet.read_text(field));
}

// Throws a plain NumberError, not a FieldRefusal: the field named here is the one being computed,
// so there is no part of its text to select.
void refuse_beyond_any_position(Control field) {
    throw NumberError(FailureKind::FloatingPoint, "The numbers entered lie far beyond any position, so " +
                                                      std::string(info(field).role) +
                                                      " can't be worked out. Enter degrees up to 180, and minutes and "
                                                      "seconds below 60.");
}

void write_number(Sheet& sheet, Control field, double value, const Pattern& pattern) {
    sheet.write_text(field, number_text(value, pattern).view());
}

}  // namespace vemlor
