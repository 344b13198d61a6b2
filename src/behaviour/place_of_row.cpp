#include "behaviour/place_of_row.hpp"

#include "number_text/number_error.hpp"
#include "number_text/number_text.hpp"
#include "places/place_line.hpp"

namespace vemlor {

std::optional<QuadrantPosition> position_of_ddd_row(std::string_view latitude, std::string_view longitude) {
    if (latitude.empty() || longitude.empty()) return std::nullopt;
    try {
        const QuadrantPosition position{read_number(latitude), -read_number(longitude)};
        // Written so that a number that is no number (NaN) fails too.
        if (!(position.north >= 0 && position.north <= 90 && position.west >= 0 && position.west <= 180)) {
            return std::nullopt;
        }
        return position;
    } catch (const NumberError&) {
        return std::nullopt;  // beyond a double: no position
    }
}

std::string place_of_ddd_row(std::string_view latitude, std::string_view longitude) {
    std::string out;
    write_place_of_ddd_row(out, latitude, longitude);
    return out;
}

void write_place_of_ddd_row(std::string& out, std::string_view latitude, std::string_view longitude) {
    const std::optional<QuadrantPosition> position = position_of_ddd_row(latitude, longitude);
    if (position) write_place_line(out, position->north, position->west);
    else out.clear();
}

}  // namespace vemlor
