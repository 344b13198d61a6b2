#pragma once

// One line of a positions file, converted with exactly the window's rules,
// and written as a row of CSV or TSV, or as its route code alone.

#include <string>
#include <string_view>

#include "behaviour/position_reader.hpp"

namespace vemlor::convert {

enum class Format { Csv, Tsv, RouteOnly };

// What a row holds: its format, and whether the place line (--place) follows
// the route code, as a column named place, or after a tab for route codes alone.
struct Columns {
    // A format alone is a row without its place.
    Columns(Format row_format, bool with_place = false) : format(row_format), place(with_place) {}
    Format format;
    bool place;
};

// The header row of a format, with its line end; empty for route codes alone.
[[nodiscard]] std::string header(Columns columns);

// Converts one line as the window's "Paste position" does and appends its
// output row: every field text as the window then shows it, or, where the
// line cannot be converted, empty fields and the reason. Returns the reason
// as written, empty when the line converted. `reading` says how a line is
// read where it leaves something open (--west).
//
// What is written is safe to print, valid UTF-8 and safe to open in a
// spreadsheet: in the reason, control characters and bytes that are not
// UTF-8 are escaped (\x1b, \xff, \0) and a quoted text is shortened; in the
// input column each byte that is not UTF-8 is written as U+FFFD, control
// characters are escaped the same way, and a line that starts with =, +, -,
// @, a tab or a CR is written after a single quote, so that no spreadsheet
// takes it for a formula.
std::string convert_line(std::string& out, Columns columns, long line_number, std::string_view line,
                         ReadingOptions reading = {});

// convert_line with every line through the window's own reader and
// commands, never the quick path (quick_line.hpp): what that path is held to.
std::string convert_line_through_the_window(std::string& out, Columns columns, long line_number, std::string_view line,
                                            ReadingOptions reading = {});

// Appends what a passed-over line (blank, a comment) gives: an empty line
// for route codes alone, so that they stay beside their input lines;
// nothing in a table, whose rows carry their line numbers.
void append_passed_over(std::string& out, Columns columns);

// Appends the row of a line refused before it was read; returns the reason
// as written.
std::string append_refused(std::string& out, Columns columns, long line_number, std::string_view reason);

}  // namespace vemlor::convert
