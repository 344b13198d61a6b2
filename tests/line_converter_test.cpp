// The rows vemlor-convert writes: CSV fields quoted exactly where RFC 4180
// asks, whichever byte of a field the character stands at.

#include <gtest/gtest.h>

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

// The input column of the row of a line that is no position.
std::string input_column(std::string_view line) {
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
                // A byte that is not UTF-8 is written as U+FFFD, and a
                // field of letters is written as it stands.
                std::string written = line;
                if (static_cast<unsigned char>(special) >= 0x80) written.replace(at, 1, "\xEF\xBF\xBD");
                const std::string row = input_column(line);
                const std::string expected_start = "1," + quoted_as_rfc_4180(written) + ",";
                ASSERT_EQ(row.substr(0, expected_start.size()), expected_start)
                    << "a " << int{special} << " at " << at << " of " << length;
            }
        }
    }
}

}  // namespace
