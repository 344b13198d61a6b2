// Geometry as KML, GeoJSON and WKT write a point, longitude first; objects with latitude and
// longitude keys; what stands around a position: a label before it, a name after it.

#include "behaviour/reader_parts.hpp"

#include <algorithm>
#include <array>
#include <optional>

namespace vemlor::reading {

namespace {

// A longitude, a latitude and perhaps a height, between `from` and `to`,
// parted by commas or blanks, as geometry writes a point.
PastedPosition read_longitude_first(std::string_view text, std::size_t from, std::size_t to, std::size_t offset,
                                    std::string_view form, ReadingOptions options) {
    std::array<std::pair<std::string_view, std::size_t>, 3> numbers{};
    std::size_t count = 0;
    std::size_t k = from;
    while (k < to) {
        while (k < to && (text[k] == ' ' || text[k] == ',' || text[k] == '\t')) ++k;
        if (k >= to) break;
        const std::size_t start = k;
        while (k < to && text[k] != ' ' && text[k] != ',' && text[k] != '\t') ++k;
        if (count == 3) refuse(std::string(form) + " holds more than one point here; copy one at a time.", offset + start + 1);
        numbers[count++] = {text.substr(start, k - start), offset + start + 1};
    }
    if (count < 2) refuse(std::string(form) + " holds a longitude, then a latitude.", offset + from + 1);
    if (count == 3 && !signed_decimal(numbers[2].first)) {
        refuse(quoted(numbers[2].first) + " is not a height in " + std::string(form) + ".", numbers[2].second);
    }
    return read_signed_degrees(numbers[1].first, numbers[1].second, numbers[0].first, numbers[0].second, form, options);
}

// ---------------------------------------------------------------------------
// What stands around a position: a label before it, a name after it.

// Labels that name the whole position, before a colon or an equals sign.
constexpr std::array<std::string_view, 14> kPositionLabels{
    "position", "gps position", "location", "coordinates", "coordinate", "coords", "pos", "gps", "gps coordinates",
    "lat/lon", "lat/long", "latlon", "latlong", "point"};

}  // namespace

// XMP's GPS properties, as an attribute (exif:GPSLatitude="45,30.25N") or an
// element (<exif:GPSLatitude>45,30.25N</exif:GPSLatitude>): degrees, minutes
// and perhaps seconds parted by commas, then the letter. Nothing where the
// text holds no GPSLatitude.
std::optional<PastedPosition> read_xmp(std::string_view body, std::size_t offset, ReadingOptions options) {
    const auto half = [&](std::string_view key, bool latitude) {
        const std::size_t at = body.find(key);
        if (at == std::string_view::npos) {
            refuse(std::string("This XMP text has no ") + (latitude ? "latitude" : "longitude") + " (" +
                       std::string(key) + ").",
                   0);
        }
        std::size_t from = at + key.size();
        if (body.substr(from, 2) == "=\"") {
            from += 2;
        } else if (from < body.size() && body[from] == '>') {
            from += 1;
        } else {
            refuse(quoted(key) + " stands without its value.", offset + at + 1);
        }
        const std::size_t end = body.find_first_of("\"<", from);
        const std::string_view value = body.substr(from, end == std::string_view::npos ? end : end - from);
        const std::string_view letters = latitude ? "NS" : "EW";
        if (value.size() < 2 || letters.find(value.back()) == std::string_view::npos) {
            refuse(quoted(value) + ": an XMP " + (latitude ? "latitude" : "longitude") + " is written DDD,MM.mm" +
                       letters[0] + " or DDD,MM,SS" + letters[0] + ".",
                   offset + from + 1);
        }
        Side side;
        side.at = offset + from + 1;
        side.letter = static_cast<Hemisphere>(value.back());
        side.letter_at = offset + from + value.size();
        const std::string_view numbers = value.substr(0, value.size() - 1);
        for (std::size_t k = 0; k <= numbers.size();) {
            const std::size_t comma = std::min(numbers.find(',', k), numbers.size());
            const std::string_view part = numbers.substr(k, comma - k);
            const auto number = signed_decimal(part);
            if (side.parts.count == 3 || !number || number->first != 0 || (side.parts.count > 0 && has_decimals(side.parts.digits[side.parts.count - 1]))) {
                refuse(quoted(value) + ": an XMP " + (latitude ? "latitude" : "longitude") +
                           " is written DDD,MM.mm" + letters[0] + " or DDD,MM,SS" + letters[0] + ".",
                       offset + from + 1);
            }
            side.parts.digits[side.parts.count] = part;
            side.parts.at[side.parts.count++] = offset + from + k + 1;
            k = comma + 1;
        }
        return side;
    };
    if (body.find("GPSLatitude") == std::string_view::npos) return std::nullopt;
    Side latitude = half("GPSLatitude", true);
    Side longitude = half("GPSLongitude", false);
    if (latitude.parts.count != longitude.parts.count) refuse(two_notations(latitude, longitude), longitude.at);
    return finish(latitude, longitude, false, options);
}

// KML <coordinates>LON,LAT[,ALT]</coordinates>, GeoJSON {"type": "Point",
// "coordinates": [LON, LAT]}, WKT POINT (LON LAT).
std::optional<PastedPosition> read_geometry(std::string_view body, std::size_t offset, ReadingOptions options) {
    if (const std::size_t open = body.find("<coordinates>"); open != std::string_view::npos) {
        const std::size_t close = body.find("</coordinates>", open);
        if (close == std::string_view::npos) refuse("A KML <coordinates> element is not closed.", offset + open + 1);
        return read_longitude_first(body, open + 13, close, offset, "KML", options);
    }
    if (body[0] == '{' && body.find("\"coordinates\"") != std::string_view::npos) {
        if (body.find("\"Point\"") == std::string_view::npos) {
            refuse("This GeoJSON geometry is not a Point: it holds more than one position.", offset + 1);
        }
        const std::size_t open = body.find('[', body.find("\"coordinates\""));
        const std::size_t close = open == std::string_view::npos ? open : body.find(']', open);
        if (close == std::string_view::npos || body.find('[', open + 1) < close) {
            refuse("A GeoJSON Point holds its coordinates as [longitude, latitude].", offset + 1);
        }
        return read_longitude_first(body, open + 1, close, offset, "GeoJSON", options);
    }
    if (starts_with_letters(body, "point")) {
        const std::size_t open = body.find('(');
        const std::size_t close = body.rfind(')');
        if (open == std::string_view::npos || close == std::string_view::npos || close < open || close + 1 != body.size()) {
            refuse("A WKT POINT holds its coordinates in parentheses: POINT (longitude latitude).", offset + 1);
        }
        return read_longitude_first(body, open + 1, close, offset, "WKT", options);
    }
    return std::nullopt;
}

// The text after a label that names the whole position, or nothing.
std::optional<std::size_t> after_label(std::string_view body) {
    if (!is_ascii_letter(static_cast<unsigned char>(body[0]))) return std::nullopt;
    std::size_t colon = 0;
    while (colon < body.size() && colon <= 40 && body[colon] != ':' && body[colon] != '=') ++colon;
    if (colon == body.size() || colon > 40) return std::nullopt;
    std::string_view label = body.substr(0, colon);
    while (!label.empty() && (label.back() == ' ' || label.back() == '\t')) label.remove_suffix(1);
    std::string compact;
    for (char c : label) {
        if (c == ' ' && !compact.empty() && compact.back() == ' ') continue;
        compact += lower(c);
    }
    for (std::string_view known : kPositionLabels) {
        if (compact == known) return colon + 1;
    }
    return std::nullopt;
}

// Where the position ends before a name in parentheses, a full stop ending
// a sentence, or a height above the sea as exiftool writes it.
std::size_t before_trailer(std::string_view body) {
    std::size_t end = body.size();
    const char last = body.back();
    if (last != ')' && last != 'l' && last != '.' && last != ' ') return end;  // the common case
    if (end > 1 && body[end - 1] == ')') {
        const std::size_t open = body.rfind('(');
        if (open != std::string_view::npos && open > 0 && body[open - 1] == ' ' &&
            body.substr(open).find_first_of("0123456789") == std::string_view::npos) {
            end = open;
        }
    }
    for (std::string_view sea : {" Above Sea Level", " Below Sea Level"}) {
        if (body.back() != 'l') break;
        const std::size_t at = body.rfind(sea);
        if (at == std::string_view::npos || at + sea.size() != end) continue;
        // , 120 m Above Sea Level
        std::size_t k = at;
        if (k >= 2 && body.substr(k - 2, 2) == " m") k -= 2;
        else break;
        while (k > 0 && (is_digit_byte(body, k - 1) || body[k - 1] == '.')) --k;
        if (k >= 2 && body.substr(k - 2, 2) == ", " && k < at - 2) end = k - 2;
    }
    while (end > 0 && body[end - 1] == ' ') --end;
    if (end > 1 && body[end - 1] == '.' && !is_digit_byte(body, end - 2)) --end;
    return end;
}

// A JavaScript or JSON object with latitude and longitude keys, read as the
// labels it holds: its braces and quotes are blanks. Its longitude is east
// where it has no sign.
std::optional<PastedPosition> read_object(std::string_view body, std::size_t offset, ReadingOptions options) {
    if (body.size() < 2 || body[0] != '{' || body.back() != '}') return std::nullopt;
    std::string text(body);
    for (char& c : text) {
        if (c == '{' || c == '}' || c == '"') c = ' ';
    }
    options.unsigned_longitude_is_west = false;
    return read_written(text, offset, options);
}

}  // namespace vemlor::reading
