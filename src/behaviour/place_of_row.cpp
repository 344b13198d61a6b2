/*
 * Turns the Ddd row's latitude and longitude into a position in degrees north and west, and that
 * position into a place line. Plain texts and a FieldStore go through the same template, which
 * takes the way to get a number as a parameter, so both meet the same checks. A row without a
 * position travels as nullopt and ends as an empty line. Nothing is kept here between calls: the
 * string and the writer that are reused belong to the caller.
 */
#include "behaviour/place_of_row.hpp"

#include "behaviour/convert_store.hpp"

#include "number_text/number_error.hpp"
#include "number_text/number_text.hpp"

namespace vemlor {

namespace {

// The position of the Ddd row's texts, each read as `number` gives it.
template <class Number>
std::optional<QuadrantPosition> position_of(std::string_view latitude, std::string_view longitude, Number&& number) {
    // Tested for the store too, whose numbers are got without looking at these texts.
    if (latitude.empty() || longitude.empty()) return std::nullopt;
    try {
        // The row writes west as negative while the position counts degrees west, so "-122.25"
        // becomes 122.25; an east longitude turns negative and fails the quadrant test.
        const QuadrantPosition position{number(Control::DddLatitude, latitude),
                                        -number(Control::DddLongitude, longitude)};
        if (!in_quadrant(position.north, position.west)) return std::nullopt;
        return position;
    } catch (const NumberError&) {
        return std::nullopt;  // beyond a double: no position
    }
}

void write_place_of(std::string& out, PlaceLineWriter& writer, const std::optional<QuadrantPosition>& position) {
    // Without the clearing, a string reused from row to row would still show the previous row's
    // place.
    if (position) writer.write(out, position->north, position->west);
    else out.clear();
}

}  // namespace

std::optional<QuadrantPosition> position_of_ddd_row(std::string_view latitude, std::string_view longitude) {
    return position_of(latitude, longitude, [](Control, std::string_view text) { return read_number(text); });
}

std::optional<QuadrantPosition> position_of_ddd_row(const FieldStore& store) {
    return position_of(store.text(Control::DddLatitude), store.text(Control::DddLongitude),
                       [&](Control field, std::string_view) { return store.number(field); });
}

std::string place_of_ddd_row(std::string_view latitude, std::string_view longitude) {
    std::string out;
    PlaceLineWriter writer;
    write_place_of_ddd_row(out, writer, latitude, longitude);
    return out;
}

void write_place_of_ddd_row(std::string& out, PlaceLineWriter& writer, std::string_view latitude,
                            std::string_view longitude) {
    write_place_of(out, writer, position_of_ddd_row(latitude, longitude));
}

void write_place_of_ddd_row(std::string& out, PlaceLineWriter& writer, const FieldStore& store) {
    write_place_of(out, writer, position_of_ddd_row(store));
}

}  // namespace vemlor
