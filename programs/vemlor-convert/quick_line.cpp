#include "quick_line.hpp"

#include <cstdint>

#include "behaviour/notation_arithmetic.hpp"
#include "behaviour/route_code.hpp"
#include "notation/characters.hpp"
#include "notation/limits.hpp"

namespace vemlor::convert {
namespace {

using C = Control;

// The fields of a row as the line writes them, in the row's order: each
// text and the number it reads as.
struct Typed {
    struct Field {
        std::string_view text;
        double value = 0.0;
    };
    Row row = Row::None;
    std::array<Field, 6> fields{};
};

// Reads a line of one shape from its start, part by part.
class Scan {
public:
    explicit Scan(std::string_view line) : line_(line) {}

    bool literal(std::string_view text) {
        if (line_.size() - at_ < text.size()) return false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (line_[at_ + i] != text[i]) return false;
        }
        at_ += text.size();
        return true;
    }

    // Between the halves: a blank, or a comma and a blank.
    bool separator() { return literal(" ") || literal(", "); }

    // A number of one to `whole_digits` digits no greater than `limit` in its
    // whole part, with, where `places`, a full stop and one to six digits
    // after it: within a field's limits and its pattern's places, so that
    // neither the row check nor the rewrite on leaving has anything to say.
    // Gives its text and the number it reads as.
    bool number(std::size_t whole_digits, int limit, bool places, Typed::Field& field) {
        const std::size_t start = at_;
        std::uint64_t digits = 0;
        const std::size_t whole_end = digits_to(whole_digits, digits);
        if (whole_end == at_ || digits > static_cast<std::uint64_t>(limit)) return false;
        at_ = whole_end;
        std::size_t place_count = 0;
        if (places && literal(".")) {
            const std::size_t end = digits_to(kMostPlaces, digits);
            if (end == at_) return false;
            place_count = end - at_;
            at_ = end;
        }
        field.text = line_.substr(start, at_ - start);
        field.value = decimal_value(digits, place_count);
        return true;
    }

    // A minus sign and such a number, with places: the text holds the sign.
    bool negative_number(std::size_t whole_digits, int limit, Typed::Field& field) {
        const std::size_t start = at_;
        if (!literal("-") || !number(whole_digits, limit, true, field)) return false;
        field.text = line_.substr(start, at_ - start);
        // A minus zero is left as 00.0, which reads as plus zero.
        field.value = 0.0 - field.value;
        return true;
    }

    [[nodiscard]] bool at_end() const { return at_ == line_.size(); }

private:
    static constexpr std::size_t kMostPlaces = 6;

    // Where a run of at most `most` digits from here ends (a longer run ends
    // nowhere: here), with its digits added to `value`'s.
    std::size_t digits_to(std::size_t most, std::uint64_t& value) const {
        std::size_t end = at_;
        std::uint64_t read = value;
        while (end < line_.size() && is_digit(line_[end])) {
            if (end - at_ == most) return at_;
            read = read * 10 + static_cast<std::uint64_t>(line_[end] - '0');
            ++end;
        }
        value = read;
        return end;
    }

    std::string_view line_;
    std::size_t at_ = 0;
};

// Limits that keep a line clear of the poles' and the date line's own rules:
// whole degrees below the notation's limits, minutes and seconds below 60.
constexpr int kMostLatitude = static_cast<int>(kLatitudeLimit) - 1;
constexpr int kMostLongitude = static_cast<int>(kLongitudeLimit) - 1;
constexpr int kMostMinutes = static_cast<int>(limit_of(Part::Minutes, true)) - 1;
constexpr int kMostSeconds = static_cast<int>(limit_of(Part::Seconds, true)) - 1;

// 75°23'46.98"N 143°54'11.85"W
bool read_dms(std::string_view line, Typed& typed) {
    Scan scan(line);
    auto& f = typed.fields;
    typed.row = Row::Dms;
    return scan.number(3, kMostLatitude, false, f[0]) && scan.literal("\u00B0") &&
           scan.number(2, kMostMinutes, false, f[1]) && scan.literal("'") &&
           scan.number(2, kMostSeconds, true, f[2]) && scan.literal("\"N") && scan.separator() &&
           scan.number(3, kMostLongitude, false, f[3]) && scan.literal("\u00B0") &&
           scan.number(2, kMostMinutes, false, f[4]) && scan.literal("'") &&
           scan.number(2, kMostSeconds, true, f[5]) && scan.literal("\"W") && scan.at_end();
}

// N30 46.277 W99 28.628
bool read_dmm(std::string_view line, Typed& typed) {
    Scan scan(line);
    auto& f = typed.fields;
    typed.row = Row::Dmm;
    return scan.literal("N") && scan.number(3, kMostLatitude, false, f[0]) && scan.literal(" ") &&
           scan.number(2, kMostMinutes, true, f[1]) && scan.literal(" W") &&
           scan.number(3, kMostLongitude, false, f[2]) && scan.literal(" ") &&
           scan.number(2, kMostMinutes, true, f[3]) && scan.at_end();
}

// 32.515869, -164.645286: the minus says west, so no option changes how it reads.
bool read_ddd(std::string_view line, Typed& typed) {
    Scan scan(line);
    auto& f = typed.fields;
    typed.row = Row::Ddd;
    return scan.number(3, kMostLatitude, true, f[0]) && scan.separator() &&
           scan.negative_number(3, kMostLongitude, f[1]) && scan.at_end();
}

bool read_line(std::string_view line, Typed& typed) {
    if (line.empty()) return false;
    if (line.front() == 'N') return read_dmm(line, typed);
    return read_dms(line, typed) || read_ddd(line, typed);
}

}  // namespace

void QuickLine::set(Control field, double x, const Pattern& pattern) {
    NumberText& held = numbers_[index_of(field)];
    held.assign(x, pattern);
    texts_[index_of(field)] = held.view();
}

// The field as the window leaves it: typed, then rewritten in its pattern
// unless it is written so already. The number a field's text reads as is the
// same before and after: the typed text is a number of at most six places.
void QuickLine::leave(Control field, std::string_view typed, double value) {
    const Pattern& pattern = *info(field).leave_pattern;
    if (is_written_in(typed, pattern)) {
        set(field, typed);
    } else {
        set(field, value, pattern);
    }
}

bool QuickLine::convert(std::string_view line) {
    Typed typed;
    if (!read_line(line, typed)) return false;
    const auto& f = typed.fields;
    try {
        switch (typed.row) {
            case Row::Dms:
                leave(C::DmsLatitudeDegrees, f[0].text, f[0].value);
                leave(C::DmsLatitudeMinutes, f[1].text, f[1].value);
                leave(C::DmsLatitudeSeconds, f[2].text, f[2].value);
                leave(C::DmsLongitudeDegrees, f[3].text, f[3].value);
                leave(C::DmsLongitudeMinutes, f[4].text, f[4].value);
                leave(C::DmsLongitudeSeconds, f[5].text, f[5].value);
                if (!convert_dms(f[0].value, f[1].value, f[2].value, f[3].value, f[4].value, f[5].value)) return false;
                break;
            case Row::Dmm:
                leave(C::DmmLatitudeDegrees, f[0].text, f[0].value);
                leave(C::DmmLatitudeMinutes, f[1].text, f[1].value);
                leave(C::DmmLongitudeDegrees, f[2].text, f[2].value);
                leave(C::DmmLongitudeMinutes, f[3].text, f[3].value);
                convert_dmm(f[0].value, f[1].value, f[2].value, f[3].value);
                break;
            default:
                // The longitude is negative, so leaving it turns nothing west.
                leave(C::DddLatitude, f[0].text, f[0].value);
                leave(C::DddLongitude, f[1].text, f[1].value);
                convert_ddd(f[0].value, f[1].value);
                break;
        }
    } catch (const NumberError&) {
        return false;  // the window's path tells the problem in its own words
    }
    return true;
}

// "Convert from DMS", as its steps run.
bool QuickLine::convert_dms(double lat_degrees, double lat_minutes, double lat_seconds, double lon_degrees,
                            double lon_minutes, double lon_seconds) {
    const double lat_decimal_minutes = checked(arithmetic::decimal_minutes(lat_minutes, lat_seconds));
    const double lon_decimal_minutes = checked(arithmetic::decimal_minutes(lon_minutes, lon_seconds));
    // Minutes that would show 60 are carried into the degrees: the window's path does that.
    if (arithmetic::shows_sixty(lat_decimal_minutes, kUpToSixPlaces) ||
        arithmetic::shows_sixty(lon_decimal_minutes, kUpToSixPlaces)) {
        return false;
    }
    set(C::DmmLatitudeDegrees, text(C::DmsLatitudeDegrees));
    set(C::DmmLongitudeDegrees, text(C::DmsLongitudeDegrees));
    set(C::DmmLatitudeMinutes, lat_decimal_minutes, kUpToSixPlaces);
    set(C::DmmLongitudeMinutes, lon_decimal_minutes, kUpToSixPlaces);
    set(C::DddLatitude,
        checked(arithmetic::degrees_from_dms(lat_degrees, lat_minutes, lat_seconds, arithmetic::kNorth)), kUpToSixPlaces);
    set(C::DddLongitude,
        checked(arithmetic::degrees_from_dms(lon_degrees, lon_minutes, lon_seconds, arithmetic::kWest)), kUpToSixPlaces);
    write_route_code(lat_degrees, number(C::DmmLatitudeMinutes), lon_degrees, number(C::DmmLongitudeMinutes));
    return true;
}

// "Convert from DMm", as its steps run.
void QuickLine::convert_dmm(double lat_degrees, double lat_minutes, double lon_degrees, double lon_minutes) {
    set(C::DmsLatitudeDegrees, text(C::DmmLatitudeDegrees));
    set(C::DmsLongitudeDegrees, text(C::DmmLongitudeDegrees));
    set(C::DmsLatitudeMinutes, whole_part(lat_minutes), kWholeNumber);
    set(C::DmsLongitudeMinutes, whole_part(lon_minutes), kWholeNumber);
    set(C::DmsLatitudeSeconds, checked(arithmetic::fraction_times_60(lat_minutes)), kUpToSixPlaces);
    set(C::DmsLongitudeSeconds, checked(arithmetic::fraction_times_60(lon_minutes)), kUpToSixPlaces);
    set(C::DddLatitude,
        checked(arithmetic::degrees_from_dmm(lat_degrees, lat_minutes, arithmetic::kNorth)), kUpToSixPlaces);
    set(C::DddLongitude,
        checked(arithmetic::degrees_from_dmm(lon_degrees, lon_minutes, arithmetic::kWest)), kUpToSixPlaces);
    write_route_code(lat_degrees, lat_minutes, lon_degrees, lon_minutes);
}

// "Convert from Ddd", as its steps run: the DMS minutes and seconds come
// from the DMm minutes as written.
void QuickLine::convert_ddd(double latitude, double longitude) {
    const double eastward = checked(arithmetic::eastward(longitude));
    // Each degrees text is written twice, the same number in the same
    // pattern; a whole number's text reads back as that number.
    const double lat_degrees = whole_part(latitude);
    const double lon_degrees = whole_part(eastward);
    set(C::DmsLatitudeDegrees, lat_degrees, kWholeNumber);
    set(C::DmmLatitudeDegrees, text(C::DmsLatitudeDegrees));
    set(C::DmsLongitudeDegrees, lon_degrees, kWholeNumber);
    set(C::DmmLongitudeDegrees, text(C::DmsLongitudeDegrees));
    set(C::DmmLatitudeMinutes, checked(arithmetic::fraction_times_60(latitude)), kUpToSixPlaces);
    set(C::DmmLongitudeMinutes, checked(arithmetic::fraction_times_60(eastward)), kUpToSixPlaces);
    const double lat_minutes = number(C::DmmLatitudeMinutes);
    const double lon_minutes = number(C::DmmLongitudeMinutes);
    set(C::DmsLatitudeMinutes, whole_part(lat_minutes), kWholeNumber);
    set(C::DmsLongitudeMinutes, whole_part(lon_minutes), kWholeNumber);
    set(C::DmsLatitudeSeconds, checked(arithmetic::fraction_times_60(lat_minutes)), kUpToFivePlaces);
    set(C::DmsLongitudeSeconds, checked(arithmetic::fraction_times_60(lon_minutes)), kUpToFivePlaces);
    write_route_code(lat_degrees, lat_minutes, lon_degrees, lon_minutes);
}

// The route code from the DMm row as written, given the numbers its four
// texts read as.
void QuickLine::write_route_code(double lat_degrees, double lat_minutes, double lon_degrees, double lon_minutes) {
    const std::int16_t lat_rounded = round_to_int16(lat_minutes);
    const std::int16_t lon_rounded = round_to_int16(lon_minutes);
    if (has_route_code(lat_rounded, lon_rounded)) {
        route_code_ = route_code_text(lat_degrees, lat_rounded, lon_degrees, lon_rounded);
    } else {
        route_code_.clear();
    }
    set(C::RouteCode, route_code_);
}

}  // namespace vemlor::convert
