// Any bytes, taken as a pasted position:
// - reading never crashes, and what it accepts is one plain decimal number in
//   every field of one row;
// - pasted into the headless window and copied back out, each notation line
//   that reads reads back to the texts of the row it was copied from.
// Time linear in the length: libFuzzer's -timeout flags a slow input.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "fuzz_failure.hpp"
#include "behaviour/position_reader.hpp"
#include "headless/headless_host.hpp"
#include "notation/characters.hpp"
#include "number_text/number_text.hpp"

namespace {

using namespace vemlor;

using vemlor::fuzz::fail;

bool has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The text as it shows: without the characters that show as nothing, and
// with a plain space for each space copied text holds where a space was meant
// (no-break, narrow no-break, thin: is_space). An accepted text is valid
// UTF-8, so neither change joins or splits a character.
std::string visible(std::string_view text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size();) {
        const Character c = decode_utf8(text, i);
        if (is_space(c.code)) {
            shown += ' ';
        } else if (c.code != 0x200B && c.code != 0x2060 && c.code != 0xFEFF) {
            shown += text.substr(i, c.bytes);
        }
        i += c.bytes;
    }
    return shown;
}

// Forms whose signs, or fields, not letters, say the way: geo: URIs, links,
// ISO 6709 (which ends in a slash), objects, geometry, NMEA sentences and
// XMP, whose fields say it.
bool signed_form(std::string_view text) {
    std::string lowered;
    for (char c : text) lowered += lower(c);
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return has(lowered, "geo:") || has(lowered, "http") || (last != std::string_view::npos && text[last] == '/') ||
           has(text, "{") || has(lowered, "<coordinates>") || has(lowered, "point") || has(text, "$") ||
           has(lowered, "gpslatitude");
}

// An ARINC 424 name, whose letter N stands for north and west: 5250N, 52N50,
// perhaps with a full stop after it, and with labels before it or none
// (gps position= 5250N): nothing but letters, blanks, = and :.
bool arinc_name(std::string_view text) {
    std::size_t last = text.find_last_not_of(" \t\r\n");
    if (last != std::string_view::npos && last > 0 && text[last] == '.') --last;  // a full stop after it
    if (last == std::string_view::npos || last < 4) return false;
    const std::size_t first = last - 4;
    const std::string_view name = text.substr(first, 5);
    const std::size_t letter = name[4] == 'N' ? 4 : 2;
    for (std::size_t k = 0; k < 5; ++k) {
        if (k == letter ? name[k] != 'N' : (name[k] < '0' || name[k] > '9')) return false;
    }
    const std::string_view before = text.substr(0, first);
    if (before.find_first_not_of(" \t\r\n") == std::string_view::npos) return true;
    if (std::string_view(" \t=:").find(before.back()) == std::string_view::npos) return false;
    for (const char c : before) {
        const char l = lower(c);
        if (!((l >= 'a' && l <= 'z') || has(" \t\r\n=:", std::string_view(&c, 1)))) return false;
    }
    return true;
}

// The text without a name in parentheses at its end, which says nothing of the way.
std::string_view without_trailing_name(std::string_view text) {
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    if (last == std::string_view::npos || text[last] != ')') return text;
    const std::size_t open = text.rfind('(');
    if (open == std::string_view::npos || text.substr(open).find_first_of("0123456789") != std::string_view::npos) {
        return text;
    }
    return text.substr(0, open);
}

// East, south or a plus longitude in an accepted reading, or a longitude
// that its text does not make west.
void check_ways(std::string_view written, const PastedPosition& position, bool west_asked) {
    const std::string shown = visible(written);
    std::string_view text = shown;
    std::string_view longitude;
    for (const auto& [field, field_text] : position.fields) {
        if (info(field).half == Half::Longitude && longitude.empty()) longitude = field_text;
    }
    if (!longitude.empty() && longitude[0] == '+') fail("a longitude with a plus sign was read");
    const bool zero = longitude.find_first_of("123456789") == std::string_view::npos;
    const bool lettered = has(text, "W") || has(text, "w");
    const bool minus = has(text, "-") || has(text, "\u2212");
    const bool unsigned_ddd = position.row == Row::Ddd && longitude[0] != '-';
    if (!west_asked && !zero && !arinc_name(without_trailing_name(text)) && !(unsigned_ddd ? lettered : lettered || minus)) {
        fail("a longitude that its text does not make west was read");
    }
    if (signed_form(text)) return;
    text = without_trailing_name(text);
    // Each run of letters: a word read whole, or letters read one by one.
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = i;
        while (end < text.size() && ((text[end] >= 'a' && text[end] <= 'z') || (text[end] >= 'A' && text[end] <= 'Z'))) ++end;
        if (end == i) {
            ++i;
            continue;
        }
        std::string word;
        for (char c : text.substr(i, end - i)) word += lower(c);
        if (word == "east" || word == "south") fail("a text naming east or south was read");
        const bool known = word.size() > 1 && (has("north west deg degree degrees min mins minute minutes sec secs "
                                                   "second seconds lat latitude lon long lng longitude gps position location coordinates "
                                                   "coordinate coords pos above below sea level",
                                                   word));
        for (std::size_t k = i; !known && k < end; ++k) {
            if (text[k] == 'E' || text[k] == 'e' || text[k] == 'S') fail("a text with a letter E or S was read");
        }
        i = end;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const PositionReading reading = read_position(text);
    const auto* position = std::get_if<PastedPosition>(&reading);
    if (position == nullptr) {
        if (std::get<PositionRefusal>(reading).message.empty()) fail("a refusal without a reason");
        const PositionReading west = read_position(text, {.unsigned_longitude_is_west = true});
        if (const auto* read_west = std::get_if<PastedPosition>(&west)) check_ways(text, *read_west, true);
        return 0;
    }
    for (const auto& [field, field_text] : position->fields) {
        if (info(field).row != position->row) fail("a field of another row");
        if (!is_plain_decimal(field_text)) fail("a field text that is no plain decimal");
    }
    check_ways(text, *position, false);
    const PositionReading west = read_position(text, {.unsigned_longitude_is_west = true});
    if (const auto* also = std::get_if<PastedPosition>(&west); also == nullptr || !(*also == *position)) {
        fail("a text read without --west reads otherwise with it");
    }

    HeadlessHost host;
    if (host.paste(text)) fail("the window refused what the reader accepted");
    const std::vector<std::string> lines = host.copy_all();
    for (std::size_t n = 0; n + 1 < lines.size(); ++n) {  // the last line is the route code
        const PositionReading back = read_position(lines[n]);
        const auto* copied = std::get_if<PastedPosition>(&back);
        if (copied == nullptr) continue;  // seconds rounded to 60.0, say
        for (const auto& [field, field_text] : copied->fields) {
            if (host.sheet().text(field) != field_text) fail("a copied line reads back to other texts");
        }
    }
    return 0;
}
