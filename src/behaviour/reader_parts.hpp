#pragma once

// The parts of the position reader, for its own files only: the characters
// it knows, a refusal on its way out, a half's parts and the way it lies,
// and each form's reader. read_position, in position_reader.cpp, is the one
// entry; it tries the forms in the order a text's first characters call for.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "behaviour/position_reader.hpp"
#include "notation/characters.hpp"
#include "notation/limits.hpp"

namespace vemlor::reading {

// ---------------------------------------------------------------------------
// Characters (reader_characters.cpp)

// Digits, blanks and UTF-8 are the notation's (notation/characters.hpp);
// these are the characters only a pasted position holds.
inline bool is_digit_byte(std::string_view text, std::size_t k) { return k < text.size() && is_digit(text[k]); }
inline bool is_minus(char32_t c) { return c == U'-' || c == 0x2212; }
inline char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Characters that show as nothing, which a copied text may hold anywhere.
inline bool is_zero_width(char32_t c) { return c == 0x200B || c == 0x2060 || c == 0xFEFF; }

bool same_letters(std::string_view word, std::string_view lower_case);
bool starts_with_letters(std::string_view text, std::string_view lower_case);
// Characters from the start of the text up to byte k, plus those before it.
std::size_t characters_to(std::string_view text, std::size_t k, std::size_t before);

// A refusal on its way out of the reader.
struct Refused {
    PositionRefusal refusal;
};

[[noreturn]] void refuse(std::string message, std::size_t at);

// ---------------------------------------------------------------------------
// A half's parts and the way it lies (reader_parts.cpp)

enum class Hemisphere : char { North = 'N', South = 'S', East = 'E', West = 'W' };

inline bool names_latitude(Hemisphere h) { return h == Hemisphere::North || h == Hemisphere::South; }

// The parts of a half as written: degrees, then minutes, then seconds.
struct Parts {
    char sign = 0;
    std::array<std::string_view, 3> digits{};
    std::array<std::size_t, 3> at{};
    std::size_t count = 0;
};

struct Side {
    Parts parts;
    std::optional<Hemisphere> letter;  // as written, or as the signs of a signed form say
    std::size_t letter_at = 0;
    std::size_t at = 0;  // its first character
};

// The position of a number's decimal mark, or its length.
inline std::size_t decimal_mark_in(std::string_view digits, std::size_t from = 0) {
    while (from < digits.size() && digits[from] != '.' && digits[from] != ',') ++from;
    return from;
}

inline bool has_decimals(std::string_view digits) { return decimal_mark_in(digits) < digits.size(); }

// How a number's digits compare with a whole number, digit by digit, so that
// 90.0000000000000000001 is beyond 90: -1, 0 or 1.
inline int compare_with(std::string_view digits, unsigned limit) {
    std::size_t k = 0;
    while (k < digits.size() && digits[k] == '0') ++k;
    const std::size_t mark = decimal_mark_in(digits, k);
    if (mark - k > 3) return 1;
    unsigned whole = 0;
    for (std::size_t n = k; n < mark; ++n) whole = whole * 10 + static_cast<unsigned>(digits[n] - '0');
    if (whole != limit) return whole < limit ? -1 : 1;
    for (std::size_t n = mark; n < digits.size(); ++n) {
        if (digits[n] >= '1' && digits[n] <= '9') return 1;
    }
    return 0;
}

inline bool is_zero(const Parts& parts) {
    for (std::size_t n = 0; n < parts.count; ++n) {
        if (compare_with(parts.digits[n], 0) != 0) return false;
    }
    return true;
}

inline std::size_t sign_at(const Parts& parts) { return parts.at[0] - (parts.sign != 0 ? 1 : 0); }

// Splits a run of digits into degrees, minutes and seconds, the degrees
// taking the digits that two or four for minutes and seconds leave.
Parts split_digits(char sign, std::string_view digits, std::size_t whole, std::size_t degree_digits, std::size_t at);
// Why halves in two notations are refused.
std::string two_notations(const Side& latitude, const Side& longitude);
// The checks every form ends in, and the fields. `by_order` says that only
// the order of the halves made the first one the latitude.
PastedPosition finish(Side& latitude, Side& longitude, bool by_order, ReadingOptions options);
// A signed decimal as signed forms write it: a sign, digits, at most one full stop.
std::optional<std::pair<char, std::string_view>> signed_decimal(std::string_view text);
// Turns the signs of a signed form into the way each half lies.
PastedPosition finish_signed(Side latitude, Side longitude, std::string_view form, ReadingOptions options);
// Two signed decimal degrees, as geo: URIs and map links hold them.
PastedPosition read_signed_degrees(std::string_view lat, std::size_t lat_at, std::string_view lon, std::size_t lon_at,
                                   std::string_view form, ReadingOptions options);

// ---------------------------------------------------------------------------
// The forms, each in its own file

// Written out (reader_written.cpp).
PastedPosition read_written(std::string_view body, std::size_t chars_before, ReadingOptions options);
// The same with a letter on each half, as in each of two notations; nothing
// where the text holds fewer than two letters, so that a probe of a text
// that has none costs no refusal.
std::optional<PastedPosition> read_lettered(std::string_view body, std::size_t chars_before, ReadingOptions options);
// One position written two or three times (reader_twice.cpp); nothing where
// the text is not so written.
std::optional<PastedPosition> read_twice(std::string_view body, std::size_t chars_before, ReadingOptions options);
// A position as a message writes it: 45 30 15 N, 122 15 30 W.
std::string reading_of(const PastedPosition& position);
// geo: URIs and map links (reader_links.cpp).
PastedPosition read_geo_uri(std::string_view text, std::size_t offset, ReadingOptions options);
PastedPosition read_map_link(std::string_view text, std::size_t offset, ReadingOptions options);
// ISO 6709 (reader_iso6709.cpp).
bool looks_like_iso6709(std::string_view text);
PastedPosition read_iso6709(std::string_view text, std::size_t offset, ReadingOptions options);
// Chart notation and ARINC 424 names (reader_aviation.cpp).
std::string_view minutes_as_charts_write_them(std::string_view body, std::string& moved_text);
std::optional<PastedPosition> read_arinc(std::string_view body, std::size_t offset, ReadingOptions options);
bool is_arinc_name(std::string_view text);
// A number, a quadrant letter and a number that are an ARINC 424 name once
// their blanks and a sentence's full stop are taken out (79 N79, 04N04.) are
// refused, with both readings: the name means another position than the
// halves do.
void refuse_a_name_read_as_halves(std::string_view body, const PastedPosition& reading, std::size_t at);
// NMEA 0183 (reader_nmea.cpp).
std::optional<PastedPosition> read_nmea(std::string_view body, std::size_t offset, ReadingOptions options);
// Geometry, objects, labels and what follows a position (reader_geometry.cpp).
std::optional<PastedPosition> read_geometry(std::string_view body, std::size_t offset, ReadingOptions options);
std::optional<PastedPosition> read_xmp(std::string_view body, std::size_t offset, ReadingOptions options);
std::optional<PastedPosition> read_object(std::string_view body, std::size_t offset, ReadingOptions options);
std::optional<std::size_t> after_label(std::string_view body);
std::size_t before_trailer(std::string_view body);

}  // namespace vemlor::reading
