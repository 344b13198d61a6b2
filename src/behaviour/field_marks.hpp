#pragma once

// What the window points out about a field's text while the user types:
// where the text is not what it will be read as, and where its value lies
// outside what a position holds. No text and no rule changes; the window
// only marks the field and says why.

#include <optional>
#include <string>
#include <string_view>

#include "sheet/sheet.hpp"

namespace vemlor {

// The reason a position field's text is marked, such as "Read as 45: a comma
// is not a decimal mark here; use a full stop."; nothing where it is fine.
// The route code field is never marked.
[[nodiscard]] std::optional<std::string> field_mark(Control field, std::string_view text);

// Why the route code field is shown empty after a conversion, such as "No
// route code: the latitude minutes round to more than 60."; nothing where a
// route code can be formed from the DMm row.
[[nodiscard]] std::optional<std::string> missing_route_code(const Sheet& sheet);

}  // namespace vemlor
