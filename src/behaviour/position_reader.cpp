#include "behaviour/position_reader.hpp"

#include <array>
#include <cstdint>
#include <optional>

#include "behaviour/event_routing.hpp"
#include "number_text/number_text.hpp"

namespace vemlor {
namespace {

// ---------------------------------------------------------------------------
// Characters

// One character of UTF-8 text and its length in bytes; a byte that starts no
// valid sequence is taken alone, as U+FFFD.
struct Character {
    char32_t code;
    std::size_t bytes;
};

Character decode(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80U) return {lead, 1};
    std::size_t length = 0;
    char32_t code = 0;
    if ((lead & 0xE0U) == 0xC0U) {
        length = 2;
        code = lead & 0x1FU;
    } else if ((lead & 0xF0U) == 0xE0U) {
        length = 3;
        code = lead & 0x0FU;
    } else if ((lead & 0xF8U) == 0xF0U) {
        length = 4;
        code = lead & 0x07U;
    } else {
        return {0xFFFD, 1};
    }
    if (i + length > text.size()) return {0xFFFD, 1};
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0U) != 0x80U) return {0xFFFD, 1};
        code = (code << 6U) | (byte(i + k) & 0x3FU);
    }
    // An overlong form would pass a character off as another: C0 B0 as 0.
    constexpr std::array<char32_t, 5> kLeast{0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {0xFFFD, 1};
    return {code, length};
}

bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool is_blank(char32_t c) { return c == U' ' || c == 0x00A0 || c == 0x202F || c == 0x2009; }
bool is_minus(char32_t c) { return c == U'-' || c == 0x2212; }
bool is_ascii_letter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// Digits of other scripts, which read as no number here.
bool is_other_digit(char32_t c) {
    constexpr std::array<char32_t, 12> kZeros{0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66,
                                              0x0AE6, 0x0B66, 0x0BE6, 0x0C66, 0x0E50, 0xFF10};
    for (char32_t zero : kZeros) {
        if (c >= zero && c <= zero + 9) return true;
    }
    return false;
}

bool is_degree_mark(char32_t c) { return c == 0x00B0 || c == 0x00BA || c == 0x02DA; }
bool is_minute_mark(char32_t c) { return c == U'\'' || c == 0x2032 || c == 0x2019; }
bool is_second_mark(char32_t c) { return c == U'"' || c == 0x2033 || c == 0x201D; }

std::string quoted(std::string_view text) { return "\u201C" + std::string(text) + "\u201D"; }

// A refusal on its way out of the reader.
struct Refused {
    PositionRefusal refusal;
};

[[noreturn]] void refuse(std::string message, std::size_t at) { throw Refused{{std::move(message), at}}; }

// ---------------------------------------------------------------------------
// Tokens

enum class Kind : std::uint8_t { Number, Degree, Minute, Second, Colon, Separator, Letter };

enum class Hemisphere : char { North = 'N', South = 'S', East = 'E', West = 'W' };

bool names_latitude(Hemisphere h) { return h == Hemisphere::North || h == Hemisphere::South; }

struct Token {
    Kind kind;
    std::size_t at;      // character position, from 1
    bool blank_before;   // a blank stands between it and what comes before
    std::string_view digits;  // a number as written, without its sign; its decimal mark may be a comma
    char sign = 0;            // a number's sign as written: '+', '-' or none
    std::size_t whole_digits = 0;
    bool has_decimals = false;
    Hemisphere hemisphere = Hemisphere::North;
};

struct Scanner {
    Scanner(std::string_view body, bool commas_are_decimal, std::size_t chars_before, std::vector<Token>& list)
        : text(body), comma_is_decimal(commas_are_decimal), chars(chars_before), tokens(list) {
        if (tokens.capacity() > 4096) std::vector<Token>().swap(tokens);  // after a huge paste, let it go
        tokens.clear();
    }

    std::string_view text;
    bool comma_is_decimal;
    std::size_t i = 0;
    std::size_t chars;      // characters before i
    std::vector<Token>& tokens;  // kept from one reading to the next, so that reading allocates nothing
    bool blank = false;

    [[nodiscard]] Character peek(std::size_t at) const {
        if (at >= text.size()) return {0, 0};
        const auto lead = static_cast<unsigned char>(text[at]);
        return lead < 0x80U ? Character{lead, 1} : decode(text, at);  // ASCII, the common case, inline
    }

    void push(Token token) {
        token.blank_before = blank;
        blank = false;
        tokens.push_back(token);
    }

    void number(std::size_t at) {
        Token token{Kind::Number, at, false, {}};
        Character c = peek(i);
        if (c.code == U'+' || is_minus(c.code)) {
            token.sign = c.code == U'+' ? '+' : '-';
            advance(c);
        }
        const std::size_t start = i;
        while (i < text.size() && is_digit(static_cast<unsigned char>(text[i]))) {
            ++i;
            ++chars;
        }
        token.whole_digits = i - start;
        const char mark = i < text.size() ? text[i] : '\0';
        const bool decimal_point = mark == '.' || (mark == ',' && comma_is_decimal && token.whole_digits > 0);
        if (decimal_point && i + 1 < text.size() && is_digit(static_cast<unsigned char>(text[i + 1]))) {
            token.has_decimals = true;
            ++i;
            ++chars;
            while (i < text.size() && is_digit(static_cast<unsigned char>(text[i]))) {
                ++i;
                ++chars;
            }
            const char after = i < text.size() ? text[i] : '\0';
            if ((after == '.' || (after == ',' && comma_is_decimal)) && i + 1 < text.size() &&
                is_digit(static_cast<unsigned char>(text[i + 1]))) {
                refuse("A second decimal mark stands in one number.", chars + 1);
            }
            token.digits = text.substr(start, i - start);
        } else {
            token.digits = text.substr(start, i - start);
            if (mark == '.' && token.whole_digits > 0) {  // "45." is 45
                ++i;
                ++chars;
            }
        }
        push(token);
    }

    void advance(Character c) {
        i += c.bytes;
        ++chars;
    }

    // A run of letters: a hemisphere, a mark written as a letter, or a word
    // this reader does not know.
    void letters(std::size_t at) {
        const std::size_t start = i;
        while (i < text.size() && is_ascii_letter(static_cast<unsigned char>(text[i]))) {
            ++i;
            ++chars;
        }
        const std::string_view word = text.substr(start, i - start);
        if (known_word(word, at)) return;
        // Letters written together, as in 15sN: each must be known alone.
        for (std::size_t k = 0; k < word.size(); ++k) {
            if (!known_word(word.substr(k, 1), at + k)) refuse(quoted(word) + " is not part of a position.", at);
        }
    }

    static bool same_letters(std::string_view word, std::string_view lower) {
        if (word.size() != lower.size()) return false;
        for (std::size_t k = 0; k < word.size(); ++k) {
            const char c = word[k] >= 'A' && word[k] <= 'Z' ? static_cast<char>(word[k] - 'A' + 'a') : word[k];
            if (c != lower[k]) return false;
        }
        return true;
    }

    bool known_word(std::string_view word, std::size_t at) {
        const auto hemisphere = [&](Hemisphere h) {
            Token token{Kind::Letter, at, false, {}};
            token.hemisphere = h;
            push(token);
            return true;
        };
        const auto mark = [&](Kind kind) {
            push(Token{kind, at, false, {}});
            return true;
        };
        const auto is = [&](std::string_view lower) { return same_letters(word, lower); };
        if (is("n") || is("north")) return hemisphere(Hemisphere::North);
        if (is("e") || is("east")) return hemisphere(Hemisphere::East);
        if (is("w") || is("west")) return hemisphere(Hemisphere::West);
        if (is("d") || is("deg")) return mark(Kind::Degree);
        if (is("m") || is("min")) return mark(Kind::Minute);
        if (is("sec")) return mark(Kind::Second);
        if (word == "s") {
            // A small s straight after the number that follows the minutes is
            // the seconds mark; otherwise it is south.
            const std::size_t n = tokens.size();
            const bool after_minutes = !blank && n >= 2 && tokens[n - 1].kind == Kind::Number &&
                                       tokens[n - 2].kind == Kind::Minute;
            return after_minutes ? mark(Kind::Second) : hemisphere(Hemisphere::South);
        }
        if (is("s") || is("south")) return hemisphere(Hemisphere::South);
        return false;
    }

    // A digit, a full stop before a digit, or a sign before either.
    [[nodiscard]] bool starts_number(Character c) const {
        const auto point_then_digit = [&](std::size_t at) {
            return peek(at).code == U'.' && is_digit(peek(at + 1).code);
        };
        if (is_digit(c.code) || point_then_digit(i)) return true;
        const std::size_t next = i + c.bytes;
        return (c.code == U'+' || is_minus(c.code)) && (is_digit(peek(next).code) || point_then_digit(next));
    }

    void run() {
        while (i < text.size()) {
            if (is_digit(static_cast<unsigned char>(text[i]))) {  // the common case first
                number(chars + 1);
                continue;
            }
            const Character c = peek(i);
            const std::size_t at = chars + 1;
            if (is_blank(c.code)) {
                blank = true;
                advance(c);
            } else if (starts_number(c)) {
                number(at);
            } else if (is_degree_mark(c.code)) {
                advance(c);
                push(Token{Kind::Degree, at, false, {}});
            } else if (c.code == U'\'' && peek(i + 1).code == U'\'') {
                advance(c);
                advance(peek(i));
                push(Token{Kind::Second, at, false, {}});
            } else if (is_minute_mark(c.code)) {
                advance(c);
                push(Token{Kind::Minute, at, false, {}});
            } else if (is_second_mark(c.code)) {
                advance(c);
                push(Token{Kind::Second, at, false, {}});
            } else if (c.code == U':') {
                advance(c);
                push(Token{Kind::Colon, at, false, {}});
            } else if (c.code == U',' || c.code == U';' || c.code == U'/' || c.code == U'\t') {
                advance(c);
                push(Token{Kind::Separator, at, false, {}});
            } else if (is_ascii_letter(c.code)) {
                letters(at);
            } else if (is_other_digit(c.code)) {
                refuse("Only the digits 0 to 9 are read here; " + quoted(text.substr(i, c.bytes)) +
                           " is a digit of another script.",
                       at);
            } else {
                refuse(quoted(text.substr(i, c.bytes)) + " is not part of a position.", at);
            }
        }
    }
};

// ---------------------------------------------------------------------------
// Halves

using Span = std::pair<std::size_t, std::size_t>;  // tokens [first, second)

// Where the longitude begins when nothing but the numbers themselves tells.
std::size_t structural_split(const std::vector<Token>& tokens, Span span) {
    std::size_t numbers = 0;
    std::size_t with_degrees = 0;
    std::size_t second_with_degrees = 0;
    std::size_t groups = 0;  // runs of numbers joined by colons
    std::size_t second_group = 0;
    bool colons = false;
    for (std::size_t k = span.first; k < span.second; ++k) {
        if (tokens[k].kind == Kind::Colon) colons = true;
        if (tokens[k].kind != Kind::Number) continue;
        ++numbers;
        if (k + 1 < span.second && tokens[k + 1].kind == Kind::Degree && ++with_degrees == 2) second_with_degrees = k;
        if ((k == span.first || tokens[k - 1].kind != Kind::Colon) && ++groups == 2) second_group = k;
    }
    if (numbers == 0) refuse("There is no number in it.", 0);
    if (with_degrees >= 2) return second_with_degrees;
    if (colons && groups == 2) return second_group;
    if (!colons && (numbers == 2 || numbers == 4 || numbers == 6)) {
        std::size_t seen = 0;
        for (std::size_t k = span.first; k < span.second; ++k) {
            if (tokens[k].kind == Kind::Number && seen++ == numbers / 2) return k;
        }
    }
    refuse("Vemlor cannot tell where the latitude ends and the longitude begins; put a comma or a "
           "semicolon between them.",
           0);
}

std::pair<Span, Span> split_halves(const std::vector<Token>& tokens) {
    const std::size_t end = tokens.size();
    std::optional<std::size_t> separator;
    std::optional<std::size_t> first_letter;
    std::optional<std::size_t> second_letter;
    for (std::size_t k = 0; k < end; ++k) {
        if (tokens[k].kind == Kind::Separator) {
            if (separator) refuse("Only one separator may stand between the latitude and the longitude.", tokens[k].at);
            separator = k;
        } else if (tokens[k].kind == Kind::Letter) {
            (first_letter ? second_letter : first_letter) = first_letter && second_letter ? *second_letter : k;
        }
    }
    if (separator) return {{0, *separator}, {*separator + 1, end}};
    // Letters before each half, as in N45 30 W122 16, or after each, as in 4530N12216W.
    if (first_letter == 0 && second_letter) return {{0, *second_letter}, {*second_letter, end}};
    if (first_letter && *first_letter != 0) return {{0, *first_letter + 1}, {*first_letter + 1, end}};
    const std::size_t first = first_letter ? 1 : 0;  // a lone leading letter stays with the latitude
    const std::size_t at = structural_split(tokens, {first, end});
    return {{0, at}, {at, end}};
}

struct HalfText {
    std::optional<Hemisphere> letter;
    std::size_t letter_at = 0;
    std::array<const Token*, 3> numbers{};
    std::size_t count = 0;
    std::size_t at = 0;           // its first character
    bool letter_touches = false;  // the letter is written against its number, as in 4530N
};

HalfText parse_half(const std::vector<Token>& tokens, Span span, std::string_view which) {
    HalfText half;
    if (span.first >= span.second) refuse("The " + std::string(which) + " is missing.", 0);
    half.at = tokens[span.first].at;
    for (std::size_t k = span.first; k < span.second; ++k) {
        const Token& token = tokens[k];
        switch (token.kind) {
            case Kind::Letter:
                if (half.letter || (half.count > 0 && k + 1 != span.second)) {
                    refuse(quoted(std::string(1, static_cast<char>(token.hemisphere))) + " is left over.", token.at);
                }
                half.letter = token.hemisphere;
                half.letter_at = token.at;
                half.letter_touches = half.count == 0 ? (k + 1 < span.second && !tokens[k + 1].blank_before)
                                                      : !token.blank_before;
                break;
            case Kind::Number:
                if (half.count == 3) refuse("A position has at most three numbers to a half.", token.at);
                half.numbers[half.count++] = &token;
                break;
            case Kind::Degree:
            case Kind::Minute:
            case Kind::Second: {
                if (k == span.first || tokens[k - 1].kind != Kind::Number) {
                    refuse("A degree, minute or second mark stands without its number.", token.at);
                }
                const std::size_t index = half.count - 1;
                const Kind expected = std::array{Kind::Degree, Kind::Minute, Kind::Second}[index];
                if (token.kind != expected) {
                    refuse(index == 0 ? "The first number of a half is its degrees; write them before minutes or seconds."
                                      : "The marks are out of order: degrees, then minutes, then seconds.",
                           token.at);
                }
                break;
            }
            case Kind::Colon:
                if (k == span.first || tokens[k - 1].kind != Kind::Number || k + 1 >= span.second ||
                    tokens[k + 1].kind != Kind::Number) {
                    refuse("A colon stands only between two numbers.", token.at);
                }
                break;
            case Kind::Separator:
                refuse("Only one separator may stand between the latitude and the longitude.", token.at);
        }
    }
    if (half.count == 0) refuse("The " + std::string(which) + " has no number.", half.at);
    for (std::size_t n = 0; n < half.count; ++n) {
        const Token& number = *half.numbers[n];
        if (n > 0 && number.sign != 0) refuse("A sign stands only before the degrees.", number.at);
        if (n + 1 < half.count && number.has_decimals) refuse("Only the last number of a half may have decimals.", number.at);
    }
    return half;
}

// The parts of a half as written: degrees, then minutes, then seconds.
struct Parts {
    char sign = 0;
    std::array<std::string_view, 3> digits{};
    std::array<std::size_t, 3> at{};
    std::size_t count = 0;
};

// A flight plan code splits its digits into degrees, minutes and seconds:
// two degree digits for a latitude, three for a longitude.
std::optional<Parts> compact_parts(const HalfText& half, bool latitude) {
    if (half.count != 1 || !half.letter || !half.letter_touches) return std::nullopt;
    const Token& number = *half.numbers[0];
    const std::size_t degree_digits = latitude ? 2 : 3;
    const std::size_t w = number.whole_digits;
    if (number.sign != 0 || (w != degree_digits + 2 && w != degree_digits + 4)) return std::nullopt;
    Parts parts;
    std::size_t from = 0;
    for (std::size_t length : {degree_digits, std::size_t{2}, std::size_t{2}}) {
        if (from >= w) break;
        const bool last = from + length >= w;
        parts.digits[parts.count] = last ? number.digits.substr(from) : number.digits.substr(from, length);
        parts.at[parts.count++] = number.at + from;
        from += length;
    }
    return parts;
}

Parts written_parts(const HalfText& half) {
    Parts parts;
    parts.sign = half.numbers[0]->sign;
    for (std::size_t n = 0; n < half.count; ++n) {
        parts.digits[n] = half.numbers[n]->digits;
        parts.at[n] = half.numbers[n]->at + (n == 0 && parts.sign != 0 ? 1 : 0);
    }
    parts.count = half.count;
    return parts;
}

// A number's digits as a field holds them: the decimal mark a full stop.
std::string plain(std::string_view digits) {
    std::string text(digits);
    for (char& c : text) {
        if (c == ',') c = '.';
    }
    return text;
}

double value_of(std::string_view digits, std::size_t at) {
    try {
        if (digits.find(',') == std::string_view::npos) return read_number(digits);
        return read_number(plain(digits));
    } catch (const NumberError&) {
        refuse("The number " + shortened(digits) + " is too large to read.", at);
    }
}

using FieldTexts = std::array<std::string, 3>;

// Checks a half's range and sign, and writes its field texts.
FieldTexts field_texts(const HalfText& half, const Parts& parts, bool latitude, Row row) {
    const char* name = latitude ? "latitude" : "longitude";
    const std::size_t sign_at = parts.at[0] - (parts.sign != 0 ? 1 : 0);
    const bool negative = parts.sign == '-';
    if (half.letter == Hemisphere::South || (latitude && negative && !half.letter)) {
        refuse("Vemlor works with positions north and west; this one is south.", half.letter ? half.letter_at : sign_at);
    }
    if (half.letter == Hemisphere::East) {
        refuse("Vemlor works with positions north and west; this one is east.", half.letter_at);
    }
    if ((latitude && negative) || (!latitude && parts.sign == '+' && half.letter)) {
        refuse(std::string("The sign of the ") + name + " and its letter " + static_cast<char>(*half.letter) +
                   " disagree.",
               sign_at);
    }
    double total = 0.0;
    constexpr std::array<double, 3> kScale{1.0, 60.0, 3600.0};
    constexpr std::array<const char*, 3> kUnit{"degrees", "minutes", "seconds"};
    FieldTexts texts;
    for (std::size_t n = 0; n < parts.count; ++n) {
        const double value = value_of(parts.digits[n], parts.at[n]);
        texts[n] = parts.digits[n].find(',') == std::string_view::npos ? std::string(parts.digits[n]) : plain(parts.digits[n]);
        if (n > 0 && value >= 60.0) {
            refuse(texts[n] + " " + kUnit[n] + ": " + kUnit[n] + " must be below 60.", parts.at[n]);
        }
        total += value / kScale[n];
    }
    if (latitude && total > 90.0) refuse("A latitude lies from 0 to 90 degrees.", sign_at);
    if (!latitude && total > 180.0) refuse("A longitude lies from 0 to 180 degrees.", sign_at);
    // The sign as written, but in the DMS and DMm rows, whose longitude is
    // west by its label, a minus that only says west is dropped.
    if (parts.sign != 0 && !(!latitude && row != Row::Ddd && negative)) texts[0].insert(0, 1, parts.sign);
    return texts;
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
// geo: URIs: geo:LATITUDE,LONGITUDE[,ALTITUDE][;PARAMETER...], east positive.

bool starts_with_geo(std::string_view text) {
    return text.size() >= 4 && (text[0] == 'g' || text[0] == 'G') && (text[1] == 'e' || text[1] == 'E') &&
           (text[2] == 'o' || text[2] == 'O') && text[3] == ':';
}

PastedPosition read_geo_uri(std::string_view text, std::size_t offset) {
    std::string_view rest = text.substr(4);
    const std::size_t parameters = rest.find(';');
    std::string_view coordinates = rest.substr(0, parameters);
    if (parameters != std::string_view::npos) {
        std::string lower(rest.substr(parameters));
        for (char& ch : lower) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
        const std::size_t crs = lower.find(";crs=");
        if (crs != std::string::npos && lower.compare(crs + 5, 5, "wgs84") != 0) {
            refuse("Only geo: positions on WGS 84 are read.", offset + 5 + parameters + crs + 1);
        }
    }
    std::vector<std::string_view> numbers;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = coordinates.find(',', from);
        numbers.push_back(coordinates.substr(from, comma - from));
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    if (numbers.size() < 2 || numbers.size() > 3) refuse("A geo: position holds a latitude and a longitude.", offset + 5);
    std::size_t at = offset + 5;
    std::array<double, 2> values{};
    for (std::size_t n = 0; n < numbers.size(); ++n) {
        if (!is_plain_decimal(numbers[n]) || numbers[n].find_first_of(" \t") != std::string_view::npos) {
            refuse(quoted(numbers[n]) + " is not a number in a geo: position.", at);
        }
        if (n < 2) values[n] = value_of(numbers[n], at);
        at += numbers[n].size() + 1;
    }
    if (values[0] < 0) refuse("Vemlor works with positions north and west; this one is south.", offset + 5);
    if (values[1] > 0) {
        refuse("Vemlor works with positions north and west; this one is east (a geo: longitude is east when "
               "positive).",
               offset + 5 + numbers[0].size() + 1);
    }
    if (values[0] > 90.0) refuse("A latitude lies from 0 to 90 degrees.", offset + 5);
    if (values[1] < -180.0) refuse("A longitude lies from 0 to 180 degrees.", offset + 5 + numbers[0].size() + 1);
    return assemble(Row::Ddd, {std::string(numbers[0])}, {std::string(numbers[1])});
}

PastedPosition read(std::string_view text) {
    // Blanks and line ends at the ends are no part of it.
    std::size_t first = 0;
    std::size_t chars_before = 0;
    while (first < text.size()) {
        const Character c = decode(text, first);
        if (!is_blank(c.code) && c.code != U'\t' && c.code != U'\n' && c.code != U'\r') break;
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
    if (starts_with_geo(body)) return read_geo_uri(body, chars_before);

    // A comma between two digits is a decimal mark where something else
    // separates the halves: hemisphere letters, a semicolon, a slash or a tab.
    // Where only commas could, two of them cannot be told apart.
    bool letters = false;
    bool other_separator = false;
    std::size_t commas = 0;
    std::size_t second_comma = 0;
    const bool any_comma = body.find(',') != std::string_view::npos;
    for (std::size_t k = 0; any_comma && k < body.size(); ++k) {
        const char c = body[k];
        if (c == ';' || c == '/' || c == '\t') other_separator = true;
        switch (c) {
            case 'N': case 'S': case 'E': case 'W': case 'n': case 's': case 'e': case 'w': letters = true; break;
            default: break;
        }
        if (c == ',' && ++commas == 2) second_comma = k;
    }
    const bool comma_is_decimal = letters || other_separator;
    if (!comma_is_decimal && commas >= 2) {
        std::size_t at = chars_before;
        for (std::size_t k = 0; k <= second_comma; k += decode(body, k).bytes) ++at;
        refuse("A comma here could be a decimal mark or the separator between latitude and longitude. "
               "Write decimals with a full stop, or put a semicolon between latitude and longitude.",
               at);
    }

    static thread_local std::vector<Token> token_list;
    Scanner scanner(body, comma_is_decimal, chars_before, token_list);
    scanner.run();
    const std::vector<Token>& tokens = scanner.tokens;
    const auto [first_span, second_span] = split_halves(tokens);
    HalfText a = parse_half(tokens, first_span, "latitude");
    HalfText b = parse_half(tokens, second_span, "longitude");

    // Letters say which half is which; without them the latitude comes first.
    bool a_is_latitude = true;
    if (a.letter && b.letter) {
        if (names_latitude(*a.letter) == names_latitude(*b.letter)) {
            refuse(names_latitude(*a.letter) ? "Both halves are latitudes." : "Both halves are longitudes.",
                   b.letter_at);
        }
        a_is_latitude = names_latitude(*a.letter);
    } else if (a.letter) {
        a_is_latitude = names_latitude(*a.letter);
    } else if (b.letter) {
        a_is_latitude = !names_latitude(*b.letter);
    }
    const HalfText& latitude = a_is_latitude ? a : b;
    const HalfText& longitude = a_is_latitude ? b : a;

    const Parts lat_parts = compact_parts(latitude, true).value_or(written_parts(latitude));
    const Parts lon_parts = compact_parts(longitude, false).value_or(written_parts(longitude));
    if (lat_parts.count != lon_parts.count) {
        constexpr std::array<const char*, 4> kNotation{"", "decimal degrees", "degrees and minutes",
                                                       "degrees, minutes and seconds"};
        refuse(std::string("The latitude is written in ") + kNotation[lat_parts.count] + " but the longitude in " +
                   kNotation[lon_parts.count] + "; write both the same way.",
               longitude.at);
    }
    const Row row = row_of(lat_parts.count);
    return assemble(row, field_texts(latitude, lat_parts, true, row), field_texts(longitude, lon_parts, false, row));
}

}  // namespace

PositionReading read_position(std::string_view text) {
    try {
        return read(text);
    } catch (const Refused& refused) {
        return refused.refusal;
    }
}

std::string refusal_text(const PositionRefusal& refusal) {
    if (refusal.at == 0) return refusal.message;
    return refusal.message + " (at character " + std::to_string(refusal.at) + ")";
}

std::vector<std::string> notation_lines(const Sheet& sheet) {
    using C = Control;
    const auto text = [&](Control field) { return sheet.read_text(field); };
    const auto all_hold_text = [&](Row row) {
        for (Control field : kFields) {
            if (info(field).row == row && text(field).empty()) return false;
        }
        return true;
    };
    std::vector<std::string> lines;
    if (all_hold_text(Row::Dms)) {
        lines.push_back(text(C::DmsLatitudeDegrees) + "\u00B0" + text(C::DmsLatitudeMinutes) + "'" +
                        text(C::DmsLatitudeSeconds) + "\"N " + text(C::DmsLongitudeDegrees) + "\u00B0" +
                        text(C::DmsLongitudeMinutes) + "'" + text(C::DmsLongitudeSeconds) + "\"W");
    }
    if (all_hold_text(Row::Dmm)) {
        lines.push_back(text(C::DmmLatitudeDegrees) + "\u00B0" + text(C::DmmLatitudeMinutes) + "'N " +
                        text(C::DmmLongitudeDegrees) + "\u00B0" + text(C::DmmLongitudeMinutes) + "'W");
    }
    if (all_hold_text(Row::Ddd)) lines.push_back(text(C::DddLatitude) + ", " + text(C::DddLongitude));
    if (!text(C::RouteCode).empty()) lines.push_back(text(C::RouteCode));
    return lines;
}

Control convert_button_of(Row row) {
    for (const ControlInfo& c : kControls) {
        if (c.row == row && c.governs) return *c.governs;
    }
    return Control::ClearAll;
}

void enter_position(Sheet& sheet, const PastedPosition& position) {
    for (const auto& [field, text] : position.fields) {
        sheet.write_text(field, text);
        dispatch(sheet, field, Event::LostFocus);
    }
    dispatch(sheet, convert_button_of(position.row), Event::Click);
}

}  // namespace vemlor
