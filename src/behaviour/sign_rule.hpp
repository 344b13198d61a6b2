#pragma once

#include "behaviour/convert_store.hpp"

namespace vemlor {

// The Ddd longitude is written west-negative: when it is one plain decimal
// number greater than zero written without a sign, it is rewritten as that
// number times -1 in "00.0#####", or, where the pattern would round digits
// away, with a minus sign put before it. Anything else (a plus sign, which
// says east, or a text not read as it looks) is left as it stands.
void turn_longitude_west(SheetStore& store);
void turn_longitude_west(FieldStore& store);

}  // namespace vemlor
