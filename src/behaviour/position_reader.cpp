#include "behaviour/position_reader.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "behaviour/event_routing.hpp"
#include "behaviour/per_thread.hpp"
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
bool is_digit_byte(std::string_view text, std::size_t k) {
    return k < text.size() && is_digit(static_cast<unsigned char>(text[k]));
}
bool is_blank(char32_t c) { return c == U' ' || c == 0x00A0 || c == 0x202F || c == 0x2009; }
bool is_minus(char32_t c) { return c == U'-' || c == 0x2212; }
bool is_ascii_letter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Characters that show as nothing, which a copied text may hold anywhere.
bool is_zero_width(char32_t c) { return c == 0x200B || c == 0x2060 || c == 0xFEFF; }

// Digits of other scripts, which read as no number here.
bool is_other_digit(char32_t c) {
    constexpr std::array<char32_t, 12> kZeros{0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66,
                                              0x0AE6, 0x0B66, 0x0BE6, 0x0C66, 0x0E50, 0xFF10};
    for (char32_t zero : kZeros) {
        if (c >= zero && c <= zero + 9) return true;
    }
    return false;
}

bool same_letters(std::string_view word, std::string_view lower_case) {
    if (word.size() != lower_case.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (lower(word[k]) != lower_case[k]) return false;
    }
    return true;
}

bool starts_with_letters(std::string_view text, std::string_view lower_case) {
    return text.size() >= lower_case.size() && same_letters(text.substr(0, lower_case.size()), lower_case);
}

// Characters from the start of the text up to byte k, plus those before it.
std::size_t characters_to(std::string_view text, std::size_t k, std::size_t before) {
    for (std::size_t b = 0; b < k; ++b) before += (static_cast<unsigned char>(text[b]) & 0xC0U) != 0x80U ? 1U : 0U;
    return before;
}

std::string quoted(std::string_view text) { return "\u201C" + shortened(text) + "\u201D"; }

// A character as a message names it: as the user wrote it, with its code
// where it may not show; a control character by its code alone.
std::string described(std::string_view text, Character c) {
    std::array<char, 40> code{};
    if (c.code == 0xFFFD && c.bytes == 1) {
        std::snprintf(code.data(), code.size(), "The byte 0x%02X (no UTF-8 text)", static_cast<unsigned char>(text[0]));
        return code.data();
    }
    std::snprintf(code.data(), code.size(), "U+%04X", static_cast<unsigned>(c.code));
    if (c.code < 0x20 || (c.code >= 0x7F && c.code < 0xA0)) return code.data();
    if (c.code < 0x80) return quoted(text.substr(0, 1));
    return quoted(text.substr(0, c.bytes)) + " (" + code.data() + ")";
}

// A refusal on its way out of the reader.
struct Refused {
    PositionRefusal refusal;
};

[[noreturn]] void refuse(std::string message, std::size_t at) { throw Refused{{std::move(message), at}}; }

// ---------------------------------------------------------------------------
// Tokens

enum class Kind : std::uint8_t { Number, Degree, Minute, Second, Joiner, Separator, Letter, Label };

enum class Hemisphere : char { North = 'N', South = 'S', East = 'E', West = 'W' };

bool names_latitude(Hemisphere h) { return h == Hemisphere::North || h == Hemisphere::South; }

// The marks after a number, as keyboards, fonts and autocorrect write them.
// A minute mark written twice is the seconds mark.
struct Mark {
    char32_t code;
    Kind kind;
};
constexpr std::array kMarks{
    Mark{0x00B0, Kind::Degree}, Mark{0x00BA, Kind::Degree}, Mark{0x02DA, Kind::Degree},  // ° º ˚
    Mark{U'\'', Kind::Minute},  Mark{0x2032, Kind::Minute}, Mark{0x2019, Kind::Minute},  // ' ′ ’
    Mark{0x2018, Kind::Minute}, Mark{0x00B4, Kind::Minute},                              // ‘ ´
    Mark{U'"', Kind::Second},   Mark{0x2033, Kind::Second}, Mark{0x201D, Kind::Second},  // " ″ ”
    Mark{0x201C, Kind::Second},                                                          // “
};

std::optional<Kind> mark_of(char32_t c) {
    if (c < 0x80) return c == U'\'' ? std::optional(Kind::Minute) : c == U'"' ? std::optional(Kind::Second) : std::nullopt;
    for (const Mark& mark : kMarks) {
        if (mark.code == c) return mark.kind;
    }
    return std::nullopt;
}

// The words read, in any case: hemispheres, marks written out, and labels
// that name a half (a label's hemisphere only says which half).
struct Word {
    std::string_view lower_case;
    Kind kind;
    Hemisphere hemisphere = Hemisphere::North;
};
constexpr std::array kWords{
    Word{"n", Kind::Letter, Hemisphere::North},      Word{"north", Kind::Letter, Hemisphere::North},
    Word{"s", Kind::Letter, Hemisphere::South},      Word{"south", Kind::Letter, Hemisphere::South},
    Word{"e", Kind::Letter, Hemisphere::East},       Word{"east", Kind::Letter, Hemisphere::East},
    Word{"w", Kind::Letter, Hemisphere::West},       Word{"west", Kind::Letter, Hemisphere::West},
    Word{"d", Kind::Degree},  Word{"deg", Kind::Degree},  Word{"degree", Kind::Degree},  Word{"degrees", Kind::Degree},
    Word{"m", Kind::Minute},  Word{"min", Kind::Minute},  Word{"mins", Kind::Minute},    Word{"minute", Kind::Minute},
    Word{"minutes", Kind::Minute}, Word{"sec", Kind::Second}, Word{"secs", Kind::Second},
    Word{"second", Kind::Second},  Word{"seconds", Kind::Second},
    Word{"lat", Kind::Label, Hemisphere::North},     Word{"latitude", Kind::Label, Hemisphere::North},
    Word{"lon", Kind::Label, Hemisphere::West},      Word{"long", Kind::Label, Hemisphere::West},
    Word{"lng", Kind::Label, Hemisphere::West},      Word{"longitude", Kind::Label, Hemisphere::West},
};

struct Token {
    Kind kind = Kind::Number;
    std::size_t at = 0;         // character position, from 1
    bool blank_before = false;  // a blank stands between it and what comes before
    std::string_view text;      // as written
    std::string_view digits;  // a number without its sign; its decimal mark may be a comma
    char sign = 0;            // a number's sign as written: '+', '-' or none
    std::size_t whole_digits = 0;
    Hemisphere hemisphere = Hemisphere::North;
};

// No position has more parts than this; a text with more is refused where
// it passes it, so that reading never holds more than this whatever the
// length of the text.
constexpr std::size_t kMostTokens = 48;

struct Scanner {
    Scanner(std::string_view body, bool commas_are_decimal, bool hyphens_are_joiners, std::size_t chars_before,
            std::vector<Token>& list)
        : text(body), comma_is_decimal(commas_are_decimal), hyphens_join(hyphens_are_joiners), chars(chars_before),
          tokens(list) {
        tokens.clear();
        tokens.reserve(kMostTokens);  // once: the list is kept from one reading to the next
    }

    std::string_view text;
    bool comma_is_decimal;
    bool hyphens_join;
    std::size_t i = 0;
    std::size_t chars;           // characters before i
    std::vector<Token>& tokens;
    bool blank = false;
    std::size_t open_parentheses = 0;
    std::size_t letter_count = 0;  // hemisphere letters and words

    [[nodiscard]] Character peek(std::size_t at) const {
        if (at >= text.size()) return {0, 0};
        const auto lead = static_cast<unsigned char>(text[at]);
        return lead < 0x80U ? Character{lead, 1} : decode(text, at);  // ASCII, the common case, inline
    }

    void advance(Character c) {
        i += c.bytes;
        ++chars;
    }

    // The next token, made in its place in the list, which never grows
    // beyond what was reserved.
    Token& push(Kind kind, std::size_t at, std::string_view written) {
        if (tokens.size() == kMostTokens) [[unlikely]] {
            refuse("This text holds more than one position could.", at);
        }
        Token& token = tokens.emplace_back();
        token.kind = kind;
        token.at = at;
        token.text = written;
        token.blank_before = blank;
        blank = false;
        return token;
    }

    // A mark or a joiner of one character or more, from `from` to i.
    void push_sign(Kind kind, std::size_t from, std::size_t at) { push(kind, at, text.substr(from, i - from)); }

    void skip_digits() {
        while (is_digit_byte(text, i)) {
            ++i;
            ++chars;
        }
    }

    void number(std::size_t at) {
        const std::size_t from = i;
        char sign = 0;
        const Character c = peek(i);
        if (c.code == U'+' || is_minus(c.code)) {
            sign = c.code == U'+' ? '+' : '-';
            advance(c);
        }
        const std::size_t start = i;
        skip_digits();
        const std::size_t whole_digits = i - start;
        const auto decimal_mark = [&](std::size_t k) {
            return k < text.size() && (text[k] == '.' || (text[k] == ',' && comma_is_decimal)) && is_digit_byte(text, k + 1);
        };
        if (decimal_mark(i) && (text[i] == '.' || whole_digits > 0)) {
            ++i;
            ++chars;
            skip_digits();
            // A comma after the decimals separates; a second full stop is refused.
            if (decimal_mark(i) && text[i] == '.') refuse("A second decimal mark stands in one number.", chars + 1);
        }
        const std::string_view digits = text.substr(start, i - start);
        if (i < text.size() && text[i] == '.' && whole_digits > 0 && !decimal_mark(i)) {  // "45." is 45
            ++i;
            ++chars;
        }
        Token& token = push(Kind::Number, at, text.substr(from, i - from));
        token.digits = digits;
        token.sign = sign;
        token.whole_digits = whole_digits;
    }

    // A run of letters: a hemisphere, a mark or label written as a word, or
    // letters written together, as in 15sN, each known alone.
    void letters(std::size_t at) {
        const std::size_t start = i;
        while (i < text.size() && is_ascii_letter(static_cast<unsigned char>(text[i]))) {
            ++i;
            ++chars;
        }
        const std::string_view word = text.substr(start, i - start);
        if (known_word(word, at)) return;
        for (std::size_t k = 0; k < word.size(); ++k) {
            if (!known_word(word.substr(k, 1), at + k)) refuse(quoted(word) + " is not part of a position.", at);
        }
    }

    bool known_word(std::string_view word, std::size_t at) {
        for (const Word& known : kWords) {
            if (!same_letters(word, known.lower_case)) continue;
            // A small s straight after the number that follows the minutes is
            // the seconds mark; otherwise it is south.
            const std::size_t n = tokens.size();
            const bool seconds = word == "s" && !blank && n >= 2 && tokens[n - 1].kind == Kind::Number &&
                                 tokens[n - 2].kind == Kind::Minute;
            const Kind kind = seconds ? Kind::Second : known.kind;
            letter_count += kind == Kind::Letter ? 1U : 0U;
            push(kind, at, word).hemisphere = known.hemisphere;
            return true;
        }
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

    [[nodiscard]] Kind last_kind() const { return tokens.empty() ? Kind::Separator : tokens.back().kind; }

    void run() {
        while (i < text.size()) {
            if (is_digit_byte(text, i)) {  // the common case first
                number(chars + 1);
                continue;
            }
            const Character c = peek(i);
            const std::size_t at = chars + 1;
            const std::size_t from = i;
            if (is_blank(c.code)) {
                blank = true;
                advance(c);
            } else if (is_minus(c.code) && i > 0 && is_digit_byte(text, i - 1)) {
                // A hyphen straight after a number joins parts, as in 45-30-15N,
                // where letters give the hemispheres; without them it may be a minus.
                if (!hyphens_join) {
                    refuse("A hyphen between two numbers may be a minus sign or join degrees and minutes; put a "
                           "blank before a minus sign, or write the letters N and W.",
                           at);
                }
                advance(c);
                push_sign(Kind::Joiner, from, at);
            } else if (starts_number(c)) {
                number(at);
            } else if (is_ascii_letter(c.code)) {
                letters(at);
            } else if (const auto mark = mark_of(c.code)) {
                advance(c);
                const Character next = peek(i);
                if (*mark == Kind::Minute && mark_of(next.code) == Kind::Minute) {
                    advance(next);
                    push_sign(Kind::Second, from, at);
                } else {
                    push_sign(*mark, from, at);
                }
            } else if ((c.code == U':' || c.code == U'=') && last_kind() == Kind::Label) {
                advance(c);  // Lat: 45.5, lat=45.5
            } else if (c.code == U':') {
                advance(c);
                push_sign(Kind::Joiner, from, at);
            } else if (c.code == U',' && (last_kind() == Kind::Degree || last_kind() == Kind::Minute) &&
                       is_ascii_letter(static_cast<unsigned char>(tokens.back().text[0]))) {
                advance(c);  // 52 degrees, 42 minutes north: a pause within the half
                blank = true;
            } else if (c.code == U',' || c.code == U';' || c.code == U'/' || c.code == U'\t') {
                advance(c);
                push_sign(Kind::Separator, from, at);
            } else if (c.code == U'(' || c.code == U')') {
                if (c.code == U')' && open_parentheses == 0) refuse("A closing parenthesis stands without its opening one.", at);
                if (c.code == U'(') {
                    ++open_parentheses;
                } else {
                    --open_parentheses;
                }
                advance(c);
                blank = true;
            } else if (is_other_digit(c.code)) {
                refuse("Only the digits 0 to 9 are read here; " + described(text.substr(i), c) +
                           " is a digit of another script.",
                       at);
            } else {
                refuse(described(text.substr(i), c) + " is not part of a position.", at);
            }
        }
        if (open_parentheses > 0) refuse("A parenthesis is not closed.", 0);
    }
};

// ---------------------------------------------------------------------------
// Halves

using Span = std::pair<std::size_t, std::size_t>;  // tokens [first, second)

bool is_mark(Kind kind) { return kind == Kind::Degree || kind == Kind::Minute || kind == Kind::Second; }

// Where the longitude begins when nothing but the numbers and their marks tell.
std::size_t structural_split(const std::vector<Token>& tokens, Span span) {
    std::size_t numbers = 0;
    std::size_t with_degrees = 0;
    std::size_t second_with_degrees = 0;
    std::size_t groups = 0;  // runs of numbers joined by colons or hyphens
    std::size_t second_group = 0;
    bool joiners = false;
    bool marks = false;
    for (std::size_t k = span.first; k < span.second; ++k) {
        joiners |= tokens[k].kind == Kind::Joiner;
        marks |= is_mark(tokens[k].kind);
        if (tokens[k].kind != Kind::Number) continue;
        ++numbers;
        if (k + 1 < span.second && tokens[k + 1].kind == Kind::Degree && ++with_degrees == 2) second_with_degrees = k;
        if ((k == span.first || tokens[k - 1].kind != Kind::Joiner) && ++groups == 2) second_group = k;
    }
    if (numbers == 0) refuse("There is no number in it.", 0);
    if (with_degrees >= 2) return second_with_degrees;
    if (joiners && groups == 2) return second_group;
    if (marks) {
        // Marks on some numbers only: the first unmarked one after a mark may
        // be the next part or the longitude.
        for (std::size_t k = span.first; k < span.second; ++k) {
            if (!is_mark(tokens[k].kind)) continue;
            if (tokens[k].kind != Kind::Degree) {
                refuse("The first number of a half is its degrees; write them before minutes or seconds.", tokens[k].at);
            }
            break;
        }
        for (std::size_t k = span.first + 1; k < span.second; ++k) {
            const Token& token = tokens[k];
            const bool marked = k + 1 < span.second && is_mark(tokens[k + 1].kind);
            if (token.kind != Kind::Number || marked || !is_mark(tokens[k - 1].kind)) continue;
            const char* part = tokens[k - 1].kind == Kind::Degree ? "minutes" : "seconds";
            refuse("Is " + quoted(token.text) + " the " + part + " or the longitude? Write its mark, or put a comma "
                   "between latitude and longitude.",
                   token.at);
        }
        refuse("The marks do not say where the latitude ends; put a comma between latitude and longitude.", 0);
    }
    if (!joiners && (numbers == 2 || numbers == 4 || numbers == 6)) {
        std::size_t seen = 0;
        for (std::size_t k = span.first; k < span.second; ++k) {
            if (tokens[k].kind == Kind::Number && seen++ == numbers / 2) return k;
        }
    }
    refuse("Vemlor cannot tell where the latitude ends and the longitude begins; put a comma or a "
           "semicolon between them.",
           0);
}

std::size_t numbers_in(const std::vector<Token>& tokens, Span span) {
    std::size_t count = 0;
    for (std::size_t k = span.first; k < span.second; ++k) count += tokens[k].kind == Kind::Number ? 1U : 0U;
    return count;
}

std::pair<Span, Span> split_halves(const std::vector<Token>& tokens) {
    const std::size_t end = tokens.size();
    std::array<std::optional<std::size_t>, 2> separators;
    std::optional<std::size_t> first_letter;
    std::optional<std::size_t> second_letter;
    std::array<std::optional<std::size_t>, 2> labels;
    for (std::size_t k = 0; k < end; ++k) {
        const Kind kind = tokens[k].kind;
        if (kind == Kind::Separator) {
            if (separators[0] && !separators[1]) separators[1] = k;
            if (!separators[0]) separators[0] = k;
        } else if (kind == Kind::Letter) {
            (first_letter ? second_letter : first_letter) = first_letter && second_letter ? *second_letter : k;
        } else if (kind == Kind::Label) {
            (labels[0] ? labels[1] : labels[0]) = labels[0] && labels[1] ? *labels[1] : k;
        }
    }
    if (separators[1]) {
        if (numbers_in(tokens, {*separators[0], *separators[1]}) >= 2) {
            refuse("This text holds more than one position; paste one at a time.", 0);
        }
        refuse("Only one separator may stand between the latitude and the longitude.", tokens[*separators[1]].at);
    }
    if (separators[0]) return {{0, *separators[0]}, {*separators[0] + 1, end}};
    if (labels[0] == 0 && labels[1]) return {{0, *labels[1]}, {*labels[1], end}};
    // Letters before each half, as in N45 30 W122 16, or after each, as in 4530N12216W.
    if (first_letter == 0 && second_letter) return {{0, *second_letter}, {*second_letter, end}};
    if (first_letter && *first_letter != 0) return {{0, *first_letter + 1}, {*first_letter + 1, end}};
    const std::size_t first = first_letter || labels[0] == 0 ? 1 : 0;  // a lone leading letter stays with the latitude
    const std::size_t at = structural_split(tokens, {first, end});
    return {{0, at}, {at, end}};
}

struct HalfText {
    const Token* letter = nullptr;  // a hemisphere letter or word
    const Token* label = nullptr;   // Lat, Longitude, ...
    std::array<const Token*, 3> numbers{};
    std::size_t count = 0;
    std::size_t marks = 0;  // numbers followed by their mark
    std::size_t at = 0;     // its first character
};

// A run of tokens as written, from the first one's start to the last one's end.
std::string_view written_from(const Token& first, const Token& last) {
    return {first.text.data(), static_cast<std::size_t>(last.text.data() + last.text.size() - first.text.data())};
}

// A number that no part of the position takes: a time, a list number, a
// date or an id written beside it.
[[noreturn]] void refuse_left_over(const Token& first, const Token& last) {
    refuse(quoted(written_from(first, last)) +
               " is left over: no part of the position takes it (a time, a list number, a date or an id?). Remove it, "
               "or write both halves with the same parts.",
           first.at);
}

// What stands between two numbers of a half: a mark, a colon or hyphen, or a blank.
char gap_before(const std::vector<Token>& tokens, std::size_t k) {
    const Kind kind = tokens[k - 1].kind;
    if (is_mark(kind)) return 'm';
    return kind == Kind::Joiner ? tokens[k - 1].text[0] : ' ';
}

HalfText parse_half(const std::vector<Token>& tokens, Span span, std::string_view which) {
    HalfText half;
    if (span.first >= span.second) refuse("The " + std::string(which) + " is missing.", 0);
    half.at = tokens[span.first].at;
    const bool last_half = span.second == tokens.size();
    for (std::size_t k = span.first; k < span.second; ++k) {
        const Token& token = tokens[k];
        switch (token.kind) {
            case Kind::Label:
                if (k != span.first) refuse(quoted(token.text) + " stands only at the start of a half.", token.at);
                half.label = &token;
                break;
            case Kind::Letter:
                if (half.letter) refuse(quoted(token.text) + " is left over.", token.at);
                if (half.count > 0 && k + 1 != span.second) {
                    // After its letter a half has ended: what follows at the end
                    // of the text is left over; within it, the letter is misplaced.
                    if (last_half) refuse(quoted(tokens[k + 1].text) + " is left over.", tokens[k + 1].at);
                    refuse(quoted(token.text) + " stands among the numbers of a half; a letter stands before or "
                           "after its half.",
                           token.at);
                }
                half.letter = &token;
                break;
            case Kind::Number:
                if (half.count > 0 && k > span.first) {
                    // The parts of a half are joined alike: 12:00 52 is a time and a number.
                    const char gap = gap_before(tokens, k);
                    const char first_gap = half.count > 1 ? gap_before(tokens, static_cast<std::size_t>(
                                                                           half.numbers[1] - tokens.data()))
                                                          : gap;
                    if (gap != 'm' && first_gap != 'm' && gap != first_gap) {
                        if (span.first == 0 || !last_half) refuse_left_over(*half.numbers[0], *half.numbers[half.count - 1]);
                        refuse_left_over(token, tokens[span.second - 1]);
                    }
                }
                if (half.count == 3) {
                    // A number before the first half or after the last one.
                    if (span.first == 0) refuse_left_over(tokens[span.first], *half.numbers[0]);
                    if (last_half) refuse_left_over(token, tokens[span.second - 1]);
                    refuse("A position has at most three numbers to a half.", token.at);
                }
                half.numbers[half.count++] = &token;
                break;
            case Kind::Degree:
            case Kind::Minute:
            case Kind::Second: {
                if (k == span.first || tokens[k - 1].kind != Kind::Number) {
                    refuse("A degree, minute or second mark stands without its number.", token.at);
                }
                ++half.marks;
                const std::size_t index = half.count - 1;
                const Kind expected = std::array{Kind::Degree, Kind::Minute, Kind::Second}[index];
                if (token.kind != expected) {
                    refuse(index == 0 ? "The first number of a half is its degrees; write them before minutes or seconds."
                                      : "The marks are out of order: degrees, then minutes, then seconds.",
                           token.at);
                }
                break;
            }
            case Kind::Joiner:
                if (k == span.first || tokens[k - 1].kind != Kind::Number || k + 1 >= span.second ||
                    tokens[k + 1].kind != Kind::Number) {
                    refuse(quoted(token.text) + " stands only between two numbers.", token.at);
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
        if (n > 0 && number.whole_digits > 2) {
            // Minutes and seconds have two digits: this is a code that holds a
            // half in one number, with a number before it.
            if (span.first == 0 || !last_half) refuse_left_over(*half.numbers[0], *half.numbers[n - 1]);
            refuse(quoted(number.text) + " has " + std::to_string(number.whole_digits) +
                       " digits before its decimal mark; minutes and seconds have two.",
                   number.at);
        }
        if (n + 1 < half.count && number.whole_digits != number.digits.size()) {
            if (last_half && span.first > 0) refuse_left_over(*half.numbers[n + 1], *half.numbers[half.count - 1]);
            refuse("Only the last number of a half may have decimals.", number.at);
        }
    }
    if (half.letter && half.label && names_latitude(half.letter->hemisphere) != names_latitude(half.label->hemisphere)) {
        refuse("The label " + quoted(half.label->text) + " and the letter " + quoted(half.letter->text) + " disagree.",
               half.letter->at);
    }
    return half;
}

// ---------------------------------------------------------------------------
// A half read: its parts, and the way it lies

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
std::size_t decimal_mark_in(std::string_view digits, std::size_t from = 0) {
    while (from < digits.size() && digits[from] != '.' && digits[from] != ',') ++from;
    return from;
}

bool has_decimals(std::string_view digits) { return decimal_mark_in(digits) < digits.size(); }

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

// A flight plan code holds a half in one number, its letter beside it: the
// count of digits before the decimal mark says the parts, 4 or 6 for a
// latitude (DDMM, DDMMSS), 4 to 7 for a longitude (DDMM, DDDMM, DDMMSS,
// DDDMMSS).
bool is_compact(const HalfText& half) {
    return half.count == 1 && half.letter != nullptr && half.numbers[0]->whole_digits >= 4 && half.numbers[0]->sign == 0;
}

Parts compact_parts(const HalfText& half, bool latitude) {
    const Token& number = *half.numbers[0];
    const std::size_t w = number.whole_digits;
    const bool known = latitude ? (w == 4 || w == 6) : (w >= 4 && w <= 7);
    if (!known) {
        refuse(quoted(number.text) + " has " + std::to_string(w) + " digits before its decimal mark; a compact " +
                   (latitude ? "latitude has 4 (DDMM) or 6 (DDMMSS)." : "longitude has 4 to 7 (DDDMM, DDDMMSS)."),
               number.at);
    }
    return split_digits(0, number.digits, w, w % 2 == 0 ? 2 : 3, number.at);
}

Parts written_parts(const HalfText& half) {
    if (half.numbers[0]->whole_digits > 3) {
        refuse(quoted(half.numbers[0]->text) + " has " + std::to_string(half.numbers[0]->whole_digits) +
                   " digits before its decimal mark: degrees have at most three, and a code such as 4530N has its "
                   "letter.",
               half.numbers[0]->at);
    }
    Parts parts;
    parts.sign = half.numbers[0]->sign;
    for (std::size_t n = 0; n < half.count; ++n) {
        parts.digits[n] = half.numbers[n]->digits;
        parts.at[n] = half.numbers[n]->at + (n == 0 && parts.sign != 0 ? 1 : 0);
    }
    parts.count = half.count;
    return parts;
}

Side side_of(const HalfText& half, bool latitude) {
    Side side{is_compact(half) ? compact_parts(half, latitude) : written_parts(half), std::nullopt, 0, half.at};
    if (half.letter != nullptr) {
        side.letter = half.letter->hemisphere;
        side.letter_at = half.letter->at;
    }
    return side;
}

// A number's digits as a field holds them: the decimal mark a full stop.
std::string plain(std::string_view digits) {
    std::string text(digits);
    for (char& c : text) {
        if (c == ',') c = '.';
    }
    return text;
}

// How a number's digits compare with a whole number, digit by digit, so that
// 90.0000000000000000001 is beyond 90: -1, 0 or 1.
int compare_with(std::string_view digits, unsigned limit) {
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

bool is_zero(const Parts& parts) {
    for (std::size_t n = 0; n < parts.count; ++n) {
        if (compare_with(parts.digits[n], 0) != 0) return false;
    }
    return true;
}

std::size_t sign_at(const Parts& parts) { return parts.at[0] - (parts.sign != 0 ? 1 : 0); }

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
    constexpr std::array<const char*, 3> kUnit{"degrees", "minutes", "seconds"};
    FieldTexts texts;
    const int degrees = compare_with(parts.digits[0], latitude ? 90 : 180);
    bool beyond = degrees > 0;
    const bool at_limit = degrees == 0;
    for (std::size_t n = 0; n < parts.count; ++n) {
        texts[n] = plain(parts.digits[n]);
        if (n > 0 && compare_with(parts.digits[n], 60) >= 0) {
            refuse(texts[n] + " " + kUnit[n] + ": " + kUnit[n] + " must be below 60.", parts.at[n]);
        }
        beyond |= n > 0 && at_limit && compare_with(parts.digits[n], 0) > 0;
    }
    if (beyond) refuse(latitude ? "A latitude lies from 0 to 90 degrees." : "A longitude lies from 0 to 180 degrees.", sign_at(parts));
    // The sign as written, but in the DMS and DMm rows, whose longitude is
    // west by its label, a minus that only says west is dropped.
    const bool negative = parts.sign == '-';
    if (parts.sign != 0 && !(!latitude && row != Row::Ddd && negative)) texts[0].insert(0, 1, parts.sign);
    return texts;
}

constexpr std::array<const char*, 4> kNotation{"", "decimal degrees", "degrees and minutes",
                                               "degrees, minutes and seconds"};
constexpr std::array<const char*, 4> kRowName{"", "Ddd", "DMm", "DMS"};

// Why halves in two notations are refused.
std::string two_notations(const Side& latitude, const Side& longitude) {
    const std::size_t coarser = std::min(latitude.parts.count, longitude.parts.count);
    const std::size_t finer = std::max(latitude.parts.count, longitude.parts.count);
    return std::string("The latitude is written in ") + kNotation[latitude.parts.count] + " but the longitude in " +
           kNotation[longitude.parts.count] + "; write both the same way: the " + kRowName[coarser] + " row takes " +
           kNotation[coarser] + ", the " + kRowName[finer] + " row " + kNotation[finer] + ".";
}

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

// The checks every form ends in, and the fields. `by_order` says that only
// the order of the halves made the first one the latitude.
PastedPosition finish(Side& latitude, Side& longitude, bool by_order, ReadingOptions options) {
    if (by_order && compare_with(latitude.parts.digits[0], 90) > 0) {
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

// ---------------------------------------------------------------------------
// Signed forms: geo: URIs, map links and ISO 6709, where a sign says the way
// and a longitude without one is east.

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
        digits += is_digit(static_cast<unsigned char>(c)) ? 1U : 0U;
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

// geo:LATITUDE,LONGITUDE[,ALTITUDE][;PARAMETER=VALUE...][?QUERY]
// What a link or URI holds beside its position is passed over, but it holds
// only what a URI may: no blank, no control character, nothing beyond ASCII.
void check_uri_characters(std::string_view text, std::size_t offset, std::string_view form) {
    for (std::size_t k = 0; k < text.size(); ++k) {
        const auto c = static_cast<unsigned char>(text[k]);
        if (c <= 0x20U || c >= 0x7FU) {
            refuse(described(text.substr(k), decode(text, k)) + " does not belong in " + std::string(form) + ".",
                   characters_to(text, k, offset) + 1);
        }
    }
}

// `lettered` asks for a letter on each half, as in each of two notations.
PastedPosition read_written(std::string_view body, std::size_t chars_before, ReadingOptions options, bool lettered);
std::optional<std::pair<std::string_view, std::size_t>> parameter(std::string_view link, std::string_view key);
std::optional<PastedPosition> coordinates_in(std::string_view value, std::size_t at, ReadingOptions options);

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
    std::string& plain_value = per_thread<std::string, struct LinkValue>();
    plain_value.clear();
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
    std::string& decoded = per_thread<std::string, struct PathText>();
    decoded.clear();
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
        return read_written(decoded, at - 1, {}, true);
    } catch (const Refused&) {
        return std::nullopt;
    }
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

// ISO 6709, as photo and video metadata write it: +DD.D-DDD.D/,
// +DDMM.M-DDDMM.M/ or +DDMMSS.S-DDDMMSS.S/, then perhaps a height and a CRS.
bool looks_like_iso6709(std::string_view text) {
    return text.size() > 2 && (text[0] == '+' || text[0] == '-') && text.back() == '/' &&
           text.find(' ') == std::string_view::npos;
}

PastedPosition read_iso6709(std::string_view text, std::size_t offset, ReadingOptions options) {
    std::size_t i = 0;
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
        const std::size_t whole = std::min(digits.find('.'), digits.size());
        const std::size_t degree_digits = n == 0 ? 2 : 3;
        if (whole != degree_digits && whole != degree_digits + 2 && whole != degree_digits + 4) {
            refuse(quoted(number->first) + ": an ISO 6709 " + (n == 0 ? "latitude" : "longitude") + " has " +
                       std::to_string(degree_digits) + ", " + std::to_string(degree_digits + 2) + " or " +
                       std::to_string(degree_digits + 4) + " digits before its decimal mark.",
                   offset + number->second + 1);
        }
        sides[n].parts = split_digits(value->first, digits, whole, degree_digits, offset + number->second + 2);
        sides[n].at = offset + number->second + 1;
    }
    if (text[i] == '+' || text[i] == '-') {
        const auto height = next_number();
        if (!signed_decimal(height->first)) refuse(quoted(height->first) + " is not a height.", offset + height->second + 1);
    }
    if (starts_with_letters(text.substr(i), "crs")) {
        const std::string_view crs = text.substr(i + 3, text.size() - 1 - (i + 3));
        if (!same_letters(crs, "wgs_84") && !same_letters(crs, "wgs84") && !same_letters(crs, "epsg:4326")) {
            refuse("Only positions on WGS 84 are read; this one is on " + quoted(crs) + ".", offset + i + 1);
        }
        i = text.size() - 1;
    }
    if (i != text.size() - 1) {
        refuse(described(text.substr(i), decode(text, i)) + " does not belong in an ISO 6709 position.", offset + i + 1);
    }
    return finish_signed(sides[0], sides[1], "ISO 6709", options);
}

// ---------------------------------------------------------------------------
// Written positions

// Where commas are decimal marks, and hyphens join parts. A comma straight
// between two digits may be a decimal mark (46,8) or the separator (10,10):
// it is a decimal mark where something else separates the halves
// (hemisphere letters, a semicolon, a slash or a tab), the separator after a
// number that has a decimal point already, and otherwise it is refused.
struct Survey {
    bool comma_is_decimal = false;
    bool hyphens_join = false;
};

// What each byte says to the survey: a hemisphere letter, or a separator
// other than a comma.
enum : std::uint8_t { kHemisphereLetter = 1, kOtherSeparator = 2 };
constexpr auto kSurveyClass = [] {
    std::array<std::uint8_t, 256> classes{};
    for (char c : std::string_view("NSEWnsew")) classes[static_cast<unsigned char>(c)] = kHemisphereLetter;
    for (char c : std::string_view(";/\t")) classes[static_cast<unsigned char>(c)] = kOtherSeparator;
    return classes;
}();

Survey survey(std::string_view body, std::size_t chars_before) {
    // Only a comma or a hyphen asks what the rest of the text holds.
    if (body.find(',') == std::string_view::npos && body.find('-') == std::string_view::npos &&
        body.find("\u2212") == std::string_view::npos) {
        return {};
    }
    std::uint8_t classes = 0;
    bool point = false;  // the number so far has a decimal point
    std::size_t ambiguous = std::string_view::npos;
    std::size_t commas = 0;
    std::size_t commas_between_digits = 0;
    for (std::size_t k = 0; k < body.size(); ++k) {
        const auto c = static_cast<unsigned char>(body[k]);
        classes |= kSurveyClass[c];
        if (c == ',') {
            ++commas;
            commas_between_digits += k > 0 && is_digit_byte(body, k - 1) && is_digit_byte(body, k + 1) ? 1U : 0U;
        }
        if (c == ',' && !point && ambiguous == std::string_view::npos && k > 0 && is_digit_byte(body, k - 1) &&
            is_digit_byte(body, k + 1)) {
            ambiguous = k;
        }
        point = c == '.' || (point && is_digit(c));
    }
    const bool letters = (classes & kHemisphereLetter) != 0;
    const bool other_separator = (classes & kOtherSeparator) != 0;
    // Two commas or more, each between digits, cannot each separate the
    // halves: they are decimal marks, and only so is the text read.
    const bool comma_is_decimal = letters || other_separator || (commas >= 2 && commas == commas_between_digits);
    if (!comma_is_decimal && ambiguous != std::string_view::npos) {
        std::size_t from = ambiguous;
        while (from > 0 && is_digit_byte(body, from - 1)) --from;
        std::size_t to = ambiguous + 1;
        while (is_digit_byte(body, to)) ++to;
        refuse("In " + quoted(body.substr(from, to - from)) +
                   " the comma could be a decimal mark or the separator between latitude and longitude. Write "
                   "decimals with a full stop, or put a semicolon between latitude and longitude.",
               characters_to(body, ambiguous, chars_before) + 1);
    }
    return {comma_is_decimal, letters};
}

std::string reading_of(const PastedPosition& position);

// Halves with different numbers of parts are one notation only where every
// part carries its mark (45°30'N 122°W); bare numbers of which one half has
// more hold a number that belongs to no part, before the first half or after
// the last one.
void check_written_alike(const HalfText& first, const HalfText& second, const Side& latitude, const Side& longitude) {
    // A code that holds a half in one number pairs only with another.
    if (is_compact(first) != is_compact(second)) {
        const HalfText& other = is_compact(first) ? second : first;
        if (other.marks == 0) refuse_left_over(*other.numbers[0], *other.numbers[other.count - 1]);
    }
    if (latitude.parts.count == longitude.parts.count) return;
    const bool compact = is_compact(first) || is_compact(second);
    if (first.marks == first.count && second.marks == second.count && !compact) return;
    const Parts& coarser = latitude.parts.count < longitude.parts.count ? latitude.parts : longitude.parts;
    const bool decimals = has_decimals(coarser.digits[coarser.count - 1]);
    if (!compact && first.marks == 0 && second.marks == 0) {
        const bool before = first.count > second.count;
        const Token& from = before ? *first.numbers[0] : *second.numbers[first.count];
        const Token& to = before ? *first.numbers[first.count - second.count - 1] : *second.numbers[second.count - 1];
        if (!decimals) refuse_left_over(from, to);
        refuse(quoted(written_from(from, to)) + " is left over, or the halves are in two notations. " +
                   two_notations(latitude, longitude),
               from.at);
    }
    if (decimals) return;  // two notations, as the last check says
    refuse("The latitude and the longitude are written with different numbers of parts; write both the same way, "
           "or write the mark (\u00B0 ' \") of every part.",
           second.at);
}

// `lettered` asks for a letter on each half, as in each of two notations.
PastedPosition read_halves(const std::vector<Token>& tokens, std::pair<Span, Span> spans, ReadingOptions options,
                           bool lettered) {
    const auto [first_span, second_span] = spans;
    const HalfText a = parse_half(tokens, first_span, "latitude");
    const HalfText b = parse_half(tokens, second_span, "longitude");

    // Letters, or else labels, say which half is which; without them the
    // latitude comes first.
    const auto names = [](const HalfText& half) -> std::optional<bool> {
        if (half.letter != nullptr) return names_latitude(half.letter->hemisphere);
        if (half.label != nullptr) return names_latitude(half.label->hemisphere);
        return std::nullopt;
    };
    const std::optional<bool> a_names = names(a);
    const std::optional<bool> b_names = names(b);
    if (a_names && b_names && *a_names == *b_names) {
        refuse(*a_names ? "Both halves are latitudes." : "Both halves are longitudes.", b.letter ? b.letter->at : b.at);
    }
    if (lettered && (a.letter == nullptr || b.letter == nullptr)) refuse("A half has no letter.", 0);
    const bool a_is_latitude = a_names ? *a_names : b_names ? !*b_names : true;
    const HalfText& latitude = a_is_latitude ? a : b;
    const HalfText& longitude = a_is_latitude ? b : a;
    Side latitude_side = side_of(latitude, true);
    Side longitude_side = side_of(longitude, false);
    check_written_alike(a, b, latitude_side, longitude_side);
    return finish(latitude_side, longitude_side, !a_names && !b_names, options);
}

// A lone letter between two numbers may end the half before it or begin the
// one after it: where it stands so, the letter's token.
std::optional<std::size_t> letter_between(const std::vector<Token>& tokens, std::size_t letters) {
    if (letters != 1) return std::nullopt;
    std::optional<std::size_t> letter;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const Kind kind = tokens[k].kind;
        if (kind == Kind::Separator || kind == Kind::Label || (kind == Kind::Letter && letter)) return std::nullopt;
        if (kind == Kind::Letter) letter = k;
    }
    if (!letter || *letter == 0 || *letter + 1 >= tokens.size()) return std::nullopt;
    const Token& before = tokens[*letter - 1];
    const Token& after = tokens[*letter + 1];
    if (after.kind != Kind::Number || (before.kind != Kind::Number && !is_mark(before.kind))) return std::nullopt;
    return letter;
}

// Every reading the text allows is formed; it is read only when all those
// that make a position agree.
PastedPosition read_written(std::string_view body, std::size_t chars_before, ReadingOptions options,
                            bool lettered) {
    const Survey marks = survey(body, chars_before);
    std::vector<Token>& token_list = per_thread<std::vector<Token>, struct TokenList>();
    Scanner scanner(body, marks.comma_is_decimal, marks.hyphens_join, chars_before, token_list);
    scanner.run();
    const std::vector<Token>& tokens = scanner.tokens;
    const std::optional<std::size_t> letter = letter_between(tokens, scanner.letter_count);
    if (!letter) return read_halves(tokens, split_halves(tokens), options, lettered);
    const std::size_t end = tokens.size();
    // Each reading is formed with an unsigned longitude taken west, so that
    // one that lacks only the longitude's way still counts; the text is then
    // read the way they agree on, as asked.
    const std::pair<Span, Span> ends_first{{0, *letter + 1}, {*letter + 1, end}};
    const std::pair<Span, Span> begins_second{{0, *letter}, {*letter, end}};
    ReadingOptions formed = options;
    formed.unsigned_longitude_is_west = true;
    std::optional<PastedPosition> after;   // the letter ends the first half
    std::optional<PastedPosition> before;  // the letter begins the second half
    try {
        after = read_halves(tokens, ends_first, formed, lettered);
    } catch (const Refused&) {
    }
    try {
        before = read_halves(tokens, begins_second, formed, lettered);
    } catch (const Refused&) {
    }
    if (after && before && !(*after == *before)) {
        refuse(quoted(tokens[*letter].text) + " may end the half before it or begin the one after it: this text reads as " +
                   reading_of(*after) + " or as " + reading_of(*before) +
                   ". Write a letter on each half, or put a comma between latitude and longitude.",
               tokens[*letter].at);
    }
    return read_halves(tokens, before && !after ? begins_second : ends_first, options, lettered);
}

// ---------------------------------------------------------------------------
// One position in two notations, as encyclopaedias print it:
// 45°30′15″N 122°15′30″W / 45.50417°N 122.25833°W.

// A half's value in degrees, and the unit of its last digit.
std::pair<double, double> degrees_of(const PastedPosition& position, Half half) {
    double value = 0.0;
    double unit = 1.0;
    double scale = 1.0;
    for (const auto& [field, text] : position.fields) {
        if (info(field).half != half) continue;
        const std::string_view digits = !text.empty() && (text[0] == '-' || text[0] == '+') ? std::string_view(text).substr(1) : text;
        value += read_number(digits) / scale;
        const std::size_t point = digits.find('.');
        unit = std::pow(10.0, -static_cast<double>(point == std::string_view::npos ? 0 : digits.size() - point - 1)) / scale;
        scale *= 60.0;
    }
    return {value, unit};
}

std::string reading_of(const PastedPosition& position) {
    std::string text;
    Half last = Half::Latitude;
    for (const auto& [field, field_text] : position.fields) {
        if (info(field).half != last) text += " N, ";
        else if (!text.empty()) text += ' ';
        last = info(field).half;
        text += field_text[0] == '-' ? std::string_view(field_text).substr(1) : std::string_view(field_text);
    }
    return text + " W";
}

// Each notation is a whole position with a letter on each half; otherwise
// the slash parts the halves of one.
std::optional<PastedPosition> read_twice(std::string_view body, std::size_t chars_before, ReadingOptions options) {
    // Up to three renderings, as an encyclopaedia prints them; the first
    // with a letter on each half, so that the slash cannot part the halves.
    std::array<std::size_t, 4> starts{0, 0, 0, 0};
    std::size_t count = 1;
    for (std::size_t slash = body.find('/'); slash != std::string_view::npos; slash = body.find('/', slash + 1)) {
        if (count == 3) return std::nullopt;
        starts[count++] = slash + 1;
    }
    if (count == 1) return std::nullopt;
    starts[count] = body.size() + 1;
    std::array<std::optional<PastedPosition>, 3> readings;
    try {
        for (std::size_t n = 0; n < count; ++n) {
            readings[n] = read_written(body.substr(starts[n], starts[n + 1] - 1 - starts[n]),
                                       characters_to(body, starts[n], chars_before), options, n == 0);
        }
    } catch (const Refused&) {
        return std::nullopt;  // not one position written twice: the slash parts the halves
    }
    // The same notation twice is the same position written twice, or two
    // positions; two notations agree within half a unit of the last digit
    // of the coarser one.
    for (std::size_t m = 0; m < count; ++m) {
        for (std::size_t n = m + 1; n < count; ++n) {
            const PastedPosition& first = *readings[m];
            const PastedPosition& second = *readings[n];
            const bool same_notation = first.row == second.row;
            for (Half half : {Half::Latitude, Half::Longitude}) {
                const auto [a, a_unit] = degrees_of(first, half);
                const auto [b, b_unit] = degrees_of(second, half);
                const double allowed = same_notation ? 0.0 : std::max(a_unit, b_unit) / 2;
                if (std::fabs(a - b) <= allowed + 1e-9 * std::max(a_unit, b_unit)) continue;
                if (same_notation) {
                    refuse("This text holds two positions, " + reading_of(first) + " and " + reading_of(second) +
                               "; paste one at a time.",
                           0);
                }
                refuse("The two notations name different positions: " + reading_of(first) + " is not " +
                           reading_of(second) + ".",
                       0);
            }
        }
    }
    return std::move(readings[0]);
}

// ---------------------------------------------------------------------------

// The text without the characters that show as nothing; the same text where
// it has none, or where it holds bytes that are no UTF-8 text, which taking
// them out could join into a character (E2, then FEFF, then 88 92 is no
// minus sign), and which are refused as they stand.
std::string_view without_zero_width(std::string_view text) {
    const auto zero_width_at = [&](std::size_t k) {
        return k + 2 < text.size() && is_zero_width(decode(text, k).code);
    };
    bool any = false;
    for (char lead : {'\xE2', '\xEF'}) {  // the lead byte of each
        for (std::size_t k = text.find(lead); k != std::string_view::npos && !any; k = text.find(lead, k + 1)) {
            any = zero_width_at(k);
        }
    }
    if (!any) return text;
    std::string& kept = per_thread<std::string, struct KeptText>();
    std::size_t from = 0;
    for (std::size_t k = 0; k < text.size();) {
        if (static_cast<unsigned char>(text[k]) < 0x80U) {
            ++k;
            continue;
        }
        const Character c = decode(text, k);
        if (c.code == 0xFFFD && c.bytes == 1) return text;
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

// Chart notation writes decimal minutes after the minute mark: 45°30'.2N is
// 30.2 minutes. The same text with each such mark moved after its decimals,
// of the same length; the text itself where it has none.
std::string_view minutes_as_charts_write_them(std::string_view body) {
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
                moved = &per_thread<std::string, struct ChartMinutes>();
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
std::optional<PastedPosition> read_arinc(std::string_view body, std::size_t offset, ReadingOptions options) {
    if (body.size() != 5) return std::nullopt;
    const bool last = std::string_view("NESW").find(body[4]) != std::string_view::npos;
    const bool middle = std::string_view("NESW").find(body[2]) != std::string_view::npos;
    for (std::size_t k = 0; k < 5; ++k) {
        if (k != (last ? 4U : 2U) && !is_digit_byte(body, k)) return std::nullopt;
    }
    if (!last && !middle) return std::nullopt;
    const char quadrant = body[last ? 4 : 2];
    if (quadrant != 'N') {
        refuse(std::string("As an ARINC 424 name, ") + quoted(body) + " lies " +
                   (quadrant == 'E' ? "north and east" : quadrant == 'S' ? "south and east" : "south and west") +
                   "; Vemlor works with positions north and west.",
               offset + (last ? 5 : 3));
    }
    const std::string longitude = last ? std::string(body.substr(2, 2)) : "1" + std::string(body.substr(3, 2));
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

// ---------------------------------------------------------------------------
// Forms with a syntax of their own: NMEA 0183 sentences, and geometry as KML,
// GeoJSON and WKT write it, longitude first.

// A half as NMEA writes it: DDMM.mmm or DDDMM.mmm, then its letter.
Side nmea_side(std::string_view digits, std::string_view letter, bool latitude, std::size_t at) {
    const std::size_t whole = std::min(digits.find('.'), digits.size());
    const std::size_t degree_digits = latitude ? 2 : 3;
    const auto number = signed_decimal(digits);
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
    side.letter = static_cast<Hemisphere>(letter[0]);
    side.letter_at = at + digits.size() + 1;
    side.at = at;
    return side;
}

// $--GGA, $--RMC and $--GLL sentences, their checksum checked where it is
// written; and their position fields alone, DDMM.mmm,N,DDDMM.mmm,W.
std::optional<PastedPosition> read_nmea(std::string_view body, std::size_t offset, ReadingOptions options) {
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
            for (char c : body.substr(1, star - 1)) sum ^= static_cast<unsigned char>(c);
            unsigned stated = 0;
            const auto hex = [](char c) {
                return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            };
            if (written.size() != 2 || hex(written[0]) < 0 || hex(written[1]) < 0) {
                refuse("An NMEA sentence ends in * and two hexadecimal digits, its checksum.", offset + star + 1);
            }
            stated = static_cast<unsigned>(hex(written[0]) * 16 + hex(written[1]));
            if (stated != sum) {
                refuse("The checksum of this NMEA sentence does not match it: the sentence was changed or cut. Copy "
                       "it again.",
                       offset + star + 1);
            }
            sentence = body.substr(0, star);
        }
    }
    for (std::size_t from = 0;;) {
        const std::size_t comma = sentence.find(',', from);
        if (count == fields.size()) break;
        starts[count] = offset + from + 1;
        fields[count++] = sentence.substr(from, comma == std::string_view::npos ? comma : comma - from);
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    std::size_t lat = 0;
    if (!whole_sentence) {
        if (count != 4 || fields[1].size() != 1 || fields[3].size() != 1 || std::string_view("NS").find(fields[1][0]) == std::string_view::npos) {
            return std::nullopt;
        }
    } else {
        const std::string_view id = fields[0];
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
            fix = count <= 6 || fields[6] != "V";
        } else {
            refuse("This NMEA " + quoted(id) + " sentence holds no position that Vemlor reads; GGA, RMC and GLL "
                   "sentences do.",
                   offset + 1);
        }
        if (!fix || count < lat + 4 || fields[lat].empty()) {
            refuse("This NMEA " + std::string(type) + " sentence says the receiver had no fix: it holds no position.",
                   offset + 1);
        }
    }
    Side latitude = nmea_side(fields[lat], fields[lat + 1], true, starts[lat]);
    Side longitude = nmea_side(fields[lat + 2], fields[lat + 3], false, starts[lat + 2]);
    return finish(latitude, longitude, false, options);
}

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

// ---------------------------------------------------------------------------
// What stands around a position: a label before it, a name after it.

// Labels that name the whole position, before a colon or an equals sign.
constexpr std::array<std::string_view, 14> kPositionLabels{
    "position", "gps position", "location", "coordinates", "coordinate", "coords", "pos", "gps", "gps coordinates",
    "lat/lon", "lat/long", "latlon", "latlong", "point"};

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
    std::string& text = per_thread<std::string, struct ObjectText>();
    text.assign(body);
    for (char& c : text) {
        if (c == '{' || c == '}' || c == '"') c = ' ';
    }
    options.unsigned_longitude_is_west = false;
    return read_written(text, offset, options, false);
}

PastedPosition read_body(std::string_view body, std::size_t chars_before, ReadingOptions options);

PastedPosition read(std::string_view text, ReadingOptions options) {
    text = without_zero_width(text);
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
        case '<':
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
    const std::string_view written = minutes_as_charts_write_them(body);
    if (auto twice = read_twice(written, chars_before, options)) return std::move(*twice);
    return read_written(written, chars_before, options, false);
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
    if (all_hold_text(Row::Ddd)) {
        // A longitude that the row turns west on leaving, but has not yet,
        // says so by its letter.
        const std::string longitude = text(C::DddLongitude);
        lines.push_back(longitude[0] == '-' ? text(C::DddLatitude) + ", " + longitude
                                            : text(C::DddLatitude) + "N, " + longitude + "W");
    }
    if (!text(C::RouteCode).empty()) lines.push_back(text(C::RouteCode));
    return lines;
}

void enter_position(Sheet& sheet, const PastedPosition& position) {
    for (const auto& [field, text] : position.fields) {
        sheet.write_text(field, text);
        dispatch(sheet, field, Event::LostFocus);
    }
    dispatch(sheet, convert_button_of(position.row), Event::Click);
}

}  // namespace vemlor
