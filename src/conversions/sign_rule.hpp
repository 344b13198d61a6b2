#pragma once

#include "sheet/sheet.hpp"

namespace vemlor {

// The Ddd longitude is written west-negative: when `Text12` reads as a number
// greater than zero, it is rewritten as that number times -1 in "#00.0#####".
// Anything else is left as it stands.
void apply_sign_rule(Sheet& sheet);

}  // namespace vemlor
