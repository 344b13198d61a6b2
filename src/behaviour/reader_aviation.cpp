// Chart and aviation notations: decimal minutes after the mark, ARINC 424 names.

#include "behaviour/reader_parts.hpp"

#include <array>
#include <optional>
#include <string>

namespace vemlor::reading {

// Chart notation writes decimal minutes after the minute mark: 45°30'.2N is
// 30.2 minutes. The same text with each such mark moved after its decimals,
// of the same length, made in `moved_text`; the text itself where it has none.
std::string_view minutes_as_charts_write_them(std::string_view body, std::string& moved_text) {
    constexpr std::array<std::string_view, 5> kMinuteMarks{"'", "\u2032", "\u2019", "\u2018", "\u00B4"};
    std::string* moved = nullptr;
    for (std::size_t point = body.find('.'); point != std::string_view::npos; point = body.find('.', point + 1)) {
        // The last byte of each mark: ' and the ends of ′ ’ ‘ ´.
        const char before = point > 0 ? body[point - 1] : 0;
        if (before != '\'' && before != '\xB2' && before != '\x99' && before != '\x98' && before != '\xB4') continue;
        if (!is_digit_byte(body, point + 1)) continue;
        for (std::string_view mark : kMinuteMarks) {
            if (point < mark.size() + 1 || body.substr(point - mark.size(), mark.size()) != mark ||
                !is_digit_byte(body, point - mark.size() - 1)) {
                continue;
            }
            if (moved == nullptr) {
                moved = &moved_text;
                moved->assign(body);
            }
            std::size_t end = point + 1;
            while (is_digit_byte(body, end)) ++end;
            const std::size_t from = point - mark.size();
            std::string& text = *moved;
            text.replace(from, end - from, std::string(body.substr(point, end - point)) + std::string(mark));
            break;
        }
    }
    return moved == nullptr ? body : std::string_view(*moved);
}

// ARINC 424 names a whole-degree position in five characters, the letter
// saying the quadrant and where it stands the longitude's hundreds: 5250N is
// 52N 50W, 52N50 is 52N 150W. N is north and west, E north and east, S south
// and east, W south and west.
bool is_arinc_name(std::string_view text) {
    if (text.size() != 5) return false;
    const bool last = std::string_view("NESW").find(text[4]) != std::string_view::npos;
    const bool middle = std::string_view("NESW").find(text[2]) != std::string_view::npos;
    if (!last && !middle) return false;
    for (std::size_t k = 0; k < 5; ++k) {
        if (k != (last ? 4U : 2U) && !is_digit_byte(text, k)) return false;
    }
    return true;
}

namespace {

// Where an ARINC 424 name's quadrant letter stands, and the quadrant in words.
std::size_t quadrant_at(std::string_view name) { return is_digit_byte(name, 2) ? 4 : 2; }

std::string_view quadrant_words(char letter) {
    if (letter == 'N') return "north and west";
    if (letter == 'E') return "north and east";
    return letter == 'S' ? "south and east" : "south and west";
}

}  // namespace

std::optional<PastedPosition> read_arinc(std::string_view body, std::size_t offset, ReadingOptions options) {
    if (!is_arinc_name(body)) return std::nullopt;
    const bool last = quadrant_at(body) == 4;
    const char quadrant = body[quadrant_at(body)];
    if (quadrant != 'N') {
        refuse(std::string("As an ARINC 424 name, ") + quoted(body) + " lies " + std::string(quadrant_words(quadrant)) +
                   "; Vemlor works with positions north and west.",
               offset + (last ? 5 : 3));
    }
    std::string longitude(last ? "" : "1");  // a letter in the middle stands for the hundred
    longitude += body.substr(last ? 2 : 3, 2);
    Side latitude;
    latitude.parts.digits[0] = body.substr(0, 2);
    latitude.parts.at[0] = offset + 1;
    latitude.parts.count = 1;
    latitude.letter = Hemisphere::North;
    latitude.at = offset + 1;
    Side west;
    west.parts.digits[0] = longitude;
    west.parts.at[0] = offset + (last ? 3 : 4);
    west.parts.count = 1;
    west.letter = Hemisphere::West;
    west.at = west.parts.at[0];
    return finish(latitude, west, false, options);
}

void refuse_a_name_read_as_halves(std::string_view body, const PastedPosition& reading, std::size_t at) {
    std::string name;
    for (const char c : body) {
        if (!is_blank_byte(c)) name += c;
        if (name.size() > 8) return;  // longer than a name and a sentence's end
    }
    while (!name.empty() && name.back() == '.') name.pop_back();
    if (!is_arinc_name(name)) return;
    const char quadrant = name[quadrant_at(name)];
    std::string as_name;
    if (quadrant == 'N') {
        as_name = reading_of(*read_arinc(name, 0, {}));
    } else {
        as_name = "a position " + std::string(quadrant_words(quadrant));
    }
    refuse(quoted(body) + " reads as " + reading_of(reading) + ", or as the ARINC 424 name " + quoted(name) + ": " +
               as_name + ". Write the name by itself, or put a comma between latitude and longitude.",
           at);
}

}  // namespace vemlor::reading
