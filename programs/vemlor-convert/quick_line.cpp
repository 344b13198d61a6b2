#include "quick_line.hpp"

#include <algorithm>
#include <cstdint>
#include <span>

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

    // Between the halves: a blank, a comma and a blank, or a tab.
    bool separator() { return literal(" ") || literal(", ") || literal("\t"); }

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

// 75°23'46.98"N 143°54'11.85"W
bool read_dms(std::string_view line, Typed& typed) {
    Scan scan(line);
    auto& f = typed.fields;
    typed.row = Row::Dms;
    return scan.number(3, kMostLatitude, false, f[0]) && scan.literal("\u00B0") &&
           scan.number(2, kMostMinutes, false, f[1]) && scan.literal("'") &&
           scan.number(2, kMostSeconds, true, f[2]) && scan.literal("\"N") && scan.separator() &&
           scan.number(3, kMostLongitude, false, f[3]) && scan.literal("\u00B0") &&
           scan.number(2, kMostMinutes, false, f[4]) && scan.literal("'") &&
           scan.number(2, kMostSeconds, true, f[5]) && scan.literal("\"W") && scan.at_end();
}

// 75:23:46.98N 143:54:11.85W
bool read_dms_colons(std::string_view line, Typed& typed) {
    Scan scan(line);
    auto& f = typed.fields;
    typed.row = Row::Dms;
    return scan.number(3, kMostLatitude, false, f[0]) && scan.literal(":") &&
           scan.number(2, kMostMinutes, false, f[1]) && scan.literal(":") &&
           scan.number(2, kMostSeconds, true, f[2]) && scan.literal("N") && scan.separator() &&
           scan.number(3, kMostLongitude, false, f[3]) && scan.literal(":") &&
           scan.number(2, kMostMinutes, false, f[4]) && scan.literal(":") &&
           scan.number(2, kMostSeconds, true, f[5]) && scan.literal("W") && scan.at_end();
}

// 75 23 46.98 N 143 54 11.85 W
bool read_dms_letters_after(std::string_view line, Typed& typed) {
    Scan scan(line);
    auto& f = typed.fields;
    typed.row = Row::Dms;
    return scan.number(3, kMostLatitude, false, f[0]) && scan.literal(" ") &&
           scan.number(2, kMostMinutes, false, f[1]) && scan.literal(" ") &&
           scan.number(2, kMostSeconds, true, f[2]) && scan.literal(" N") && scan.separator() &&
           scan.number(3, kMostLongitude, false, f[3]) && scan.literal(" ") &&
           scan.number(2, kMostMinutes, false, f[4]) && scan.literal(" ") &&
           scan.number(2, kMostSeconds, true, f[5]) && scan.literal(" W") && scan.at_end();
}

// N75 23 46.98 W143 54 11.85
bool read_dms_letters_first(std::string_view line, Typed& typed) {
    Scan scan(line);
    auto& f = typed.fields;
    typed.row = Row::Dms;
    return scan.literal("N") && scan.number(3, kMostLatitude, false, f[0]) && scan.literal(" ") &&
           scan.number(2, kMostMinutes, false, f[1]) && scan.literal(" ") &&
           scan.number(2, kMostSeconds, true, f[2]) && scan.literal(" W") &&
           scan.number(3, kMostLongitude, false, f[3]) && scan.literal(" ") &&
           scan.number(2, kMostMinutes, false, f[4]) && scan.literal(" ") &&
           scan.number(2, kMostSeconds, true, f[5]) && scan.at_end();
}

// 752346N1435411W: two, two and two digits, then three, two and two.
bool read_compact_code(std::string_view line, Typed& typed) {
    Scan scan(line);
    auto& f = typed.fields;
    typed.row = Row::Dms;
    return scan.digits(2, kMostLatitude, f[0]) && scan.digits(2, kMostMinutes, f[1]) &&
           scan.digits(2, kMostSeconds, f[2]) && scan.literal("N") && scan.digits(3, kMostLongitude, f[3]) &&
           scan.digits(2, kMostMinutes, f[4]) && scan.digits(2, kMostSeconds, f[5]) && scan.literal("W") &&
           scan.at_end();
}

// N30 46.277 W99 28.628
bool read_dmm(std::string_view line, Typed& typed) {
    Scan scan(line);
    auto& f = typed.fields;
    typed.row = Row::Dmm;
    return scan.literal("N") && scan.number(3, kMostLatitude, false, f[0]) && scan.literal(" ") &&
           scan.number(2, kMostMinutes, true, f[1]) && scan.literal(" W") &&
           scan.number(3, kMostLongitude, false, f[2]) && scan.literal(" ") &&
           scan.number(2, kMostMinutes, true, f[3]) && scan.at_end();
}

// 30°46.277'N 99°28.628'W
bool read_dmm_marks(std::string_view line, Typed& typed) {
    Scan scan(line);
    auto& f = typed.fields;
    typed.row = Row::Dmm;
    return scan.number(3, kMostLatitude, false, f[0]) && scan.literal("\u00B0") &&
           scan.number(2, kMostMinutes, true, f[1]) && scan.literal("'N") && scan.separator() &&
           scan.number(3, kMostLongitude, false, f[2]) && scan.literal("\u00B0") &&
           scan.number(2, kMostMinutes, true, f[3]) && scan.literal("'W") && scan.at_end();
}

// 32.515869N 164.645286W: the longitude's field is written west negative,
// in `west` (-164.645286).
bool read_ddd_letters(std::string_view line, Typed& typed, std::string& west) {
    Scan scan(line);
    auto& f = typed.fields;
    typed.row = Row::Ddd;
    if (!(scan.number(3, kMostLatitude, true, f[0]) && scan.literal("N") && scan.separator() &&
          scan.number(3, kMostLongitude, true, f[1]) && scan.literal("W") && scan.at_end())) {
        return false;
    }
    // Built up in place, which no optimizer mistakes for an overlapping copy.
    west.resize(1 + f[1].text.size());
    west[0] = '-';
    std::copy(f[1].text.begin(), f[1].text.end(), west.begin() + 1);
    f[1].text = west;
    f[1].value = 0.0 - f[1].value;  // a minus zero is left as 0.0, which reads as plus zero
    return true;
}

// 32.515869, -164.645286: the minus says west, so no option changes how it reads.
bool read_ddd(std::string_view line, Typed& typed) {
    Scan scan(line);
    auto& f = typed.fields;
    typed.row = Row::Ddd;
    return scan.number(3, kMostLatitude, true, f[0]) && scan.separator() &&
           scan.negative_number(3, kMostLongitude, f[1]) && scan.at_end();
}

// https://www.openstreetmap.org/?mlat=32.515869&mlon=-164.645286, with or
// without the view after it (#map=12/32.5159/-164.6453), which a link that
// marks its place leaves out of the position.
bool read_map_link(std::string_view line, Typed& typed) {
    Scan scan(line);
    auto& f = typed.fields;
    typed.row = Row::Ddd;
    return scan.literal("https://www.openstreetmap.org/?mlat=") && scan.number(3, kMostLatitude, true, f[0]) &&
           scan.literal("&mlon=") && scan.negative_number(3, kMostLongitude, f[1]) &&
           (scan.at_end() || (scan.literal("#map=") && scan.rest_only_of("0123456789./-")));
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

bool read_line(std::string_view line, Typed& typed, std::string& west) {
    if (line.empty()) return false;
    if (line.front() == 'N') return read_dmm(line, typed) || read_dms_letters_first(line, typed);
    if (line.front() == 'h') return read_map_link(line, typed);
    return read_dms(line, typed) || read_ddd(line, typed) || read_dms_colons(line, typed) ||
           read_dms_letters_after(line, typed) || read_dmm_marks(line, typed) || read_ddd_letters(line, typed, west) ||
           read_compact_code(line, typed);
}

}  // namespace

bool QuickLine::convert(std::string_view line) {
    Typed typed;
    if (!read_line(line, typed, west_)) return false;
    holds_tab_ = line.find('\t') != std::string_view::npos;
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
