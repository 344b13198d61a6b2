#include "behaviour/field_marks.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <variant>

#include "behaviour/position_reader.hpp"
#include "notation/characters.hpp"
#include "notation/limits.hpp"
#include "number_text/number_text.hpp"

namespace vemlor {
namespace {

// A number as short as it reads back: 45, 0.5, -122.25.
std::string shown(double value) {
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return {text.data(), result.ptr};
}

// Where the number a text is read as ends: blanks, one sign, then digits
// holding at most one full stop, as read_number reads it.
std::size_t read_end(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && is_blank_byte(text[i])) ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    bool full_stop = false;
    while (i < text.size() && (is_digit(text[i]) || (text[i] == '.' && !full_stop))) full_stop |= text[i++] == '.';
    return i;
}

// The text without the blanks at its ends, as a part of it.
TextPart trimmed_part(std::string_view text) {
    const std::string_view t = trim_blanks(text);
    if (t.empty()) return {0, text.size()};  // only blanks: all of them
    const auto from = static_cast<std::size_t>(t.data() - text.data());
    return {from, from + t.size()};
}

// Why a text that is not one plain decimal number reads as something else,
// what to type instead, and the part at fault.
struct Misreading {
    std::string reason;
    std::string fix;
    TextPart part;
};

Misreading why_misread(std::string_view text) {
    const TextPart whole = trimmed_part(text);
    const std::string_view t = trim_blanks(text);
    // What follows the number read: the part at fault where there is one.
    const std::size_t end = read_end(text);
    const TextPart rest = end < whole.to && end > whole.from ? TextPart{end, whole.to} : whole;
    if (t.empty()) return {"the field holds only blanks.", "Type a number, or empty the field.", whole};
    if (std::holds_alternative<PastedPosition>(read_position(t))) {
        return {"it holds a whole position, not one number.",
                "Paste it with Paste position (Ctrl+Shift+V), which fills its row.", whole};
    }
    if (const std::size_t comma = t.find(','); comma != std::string_view::npos) {
        std::string with_stop(t);
        with_stop[comma] = '.';
        const bool one = t.find(',', comma + 1) == std::string_view::npos && is_plain_decimal(with_stop);
        return {"a comma is not a decimal mark here.",
                one ? "Type " + shortened(with_stop) + " instead, with a full stop." : "Use a full stop as the decimal mark.",
                TextPart{whole.from + comma, whole.from + comma + 1}};
    }
    if (const auto digit = first_other_digit(t)) {
        return {other_digit_fault(t.substr(digit->at), digit->character), "Type the number with the digits 0 to 9.", whole};
    }
    for (std::size_t i = 1; i + 1 < t.size(); ++i) {
        const bool exponent = (t[i] == 'e' || t[i] == 'E') && is_digit(t[i - 1]) &&
                              (is_digit(t[i + 1]) || ((t[i + 1] == '-' || t[i + 1] == '+') && i + 2 < t.size() &&
                                                      is_digit(t[i + 2])));
        if (exponent) return {"an exponent is not read here.", "Write the number out in full, without the e.", rest};
    }
    if (std::any_of(t.begin(), t.end(), is_blank_byte)) {
        return {"a blank inside the number ends it.", "Remove the blank, or type each part in its own field.", rest};
    }
    for (char c : t) {
        if (is_ascii_letter(static_cast<unsigned char>(c))) {
            return {"letters are not part of a number.", "Remove the letters: this field takes the number alone.", rest};
        }
    }
    bool any_digit = false;
    for (char c : t) any_digit |= is_digit(c);
    if (!any_digit) return {"there is no digit in it.", "Type a number.", whole};
    // A mark or sign after the number, such as 45.5° or 30'.
    const std::string_view after = text.substr(rest.from, rest.to - rest.from);
    if (!after.empty() && decode_utf8(after, 0).bytes == after.size()) {
        return {"only the number before the " + std::string(after) + " is read.",
                "Remove the " + std::string(after) + ": this field takes the number alone.", rest};
    }
    return {"only the number at its start is read.",
            "Remove what follows the number: this field takes the number alone.", rest};
}

// Sixty times the fraction of a number, exactly, given its decimals (the
// last one not 0): 5 gives 30, 75 gives 45, 51 gives 30.6.
std::string sixty_times_fraction(std::string_view decimals) {
    std::string product(decimals.size() + 1, '0');
    int carry = 0;
    for (std::size_t i = decimals.size(); i-- > 0;) {
        const int digit = (decimals[i] - '0') * 6 + carry;
        product[i + 1] = static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    product[0] = static_cast<char>('0' + carry);
    // Times ten: the first two digits are the whole part, below 60.
    std::string whole = product.substr(product[0] == '0' ? 1 : 0, product[0] == '0' ? 1 : 2);
    std::string places = product.substr(2);
    while (!places.empty() && places.back() == '0') places.pop_back();
    return places.empty() ? whole : whole + "." + places;
}

// How a plain decimal's magnitude compares with a whole number, exactly, from
// its digits: -1 below, 0 equal, 1 above.
int compare_magnitude(const PlainDecimal& digits, std::string_view limit_digits) noexcept {
    if (digits.whole.size() != limit_digits.size()) return digits.whole.size() < limit_digits.size() ? -1 : 1;
    if (const int c = digits.whole.compare(limit_digits); c != 0) return c < 0 ? -1 : 1;
    return digits.fraction_above_zero ? 1 : 0;
}


// A plain decimal with no more whole digits than this lies within a double's
// range (below 1E+308), so reading it can't fail.
constexpr std::size_t kWholeDigitsWithinRange = 308;

bool is_minutes(const ControlInfo& c) { return c.part == Part::Minutes; }
bool is_seconds(const ControlInfo& c) { return c.part == Part::Seconds; }
bool is_latitude(const ControlInfo& c) { return c.half == Half::Latitude; }

// What to enter in a field instead of a value out of its range.
std::string advice(const ControlInfo& c) {
    const bool latitude = c.half == Half::Latitude;
    if (c.part == Part::Degrees) return latitude ? "Enter whole degrees from 0 to 90." : "Enter whole degrees from 0 to 180.";
    if (is_minutes(c)) return c.row == Row::Dms ? "Enter whole minutes from 0 to 59." : "Enter minutes from 0 to 59.999999.";
    if (is_seconds(c)) return "Enter seconds from 0 to 59.999999.";
    return latitude ? "Enter a latitude from 0 to 90 degrees." : "Enter a longitude from 0 to 180 degrees west, such as -122.25.";
}

// A problem told both ways: the mark's "Read as 4: reason fix" or "75
// minutes: reason fix", and the message naming the field, quoting its text,
// saying what is wrong and what to type instead.
FieldProblem told(const ControlInfo& c, std::string_view text, bool refused, std::string_view mark_head,
                  std::string_view reading, std::string_view reason, std::string_view fix, TextPart part) {
    FieldProblem problem;
    problem.refused = refused;
    const std::string said = std::string(reason) + " " + std::string(fix);
    problem.mark = mark_head.empty() ? said : std::string(mark_head) + ": " + said;
    problem.message = std::string(c.role) + " holds " + quoted(text) + std::string(reading) + ": " + said;
    problem.part = part;
    return problem;
}

// A value that no north-west position holds in this field, judged on the
// digits as written: the reason, what to type instead, and whether it is the
// sign (not the size) that is wrong.
struct OutOfRange {
    std::string reason;
    std::string fix;
    bool sign;
};

std::optional<OutOfRange> out_of_range(const ControlInfo& c, const PlainDecimal& plain) {
    const bool latitude = c.half == Half::Latitude;
    const bool west_negative = c.row == Row::Ddd && !latitude;
    if (!west_negative && plain.negative) {
        const bool whole_latitude = latitude && !is_minutes(c) && !is_seconds(c);
        return OutOfRange{whole_latitude ? "a negative latitude is south, and Vemlor works with positions north."
                                         : "this field is written without a sign; the row says North or West.",
                          "Remove the minus sign.", true};
    }
    if (west_negative && plain.plus) {
        return OutOfRange{"a plus sign says east, and Vemlor works with positions west.",
                          "Remove the plus sign: a west longitude is written negative here, such as -122.25.", true};
    }
    const int against_limit = compare_magnitude(plain, limit_digits(c.part, latitude));
    if (against_limit > 0 || (against_limit == 0 && limit_excluded(c.part))) {
        return OutOfRange{std::string(beyond_range(c.part, latitude)), advice(c), false};
    }
    return std::nullopt;
}

// The longest decimals a fraction is broken down for in a message.
constexpr std::size_t kMostPlacesBrokenDown = 15;

// A fraction in a field of whole numbers: what it is in the next part down,
// and where to type it. 45.5 degrees is 45 degrees 30 minutes.
std::string whole_fix(const ControlInfo& c, std::string_view text, const PlainDecimal& plain) {
    const bool degrees = c.part == Part::Degrees;
    const std::string_view other_row = degrees ? "Ddd" : "DMm";
    const std::string use_other = "or use the " + std::string(other_row) + " row.";
    const std::size_t point = text.find('.');
    if (plain.places > kMostPlacesBrokenDown || point == std::string_view::npos) {
        return "Type the whole " + std::string(part_word(c.part)) + " here and the rest in the next field, " + use_other;
    }
    const std::string whole = plain.whole.empty() ? "0" : std::string(plain.whole);
    const std::string next = sixty_times_fraction(text.substr(point + 1, plain.places));
    const std::string_view next_part = degrees ? "minutes" : "seconds";
    // The DMS row's minutes are whole too: a fraction of them goes to the DMm row.
    const bool next_is_whole = next.find('.') == std::string::npos || c.row != Row::Dms || !degrees;
    return std::string(trim_blanks(text)) + " " + std::string(part_word(c.part)) + " is " + whole + " " + std::string(part_word(c.part)) +
           " " + next + " " + std::string(next_part) + ": type " + whole + " and " + next +
           (next_is_whole ? ", " : " in the DMm row, ") + use_other;
}

}  // namespace

std::optional<FieldProblem> field_problem(Control field, std::string_view text) {
    const ControlInfo& c = info(field);
    if (c.row == Row::None || text.empty()) return std::nullopt;
    const std::optional<PlainDecimal> plain = plain_decimal(text);
    const auto whole = [&] { return trimmed_part(text); };  // for a message only
    // The number is read for a message, and first of all where it may lie
    // beyond a double; a plain decimal with few whole digits can't.
    const auto value = [&] { return read_number(text); };
    if (!plain || plain->whole.size() > kWholeDigitsWithinRange) {
        double read = 0;
        try {
            read = value();
        } catch (const NumberError&) {
            return told(c, text, true, "Can't be read", ", which can't be read",
                        "the number is beyond the largest there is (about 1.8E+308).", advice(c), whole());
        }
        if (!plain) {
            const Misreading why = why_misread(text);
            return told(c, text, true, "Read as " + shown(read), ", which would be read as " + shown(read), why.reason,
                        why.fix, why.part);
        }
    }
    if (const auto range = out_of_range(c, *plain)) {
        const std::string unit = c.part == Part::Whole ? "degrees" : std::string(part_word(c.part));
        const TextPart sign{whole().from, whole().from + 1};
        return told(c, text, true, range->sign ? "" : shortened(trim_blanks(text)) + " " + unit, "", range->reason,
                    range->fix, range->sign ? sign : whole());
    }
    if (c.leave_pattern != nullptr && c.leave_pattern->max_places == 0 && plain->fraction_above_zero) {
        const std::string_view t = trim_blanks(text);
        const std::size_t point = text.find('.');
        return told(c, text, true, shortened(t) + " " + std::string(part_word(c.part)), "",
                    std::string(part_word(c.part)) + " are whole numbers in this row.", whole_fix(c, t, *plain),
                    TextPart{point, whole().to});
    }
    if (plain->significant > 17) {
        return told(c, text, false, "Read as " + shown(value()), ", which would be read as " + shown(value()),
                    "a number keeps only about 17 significant digits.",
                    "Type fewer digits, or leave it: the number is read as shown.", whole());
    }
    return std::nullopt;
}

std::optional<std::string> field_mark(Control field, std::string_view text) {
    if (auto problem = field_problem(field, text)) return std::move(problem->mark);
    return std::nullopt;
}

namespace {

// The fields of each row's half in tab order, degrees first, from the
// controls table.
struct HalfFields {
    std::array<Control, 3> fields{};
    std::size_t count = 0;
};

constexpr auto kHalfFields = [] {
    std::array<std::array<HalfFields, 3>, 4> table{};  // by row, then half
    for (const ControlInfo& c : kControls) {
        if (c.kind != ControlKind::Field || c.row == Row::None) continue;
        HalfFields& half = table[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.half)];
        half.fields[half.count++] = c.control;
    }
    return table;
}();

const HalfFields& fields_of(Row row, Half half) {
    return kHalfFields[static_cast<std::size_t>(row)][static_cast<std::size_t>(half)];
}

// Why a half of a row lies beyond the pole or the antimeridian though each of
// its fields is within range: whole degrees at the limit with minutes or
// seconds above 0, or degrees with a fraction whose total passes the limit.
std::optional<FieldRefusal> half_beyond(const ControlTexts& texts, Row row, Half half) {
    const auto text_of = [&](Control field) { return texts[index_of(field)]; };
    const HalfFields& fields = fields_of(row, half);
    if (fields.count == 1) return std::nullopt;  // decimal degrees alone passed their own check
    const Control degrees = fields.fields[0];
    const double degree_value = read_number(text_of(degrees));
    const ControlInfo& d = info(degrees);
    const auto limit = static_cast<int>(limit_of(d.part, is_latitude(d)));
    // Minutes and seconds passed their own checks and stay below 60: degrees
    // two or more below the limit keep the half within it.
    if (std::fabs(degree_value) <= limit - 2) return std::nullopt;
    double total = degree_value;
    double divisor = kSixty;
    std::optional<Control> first_part_above_zero;
    for (std::size_t i = 1; i < fields.count; ++i) {
        const double value = read_number(text_of(fields.fields[i]));
        if (value > 0 && !first_part_above_zero) first_part_above_zero = fields.fields[i];
        total += value / divisor;
        divisor *= kSixty;
    }
    if (!first_part_above_zero) return std::nullopt;
    // The degrees passed the field's own check, so they are a plain decimal.
    const auto degree_digits = plain_decimal(text_of(degrees));
    const bool at_limit =
        (degree_digits && compare_magnitude(*degree_digits, limit_digits(d.part, is_latitude(d))) >= 0) ||
        degree_value >= limit;
    if (!at_limit && !(total > limit)) return std::nullopt;
    const ControlInfo& part = info(*first_part_above_zero);
    const bool latitude = half == Half::Latitude;
    const std::string_view text = text_of(part.control);
    return FieldRefusal(part.control, trimmed_part(text),
                        std::string(part.role) + " holds " + quoted(text) + ", which " + past_the_limit(latitude) +
                            " " + zero_at_the_limit(latitude, "enter", row == Row::Dms));
}

// The first field of a row, in tab order, that keeps it from being a position.
std::optional<FieldRefusal> row_fault(const ControlTexts& texts, Row row) {
    for (Half half : {Half::Latitude, Half::Longitude}) {
        const HalfFields& fields = fields_of(row, half);
        for (std::size_t i = 0; i < fields.count; ++i) {
            const Control field = fields.fields[i];
            const auto problem = field_problem(field, texts[index_of(field)]);
            if (problem && problem->refused) return FieldRefusal(field, problem->part, problem->message);
        }
        if (auto beyond = half_beyond(texts, row, half)) return beyond;
    }
    return std::nullopt;
}

// The texts of a row's fields, as the sheet holds them.
ControlTexts row_texts(const Sheet& sheet, Row row) {
    ControlTexts texts{};
    for (Control field : kFields) {
        if (info(field).row == row) texts[index_of(field)] = sheet.read_text(field);
    }
    return texts;
}

}  // namespace

std::optional<std::string> row_refusal(const Sheet& sheet, Row row) {
    if (auto fault = row_fault(row_texts(sheet, row), row)) return std::string(fault->what());
    return std::nullopt;
}

void refuse_unless_position(const Sheet& sheet, Row row) { refuse_unless_position(row_texts(sheet, row), row); }

void refuse_unless_position(const ControlTexts& texts, Row row) {
    if (auto fault = row_fault(texts, row)) throw *fault;
}

NumberError field_refusal(Control field, std::string_view text, FailureKind kind) {
    const auto problem = field_problem(field, text);
    if (problem && problem->refused) return NumberError(kind, problem->message);
    return NumberError(kind, std::string(info(field).role) + " holds " + quoted(text) +
                                 ", which no north-west position holds. " + advice(info(field)));
}

}  // namespace vemlor
