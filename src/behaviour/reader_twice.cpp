// One position written twice or three times, as encyclopaedias print it.

#include "behaviour/reader_parts.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "behaviour/event_routing.hpp"
#include "number_text/number_text.hpp"

namespace vemlor::reading {

namespace {

// One position in two notations, as encyclopaedias print it:
// 45°30′15″N 122°15′30″W / 45.50417°N 122.25833°W.

// A half's value in degrees, and the unit of its last digit.
std::pair<double, double> degrees_of(const PastedPosition& position, Half half) {
    double value = 0.0;
    double unit = 1.0;
    double scale = 1.0;
    for (const auto& [field, text] : position.fields) {
        if (info(field).half != half) continue;
        const std::string_view digits = !text.empty() && (text[0] == '-' || text[0] == '+') ? std::string_view(text).substr(1) : text;
        value += read_number(digits) / scale;
        const std::size_t point = digits.find('.');
        unit = std::pow(10.0, -static_cast<double>(point == std::string_view::npos ? 0 : digits.size() - point - 1)) / scale;
        scale *= 60.0;
    }
    return {value, unit};
}

}  // namespace

std::string reading_of(const PastedPosition& position) {
    std::string text;
    Half last = Half::Latitude;
    for (const auto& [field, field_text] : position.fields) {
        if (info(field).half != last) text += " N, ";
        else if (!text.empty()) text += ' ';
        last = info(field).half;
        text += field_text[0] == '-' ? std::string_view(field_text).substr(1) : std::string_view(field_text);
    }
    return text + " W";
}

// Each notation is a whole position with a letter on each half; otherwise
// the slash parts the halves of one.
std::optional<PastedPosition> read_twice(std::string_view body, std::size_t chars_before, ReadingOptions options) {
    // Up to three renderings, as an encyclopaedia prints them; the first
    // with a letter on each half, so that the slash cannot part the halves.
    std::array<std::size_t, 4> starts{0, 0, 0, 0};
    std::size_t count = 1;
    for (std::size_t slash = body.find('/'); slash != std::string_view::npos; slash = body.find('/', slash + 1)) {
        if (count == 3) return std::nullopt;
        starts[count++] = slash + 1;
    }
    if (count == 1) return std::nullopt;
    starts[count] = body.size() + 1;
    std::array<std::optional<PastedPosition>, 3> readings;
    try {
        for (std::size_t n = 0; n < count; ++n) {
            const std::string_view rendering = body.substr(starts[n], starts[n + 1] - 1 - starts[n]);
            const std::size_t before = characters_to(body, starts[n], chars_before);
            if (n > 0) {
                readings[n] = read_written(rendering, before, options);
            } else if (!(readings[n] = read_lettered(rendering, before, options))) {
                return std::nullopt;  // the slash parts the halves of one rendering
            }
        }
    } catch (const Refused&) {
        return std::nullopt;  // not one position written twice: the slash parts the halves
    }
    // The same notation twice is the same position written twice, or two
    // positions; two notations agree within half a unit of the last digit
    // of the coarser one.
    for (std::size_t m = 0; m < count; ++m) {
        for (std::size_t n = m + 1; n < count; ++n) {
            const PastedPosition& first = *readings[m];
            const PastedPosition& second = *readings[n];
            const bool same_notation = first.row == second.row;
            for (Half half : {Half::Latitude, Half::Longitude}) {
                const auto [a, a_unit] = degrees_of(first, half);
                const auto [b, b_unit] = degrees_of(second, half);
                const double allowed = same_notation ? 0.0 : std::max(a_unit, b_unit) / 2;
                if (std::fabs(a - b) <= allowed + 1e-9 * std::max(a_unit, b_unit)) continue;
                if (same_notation) {
                    refuse("This text holds two positions, " + reading_of(first) + " and " + reading_of(second) +
                               "; paste one at a time.",
                           0);
                }
                refuse("The two notations name different positions: " + reading_of(first) + " is not " +
                           reading_of(second) + ".",
                       0);
            }
        }
    }
    return std::move(readings[0]);
}

}  // namespace vemlor::reading
