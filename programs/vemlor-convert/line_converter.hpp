#pragma once

// One line of a positions file, converted with exactly the window's rules,
// and written as a row of CSV or TSV, or as its route code alone.

#include <string>
#include <string_view>

namespace vemlor::convert {

enum class Format { Csv, Tsv, RouteOnly };

// The result of one line: every field text as the window shows it after
// "Paste position" of the line, or the reason it could not be converted.
struct Converted {
    std::string fields[12];  // the DMS, DMm and Ddd rows, in the window's order
    std::string route_code;
    std::string error;       // empty when the line converted
};

[[nodiscard]] Converted convert_line(std::string_view line);

// The header row of a format, with its line end; empty for route codes alone.
[[nodiscard]] std::string header(Format format);

// Appends one output row for an input line.
void append_row(std::string& out, Format format, long line_number, std::string_view input, const Converted& converted);

}  // namespace vemlor::convert
