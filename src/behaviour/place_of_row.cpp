#include "behaviour/place_of_row.hpp"

#include "number_text/number_error.hpp"
#include "number_text/number_text.hpp"
#include "places/place_line.hpp"

namespace vemlor {

std::string place_of_ddd_row(std::string_view latitude, std::string_view longitude) {
    if (latitude.empty() || longitude.empty()) return {};
    try {
        return place_line(read_number(latitude), -read_number(longitude));
    } catch (const NumberError&) {
        return {};  // beyond a double: no position
    }
}

}  // namespace vemlor
