#include "behaviour/sign_rule.hpp"

#include "behaviour/field_numbers.hpp"
#include "behaviour/notation_arithmetic.hpp"

namespace vemlor {

void turn_longitude_west(Sheet& sheet) {
    // A text that is not read as it looks (12abc, 1e400) is no longitude to
    // turn, nor is one with a plus sign, which says east: it stays as typed,
    // marked, and the conversion refuses it.
    const std::string& text = sheet.read_text(Control::DddLongitude);
    const auto plain = plain_decimal(text);
    if (!plain || plain->negative || plain->plus || (plain->whole.empty() && !plain->fraction_above_zero)) return;
    if (pattern_keeps(*plain, kUpToSixPlaces)) {
        const double longitude = read_field(sheet, Control::DddLongitude);
        write_number(sheet, Control::DddLongitude, longitude * arithmetic::kWest, kUpToSixPlaces);
    } else {
        // Digits the pattern would round away are kept: the sign goes before them.
        sheet.write_text(Control::DddLongitude, "-" + std::string(trim_blanks(text)));
    }
}

}  // namespace vemlor
