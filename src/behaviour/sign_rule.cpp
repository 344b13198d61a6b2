#include "behaviour/sign_rule.hpp"

#include "behaviour/field_numbers.hpp"

namespace vemlor {

void turn_longitude_west(Sheet& sheet) {
    // A text that is not read as it looks (12abc, 1e400) is no longitude to
    // turn: it stays as typed, marked, and the conversion refuses it.
    if (!is_plain_decimal(sheet.read_text(Control::DddLongitude))) return;
    if (!field_reads_positive(sheet, Control::DddLongitude)) return;
    const double west = checked_for(read_field(sheet, Control::DddLongitude) * -1.0, Control::DddLongitude);
    write_number(sheet, Control::DddLongitude, west, kUpToSixPlaces);
}

}  // namespace vemlor
