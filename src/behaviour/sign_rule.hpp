#pragma once

#include "sheet/sheet.hpp"

namespace vemlor {

// The Ddd longitude is written west-negative: when it reads as a number
// greater than zero, it is rewritten as that number times -1 in "00.0#####".
// Anything else is left as it stands.
void turn_longitude_west(Sheet& sheet);

}  // namespace vemlor
