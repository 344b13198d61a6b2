// ISO 6709, as photo and video metadata write a position.

#include "behaviour/reader_parts.hpp"

#include <algorithm>
#include <optional>

namespace vemlor::reading {

// ISO 6709, as photo and video metadata write it: +DD.D-DDD.D/,
// +DDMM.M-DDDMM.M/ or +DDMMSS.S-DDDMMSS.S/, then perhaps a height and a CRS.
bool looks_like_iso6709(std::string_view text) {
    // The closing slash is what read_iso6709 leans on: no number can take it in, so its index
    // stays inside the text.
    return text.size() > 2 && (text[0] == '+' || text[0] == '-') && text.back() == '/' &&
           text.find(' ') == std::string_view::npos;
}

PastedPosition read_iso6709(std::string_view text, std::size_t offset, ReadingOptions options) {
    std::size_t i = 0;
    // Takes a sign and the digits and points after it, leaving i on the first character beyond;
    // without a sign it returns nothing and i stays put.
    const auto next_number = [&]() -> std::optional<std::pair<std::string_view, std::size_t>> {
        if (i >= text.size() || (text[i] != '+' && text[i] != '-')) return std::nullopt;
        const std::size_t start = i++;
        while (i < text.size() && (is_digit_byte(text, i) || text[i] == '.')) ++i;
        return std::pair{text.substr(start, i - start), start};
    };
    std::array<Side, 2> sides;
    for (std::size_t n = 0; n < 2; ++n) {
        const auto number = next_number();
        const auto value = number ? signed_decimal(number->first) : std::nullopt;
        if (!value) refuse("An ISO 6709 position starts with a signed latitude, then a signed longitude.", offset + i + 1);
        const std::string_view digits = value->second;
        // The count of digits before the point tells the form: in +453015-1221530/ the latitude
        // has 6, two for degrees plus four, and the longitude 7, three plus four. Degrees
        // therefore need their leading zeros: -75.5 is refused, -075.5 is taken.
        const std::size_t whole = std::min(digits.find('.'), digits.size());
        const std::size_t degree_digits = n == 0 ? 2 : 3;
        if (whole != degree_digits && whole != degree_digits + 2 && whole != degree_digits + 4) {
            refuse(quoted(number->first) + ": an ISO 6709 " + (n == 0 ? "latitude" : "longitude") + " has " +
                       std::to_string(degree_digits) + ", " + std::to_string(degree_digits + 2) + " or " +
                       std::to_string(degree_digits + 4) + " digits before its decimal mark.",
                   offset + number->second + 1);
        }
        // Positions count from 1, and the digits start one past the sign: with offset 0, the
        // longitude of +453015-1221530/ has its sign at 8 and its digits from 9.
        sides[n].parts = split_digits(value->first, digits, whole, degree_digits, offset + number->second + 2);
        sides[n].at = offset + number->second + 1;
    }
    // A height is checked to be a number, then dropped. The sign just seen means next_number
    // returns a value here.
    if (text[i] == '+' || text[i] == '-') {
        const auto height = next_number();
        if (!signed_decimal(height->first)) refuse(quoted(height->first) + " is not a height.", offset + height->second + 1);
    }
    if (starts_with_letters(text.substr(i), "crs")) {
        // The name between "CRS" and the closing slash: CRSWGS_84/ gives WGS_84, compared without
        // regard to case.
        const std::string_view crs = text.substr(i + 3, text.size() - 1 - (i + 3));
        if (!same_letters(crs, "wgs_84") && !same_letters(crs, "wgs84") && !same_letters(crs, "epsg:4326")) {
            refuse("Only positions on WGS 84 are read; this one is on " + quoted(crs) + ".", offset + i + 1);
        }
        i = text.size() - 1;
    }
    // Only the closing slash may remain: +45.5-122.25/x/ stops at its first slash and is refused
    // at character 13.
    if (i != text.size() - 1) {
        refuse(described(text.substr(i), decode_utf8(text, i)) + " does not belong in an ISO 6709 position.", offset + i + 1);
    }
    return finish_signed(sides[0], sides[1], "ISO 6709", options);
}

}  // namespace vemlor::reading
