#include "line_converter.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <variant>

#include "behaviour/per_thread.hpp"
#include "behaviour/position_reader.hpp"
#include "printable_text.hpp"
#include "quick_line.hpp"
#include "sheet/sheet_model.hpp"

namespace vemlor::convert {
namespace {

// The twelve position fields in the window's order, with their column names:
// row, half and part, as in dms_latitude_minutes.
struct Column {
    Control field;
    std::string name;
};

const std::vector<Column>& columns() {
    static const std::vector<Column> all = [] {
        std::vector<Column> list;
        for (Control field : kFields) {
            const ControlInfo& c = info(field);
            if (c.row == Row::None) continue;
            const char* row = c.row == Row::Dms ? "dms" : c.row == Row::Dmm ? "dmm" : "ddd";
            std::string name(row);
            name += c.half == Half::Latitude ? "_latitude" : "_longitude";
            if (!c.part.empty()) {
                name += '_';
                name += c.part;
            }
            list.push_back({field, std::move(name)});
        }
        return list;
    }();
    return all;
}

// RFC 4180: a field with a comma, a quote or a line break is quoted, its
// quotes doubled.
void append_csv(std::string& out, std::string_view field) {
    static constexpr auto kQuoted = [] {
        std::array<bool, 256> quoted{};
        for (char c : {',', '"', '\r', '\n'}) quoted[static_cast<unsigned char>(c)] = true;
        return quoted;
    }();
    bool plain = true;
    for (char c : field) plain &= !kQuoted[static_cast<unsigned char>(c)];
    if (plain) {
        out += field;
        return;
    }
    out += '"';
    std::size_t from = 0;
    for (std::size_t quote = field.find('"'); quote != std::string_view::npos; quote = field.find('"', quote + 1)) {
        out.append(field.substr(from, quote + 1 - from));
        out += '"';
        from = quote + 1;
    }
    out.append(field.substr(from));
    out += '"';
}

// TSV has no quoting: a tab, a line break or a backslash in a field is
// written as \t, \n, \r or \\.
void append_tsv(std::string& out, std::string_view field) {
    for (char c : field) {
        switch (c) {
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\\': out += "\\\\"; break;
            default: out += c;
        }
    }
}

}  // namespace

std::string header(Format format) {
    if (format == Format::RouteOnly) return {};
    const char separator = format == Format::Csv ? ',' : '\t';
    std::string out = "line";
    out += separator;
    out += "input";
    for (const Column& column : columns()) {
        out += separator;
        out += column.name;
    }
    out += separator;
    out += "route_code";
    out += separator;
    out += "error";
    out += format == Format::Csv ? "\r\n" : "\n";
    return out;
}

namespace {

// The texts of a converted line: every field and the route code, by control.
using FieldTexts = std::array<std::string_view, kControlCount>;

// Whether the input is known to be UTF-8 already, or is to be checked.
enum class Input { Unchecked, Utf8 };

// One row: the line number, the input, the fields (each empty when there is
// a reason), the route code and the reason.
void append_row(std::string& out, Format format, long line_number, std::string_view input, const FieldTexts* texts,
                std::string_view reason, Input known = Input::Unchecked) {
    if (format == Format::RouteOnly) {
        if (texts != nullptr) out += (*texts)[index_of(Control::RouteCode)];  // an empty line where the position failed
        out += '\n';
        return;
    }
    const bool csv = format == Format::Csv;
    const char separator = csv ? ',' : '\t';
    const auto field = [&](std::string_view text) {
        out += separator;
        if (csv) {
            append_csv(out, text);
        } else {
            append_tsv(out, text);
        }
    };
    char number[24];
    out.append(number, std::to_chars(number, number + sizeof number, line_number).ptr);
    if (known == Input::Utf8 || is_valid_utf8(input)) {
        field(input);
    } else {
        field(valid_utf8(input));  // so that the file stays UTF-8
    }
    if (texts != nullptr) {
        // Numbers and a route code: nothing in them needs quoting or
        // escaping, so they are copied in place, the room made once.
        const std::string_view route_code = (*texts)[index_of(Control::RouteCode)];
        std::size_t size = columns().size() + 1 + route_code.size();
        for (const Column& column : columns()) size += (*texts)[index_of(column.field)].size();
        const std::size_t start = out.size();
        out.resize(start + size);
        char* to = out.data() + start;
        const auto copy = [&](std::string_view text) {
            *to++ = separator;
            to = std::copy(text.begin(), text.end(), to);
        };
        for (const Column& column : columns()) copy((*texts)[index_of(column.field)]);
        copy(route_code);
    } else {
        out.append(columns().size() + 1, separator);
    }
    field(reason);
    out += csv ? "\r\n" : "\n";
}

// The row of a line that failed, and its reason as it is shown: the one
// place where the reason, which may quote the line, is made safe to print.
std::string refuse(std::string& out, Format format, long line_number, std::string_view line,
                   std::string_view reason) {
    std::string shown = printable_message(reason);
    append_row(out, format, line_number, line, nullptr, shown);
    return shown;
}

}  // namespace

std::string convert_line_through_the_window(std::string& out, Format format, long line_number, std::string_view line,
                                            ReadingOptions options) {
    const PositionReading reading = read_position(line, options);
    if (const auto* refusal = std::get_if<PositionRefusal>(&reading)) {
        return refuse(out, format, line_number, line, refusal_text(*refusal));
    }
    // A fresh window for every line: one sheet, set back to its start.
    SheetModel& sheet = per_thread<SheetModel, struct LineSheet>();
    sheet.reset();
    try {
        enter_position(sheet, std::get<PastedPosition>(reading));
    } catch (const NumberError& failure) {
        return refuse(out, format, line_number, line, failure.what());
    }
    FieldTexts texts;
    for (std::size_t i = 0; i < kControlCount; ++i) texts[i] = sheet.text(kControls[i].control);
    append_row(out, format, line_number, line, &texts, {});
    return {};
}

std::string convert_line(std::string& out, Format format, long line_number, std::string_view line,
                         ReadingOptions options) {
    QuickLine& quick = per_thread<QuickLine, struct QuickLines>();
    if (!quick.convert(line)) return convert_line_through_the_window(out, format, line_number, line, options);
    // The quick path takes only lines of digits, marks and the degree sign.
    append_row(out, format, line_number, line, &quick.texts(), {}, Input::Utf8);
    return {};
}

std::string append_refused(std::string& out, Format format, long line_number, std::string_view reason) {
    return refuse(out, format, line_number, {}, reason);
}

}  // namespace vemlor::convert
