#include "behaviour/route_code.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "behaviour/field_numbers.hpp"

namespace vemlor {
namespace {

constexpr std::int16_t kCarryMinutes = 60;

// The route code as it is composed, in place: one string is made of it at
// the end. Room for two halves of the longest numbers a double holds.
class CodeText {
public:
    void put(std::string_view text) { end_ = std::copy(text.begin(), text.end(), end_); }

    // A whole number in "00", as number_text writes it; the small whole
    // numbers that a route code holds, degrees and minutes, written straight.
    void put_whole(double value) {
        if (value >= 0 && value < 1000 && value == whole_part(value)) {
            const auto whole = static_cast<int>(value);
            if (whole >= 100) *end_++ = static_cast<char>('0' + whole / 100);
            *end_++ = static_cast<char>('0' + whole / 10 % 10);
            *end_++ = static_cast<char>('0' + whole % 10);
            return;
        }
        put(number_text(value, kWholeNumber).view());
    }

    [[nodiscard]] std::string text() const { return std::string(text_, static_cast<std::size_t>(end_ - text_)); }

private:
    static constexpr std::size_t kLongestWhole = 330;  // a minus and 309 digits, with room to spare
    char text_[2 * (kLongestWhole + 8)];
    char* end_ = text_;
};

// The half as written: a letter, the degrees and the rounded minutes; with
// minutes carried, the degrees plus one and 00.
void put_half(CodeText& code, std::string_view letter, double degrees, std::int16_t minutes) {
    code.put(letter);
    if (minutes == kCarryMinutes) {
        code.put_whole(checked_for(degrees + 1.0, Control::RouteCode));
        code.put(" 00");
    } else {
        code.put_whole(degrees);
        code.put(" ");
        code.put_whole(minutes);
    }
}

}  // namespace

bool has_route_code(std::int16_t latitude_minutes, std::int16_t longitude_minutes) noexcept {
    return latitude_minutes <= kCarryMinutes && longitude_minutes <= kCarryMinutes;
}

std::string route_code_text(double latitude_degrees, std::int16_t latitude_minutes, double longitude_degrees,
                            std::int16_t longitude_minutes) {
    CodeText code;
    put_half(code, "N", latitude_degrees, latitude_minutes);
    put_half(code, " W", longitude_degrees, longitude_minutes);
    return code.text();
}

namespace {

template <ConvertStore Store>
void write_route_code_to(Store& store) {
    using C = Control;
    // Both minutes are rounded before either is judged, so a failing one
    // stops the step whichever field holds it.
    const std::int16_t latitude_minutes =
        rounded_minutes(store.number(C::DmmLatitudeMinutes), C::DmmLatitudeMinutes, store.text(C::DmmLatitudeMinutes));
    const std::int16_t longitude_minutes = rounded_minutes(store.number(C::DmmLongitudeMinutes),
                                                           C::DmmLongitudeMinutes, store.text(C::DmmLongitudeMinutes));
    if (has_route_code(latitude_minutes, longitude_minutes)) {
        store.show_route_code(route_code_text(store.number(C::DmmLatitudeDegrees), latitude_minutes,
                                              store.number(C::DmmLongitudeDegrees), longitude_minutes));
    } else {
        store.show_route_code({});
    }
}

}  // namespace

void write_route_code(SheetStore& store) { write_route_code_to(store); }
void write_route_code(FieldStore& store) { write_route_code_to(store); }

std::optional<std::string> missing_route_code(const Sheet& sheet) {
    int latitude = 0;
    int longitude = 0;
    try {
        latitude = rounded_minutes(sheet, Control::DmmLatitudeMinutes);
        longitude = rounded_minutes(sheet, Control::DmmLongitudeMinutes);
    } catch (const NumberError&) {
        return std::nullopt;  // the conversion failed and said why
    }
    if (latitude > kCarryMinutes && longitude > kCarryMinutes) {
        return "No route code: the latitude and longitude minutes round to more than 60.";
    }
    if (latitude > kCarryMinutes) return "No route code: the latitude minutes round to more than 60.";
    if (longitude > kCarryMinutes) return "No route code: the longitude minutes round to more than 60.";
    return std::nullopt;
}

}  // namespace vemlor
