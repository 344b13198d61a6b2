#include "behaviour/place_of_row.hpp"

#include "number_text/number_error.hpp"
#include "number_text/number_text.hpp"

namespace vemlor {

std::optional<QuadrantPosition> position_of_ddd_row(std::string_view latitude, std::string_view longitude) {
    if (latitude.empty() || longitude.empty()) return std::nullopt;
    try {
        return position_of_ddd_numbers(read_number(latitude), read_number(longitude));
    } catch (const NumberError&) {
        return std::nullopt;  // beyond a double: no position
    }
}

std::optional<QuadrantPosition> position_of_ddd_numbers(double latitude, double longitude) {
    const QuadrantPosition position{latitude, -longitude};
    // Written so that a number that is no number (NaN) fails too.
    if (!(position.north >= 0 && position.north <= 90 && position.west >= 0 && position.west <= 180)) {
        return std::nullopt;
    }
    return position;
}

std::string place_of_ddd_row(std::string_view latitude, std::string_view longitude) {
    std::string out;
    PlaceLineWriter writer;
    write_place_of_ddd_row(out, writer, latitude, longitude);
    return out;
}

namespace {

void write_place_of(std::string& out, PlaceLineWriter& writer, const std::optional<QuadrantPosition>& position) {
    if (position) writer.write(out, position->north, position->west);
    else out.clear();
}

}  // namespace

void write_place_of_ddd_row(std::string& out, PlaceLineWriter& writer, std::string_view latitude,
                            std::string_view longitude) {
    write_place_of(out, writer, position_of_ddd_row(latitude, longitude));
}

void write_place_of_ddd_numbers(std::string& out, PlaceLineWriter& writer, double latitude, double longitude) {
    write_place_of(out, writer, position_of_ddd_numbers(latitude, longitude));
}

}  // namespace vemlor
