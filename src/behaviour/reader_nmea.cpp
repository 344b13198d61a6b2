// NMEA 0183 sentences, as GPS receivers send them.

#include "behaviour/reader_parts.hpp"

#include <array>
#include <optional>

namespace vemlor::reading {

namespace {

// A half as NMEA writes it: DDMM.mmm or DDDMM.mmm, then its letter.
Side nmea_side(std::string_view digits, std::string_view letter, bool latitude, std::size_t at) {
    // Where there is no full stop, find gives npos, so the smaller value is the length and whole
    // minutes are accepted too.
    const std::size_t whole = std::min(digits.find('.'), digits.size());
    const std::size_t degree_digits = latitude ? 2 : 3;
    const auto number = signed_decimal(digits);
    // A sign is refused, since the letter alone says the way. The exact count of whole digits
    // keeps leading zeros compulsory and makes split_digits give two parts: 4530.250 becomes 45
    // and 30.250, 12215.5 becomes 122 and 15.5.
    if (!number || number->first != 0 || whole != degree_digits + 2) {
        refuse(quoted(digits) + ": an NMEA " + (latitude ? "latitude is DDMM.mmm" : "longitude is DDDMM.mmm") + ".", at);
    }
    const std::string_view letters = latitude ? "NS" : "EW";
    if (letter.size() != 1 || letters.find(letter[0]) == std::string_view::npos) {
        refuse(std::string("An NMEA ") + (latitude ? "latitude" : "longitude") + " is followed by its letter, " +
                   letters[0] + " or " + letters[1] + ".",
               at);
    }
    Side side;
    side.parts = split_digits(0, digits, whole, degree_digits, at);
    // The cast holds because the check above leaves only N, S, E or W, the enumerators' own
    // values. S and E pass here and are refused in finish.
    side.letter = static_cast<Hemisphere>(letter[0]);
    // One past the comma that parts the digits from their letter.
    side.letter_at = at + digits.size() + 1;
    side.at = at;
    return side;
}

}  // namespace

// $--GGA, $--RMC and $--GLL sentences, their checksum checked where it is
// written; and their position fields alone, DDMM.mmm,N,DDDMM.mmm,W.
std::optional<PastedPosition> read_nmea(std::string_view body, std::size_t offset, ReadingOptions options) {
    // The body must not be empty: its first character is read unchecked.
    const bool whole_sentence = body[0] == '$';
    if (!whole_sentence) {  // DDMM.mmm,N,...: a letter alone between the first two commas
        const std::size_t comma = body.find(',');
        if (comma == std::string_view::npos || comma + 2 >= body.size() || body[comma + 2] != ',') return std::nullopt;
    }
    std::array<std::string_view, 16> fields{};
    std::array<std::size_t, 16> starts{};
    std::size_t count = 0;
    std::string_view sentence = body;
    if (whole_sentence) {
        if (const std::size_t star = body.find('*'); star != std::string_view::npos) {
            const std::string_view written = body.substr(star + 1);
            unsigned sum = 0;
            // The checksum is the exclusive or of the characters between $ and *, neither of them
            // included.
            for (char c : body.substr(1, star - 1)) sum ^= static_cast<unsigned char>(c);
            unsigned stated = 0;
            const auto hex = [](char c) {
                return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            };
            if (written.size() != 2 || hex(written[0]) < 0 || hex(written[1]) < 0) {
                refuse("An NMEA sentence ends in * and two hexadecimal digits, its checksum.", offset + star + 1);
            }
            // For example, *4A states 4 * 16 + 10 = 74.
            stated = static_cast<unsigned>(hex(written[0]) * 16 + hex(written[1]));
            if (stated != sum) {
                refuse("The checksum of this NMEA sentence does not match it: the sentence was changed or cut. Copy "
                       "it again.",
                       offset + star + 1);
            }
            // Without this cut the last field would keep the checksum, and a GLL status of V at
            // the end would not compare equal to V.
            sentence = body.substr(0, star);
        }
    }
    for (std::size_t from = 0;;) {
        const std::size_t comma = sentence.find(',', from);
        // Fields past the sixteenth are dropped; the highest index read below is 6. Empty fields
        // are kept, so each index stays true to its place.
        if (count == fields.size()) break;
        starts[count] = offset + from + 1;
        fields[count++] = sentence.substr(from, comma == std::string_view::npos ? comma : comma - from);
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    std::size_t lat = 0;
    if (!whole_sentence) {
        // Anything but this shape yields nothing rather than a refusal. Past this point a bad
        // number or a wrong longitude letter is refused by nmea_side.
        if (count != 4 || fields[1].size() != 1 || fields[3].size() != 1 || std::string_view("NS").find(fields[1][0]) == std::string_view::npos) {
            return std::nullopt;
        }
    } else {
        const std::string_view id = fields[0];
        // $GPGGA gives GGA; the two characters after the $ may be any. An id of another length
        // leaves the type empty and ends in the refusal below.
        const std::string_view type = id.size() == 6 ? id.substr(3) : std::string_view();
        bool fix = true;
        if (type == "GGA") {
            lat = 2;
            fix = count > 6 && !fields[6].empty() && fields[6] != "0";
        } else if (type == "RMC") {
            lat = 3;
            fix = count > 2 && fields[2] == "A";
        } else if (type == "GLL") {
            lat = 1;
            // The status may be missing from a short GLL sentence, so only a written V counts as
            // no fix.
            fix = count <= 6 || fields[6] != "V";
        } else {
            refuse("This NMEA " + quoted(id) + " sentence holds no position that Vemlor reads; GGA, RMC and GLL "
                   "sentences do.",
                   offset + 1);
        }
        // Both halves with their letters take four fields from lat on, so this also keeps a cut
        // sentence from being read past its end.
        if (!fix || count < lat + 4 || fields[lat].empty()) {
            refuse("This NMEA " + std::string(type) + " sentence says the receiver had no fix: it holds no position.",
                   offset + 1);
        }
    }
    Side latitude = nmea_side(fields[lat], fields[lat + 1], true, starts[lat]);
    Side longitude = nmea_side(fields[lat + 2], fields[lat + 3], false, starts[lat + 2]);
    // Both halves carry letters, so their order proves nothing and the option for an unsigned
    // longitude has no effect. Both have two parts, which gives the DMm row.
    return finish(latitude, longitude, false, options);
}

}  // namespace vemlor::reading
