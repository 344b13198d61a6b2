#include "behaviour/sign_rule.hpp"

#include <string>

#include "behaviour/notation_arithmetic.hpp"

namespace vemlor {

namespace {

template <ConvertStore Store>
void turn_west(Store& store) {
    // A text that is not read as it looks (12abc, 1e400) is no longitude to
    // turn, nor is one with a plus sign, which says east: it stays as typed,
    // marked, and the conversion refuses it.
    const std::string_view text = store.text(Control::DddLongitude);
    if (!text.empty() && text.front() == '-') return;  // negative already, or not a number: as below, at a glance
    const auto plain = plain_decimal(text);
    if (!plain || plain->negative || plain->plus || (plain->whole.empty() && !plain->fraction_above_zero)) return;
    if (pattern_keeps(*plain, kUpToSixPlaces)) {
        store.write(Control::DddLongitude, store.number(Control::DddLongitude) * arithmetic::kWest, kUpToSixPlaces);
    } else {
        // Digits the pattern would round away are kept: the sign goes before them.
        std::string turned = "-";
        turned += trim_blanks(text);
        store.write(Control::DddLongitude, turned);
    }
}

}  // namespace

void turn_longitude_west(SheetStore& store) { turn_west(store); }
void turn_longitude_west(FieldStore& store) { turn_west(store); }

}  // namespace vemlor
