#include "behaviour/sign_rule.hpp"

#include "behaviour/field_numbers.hpp"
#include "behaviour/notation_arithmetic.hpp"

namespace vemlor {

void turn_longitude_west(Sheet& sheet) {
    // A text that is not read as it looks (12abc, 1e400) is no longitude to
    // turn: it stays as typed, marked, and the conversion refuses it.
    if (!is_plain_decimal(sheet.read_text(Control::DddLongitude))) return;
    const double longitude = read_field(sheet, Control::DddLongitude);
    if (!(longitude > 0.0)) return;
    write_number(sheet, Control::DddLongitude, checked_for(longitude * arithmetic::kWest, Control::DddLongitude),
                 kUpToSixPlaces);
}

}  // namespace vemlor
