#pragma once

#include "sheet/sheet.hpp"

namespace vemlor {

// The Ddd longitude is written west-negative: when it is one plain decimal
// number greater than zero, it is rewritten as that number times -1 in
// "00.0#####". Anything else, a text not read as it looks among it, is left
// as it stands.
void turn_longitude_west(Sheet& sheet);

}  // namespace vemlor
