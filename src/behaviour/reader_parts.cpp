// The parts of a half, the way it lies, and the checks every form ends in.

#include "behaviour/reader_parts.hpp"

#include <algorithm>
#include <array>
#include <optional>

#include "behaviour/event_routing.hpp"

namespace vemlor::reading {

namespace {

// A number's digits as a field holds them: the decimal mark a full stop.
std::string plain(std::string_view digits) {
    std::string text(digits);
    for (char& c : text) {
        if (c == ',') c = '.';
    }
    return text;
}

constexpr std::string_view kNorthAndWest = "Vemlor works with positions north and west; this one is ";

// A latitude lies north when its letter or its sign says so, a longitude
// west; a longitude whose text says neither is refused, or read west where
// that is asked for.
void check_ways(const Side& latitude, const Side& longitude, ReadingOptions options) {
    const char lat_sign = latitude.parts.sign;
    const char lon_sign = longitude.parts.sign;
    const bool south = latitude.letter ? *latitude.letter == Hemisphere::South : lat_sign == '-';
    const bool east = longitude.letter ? *longitude.letter == Hemisphere::East : lon_sign == '+';
    const std::size_t south_at = latitude.letter ? latitude.letter_at : sign_at(latitude.parts);
    const std::size_t east_at = longitude.letter ? longitude.letter_at : sign_at(longitude.parts);
    if (south && east) refuse(std::string(kNorthAndWest) + "south and east.", south_at);
    if (south) refuse(std::string(kNorthAndWest) + "south.", south_at);
    if (east) refuse(std::string(kNorthAndWest) + "east.", east_at);
    if (lat_sign == '-' || (lon_sign == '+' && longitude.letter)) {
        const Side& side = lat_sign == '-' ? latitude : longitude;
        refuse(std::string("The sign of the ") + (lat_sign == '-' ? "latitude" : "longitude") + " and its letter " +
                   static_cast<char>(*side.letter) + " disagree.",
               sign_at(side.parts));
    }
    if (!longitude.letter && lon_sign == 0 && !is_zero(longitude.parts) && !options.unsigned_longitude_is_west) {
        refuse("Which way is the longitude? Write W or a minus sign for west.", longitude.at);
    }
}

using FieldTexts = std::array<std::string, 3>;

// Checks a half's range, and writes its field texts.
FieldTexts field_texts(const Parts& parts, bool latitude, Row row) {
    constexpr std::array<Part, 3> kPart{Part::Degrees, Part::Minutes, Part::Seconds};
    FieldTexts texts;
    const auto value = [&](std::size_t n) { return texts[n] + " " + std::string(part_word(kPart[n])); };
    for (std::size_t n = 0; n < parts.count; ++n) {
        texts[n] = plain(parts.digits[n]);
        if (n > 0 && compare_with(parts.digits[n], limit_of(kPart[n], latitude)) >= 0) {
            refuse(value(n) + ": " + std::string(beyond_range(kPart[n], latitude)), parts.at[n]);
        }
    }
    const int degrees = compare_with(parts.digits[0], limit_of(Part::Degrees, latitude));
    if (degrees > 0) refuse(as_sentence(beyond_range(Part::Degrees, latitude)), sign_at(parts));
    for (std::size_t n = 1; n < parts.count && degrees == 0; ++n) {
        if (compare_with(parts.digits[n], 0) > 0) {
            refuse(value(n) + ", which " + past_the_limit(latitude) + " " +
                       zero_at_the_limit(latitude, "write", parts.count == 3),
                   parts.at[n]);
        }
    }
    // The sign as written, but in the DMS and DMm rows, whose longitude is
    // west by its label, a minus that only says west is dropped.
    const bool negative = parts.sign == '-';
    if (parts.sign != 0 && !(!latitude && row != Row::Ddd && negative)) texts[0].insert(0, 1, parts.sign);
    return texts;
}

constexpr std::array<const char*, 4> kNotation{"", "decimal degrees", "degrees and minutes",
                                               "degrees, minutes and seconds"};
constexpr std::array<const char*, 4> kRowName{"", "Ddd", "DMm", "DMS"};

// Halves in different notations: the coarser one, where it is whole, is
// written in the finer one with zero minutes (and seconds).
void match_notations(Side& latitude, Side& longitude) {
    if (latitude.parts.count == longitude.parts.count) return;
    const bool latitude_coarser = latitude.parts.count < longitude.parts.count;
    Parts& coarser = latitude_coarser ? latitude.parts : longitude.parts;
    const std::size_t finer = latitude_coarser ? longitude.parts.count : latitude.parts.count;
    if (has_decimals(coarser.digits[coarser.count - 1])) refuse(two_notations(latitude, longitude), longitude.at);
    while (coarser.count < finer) {
        coarser.at[coarser.count] = coarser.at[coarser.count - 1];
        coarser.digits[coarser.count++] = "00";
    }
}

Row row_of(std::size_t parts) {
    return parts == 3 ? Row::Dms : parts == 2 ? Row::Dmm : Row::Ddd;
}

PastedPosition assemble(Row row, FieldTexts latitude, FieldTexts longitude) {
    PastedPosition position{row, {}};
    position.fields.reserve(6);
    std::size_t lat = 0;
    std::size_t lon = 0;
    for (Control field : kFields) {
        const ControlInfo& c = info(field);
        if (c.row != row) continue;
        position.fields.emplace_back(field, std::move(c.half == Half::Latitude ? latitude[lat++] : longitude[lon++]));
    }
    return position;
}

// ---------------------------------------------------------------------------
// Signed forms: geo: URIs, map links and ISO 6709, where a sign says the way
// and a longitude without one is east.

}  // namespace

// Splits a run of digits into degrees, minutes and seconds, the degrees
// taking the digits that two or four for minutes and seconds leave.
Parts split_digits(char sign, std::string_view digits, std::size_t whole, std::size_t degree_digits, std::size_t at) {
    Parts parts;
    parts.sign = sign;
    std::size_t from = 0;
    for (std::size_t length : {degree_digits, std::size_t{2}, std::size_t{2}}) {
        if (from >= whole) break;
        const bool last = from + length >= whole;
        parts.digits[parts.count] = last ? digits.substr(from) : digits.substr(from, length);
        parts.at[parts.count++] = at + from;
        from += length;
    }
    return parts;
}

// Why halves in two notations are refused.
std::string two_notations(const Side& latitude, const Side& longitude) {
    const std::size_t coarser = std::min(latitude.parts.count, longitude.parts.count);
    const std::size_t finer = std::max(latitude.parts.count, longitude.parts.count);
    return std::string("The latitude is written in ") + kNotation[latitude.parts.count] + " but the longitude in " +
           kNotation[longitude.parts.count] + "; write both the same way: the " + kRowName[coarser] + " row takes " +
           kNotation[coarser] + ", the " + kRowName[finer] + " row " + kNotation[finer] + ".";
}

// The checks every form ends in, and the fields. `by_order` says that only
// the order of the halves made the first one the latitude.
PastedPosition finish(Side& latitude, Side& longitude, bool by_order, ReadingOptions options) {
    if (by_order && compare_with(latitude.parts.digits[0], kLatitudeLimit) > 0) {
        const std::string_view first = latitude.parts.digits[0];
        refuse(quoted(std::string(latitude.parts.sign != 0 ? 1 : 0, latitude.parts.sign) + std::string(first)) +
                   " cannot be a latitude, which lies from 0 to 90 degrees; if the longitude comes first, write the "
                   "letters N and W.",
               sign_at(latitude.parts));
    }
    check_ways(latitude, longitude, options);
    match_notations(latitude, longitude);
    const Row row = row_of(latitude.parts.count);
    FieldTexts lat = field_texts(latitude.parts, true, row);
    return assemble(row, std::move(lat), field_texts(longitude.parts, false, row));
}

// A signed decimal as such forms write it: a sign, digits, at most one full
// stop. Its sign stays out of the digits.
std::optional<std::pair<char, std::string_view>> signed_decimal(std::string_view text) {
    char sign = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        sign = text[0];
        text.remove_prefix(1);
    }
    std::size_t digits = 0;
    std::size_t points = 0;
    for (char c : text) {
        digits += is_digit(c) ? 1U : 0U;
        points += c == '.' ? 1U : 0U;
    }
    if (digits == 0 || digits + points != text.size() || points > 1) return std::nullopt;
    return std::pair{sign, text};
}

// Turns the signs of a signed form into the way each half lies.
PastedPosition finish_signed(Side latitude, Side longitude, std::string_view form, ReadingOptions options) {
    if (latitude.parts.sign == '-' && !is_zero(latitude.parts)) {
        refuse(std::string(kNorthAndWest) + "south.", sign_at(latitude.parts));
    }
    if (longitude.parts.sign != '-' && !is_zero(longitude.parts)) {
        refuse(std::string(kNorthAndWest) + "east (" + std::string(form) + " has a longitude east when positive).",
               sign_at(longitude.parts));
    }
    latitude.letter = Hemisphere::North;
    longitude.letter = Hemisphere::West;
    latitude.parts.sign = 0;
    if (longitude.parts.sign == '+') longitude.parts.sign = 0;
    return finish(latitude, longitude, false, options);
}

// Two signed decimal degrees, as geo: URIs and map links hold them.
PastedPosition read_signed_degrees(std::string_view lat, std::size_t lat_at, std::string_view lon, std::size_t lon_at,
                                   std::string_view form, ReadingOptions options) {
    std::array<Side, 2> sides;
    const std::array<std::pair<std::string_view, std::size_t>, 2> texts{{{lat, lat_at}, {lon, lon_at}}};
    for (std::size_t n = 0; n < 2; ++n) {
        const auto number = signed_decimal(texts[n].first);
        if (!number) refuse(quoted(texts[n].first) + " is not a number in " + std::string(form) + ".", texts[n].second);
        Parts& parts = sides[n].parts;
        parts.sign = number->first;
        parts.digits[0] = number->second;
        parts.at[0] = texts[n].second + (parts.sign != 0 ? 1 : 0);
        parts.count = 1;
        sides[n].at = texts[n].second;
    }
    return finish_signed(sides[0], sides[1], form, options);
}

}  // namespace vemlor::reading
