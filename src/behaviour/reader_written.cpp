// Positions written out: the text into tokens, the tokens into halves, the halves into parts;
// every reading a text allows, read only where all agree.

#include "behaviour/reader_parts.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vemlor::reading {

namespace {

enum class Kind : std::uint8_t { Number, Degree, Minute, Second, Joiner, Separator, Letter, Label };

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
// Room made for a reading's tokens at first: what a position and a little
// around it hold, small enough for the allocator's quickest path; a longer
// text grows the list once or twice.
constexpr std::size_t kTokensAtFirst = 12;

struct Scanner {
    Scanner(std::string_view body, bool commas_are_decimal, bool hyphens_are_joiners, std::size_t chars_before,
            std::vector<Token>& list)
        : text(body), comma_is_decimal(commas_are_decimal), hyphens_join(hyphens_are_joiners), chars(chars_before),
          tokens(list) {
        tokens.clear();
        tokens.reserve(kTokensAtFirst);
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
        return lead < 0x80U ? Character{lead, 1} : decode_utf8(text, at);  // ASCII, the common case, inline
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
            if (is_space(c.code)) {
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
                refuse(as_sentence(other_digit_fault(text.substr(i), c)), at);
            } else {
                refuse(described(text.substr(i), c) + " is not part of a position.", at);
            }
        }
        if (open_parentheses > 0) refuse("A parenthesis is not closed.", 0);
    }
};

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
        point = c == '.' || (point && is_digit(body[k]));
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
// that make a position agree. `lettered` asks for a letter on each half.
PastedPosition read_scanned(std::string_view body, const Scanner& scanner, ReadingOptions options, bool lettered) {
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
    PastedPosition read = read_halves(tokens, before && !after ? begins_second : ends_first, options, lettered);
    refuse_a_name_read_as_halves(body, read, tokens[*letter].at);
    return read;
}

// The text's tokens, given to `read`.
template <class Read>
auto scanned(std::string_view body, std::size_t chars_before, Read&& read) {
    const Survey marks = survey(body, chars_before);
    std::vector<Token> token_list;  // room for the most a text may hold, made once for this reading
    Scanner scanner(body, marks.comma_is_decimal, marks.hyphens_join, chars_before, token_list);
    scanner.run();
    return read(scanner);
}

}  // namespace

PastedPosition read_written(std::string_view body, std::size_t chars_before, ReadingOptions options) {
    return scanned(body, chars_before, [&](const Scanner& scanner) { return read_scanned(body, scanner, options, false); });
}

std::optional<PastedPosition> read_lettered(std::string_view body, std::size_t chars_before, ReadingOptions options) {
    return scanned(body, chars_before, [&](const Scanner& scanner) -> std::optional<PastedPosition> {
        // Each half's letter is a token of its own: a text with fewer than
        // two is no position with a letter on each half, and is passed over
        // without forming a reading that would only be refused.
        if (scanner.letter_count < 2) return std::nullopt;
        return read_scanned(body, scanner, options, true);
    });
}

}  // namespace vemlor::reading
