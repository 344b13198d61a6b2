#include "quick_line.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <utility>
#include <iterator>

#include "behaviour/convert_commands.hpp"
#include "notation/characters.hpp"
#include "notation/limits.hpp"

namespace vemlor::convert {
namespace {

using C = Control;

// The fields of a row as the line writes them, in the row's order: each
// text and the number it reads as.
struct Typed {
    struct Field {
        std::string_view text;
        double value = 0.0;
    };
    Row row = Row::None;
    std::array<Field, 6> fields{};
    bool tab = false;  // a tab between the halves, the only place a line of a shape holds one
};

// Reads a line of one shape from its start, part by part.
class Scan {
public:
    explicit Scan(std::string_view line) : line_(line) {}

    bool literal(std::string_view text) {
        if (line_.size() - at_ < text.size()) return false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (line_[at_ + i] != text[i]) return false;
        }
        at_ += text.size();
        return true;
    }

    // Between the halves: a blank, a comma or a semicolon with or without a
    // blank after it, a tab (told in `tab`), or a slash with a blank each
    // side or none. A slash between blanks is tried before the blank alone,
    // which no later step would give back.
    bool separator(bool& tab) {
        if (literal(" / ") || literal(" ") || literal(", ")) return true;
        tab = literal("\t");
        return tab || literal(",") || literal("; ") || literal(";") || literal("/");
    }

    // Exactly `count` digits, as a whole number no greater than `limit`: a
    // part of a compact code, whose digits are told apart by their places.
    bool digits(std::size_t count, int limit, Typed::Field& field) {
        if (line_.size() - at_ < count) return false;
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const char c = line_[at_ + i];
            if (!is_digit(c)) return false;
            value = value * 10 + static_cast<std::uint64_t>(c - '0');
        }
        if (value > static_cast<std::uint64_t>(limit)) return false;
        field.text = line_.substr(at_, count);
        field.value = static_cast<double>(value);
        at_ += count;
        return true;
    }

    // A number of one to `whole_digits` digits no greater than `limit` in its
    // whole part, with, where `places`, a full stop and one to six digits
    // after it: within a field's limits and its pattern's places, so that
    // neither the row check nor the rewrite on leaving has anything to say.
    // Gives its text and the number it reads as.
    bool number(std::size_t whole_digits, int limit, bool places, Typed::Field& field) {
        const std::size_t start = at_;
        std::uint64_t digits = 0;
        const std::size_t whole_end = digits_to(whole_digits, digits);
        if (whole_end == at_ || digits > static_cast<std::uint64_t>(limit)) return false;
        at_ = whole_end;
        std::size_t place_count = 0;
        if (places && literal(".")) {
            const std::size_t end = digits_to(kMostPlaces, digits);
            if (end == at_) return false;
            place_count = end - at_;
            at_ = end;
        }
        field.text = line_.substr(start, at_ - start);
        field.value = decimal_value(digits, place_count);
        return true;
    }

    // A minus sign and such a number, with places: the text holds the sign.
    bool negative_number(std::size_t whole_digits, int limit, Typed::Field& field) {
        const std::size_t start = at_;
        if (!literal("-") || !number(whole_digits, limit, true, field)) return false;
        field.text = line_.substr(start, at_ - start);
        // A minus zero is left as 00.0, which reads as plus zero.
        field.value = 0.0 - field.value;
        return true;
    }

    [[nodiscard]] bool at_end() const { return at_ == line_.size(); }

    // The rest of the line, where it holds none but these characters.
    bool rest_only_of(std::string_view characters) {
        if (line_.find_first_not_of(characters, at_) != std::string_view::npos) return false;
        at_ = line_.size();
        return true;
    }

private:
    static constexpr std::size_t kMostPlaces = 6;

    // Where a run of at most `most` digits from here ends (a longer run ends
    // nowhere: here), with its digits added to `value`'s.
    std::size_t digits_to(std::size_t most, std::uint64_t& value) const {
        std::size_t end = at_;
        std::uint64_t read = value;
        while (end < line_.size() && is_digit(line_[end])) {
            if (end - at_ == most) return at_;
            read = read * 10 + static_cast<std::uint64_t>(line_[end] - '0');
            ++end;
        }
        value = read;
        return end;
    }

    std::string_view line_;
    std::size_t at_ = 0;
};

// Limits that keep a line clear of the poles' and the date line's own rules:
// whole degrees below the notation's limits, minutes and seconds below 60.
constexpr int kMostLatitude = static_cast<int>(kLatitudeLimit) - 1;
constexpr int kMostLongitude = static_cast<int>(kLongitudeLimit) - 1;
constexpr int kMostMinutes = static_cast<int>(limit_of(Part::Minutes, true)) - 1;
constexpr int kMostSeconds = static_cast<int>(limit_of(Part::Seconds, true)) - 1;

// How a shape is read, step by step: a text as written, the separator
// between the halves, or a number, which fills the row's next field.
enum class Take : unsigned char {
    Text,      // `text`, as written
    Halves,    // a blank, a comma or a semicolon with or without a blank, a tab, or a slash
    Whole,     // a whole number: at most `digits` digits, no greater than `most`
    Decimal,   // the same, with or without a full stop and one to six places
    Negative,  // a minus sign and such a decimal, the sign part of the field
    Fixed,     // a whole number of exactly `digits` digits, no greater than `most`
    View,      // `text` and the rest of the line of digits, . / and -, or nothing
};

struct Step {
    Take take;
    std::string_view text{};
    std::size_t digits = 0;
    int most = 0;
};

constexpr Step text(std::string_view t) { return {Take::Text, t}; }
constexpr Step kHalves{Take::Halves};
constexpr Step whole(std::size_t digits, int most) { return {Take::Whole, {}, digits, most}; }
constexpr Step decimal(std::size_t digits, int most) { return {Take::Decimal, {}, digits, most}; }

constexpr Step kDegreesN = whole(3, kMostLatitude);
constexpr Step kDegreesW = whole(3, kMostLongitude);
constexpr Step kMinutes = whole(2, kMostMinutes);
constexpr Step kDecimalMinutes = decimal(2, kMostMinutes);
constexpr Step kSeconds = decimal(2, kMostSeconds);
constexpr Step kDecimalN = decimal(3, kMostLatitude);
constexpr Step kDecimalW = decimal(3, kMostLongitude);
constexpr Step kNegativeW{Take::Negative, {}, 3, kMostLongitude};

// 75°23'46.98"N 143°54'11.85"W
constexpr Step kDmsMarks[] = {kDegreesN, text("\u00B0"), kMinutes, text("'"), kSeconds, text("\"N"), kHalves,
                              kDegreesW, text("\u00B0"), kMinutes, text("'"), kSeconds, text("\"W")};
// 75d23'46.98"N 143d54'11.85"W: a d for the degree sign, as programs that
// keep to ASCII write it (GeoConvert and cs2cs among them).
constexpr Step kDmsLetterD[] = {kDegreesN, text("d"), kMinutes, text("'"), kSeconds, text("\"N"), kHalves,
                                kDegreesW, text("d"), kMinutes, text("'"), kSeconds, text("\"W")};
// 75:23:46.98N 143:54:11.85W
constexpr Step kDmsColons[] = {kDegreesN, text(":"), kMinutes, text(":"), kSeconds, text("N"), kHalves,
                               kDegreesW, text(":"), kMinutes, text(":"), kSeconds, text("W")};
// 75 23 46.98 N 143 54 11.85 W
constexpr Step kDmsLettersAfter[] = {kDegreesN, text(" "), kMinutes, text(" "), kSeconds, text(" N"), kHalves,
                                     kDegreesW, text(" "), kMinutes, text(" "), kSeconds, text(" W")};
// N75 23 46.98 W143 54 11.85
constexpr Step kDmsLettersFirst[] = {text("N"), kDegreesN, text(" "), kMinutes, text(" "), kSeconds,
                                     text(" W"), kDegreesW, text(" "), kMinutes, text(" "), kSeconds};
// 752346N1435411W: two, two and two digits, then three, two and two.
constexpr Step kCompactCode[] = {{Take::Fixed, {}, 2, kMostLatitude}, {Take::Fixed, {}, 2, kMostMinutes},
                                 {Take::Fixed, {}, 2, kMostSeconds},  text("N"),
                                 {Take::Fixed, {}, 3, kMostLongitude}, {Take::Fixed, {}, 2, kMostMinutes},
                                 {Take::Fixed, {}, 2, kMostSeconds},  text("W")};
// N30 46.277 W99 28.628
constexpr Step kDmmLettersFirst[] = {text("N"), kDegreesN, text(" "), kDecimalMinutes,
                                     text(" W"), kDegreesW, text(" "), kDecimalMinutes};
// 30°46.277'N 99°28.628'W
constexpr Step kDmmMarks[] = {kDegreesN, text("\u00B0"), kDecimalMinutes, text("'N"), kHalves,
                              kDegreesW, text("\u00B0"), kDecimalMinutes, text("'W")};
// 32.515869, -164.645286: the minus says west, so no option changes how it reads.
constexpr Step kDddSigned[] = {kDecimalN, kHalves, kNegativeW};
// 32.515869N 164.645286W
constexpr Step kDddLetters[] = {kDecimalN, text("N"), kHalves, kDecimalW, text("W")};
// 75°23′46.98″N 143°54′11.85″W: with the prime and double prime, as
// encyclopaedias write a position.
constexpr Step kDmsPrimes[] = {kDegreesN, text("\u00B0"), kMinutes, text("\u2032"), kSeconds, text("\u2033N"), kHalves,
                               kDegreesW, text("\u00B0"), kMinutes, text("\u2032"), kSeconds, text("\u2033W")};
// 75° 23' 46.98" N 143° 54' 11.85" W
constexpr Step kDmsSpacedMarks[] = {kDegreesN, text("\u00B0 "), kMinutes, text("' "), kSeconds, text("\" N"), kHalves,
                                    kDegreesW, text("\u00B0 "), kMinutes, text("' "), kSeconds, text("\" W")};
// N 75° 23' 46.98" W 143° 54' 11.85"
constexpr Step kDmsMarksLettersFirst[] = {text("N "), kDegreesN, text("\u00B0 "), kMinutes, text("' "), kSeconds,
                                          text("\""), kHalves, text("W "), kDegreesW, text("\u00B0 "), kMinutes,
                                          text("' "), kSeconds, text("\"")};
// N 30° 46.277 W 099° 28.628: as geocaches are listed.
constexpr Step kDmmSpaced[] = {text("N "), kDegreesN, text("\u00B0 "), kDecimalMinutes,
                               text(" W "), kDegreesW, text("\u00B0 "), kDecimalMinutes};
// 32.515869°N 164.645286°W
constexpr Step kDddMarks[] = {kDecimalN, text("\u00B0N"), kHalves, kDecimalW, text("\u00B0W")};
// 32.515869° N, 164.645286° W: as search engines show a place.
constexpr Step kDddSpacedMarks[] = {kDecimalN, text("\u00B0 N"), kHalves, kDecimalW, text("\u00B0 W")};
// 32.515869 N, 164.645286 W
constexpr Step kDddSpacedLetters[] = {kDecimalN, text(" N"), kHalves, kDecimalW, text(" W")};
// N30°46.277' W099°28.628': as hand-held receivers show a position.
constexpr Step kDmmMarksLettersFirst[] = {text("N"), kDegreesN, text("\u00B0"), kDecimalMinutes, text("'"), kHalves,
                                          text("W"), kDegreesW, text("\u00B0"), kDecimalMinutes, text("'")};
// N 30°46.277' W 099°28.628'
constexpr Step kDmmSpacedMarksLettersFirst[] = {text("N "), kDegreesN, text("\u00B0"), kDecimalMinutes, text("'"),
                                                kHalves,    text("W "), kDegreesW, text("\u00B0"), kDecimalMinutes,
                                                text("'")};
// (32.515869, -164.645286): in parentheses, as programs print a pair.
constexpr Step kDddParenthesized[] = {text("("), kDecimalN, kHalves, kNegativeW, text(")")};
// Lat: 32.515869 Lon: -164.645286, as logs and forms label the halves.
constexpr Step kDddLabels[] = {text("Lat: "), kDecimalN, kHalves, text("Lon: "), kNegativeW};
// Latitude: 32.515869, Longitude: -164.645286
constexpr Step kDddWordLabels[] = {text("Latitude: "), kDecimalN, kHalves, text("Longitude: "), kNegativeW};
// geo:32.515869,-164.645286: a geo URI with no more than its two numbers.
constexpr Step kGeoUri[] = {text("geo:"), kDecimalN, text(","), kNegativeW};
// https://www.openstreetmap.org/?mlat=32.515869&mlon=-164.645286, with or
// without the view after it (#map=12/32.5159/-164.6453), which a link that
// marks its place leaves out of the position.
constexpr Step kMapLink[] = {text("https://www.openstreetmap.org/?mlat="), kDecimalN, text("&mlon="), kNegativeW,
                             {Take::View, "#map="}};

// 75d23m46.98sN 143d54m11.85sW: d, m and s for the marks, as programs that
// keep to ASCII and to letters write it.
constexpr Step kDmsLetterMarks[] = {kDegreesN, text("d"), kMinutes, text("m"), kSeconds, text("sN"), kHalves,
                                    kDegreesW, text("d"), kMinutes, text("m"), kSeconds, text("sW")};
// N75°23'46.98" W143°54'11.85": the letters first, with no blank after them.
constexpr Step kDmsMarksLettersFirstTight[] = {text("N"), kDegreesN, text("\u00B0"), kMinutes, text("'"), kSeconds,
                                               text("\""), kHalves, text("W"), kDegreesW, text("\u00B0"), kMinutes,
                                               text("'"), kSeconds, text("\"")};
// 75°23’46.98”N 143°54’11.85”W: the curly quotes a word processor puts
// for ' and ".
constexpr Step kDmsCurlyQuotes[] = {kDegreesN, text("\u00B0"), kMinutes, text("\u2019"), kSeconds, text("\u201DN"),
                                    kHalves,   kDegreesW, text("\u00B0"), kMinutes, text("\u2019"), kSeconds,
                                    text("\u201DW")};
// 75º23'46.98"N: the ordinal sign of Spanish and Portuguese for the degree
// sign, which their keyboards type in its place.
constexpr Step kDmsOrdinalSign[] = {kDegreesN, text("\u00BA"), kMinutes, text("'"), kSeconds, text("\"N"), kHalves,
                                    kDegreesW, text("\u00BA"), kMinutes, text("'"), kSeconds, text("\"W")};
// 30° 46.277' N 99° 28.628' W
constexpr Step kDmmSpacedMarks[] = {kDegreesN, text("\u00B0 "), kDecimalMinutes, text("' N"), kHalves,
                                    kDegreesW, text("\u00B0 "), kDecimalMinutes, text("' W")};
// 30 46.277 N 99 28.628 W
constexpr Step kDmmLettersAfter[] = {kDegreesN, text(" "), kDecimalMinutes, text(" N"), kHalves,
                                     kDegreesW, text(" "), kDecimalMinutes, text(" W")};
// N32.515869 W164.645286
constexpr Step kDddLettersFirst[] = {text("N"), kDecimalN, kHalves, text("W"), kDecimalW};
// 32.515869°, -164.645286°
constexpr Step kDddSignedMarks[] = {kDecimalN, text("\u00B0"), kHalves, kNegativeW, text("\u00B0")};

// The k-th step of a shape taken: whether the line goes on as it says. Made
// for each step of each shape, so that only what the step asks is done.
template <const auto& steps, std::size_t k>
bool take(Scan& scan, Typed& typed, std::size_t& field) {
    constexpr Step step = steps[k];
    if constexpr (step.take == Take::Text) return scan.literal(step.text);
    if constexpr (step.take == Take::Halves) return scan.separator(typed.tab);
    if constexpr (step.take == Take::Whole) return scan.number(step.digits, step.most, false, typed.fields[field++]);
    if constexpr (step.take == Take::Decimal) return scan.number(step.digits, step.most, true, typed.fields[field++]);
    if constexpr (step.take == Take::Negative) {
        return scan.negative_number(step.digits, step.most, typed.fields[field++]);
    }
    if constexpr (step.take == Take::Fixed) return scan.digits(step.digits, step.most, typed.fields[field++]);
    if constexpr (step.take == Take::View) {
        return scan.at_end() || (scan.literal(step.text) && scan.rest_only_of("0123456789./-"));
    }
}

// Whether the line has the shape, whole; its fields then in `typed`. The
// steps are taken one after another as written, with no loop over them.
template <const auto& steps>
bool follows(std::string_view line, Typed& typed) {
    Scan scan(line);
    std::size_t field = 0;
    typed.tab = false;  // as a shape tried before may have left it
    const bool taken = [&]<std::size_t... k>(std::index_sequence<k...>) {
        return (take<steps, k>(scan, typed, field) && ...);
    }(std::make_index_sequence<std::size(steps)>{});
    return taken && scan.at_end();
}

// The shapes, each with its row, in the order they are tried: those that
// files hold most first. A longitude written with a letter goes into a Ddd
// row's field west negative, as the window writes it.
struct Shape {
    Row row;
    bool (*follows)(std::string_view line, Typed& typed);
    bool letter_says_west = false;
    // The byte a line of the shape begins with, or none where it begins
    // with a number, and so with a digit; for a number, which takes every
    // digit there is, and its places if it may have them, the byte after it
    // where the shape says (none: any). A line that begins otherwise is
    // passed over unread.
    char first = 0;
    bool decimal = false;  // the first number may have places
    char after_number = 0;
    // The byte a line of the shape ends with, where its last step is a
    // text, or a digit where it is a number (none: any).
    char last = 0;
    bool ends_in_digit = false;
};

template <const auto& steps>
constexpr Shape shape(Row row, bool letter_says_west = false) {
    constexpr Step start = steps[0];
    static_assert(start.take != Take::Halves && start.take != Take::View, "a shape begins with a text or a number");
    const char first = start.take == Take::Text ? start.text[0] : start.take == Take::Negative ? '-' : '\0';
    const bool number = start.take == Take::Whole || start.take == Take::Decimal;
    const char after_number = number && steps[1].take == Take::Text ? steps[1].text[0] : '\0';
    constexpr Step end = steps[std::size(steps) - 1];
    static_assert(end.take != Take::Halves, "a shape ends with a text, a number or a view");
    const char last = end.take == Take::Text ? end.text.back() : '\0';
    const bool ends_in_digit = end.take != Take::Text && end.take != Take::View;
    return {row, follows<steps>, letter_says_west, first, start.take == Take::Decimal, after_number, last, ends_in_digit};
}

constexpr Shape kShapes[] = {
    shape<kDmsMarks>(Row::Dms),
    shape<kDmmLettersFirst>(Row::Dmm),
    shape<kDddSigned>(Row::Ddd),
    shape<kDmsColons>(Row::Dms),
    shape<kDmsLettersAfter>(Row::Dms),
    shape<kDmsLettersFirst>(Row::Dms),
    shape<kDmmMarks>(Row::Dmm),
    shape<kDddLetters>(Row::Ddd, true),
    shape<kCompactCode>(Row::Dms),
    shape<kMapLink>(Row::Ddd),
    shape<kDmsPrimes>(Row::Dms),
    shape<kDmmSpaced>(Row::Dmm),
    shape<kDddMarks>(Row::Ddd, true),
    shape<kGeoUri>(Row::Ddd),
    shape<kDmsSpacedMarks>(Row::Dms),
    shape<kDmsMarksLettersFirst>(Row::Dms),
    shape<kDddSpacedMarks>(Row::Ddd, true),
    shape<kDddSpacedLetters>(Row::Ddd, true),
    shape<kDmmMarksLettersFirst>(Row::Dmm),
    shape<kDmmSpacedMarksLettersFirst>(Row::Dmm),
    shape<kDddLabels>(Row::Ddd),
    shape<kDddWordLabels>(Row::Ddd),
    shape<kDddParenthesized>(Row::Ddd),
    shape<kDmsLetterD>(Row::Dms),
    shape<kDmsLetterMarks>(Row::Dms),
    shape<kDmsMarksLettersFirstTight>(Row::Dms),
    shape<kDmsCurlyQuotes>(Row::Dms),
    shape<kDmsOrdinalSign>(Row::Dms),
    shape<kDmmSpacedMarks>(Row::Dmm),
    shape<kDmmLettersAfter>(Row::Dmm),
    shape<kDddLettersFirst>(Row::Ddd, true),
    shape<kDddSignedMarks>(Row::Ddd),
};

// Which shapes a line may have, as far as its ends tell, as a set of bits
// in the table's order: its first byte, the byte after its first number,
// read as a whole number and with places (a nul at the end of the line),
// and its last byte. Each test is one look-up for all the shapes at once,
// so that a line that has none of them (one with a note after its
// position) is passed over at a few look-ups, not a test or two a shape.
using ShapeSet = std::uint64_t;
static_assert(std::size(kShapes) <= 64, "a shape set holds 64 shapes");

// For each byte, the set of shapes that pass a test with it.
using ByteTest = std::array<ShapeSet, 256>;
template <class Passes>
constexpr ByteTest byte_test(Passes passes) {
    ByteTest sets{};
    for (std::size_t b = 0; b < sets.size(); ++b) {
        for (std::size_t k = 0; k < std::size(kShapes); ++k) {
            if (passes(kShapes[k], static_cast<char>(static_cast<unsigned char>(b)))) sets[b] |= ShapeSet{1} << k;
        }
    }
    return sets;
}

// A shape that begins with a text begins with its first byte; one that
// begins with a number, with a digit and, where the shape says, the byte
// after the number, read whole or with its places as the shape reads it.
constexpr ByteTest kFirstByte = byte_test([](const Shape& shape, char b) {
    return shape.first != 0 ? b == shape.first : is_digit(b);
});
constexpr ByteTest kAfterWhole = byte_test([](const Shape& shape, char b) {
    return shape.first != 0 || shape.after_number == 0 || shape.decimal || b == shape.after_number;
});
constexpr ByteTest kAfterDecimal = byte_test([](const Shape& shape, char b) {
    return shape.first != 0 || shape.after_number == 0 || !shape.decimal || b == shape.after_number;
});
constexpr ByteTest kLastByte = byte_test([](const Shape& shape, char b) {
    return shape.ends_in_digit ? is_digit(b) : shape.last == 0 || b == shape.last;
});

// The shapes that read their first number with its places to find the
// byte after it: the line's places are read only where one may be its shape.
constexpr ShapeSet kAsksAfterDecimal = [] {
    ShapeSet set = 0;
    for (std::size_t k = 0; k < std::size(kShapes); ++k) {
        const Shape& shape = kShapes[k];
        if (shape.first == 0 && shape.after_number != 0 && shape.decimal) set |= ShapeSet{1} << k;
    }
    return set;
}();

ShapeSet shapes_it_may_have(std::string_view line) {
    const auto byte_at = [&](std::size_t at) { return static_cast<unsigned char>(at < line.size() ? line[at] : '\0'); };
    std::size_t end = 0;
    while (end < line.size() && is_digit(line[end])) ++end;
    ShapeSet may_have =
        kFirstByte[byte_at(0)] & kLastByte[static_cast<unsigned char>(line.back())] & kAfterWhole[byte_at(end)];
    if ((may_have & kAsksAfterDecimal) != 0) {
        if (byte_at(end) == '.') {
            ++end;
            while (end < line.size() && is_digit(line[end])) ++end;
        }
        may_have &= kAfterDecimal[byte_at(end)];
    }
    return may_have;
}

// A row's fields, in the order the line writes them.
template <Row row>
constexpr auto kRowFields = [] {
    constexpr auto count = static_cast<std::size_t>(
        std::count_if(kFields.begin(), kFields.end(), [](Control field) { return info(field).row == row; }));
    std::array<Control, count> fields{};
    std::size_t n = 0;
    for (Control field : kFields) {
        if (info(field).row == row) fields[n++] = field;
    }
    return fields;
}();

std::span<const Control> fields_of(Row row) {
    switch (row) {
        case Row::Dms: return kRowFields<Row::Dms>;
        case Row::Dmm: return kRowFields<Row::Dmm>;
        default: return kRowFields<Row::Ddd>;
    }
}

// The line's shape and fields, where it has one of the shapes; a longitude
// that a letter says is west is written west negative in `west`.
bool read_line(std::string_view line, Typed& typed, std::string& west) {
    if (line.empty()) return false;
    for (ShapeSet may_have = shapes_it_may_have(line); may_have != 0; may_have &= may_have - 1) {
        const Shape& shape = kShapes[static_cast<std::size_t>(std::countr_zero(may_have))];
        if (!shape.follows(line, typed)) continue;
        typed.row = shape.row;
        if (shape.letter_says_west) {
            Typed::Field& longitude = typed.fields[1];
            // Built up in place, which no optimizer mistakes for an overlapping copy.
            west.resize(1 + longitude.text.size());
            west[0] = '-';
            std::copy(longitude.text.begin(), longitude.text.end(), west.begin() + 1);
            longitude.text = west;
            longitude.value = 0.0 - longitude.value;  // a minus zero is left as 0.0, which reads as plus zero
        }
        return true;
    }
    return false;
}

}  // namespace

bool QuickLine::convert(std::string_view line) {
    Typed typed;
    if (!read_line(line, typed, west_)) return false;
    holds_tab_ = typed.tab;
    const auto& f = typed.fields;
    const std::span<const Control> fields = fields_of(typed.row);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Each field as the window leaves it: typed, then rewritten in its
        // pattern unless it is written so already. The number its text
        // reads as is the same before and after: the typed text is a
        // number of at most six places.
        const Pattern& pattern = *info(fields[i]).leave_pattern;
        if (is_written_in(f[i].text, pattern)) {
            store_.put(fields[i], f[i].text, f[i].value);
        } else {
            store_.write(fields[i], f[i].value, pattern);
        }
    }
    try {
        // A negative longitude is not turned west again, so every command's
        // steps run on the fields as left.
        convert_checked_row(store_, typed.row);
    } catch (const NumberError&) {
        return false;  // the window's path tells the problem in its own words
    }
    return true;
}

}  // namespace vemlor::convert
