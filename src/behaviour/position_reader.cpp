// The reader's one entry: the text made plain (characters that show as
// nothing taken out, the ends trimmed, a label and a trailing name set
// aside), then handed to the form its first characters call for; each form
// reads in a file of its own (reader_parts.hpp names them).

#include "behaviour/position_reader.hpp"

#include <string>

#include "behaviour/reader_parts.hpp"

namespace vemlor {
namespace {

using namespace reading;

// The text without the characters that show as nothing; the same text where
// it has none, or where it holds bytes that are no UTF-8 text, which taking
// them out could join into a character (E2, then FEFF, then 88 92 is no
// minus sign), and which are refused as they stand. A text without them is
// made in `kept`.
std::string_view without_zero_width(std::string_view text, std::string& kept) {
    const auto zero_width_at = [&](std::size_t k) {
        return k + 2 < text.size() && is_zero_width(decode_utf8(text, k).code);
    };
    bool any = false;
    for (char lead : {'\xE2', '\xEF'}) {  // the lead byte of each
        for (std::size_t k = text.find(lead); k != std::string_view::npos && !any; k = text.find(lead, k + 1)) {
            any = zero_width_at(k);
        }
    }
    if (!any) return text;
    std::size_t from = 0;
    for (std::size_t k = 0; k < text.size();) {
        if (static_cast<unsigned char>(text[k]) < 0x80U) {
            ++k;
            continue;
        }
        const Character c = decode_utf8(text, k);
        if (is_malformed(c)) return text;
        if (is_zero_width(c.code)) {
            if (from == 0) kept.clear();
            kept.append(text.substr(from, k - from));
            from = k + c.bytes;
        }
        k += c.bytes;
    }
    if (from == 0) return text;
    kept.append(text.substr(from));
    return kept;
}

PastedPosition read_body(std::string_view body, std::size_t chars_before, ReadingOptions options);

PastedPosition read(std::string_view text, ReadingOptions options) {
    std::string kept;
    text = without_zero_width(text, kept);
    // Blanks and line ends at the ends are no part of it.
    std::size_t first = 0;
    std::size_t chars_before = 0;
    while (first < text.size()) {
        const Character c = decode_utf8(text, first);
        if (!is_blank(c.code) && c.code != U'\n' && c.code != U'\r') break;
        first += c.bytes;
        ++chars_before;
    }
    std::size_t last = text.size();
    while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t' || text[last - 1] == '\n' ||
                            text[last - 1] == '\r')) {
        --last;
    }
    const std::string_view body = text.substr(first, last - first);
    if (body.empty()) refuse("There is no position to read.", 0);
    if (body.find('\n') != std::string_view::npos || body.find('\r') != std::string_view::npos) {
        refuse("A position is one line; this text has more than one.", 0);
    }
    return read_body(body, chars_before, options);
}

PastedPosition read_body(std::string_view body, std::size_t chars_before, ReadingOptions options) {
    if (const auto label = after_label(body)) {
        std::size_t from = *label;
        while (from < body.size() && (body[from] == ' ' || body[from] == '\t')) ++from;
        if (from == body.size()) refuse("There is no position after its label.", 0);
        return read_body(body.substr(from), characters_to(body, from, chars_before), options);
    }
    if (const std::size_t end = before_trailer(body); end < body.size() && end > 0) body = body.substr(0, end);
    // The form its first character may start: a URI, ISO 6709, NMEA, a
    // geometry, an object, or written.
    switch (lower(body[0])) {
        case '$':
            return *read_nmea(body, chars_before, options);
        case 'e':
        case '<':
            if (auto xmp = read_xmp(body, chars_before, options)) return std::move(*xmp);
            [[fallthrough]];
        case 'p':
        case '{':
            if (auto geometry = read_geometry(body, chars_before, options)) return std::move(*geometry);
            if (auto object = read_object(body, chars_before, options)) return std::move(*object);
            break;
        case 'g':
            if (starts_with_letters(body, "geo:")) return read_geo_uri(body, chars_before, options);
            break;
        case 'h':
            if (starts_with_letters(body, "http://") || starts_with_letters(body, "https://")) {
                return read_map_link(body, chars_before, options);
            }
            break;
        case '+':
        case '-':
            if (looks_like_iso6709(body)) return read_iso6709(body, chars_before, options);
            break;
        default: break;
    }
    if (auto arinc = read_arinc(body, chars_before, options)) return std::move(*arinc);
    if (is_digit_byte(body, 0)) {
        if (auto fields = read_nmea(body, chars_before, options)) return std::move(*fields);
    }
    std::string moved;
    const std::string_view written = minutes_as_charts_write_them(body, moved);
    if (auto twice = read_twice(written, chars_before, options)) return std::move(*twice);
    return read_written(written, chars_before, options);
}


}  // namespace

PositionReading read_position(std::string_view text, ReadingOptions options) {
    try {
        return read(text, options);
    } catch (const Refused& refused) {
        return refused.refusal;
    }
}

std::string refusal_text(const PositionRefusal& refusal) {
    if (refusal.at == 0) return refusal.message;
    return refusal.message + " (at character " + std::to_string(refusal.at) + ")";
}

}  // namespace vemlor
