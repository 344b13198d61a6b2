#pragma once

// One line of a positions file, converted with exactly the window's rules,
// and written as a row of CSV or TSV, or as its route code alone.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "behaviour/position_reader.hpp"
#include "places/place_line.hpp"
#include "quick_line.hpp"
#include "sheet/sheet_model.hpp"

namespace vemlor::convert {

enum class Format { Csv, Tsv, RouteOnly };

// What a row holds: its format, and whether the place line (--place) follows
// the route code, as a column named place, or after a tab for route codes alone.
// A row of a table given as input (--columns) starts with that row's own
// cells, in place of the line number and the input.
struct Columns {
    // A format alone is a row without its place.
    Columns(Format row_format, bool with_place = false, bool after_own_cells = false)
        : format(row_format), place(with_place), own_cells(after_own_cells) {}
    Format format;
    bool place;
    bool own_cells;
};

// The cells of a table's row, written as they were read ahead of the
// converted columns: the user's own data, neither escaped nor changed.
using OwnCells = std::span<const std::string>;

// A table's row as the converter takes it: its own cells, and whether the
// position was joined from two of them, a text the user never wrote, at
// whose characters a refusal does not point.
struct TableCells {
    OwnCells own;
    bool joined = false;
};

// The header row of a format, with its line end; empty for route codes
// alone. A table's row of names stands first where the rows start with
// their own cells.
[[nodiscard]] std::string header(Columns columns, OwnCells names = {});

// What one thread converts lines with: the quick path, a light store of
// field texts for the lines the reader reads, and a sheet for the window's
// path, kept from one line to the next so that a line allocates nothing anew. Each thread of a run has its own, passed to it;
// one is never shared between threads.
class LineConverter {
public:
    // Converts one line as the window's "Paste position" does and appends
    // its output row: every field text as the window then shows it, or,
    // where the line cannot be converted, empty fields and the reason.
    // Returns the reason as written, empty when the line converted.
    // `reading` says how a line is read where it leaves something open
    // (--west).
    //
    // What is written is safe to print, valid UTF-8 and safe to open in a
    // spreadsheet: in the reason, control characters and bytes that are not
    // UTF-8 are escaped (\x1b, \xff, \0) and a quoted text is shortened; in
    // the input column each byte that is not UTF-8 is written as U+FFFD,
    // control characters are escaped the same way, and a line that starts
    // with =, +, -, @, a tab or a CR is written after a single quote, so that
    // no spreadsheet takes it for a formula.
    //
    // Where the rows start with their own cells, `table`'s cells are
    // written first and the line is the position as taken from them.
    std::string convert(std::string& out, Columns columns, long line_number, std::string_view line,
                        ReadingOptions reading = {}, TableCells table = {});

    // convert with every line through the window's own reader, entered in
    // a sheet as the window enters it, never the quick path (quick_line.hpp)
    // nor the light store: what those are held to.
    std::string convert_through_the_window(std::string& out, Columns columns, long line_number,
                                           std::string_view line, ReadingOptions reading = {},
                                           TableCells table = {});

    // Places left for later: while on, a converted row whose place is asked
    // for is written with its place empty, and the position kept, until
    // put_places_left writes the places of all such rows in together, the
    // index read ahead of each (PlaceLineWriter::write_all). Over a file in
    // no order that takes a fraction of the time of one place at a time,
    // most of which is waiting on memory. Off at the start; turning it on
    // or off forgets any place left and not yet written.
    void leave_places_for_later(bool later) {
        places_later_ = later;
        left_at_.clear();
        left_points_.clear();
    }

    // Writes in the place of every row left without one into `rows`, the
    // text those rows were appended to, and moves each of `offsets`, a
    // number of bytes of `rows` in ascending order at the start of a row,
    // past what went in before it.
    void put_places_left(std::string& rows, std::span<std::size_t> offsets);

private:
    // Where a line the reader reads is entered and converted.
    enum class Store { Light, Window };
    std::string convert_read(std::string& out, Columns columns, long line_number, std::string_view line,
                             ReadingOptions reading, TableCells table, Store store);

    // The place line of a converted row where the run asks for it: shown
    // with the route code, as the window shows it. A light store gives the
    // numbers of its Ddd row, which are not read again from their texts.
    std::string_view place_of(Columns columns, const ControlTexts& texts, const FieldStore* numbers);

    // The position of a converted row whose place is left for later, the
    // numbers of its Ddd row those of a light store; none where its place
    // is written with it (or it has none).
    [[nodiscard]] std::optional<PlacePoint> place_for_later(Columns columns, const ControlTexts& texts,
                                                            const FieldStore& numbers) const;
    void leave_place(Format format, std::size_t at, PlacePoint point) {
        left_format_ = format;
        left_at_.push_back(at);
        left_points_.push_back(point);
    }

    QuickLine quick_;
    FieldStore store_;
    PlaceLineWriter places_;
    std::string place_;  // the last row's place line, written over
    SheetModel sheet_;  // a fresh window for every line: set back to its start

    // The rows whose places are left for later: where in the rows each place
    // goes, the position, and the format of the rows; and the places once
    // worked out, and as the rows hold them, kept for their room.
    bool places_later_ = false;
    std::vector<std::size_t> left_at_;
    std::vector<PlacePoint> left_points_;
    Format left_format_ = Format::Csv;
    std::string left_places_;
    std::vector<std::size_t> left_place_ends_;
    std::string left_fields_;
    std::vector<std::size_t> left_field_ends_;
};

// One line converted by a converter of its own: for a line alone, as tests
// convert them.
inline std::string convert_line(std::string& out, Columns columns, long line_number, std::string_view line,
                                ReadingOptions reading = {}, TableCells table = {}) {
    return LineConverter().convert(out, columns, line_number, line, reading, table);
}
inline std::string convert_line_through_the_window(std::string& out, Columns columns, long line_number,
                                                   std::string_view line, ReadingOptions reading = {},
                                                   TableCells table = {}) {
    return LineConverter().convert_through_the_window(out, columns, line_number, line, reading, table);
}

// Appends what a passed-over line (blank, a comment) gives: an empty line
// for route codes alone, so that they stay beside their input lines;
// nothing in a table, whose rows carry their line numbers.
void append_passed_over(std::string& out, Columns columns);

// Appends the row of a line refused before it was read; returns the reason
// as written.
std::string append_refused(std::string& out, Columns columns, long line_number, std::string_view reason,
                           OwnCells own_cells = {});

}  // namespace vemlor::convert
