// geo: URIs and links to a map: the place a link marks before the view it shows.

#include "behaviour/reader_parts.hpp"

#include <array>
#include <optional>

namespace vemlor::reading {

namespace {

// geo:LATITUDE,LONGITUDE[,ALTITUDE][;PARAMETER=VALUE...][?QUERY]
// What a link or URI holds beside its position is passed over, but it holds
// only what a URI may: no blank, no control character, nothing beyond ASCII.
void check_uri_characters(std::string_view text, std::size_t offset, std::string_view form) {
    for (std::size_t k = 0; k < text.size(); ++k) {
        const auto c = static_cast<unsigned char>(text[k]);
        if (c <= 0x20U || c >= 0x7FU) {
            refuse(described(text.substr(k), decode_utf8(text, k)) + " does not belong in " + std::string(form) + ".",
                   characters_to(text, k, offset) + 1);
        }
    }
}

std::optional<std::pair<std::string_view, std::size_t>> parameter(std::string_view link, std::string_view key);
std::optional<PastedPosition> coordinates_in(std::string_view value, std::size_t at, ReadingOptions options);

// Links to a map name a place, or only show a view around one. The place is
// read where the link marks it: Google Maps' !3dLAT!4dLON, OpenStreetMap's
// mlat=&mlon=, a query (q=, query=), Apple Maps' and Waze's ll=, Bing's
// cp=LAT~LON, OsmAnd's pin= and lat=&lon=, or a path /place/ or /search/
// with the coordinates. A link that names its place otherwise (by a name, an
// address or an id) or that holds directions is refused; the view
// (#map=ZOOM/LAT/LON, /@LAT,LON,ZOOMz, #ZOOM/LAT/LON) is read only from a
// link that names no place.

// A parameter's value in a link's query: after ?key= or &key=, up to the next
// parameter or the fragment.
std::optional<std::pair<std::string_view, std::size_t>> parameter(std::string_view link, std::string_view key) {
    for (std::size_t at = link.find(key); at != std::string_view::npos; at = link.find(key, at + 1)) {
        if (at == 0 || (link[at - 1] != '?' && link[at - 1] != '&' && link[at - 1] != ';')) continue;
        const std::size_t from = at + key.size();
        const std::size_t end = link.find_first_of("&#", from);
        return std::pair{link.substr(from, end == std::string_view::npos ? end : end - from), from};
    }
    return std::nullopt;
}

// A segment of a link's path after the given one: /place/SEGMENT/.
std::optional<std::pair<std::string_view, std::size_t>> path_after(std::string_view link, std::string_view segment) {
    const std::size_t at = link.find(segment);
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t from = at + segment.size();
    const std::size_t end = link.find_first_of("/?#", from);
    return std::pair{link.substr(from, end == std::string_view::npos ? end : end - from), from};
}

// Two signed decimals as a link's value holds them: LAT,LON with perhaps
// blanks written + or %20, a comma written %2C, a tilde for the comma, a
// loc: before and a label in parentheses after; or nothing where the value
// names its place otherwise.
std::optional<PastedPosition> coordinates_in(std::string_view value, std::size_t at, ReadingOptions options) {
    if (starts_with_letters(value, "loc:")) value.remove_prefix(4);
    if (const std::size_t label = value.find('('); label != std::string_view::npos) value = value.substr(0, label);
    std::string plain_value;
    for (std::size_t k = 0; k < value.size(); ++k) {
        if (value[k] == '%' && k + 2 < value.size()) {
            const std::string_view code = value.substr(k + 1, 2);
            if (same_letters(code, "2c")) plain_value += ',';
            else if (code != "20") return std::nullopt;
            k += 2;
        } else if (value[k] == '~') {
            plain_value += ',';
        } else if (value[k] != '+') {  // a plus is a blank in a query
            plain_value += value[k];
        }
    }
    const std::size_t comma = plain_value.find(',');
    if (comma == std::string::npos || plain_value.find(',', comma + 1) != std::string::npos) return std::nullopt;
    const std::string_view lat = std::string_view(plain_value).substr(0, comma);
    const std::string_view lon = std::string_view(plain_value).substr(comma + 1);
    if (!signed_decimal(lat) || !signed_decimal(lon)) return std::nullopt;
    return read_signed_degrees(lat, at, lon, at + comma + 1, "a map link", options);
}

// A position written with its marks in a link's path, as Google Maps puts a
// place's own coordinates: 45%C2%B030'15.0%22N+122%C2%B015'30.0%22W. Its
// letters say the way, so it is read as written, a longitude without a letter
// refused; a path that is no position is nothing.
std::optional<PastedPosition> written_in_path(std::string_view value, std::size_t at) {
    if (value.empty() || !is_digit_byte(value, 0)) return std::nullopt;
    std::string decoded;
    const auto hex = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    for (std::size_t k = 0; k < value.size(); ++k) {
        if (value[k] == '%' && k + 2 < value.size() && hex(value[k + 1]) >= 0 && hex(value[k + 2]) >= 0) {
            decoded += static_cast<char>(hex(value[k + 1]) * 16 + hex(value[k + 2]));
            k += 2;
        } else {
            decoded += value[k] == '+' ? ' ' : value[k];
        }
    }
    try {
        return read_lettered(decoded, at - 1, {});
    } catch (const Refused&) {
        return std::nullopt;
    }
}

}  // namespace

PastedPosition read_geo_uri(std::string_view text, std::size_t offset, ReadingOptions options) {
    check_uri_characters(text, offset, "a geo: URI");
    std::string_view rest = text.substr(4, text.find('?') == std::string_view::npos ? std::string_view::npos
                                                                                   : text.find('?') - 4);
    const std::size_t parameters = rest.find(';');
    const std::string_view coordinates = rest.substr(0, parameters);
    for (std::size_t from = parameters; from != std::string_view::npos;) {
        const std::size_t next = rest.find(';', from + 1);
        const std::string_view parameter = rest.substr(from + 1, next == std::string_view::npos ? next : next - from - 1);
        if (starts_with_letters(parameter, "crs=") && !same_letters(parameter.substr(4), "wgs84") &&
            !same_letters(parameter.substr(4), "epsg:4326")) {
            refuse("Only geo: positions on WGS 84 are read; this one is on " + quoted(parameter.substr(4)) + ".",
                   offset + 5 + from + 1);
        }
        from = next;
    }
    const std::size_t first = coordinates.find(',');
    const std::size_t second = first == std::string_view::npos ? first : coordinates.find(',', first + 1);
    if (first == std::string_view::npos || (second != std::string_view::npos && coordinates.find(',', second + 1) != std::string_view::npos)) {
        refuse("A geo: position holds a latitude and a longitude.", offset + 5);
    }
    const std::string_view lon = coordinates.substr(first + 1, second == std::string_view::npos ? second : second - first - 1);
    if (second != std::string_view::npos && !signed_decimal(coordinates.substr(second + 1))) {
        refuse(quoted(coordinates.substr(second + 1)) + " is not a height in a geo: position.", offset + 6 + second);
    }
    // Android's geo:0,0?q=LAT,LON(LABEL) marks the place; a q= that names
    // it otherwise searches around the position, which is then only a view.
    if (const std::size_t query = text.find('?'); query != std::string_view::npos) {
        if (const auto q = parameter(text, "q=")) {
            if (auto place = coordinates_in(q->first, offset + q->second + 1, options)) return std::move(*place);
            refuse("This geo: URI names its place by " + quoted(q->first) +
                       ", not by its coordinates. Copy the place's own coordinates.",
                   offset + q->second + 1);
        }
    }
    return read_signed_degrees(coordinates.substr(0, first), offset + 5, lon, offset + 6 + first, "a geo: URI", options);
}

PastedPosition read_map_link(std::string_view text, std::size_t offset, ReadingOptions options) {
    check_uri_characters(text, offset, "a map link");
    const auto at = [&](std::size_t k) { return offset + k + 1; };
    for (std::string_view directions : {"/dir/", "/directions", "saddr=", "daddr=", "rtp=", "route=", "destination="}) {
        if (text.find(directions) != std::string_view::npos) {
            refuse("This link holds directions, from one place to another: it names more than one position. Copy the "
                   "position of one place.",
                   0);
        }
    }
    // Google Maps' place, with the view beside it.
    if (const std::size_t lat = text.find("!3d"); lat != std::string_view::npos) {
        const std::size_t lon = text.find("!4d", lat);
        if (lon != std::string_view::npos) {
            const std::size_t lat_end = text.find('!', lat + 3);
            const std::size_t lon_end = text.find_first_of("!?&#/", lon + 3);
            return read_signed_degrees(text.substr(lat + 3, lat_end - lat - 3), at(lat + 3),
                                       text.substr(lon + 3, lon_end == std::string_view::npos ? lon_end : lon_end - lon - 3),
                                       at(lon + 3), "a map link", options);
        }
    }
    const auto lat_lon = [&](std::string_view lat_key, std::string_view lon_key) -> std::optional<PastedPosition> {
        const auto lat = parameter(text, lat_key);
        const auto lon = parameter(text, lon_key);
        if (!lat || !lon) return std::nullopt;
        return read_signed_degrees(lat->first, at(lat->second), lon->first, at(lon->second), "a map link", options);
    };
    if (auto marker = lat_lon("mlat=", "mlon=")) return std::move(*marker);
    // A query that names a place makes the rest of the link a view around it,
    // but in Apple Maps, whose ll= is the place and q= the place's name.
    const bool apple = text.find("maps.apple.com") != std::string_view::npos;
    std::optional<std::pair<std::string_view, std::size_t>> named;
    std::optional<PastedPosition> place;
    const auto keys = apple ? std::array<std::string_view, 5>{"ll=", "q=", "query=", "pin=", "cp="}
                            : std::array<std::string_view, 5>{"q=", "query=", "ll=", "pin=", "cp="};
    for (std::string_view key : keys) {
        const auto value = parameter(text, key);
        if (!value) continue;
        if (auto position = coordinates_in(value->first, at(value->second), options)) {
            if (!place) place = std::move(position);
        } else if (!(apple && key == "q=") && key != "cp=" && !named) {
            named = value;
        }
    }
    if (!named && place) return std::move(*place);
    if (!named) {
        if (auto position = lat_lon("lat=", "lon=")) return std::move(*position);
    }
    for (std::string_view segment : {"/place/", "/search/"}) {
        const auto value = path_after(text, segment);
        if (!value || named) continue;
        if (auto position = coordinates_in(value->first, at(value->second), options)) return std::move(*position);
        if (auto position = written_in_path(value->first, at(value->second))) return std::move(*position);
        named = value;
    }
    for (std::string_view object : {"/node/", "/way/", "/relation/"}) {
        if (const auto value = path_after(text, object)) named = named ? named : value;
    }
    if (named) {
        refuse("This link names its place by " + quoted(named->first) +
                   ", not by its coordinates; the map it shows is only a view around it. Copy the place's own "
                   "coordinates.",
               at(named->second));
    }
    // A view, from a link that names no place.
    const auto value_at = [&](std::size_t from) {
        const std::size_t end = text.find_first_of("!&#?,/", from);
        return text.substr(from, end == std::string_view::npos ? end : end - from);
    };
    if (const std::size_t map = text.find("#map="); map != std::string_view::npos) {
        const std::size_t lat = text.find('/', map);
        const std::size_t lon = lat == std::string_view::npos ? lat : text.find('/', lat + 1);
        if (lon != std::string_view::npos) {
            return read_signed_degrees(value_at(lat + 1), at(lat + 1), value_at(lon + 1), at(lon + 1), "a map link",
                                       options);
        }
    }
    if (const std::size_t view = text.find("/@"); view != std::string_view::npos) {
        const std::string_view lat = value_at(view + 2);
        const std::size_t lon = view + 2 + lat.size();
        if (lon < text.size() && text[lon] == ',') {
            return read_signed_degrees(lat, at(view + 2), value_at(lon + 1), at(lon + 1), "a map link", options);
        }
    }
    refuse("This link holds no position that Vemlor reads; copy the position itself.", 0);
}

}  // namespace vemlor::reading
