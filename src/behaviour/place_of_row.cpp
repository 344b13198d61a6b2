#include "behaviour/place_of_row.hpp"

#include "number_text/number_error.hpp"
#include "number_text/number_text.hpp"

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
    PlaceLineWriter writer;
    write_place_of_ddd_row(out, writer, latitude, longitude);
    return out;
}

void write_place_of_ddd_row(std::string& out, PlaceLineWriter& writer, std::string_view latitude,
                            std::string_view longitude) {
    const std::optional<QuadrantPosition> position = position_of_ddd_row(latitude, longitude);
    if (position) writer.write(out, position->north, position->west);
    else out.clear();
}

}  // namespace vemlor
