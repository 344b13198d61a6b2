// The rows vemlor-convert writes: CSV fields quoted exactly where RFC 4180
// asks, whichever byte of a field the character stands at; no control
// character and no formula start in the input column.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "line_converter.hpp"

namespace {

using vemlor::convert::convert_line;
using vemlor::convert::Format;

// RFC 4180, written the plain way: what the row writer is held to.
std::string quoted_as_rfc_4180(std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
    std::string out = "\"";
    for (char c : field) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

// The CSV row of a line that is no position.
std::string csv_row(std::string_view line) {
    std::string row;
    (void)convert_line(row, Format::Csv, 1, line);
    return row;
}

TEST(CsvRow, QuotesTheInputExactlyWhereItHoldsACommaAQuoteOrALineBreak) {
    for (const char special : {',', '"', '\r', '\n', 'x', '\x80', '\xff'}) {
        for (std::size_t length = 1; length <= 20; ++length) {
            for (std::size_t at = 0; at < length; ++at) {
                std::string line(length, 'q');
                line[at] = special;
                // A byte that is not UTF-8 is written as U+FFFD, a control
                // character as its escape (and, a CR at the start, after a
                // quote, as a formula would be), and a field of letters as
                // it stands.
                std::string written = line;
                if (static_cast<unsigned char>(special) >= 0x80) written.replace(at, 1, "\xEF\xBF\xBD");
                if (special == '\r' || special == '\n') written.replace(at, 1, special == '\r' ? "\\r" : "\\n");
                if (special == '\r' && at == 0) written.insert(0, "'");
                const std::string row = csv_row(line);
                const std::string expected_start = "1," + quoted_as_rfc_4180(written) + ",";
                ASSERT_EQ(row.substr(0, expected_start.size()), expected_start)
                    << "a " << int{special} << " at " << at << " of " << length;
            }
        }
    }
}

// TSV has no quoting: a tab, a line break or a backslash is escaped, and a
// row has sixteen fields whether its line converted or not. A control
// character of the input is first shown as its escape, as in CSV, so the
// cell holds the text \t, whose backslash TSV then escapes.
TEST(TsvRow, EscapesTabsLineBreaksAndBackslashesAndKeepsSixteenFields) {
    const struct {
        std::string_view line;
        std::string_view written;
    } cases[] = {
        {"a\tb", "a\\\\tb"},       {"a\nb", "a\\\\nb"},   {"a\rb", "a\\\\rb"},
        {"a\\b", "a\\\\b"}, {"\t\t\\", "'\\\\t\\\\t\\\\"}, {"plain, \"quoted\"", "plain, \"quoted\""},
        {"=1+2", "'=1+2"},  {"a\x1b[2Jb", "a\\\\x1b[2Jb"},
    };
    for (const auto& c : cases) {
        std::string row;
        (void)convert_line(row, Format::Tsv, 1, c.line);
        const std::string expected_start = "1\t" + std::string(c.written) + "\t";
        EXPECT_EQ(row.substr(0, expected_start.size()), expected_start);
        EXPECT_EQ(std::count(row.begin(), row.end(), '\t'), 15) << row;
    }
    std::string row;
    EXPECT_EQ(convert_line(row, Format::Tsv, 12, "45.5, -122.25"), "");
    EXPECT_EQ(row, "12\t45.5, -122.25\t45\t30\t00.0\t122\t15\t00.0\t45\t30.0\t122\t15.0\t45.5\t-122.25"
                   "\tN45 30 W122 15\t\n");
}

}  // namespace
