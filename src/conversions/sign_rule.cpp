/*
 * Turns a positive `Text12` negative; the early return skips its own result, so a second run
 * changes nothing.
 */
#include "conversions/sign_rule.hpp"

#include "conversions/field_numbers.hpp"

namespace vemlor {

void apply_sign_rule(Sheet& sheet) {
    if (!field_reads_positive(sheet, Control::Text12)) return;
    const double west = checked_for(read_field(sheet, Control::Text12) * -1.0, Control::Text12);
    write_number(sheet, Control::Text12, west, kSixPlacesWide);
}

}  // namespace vemlor
