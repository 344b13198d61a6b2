#include "line_converter.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <variant>

#include "behaviour/place_of_row.hpp"
#include "behaviour/position_reader.hpp"
#include "behaviour/window_commands.hpp"
#include "printable_text.hpp"
#include "quick_line.hpp"
#include "sheet/sheet_model.hpp"

namespace vemlor::convert {
namespace {

// The columns of a row between the input and the route code: the twelve
// position fields, in the window's order.
constexpr bool is_column(Control field) { return info(field).row != Row::None; }

constexpr auto kColumnCount = static_cast<std::size_t>(std::count_if(kFields.begin(), kFields.end(), is_column));

// Their controls' indices, for the rows.
constexpr auto kColumnIndices = [] {
    std::array<std::size_t, kColumnCount> indices{};
    std::size_t n = 0;
    for (Control field : kFields) {
        if (is_column(field)) indices[n++] = index_of(field);
    }
    return indices;
}();

// A column's name: row, half and part, as in dms_latitude_minutes.
std::string column_name(const ControlInfo& c) {
    std::string name = c.row == Row::Dms ? "dms" : c.row == Row::Dmm ? "dmm" : "ddd";
    name += c.half == Half::Latitude ? "_latitude" : "_longitude";
    if (c.part != Part::Whole) {
        name += '_';
        name += part_word(c.part);
    }
    return name;
}

// Copies a text to `to`, returning its end: without a call for the short
// texts that fields hold, in at most two moves that may overlap.
inline char* put(char* to, std::string_view text) {
    const char* from = text.data();
    const std::size_t n = text.size();
    if (n > 16) {
        std::memcpy(to, from, n);
    } else if (n >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n > 0) {
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
    return to + n;
}

// Whether a field holds a comma, a quote or a line break, eight bytes at a
// time: a byte of a word equal to c is a zero byte of the word XOR c, and a
// word has a zero byte exactly when (x - 0x01...) & ~x & 0x80... is not zero.
bool needs_quotes(std::string_view field) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighs = 0x8080808080808080;
    const auto has_zero_byte = [](std::uint64_t x) { return ((x - kOnes) & ~x & kHighs) != 0; };
    const char* p = field.data();
    const char* const end = p + field.size();
    for (; end - p >= 8; p += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, 8);
        if (has_zero_byte(word ^ (kOnes * ',')) || has_zero_byte(word ^ (kOnes * '"')) ||
            has_zero_byte(word ^ (kOnes * '\r')) || has_zero_byte(word ^ (kOnes * '\n'))) {
            return true;
        }
    }
    for (; p != end; ++p) {
        if (*p == ',' || *p == '"' || *p == '\r' || *p == '\n') return true;
    }
    return false;
}

// Whether a text holds a control character (C0, DEL or C1), which no cell carries.
bool has_control(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return true;
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0) return true;
    }
    return false;
}

// The characters that make a spreadsheet read a cell as a formula where it
// starts with one (the OWASP list): such a cell is written after a single
// quote, which the spreadsheet shows as text and drops.
constexpr std::string_view kFormulaStarts = "=+-@\t\r";

// The input as its cell holds it: valid UTF-8 (a byte that is not becomes
// U+FFFD), every control character escaped as messages escape it (\x1b,
// \0, \t), and never the start of a formula. Empty where the line can be
// written as it stands.
std::string input_cell(std::string_view input, bool known_utf8, bool known_printable) {
    const bool formula = !input.empty() && kFormulaStarts.find(input.front()) != std::string_view::npos;
    const bool valid = known_utf8 || is_valid_utf8(input);
    if (!formula && valid && (known_printable || !has_control(input))) return {};
    std::string cell = formula ? "'" : "";
    cell += printable(valid ? std::string(input) : valid_utf8(input));
    return cell;
}

// The most room a field takes once written: every character doubled, as a
// CSV quote or a TSV escape, and two quotes around it.
std::size_t most_written(std::string_view field) { return 2 * field.size() + 2; }

// RFC 4180: a field with a comma, a quote or a line break is quoted, its
// quotes doubled. Written at `to`; returns its end.
char* put_csv(char* to, std::string_view field) {
    if (!needs_quotes(field)) return put(to, field);
    *to++ = '"';
    while (true) {
        const std::size_t quote = field.find('"');
        to = put(to, field.substr(0, quote));
        if (quote == std::string_view::npos) break;
        *to++ = '"';
        *to++ = '"';
        field.remove_prefix(quote + 1);
    }
    *to++ = '"';
    return to;
}

// TSV has no quoting: a tab, a line break or a backslash in a field is
// written as \t, \n, \r or \\. Written at `to`; returns its end.
char* put_tsv(char* to, std::string_view field) {
    for (char c : field) {
        switch (c) {
            case '\t': *to++ = '\\'; *to++ = 't'; break;
            case '\n': *to++ = '\\'; *to++ = 'n'; break;
            case '\r': *to++ = '\\'; *to++ = 'r'; break;
            case '\\': *to++ = '\\'; *to++ = '\\'; break;
            default: *to++ = c;
        }
    }
    return to;
}

// The place as its row holds it: a cell of its own in a table, after the
// route code and a tab for route codes alone (nothing where there is none).
// Written at `to`; returns its end.
char* put_place(char* to, Format format, std::string_view place) {
    switch (format) {
        case Format::Csv: return put_csv(to, place);
        case Format::Tsv: return put_tsv(to, place);
        case Format::RouteOnly: break;
    }
    if (place.empty()) return to;
    *to++ = '\t';
    return put(to, place);
}

std::size_t most_place_written(std::string_view place) { return most_written(place) + 1; }

}  // namespace

std::string header(Columns columns, OwnCells names) {
    const Format format = columns.format;
    if (format == Format::RouteOnly) return {};
    const bool csv = format == Format::Csv;
    const char separator = csv ? ',' : '\t';
    std::string out;
    if (columns.own_cells) {
        for (const std::string& name : names) {
            std::string cell(most_written(name), '\0');
            cell.resize(static_cast<std::size_t>((csv ? put_csv(cell.data(), name) : put(cell.data(), name)) - cell.data()));
            out += cell;
            out += separator;
        }
    } else {
        out = "line";
        out += separator;
        out += "input";
        out += separator;
    }
    for (std::size_t index : kColumnIndices) {
        out += column_name(kControls[index]);
        out += separator;
    }
    out += "route_code";
    if (columns.place) {
        out += separator;
        out += "place";
    }
    out += separator;
    out += "error";
    out += csv ? "\r\n" : "\n";
    return out;
}

namespace {

// The texts of a converted line: every field, the route code and, through the
// window, the place line, by control.
using FieldTexts = ControlTexts;

// What is known of the input already: nothing, that it is UTF-8, or that it
// is UTF-8 with no control character in it.
enum class Input { Unchecked, Utf8, Printable };

// One row: the line number, the input, the fields (each empty when there is
// a reason), the route code, the place where asked for, and the reason. The
// room for the longest row they can make is made once, and the row written
// into it.
//
// A table's row starts with its own cells instead: CSV cells quoted where
// RFC 4180 asks, TSV cells as they were read, which hold no tab.
//
// Where place_at is given, it is set to where the place is written in out:
// what put_place writes for it goes there.
void append_row(std::string& out, Columns columns, long line_number, std::string_view input, const FieldTexts* texts,
                std::string_view place, std::string_view reason, Input known = Input::Unchecked,
                OwnCells own_cells = {}, std::size_t* place_at = nullptr) {
    const Format format = columns.format;
    if (format == Format::RouteOnly) {
        if (texts != nullptr) out += (*texts)[index_of(Control::RouteCode)];  // an empty line where the position failed
        const std::size_t at = out.size();
        if (place_at != nullptr) *place_at = at;
        out.resize(at + most_place_written(place));
        out.resize(static_cast<std::size_t>(put_place(out.data() + at, format, place) - out.data()));
        out += '\n';
        return;
    }
    const std::string cell = columns.own_cells ? std::string() : input_cell(input, known != Input::Unchecked, known == Input::Printable);
    if (!cell.empty()) input = cell;
    const std::string_view route_code = texts != nullptr ? (*texts)[index_of(Control::RouteCode)] : std::string_view();
    // Numbers and a route code: nothing in them needs quoting or escaping,
    // so they are copied as they stand.
    std::size_t numbers = route_code.size();
    if (texts != nullptr) {
        for (std::size_t index : kColumnIndices) numbers += (*texts)[index].size();
    }
    constexpr std::size_t kLongestLineNumber = 20;
    constexpr std::size_t kSeparators = kColumnCount + 4;
    std::size_t lead = kLongestLineNumber + most_written(input);
    if (columns.own_cells) {
        lead = own_cells.size();  // a separator each
        for (const std::string& own : own_cells) lead += most_written(own);
    }
    const std::size_t start = out.size();
    out.resize(start + lead + numbers + kSeparators + most_place_written(place) + most_written(reason) + 2);

    const bool csv = format == Format::Csv;
    const char separator = csv ? ',' : '\t';
    const auto field = [&](char* to, std::string_view text) { return csv ? put_csv(to, text) : put_tsv(to, text); };
    char* to = out.data() + start;
    if (columns.own_cells) {
        for (const std::string& own : own_cells) {
            to = csv ? put_csv(to, own) : put(to, own);
            *to++ = separator;
        }
    } else {
        to = std::to_chars(to, to + kLongestLineNumber, line_number).ptr;
        *to++ = separator;
        to = field(to, input);
        *to++ = separator;
    }
    for (std::size_t index : kColumnIndices) {
        if (texts != nullptr) to = put(to, (*texts)[index]);
        *to++ = separator;
    }
    to = put(to, route_code);
    if (columns.place) {
        *to++ = separator;
        if (place_at != nullptr) *place_at = static_cast<std::size_t>(to - out.data());
        to = put_place(to, format, place);
    }
    *to++ = separator;
    to = field(to, reason);
    if (csv) *to++ = '\r';
    *to++ = '\n';
    out.resize(static_cast<std::size_t>(to - out.data()));
}

// The row of a line that failed, and its reason as it is shown: the one
// place where the reason, which may quote the line, is made safe to print.
std::string refuse(std::string& out, Columns columns, long line_number, std::string_view line,
                   std::string_view reason, OwnCells own_cells) {
    std::string shown = printable_message(reason);
    append_row(out, columns, line_number, line, nullptr, {}, shown, Input::Unchecked, own_cells);
    return shown;
}

}  // namespace

std::string_view LineConverter::place_of(Columns columns, const FieldTexts& texts, const FieldStore* numbers) {
    if (!columns.place || texts[index_of(Control::RouteCode)].empty()) return {};
    // A line converted through the window has its place line written already.
    if (const std::string_view written = texts[index_of(Control::PlaceLine)]; !written.empty()) return written;
    if (numbers != nullptr) {
        write_place_of_ddd_row(place_, places_, *numbers);
    } else {
        write_place_of_ddd_row(place_, places_, texts[index_of(Control::DddLatitude)],
                               texts[index_of(Control::DddLongitude)]);
    }
    return place_;
}

std::optional<PlacePoint> LineConverter::place_for_later(Columns columns, const FieldTexts& texts,
                                                         const FieldStore& numbers) const {
    if (!places_later_ || !columns.place || texts[index_of(Control::RouteCode)].empty()) return std::nullopt;
    return position_of_ddd_row(numbers);
}

void LineConverter::put_places_left(std::string& rows, std::span<std::size_t> offsets) {
    if (left_at_.empty()) return;
    left_places_.clear();
    left_place_ends_.clear();
    places_.write_all(left_points_, left_places_, left_place_ends_);
    // The places as their rows hold them, one after another: written into
    // room that is only ever grown, so that it is not cleared each time.
    std::size_t room = 0;
    for (std::size_t k = 0, begin = 0; k < left_place_ends_.size(); begin = left_place_ends_[k++])
        room += most_place_written(std::string_view(left_places_).substr(begin, left_place_ends_[k] - begin));
    if (left_fields_.size() < room) left_fields_.resize(room);
    left_field_ends_.clear();
    char* to = left_fields_.data();
    for (std::size_t k = 0, begin = 0; k < left_place_ends_.size(); begin = left_place_ends_[k++]) {
        to = put_place(to, left_format_,
                       std::string_view(left_places_).substr(begin, left_place_ends_[k] - begin));
        left_field_ends_.push_back(static_cast<std::size_t>(to - left_fields_.data()));
    }
    // Each offset moves by the places that go in before it.
    auto offset = offsets.begin();
    for (std::size_t k = 0; k < left_at_.size(); ++k) {
        const std::size_t before = k == 0 ? 0 : left_field_ends_[k - 1];
        for (; offset != offsets.end() && *offset <= left_at_[k]; ++offset) *offset += before;
    }
    for (; offset != offsets.end(); ++offset) *offset += left_field_ends_.back();
    // The rows moved up to make room for each place, from the last: the
    // text after place k moves by the places up to it and k's own.
    const std::size_t size = rows.size();
    rows.resize(size + left_field_ends_.back());
    char* const data = rows.data();
    std::size_t end = size;
    for (std::size_t k = left_at_.size(); k-- > 0;) {
        const std::size_t at = left_at_[k], before = k == 0 ? 0 : left_field_ends_[k - 1];
        std::memmove(data + at + left_field_ends_[k], data + at, end - at);
        std::memcpy(data + at + before, left_fields_.data() + before, left_field_ends_[k] - before);
        end = at;
    }
    left_at_.clear();
    left_points_.clear();
}

std::string LineConverter::convert_read(std::string& out, Columns columns, long line_number, std::string_view line,
                                        ReadingOptions options, TableCells table, Store store) {
    const OwnCells own_cells = table.own;
    const PositionReading reading = read_position(line, options);
    if (const auto* refusal = std::get_if<PositionRefusal>(&reading)) {
        return refuse(out, columns, line_number, line, table.joined ? refusal->message : refusal_text(*refusal),
                      own_cells);
    }
    const auto& position = std::get<PastedPosition>(reading);
    FieldTexts texts;
    try {
        if (store == Store::Window) {
            // A fresh window for every line: one sheet, set back to its start.
            sheet_.reset();
            sheet_.set_wants_place_line(columns.place);
            enter_position(sheet_, position);
            for (std::size_t i = 0; i < kControlCount; ++i) texts[i] = sheet_.text(kControls[i].control);
        } else {
            enter_position(store_, position);
            texts = store_.texts();
        }
    } catch (const NumberError& failure) {
        return refuse(out, columns, line_number, line, failure.what(), own_cells);
    }
    const std::optional<PlacePoint> later =
        store == Store::Light ? place_for_later(columns, texts, store_) : std::nullopt;
    std::size_t place_at = 0;
    append_row(out, columns, line_number, line, &texts,
               later ? std::string_view() : place_of(columns, texts, store == Store::Light ? &store_ : nullptr), {},
               Input::Unchecked, own_cells, &place_at);
    if (later) leave_place(columns.format, place_at, *later);
    return {};
}

std::string LineConverter::convert_through_the_window(std::string& out, Columns columns, long line_number,
                                                      std::string_view line, ReadingOptions options, TableCells table) {
    return convert_read(out, columns, line_number, line, options, table, Store::Window);
}

std::string LineConverter::convert(std::string& out, Columns columns, long line_number, std::string_view line,
                                   ReadingOptions options, TableCells table) {
    if (!quick_.convert(line)) return convert_read(out, columns, line_number, line, options, table, Store::Light);
    // The quick path takes only lines of digits, letters, marks, the degree
    // sign and blanks, a tab the only control character among them.
    const std::optional<PlacePoint> later = place_for_later(columns, quick_.texts(), quick_.store());
    std::size_t place_at = 0;
    append_row(out, columns, line_number, line, &quick_.texts(),
               later ? std::string_view() : place_of(columns, quick_.texts(), &quick_.store()), {},
               quick_.holds_tab() ? Input::Utf8 : Input::Printable, table.own, &place_at);
    if (later) leave_place(columns.format, place_at, *later);
    return {};
}

void append_passed_over(std::string& out, Columns columns) {
    if (columns.format == Format::RouteOnly) out += '\n';
}

std::string append_refused(std::string& out, Columns columns, long line_number, std::string_view reason,
                           OwnCells own_cells) {
    return refuse(out, columns, line_number, {}, reason, own_cells);
}

}  // namespace vemlor::convert
