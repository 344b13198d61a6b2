#include "behaviour/sign_rule.hpp"

#include "behaviour/field_numbers.hpp"

namespace vemlor {

void turn_longitude_west(Sheet& sheet) {
    if (!field_reads_positive(sheet, Control::DddLongitude)) return;
    const double west = checked_for(read_field(sheet, Control::DddLongitude) * -1.0, Control::DddLongitude);
    write_number(sheet, Control::DddLongitude, west, kUpToSixPlaces);
}

}  // namespace vemlor
