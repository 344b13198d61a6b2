#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "behaviour/convert_store.hpp"
#include "sheet/sheet.hpp"

namespace vemlor {

// The last step of every convert command: composes the route code, such as
// N45 30 W122 16, from the DMm row, and the place line, such as "Oregon,
// United States", from the Ddd row, then shows them with the route code's
// caption. Minutes are rounded half to even; rounded minutes of 60 carry into
// the degrees.
// Minutes that round to more than 60 have no route code, and the field is
// emptied rather than left showing an earlier position's code. Fails
// (Overflow) when minutes round outside -32768 to 32767, writing and showing
// nothing; the command then withdraws the route code and the place line.
void write_route_code(SheetStore& store);
void write_route_code(FieldStore& store);

// Whether minutes rounded so give a route code: neither rounds beyond 60.
[[nodiscard]] bool has_route_code(std::int16_t latitude_minutes, std::int16_t longitude_minutes) noexcept;

// The route code of the DMm row's degrees and rounded minutes, where
// has_route_code. Fails (FloatingPoint) where carrying a minute takes the
// degrees beyond the largest number.
[[nodiscard]] std::string route_code_text(double latitude_degrees, std::int16_t latitude_minutes,
                                          double longitude_degrees, std::int16_t longitude_minutes);

// Why the route code field is shown empty after a conversion, such as "No
// route code: the latitude minutes round to more than 60."; nothing where a
// route code can be formed from the DMm row.
[[nodiscard]] std::optional<std::string> missing_route_code(const Sheet& sheet);

}  // namespace vemlor
