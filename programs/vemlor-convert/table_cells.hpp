#pragma once

// The cells of a table given as input (vemlor-convert --columns): which
// columns hold the position, how a row of CSV or TSV is cut into cells, and
// where a row of CSV runs on past the end of its line. Pure functions, so
// that every rule about a table is said once here.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vemlor::convert {

// How the input's cells are separated: RFC 4180 CSV, or tab-separated
// values, which have no quoting (a cell is everything between two tabs).
enum class CellFormat { Csv, Tsv };

// A fault in what the user asked for or in the table's first row, in the
// user's words: vemlor-convert stops with it before converting anything.
class TableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The columns --columns names: one, which holds the whole position, or two,
// the latitude's and then the longitude's. Each is a number counted from 1,
// or a name looked up in the table's first row.
struct ColumnChoice {
    struct Column {
        std::size_t number = 0;  // from 1; 0 where the column is named
        std::string name;
    };
    std::vector<Column> columns;

    // Whether a column is given by its name, so that the table must start
    // with a row of names.
    [[nodiscard]] bool by_name() const;
};

// Reads the value of --columns: "3", "3,4", "lat,lon". Throws TableError
// saying what is wrong with it.
[[nodiscard]] ColumnChoice parse_column_choice(std::string_view value);

// Whether a line of CSV ends inside a quoted cell, given whether it starts
// inside one: its row then goes on in the next line.
[[nodiscard]] bool ends_in_quotes(std::string_view line, bool starts_in_quotes);

// Cuts a row into its cells, with a CSV cell's quotes taken off and its
// doubled quotes made single; a row of CSV may hold line breaks in its
// quoted cells. Returns why the row cannot be cut (a quote that is never
// closed, text after a closing quote), or an empty string.
[[nodiscard]] std::string split_cells(std::string_view row, CellFormat format, std::vector<std::string>& cells);

// A table as vemlor-convert reads it: its cells' format, the columns asked
// for, the cells they are in, and how many cells its first row has, to
// which every shorter row is filled out so that the columns added after a
// row's own stand in one column for every row.
struct Table {
    CellFormat format = CellFormat::Csv;
    ColumnChoice choice;
    std::vector<std::size_t> cells;
    std::size_t width = 0;
};

// A table's row as it is read, line by line: a row of CSV runs on over
// the next lines while one of its quoted cells holds a line break.
struct TableRow {
    long first_line = 0;
    int more_lines = 0;     // lines after its first
    std::string text;       // its lines, joined by LF
    bool too_long = false;  // longer than a line may be: not read
    bool open = false;      // inside a quoted cell at the end of its last line

    // Adds a line: the first of a new row, or the next of an open one.
    // Returns whether the row is whole.
    bool add(long line_number, std::string_view line, bool line_too_long, CellFormat format);
};

// Reads a table's first row: where the position is, and how many cells a
// row has. Returns the row where it is the table's names, to be written as
// its header; else it is the table's first position. Throws TableError.
[[nodiscard]] std::optional<std::vector<std::string>> start_table(Table& table, const TableRow& first_row);

// Which cells of a row hold the position, counted from 0, for the table
// whose first row is `first_row`: by number, or by name where that row is a
// row of names. Throws TableError where a column is not there, a name is
// not found or is found twice, or the names say that the longitude stands
// first.
[[nodiscard]] std::vector<std::size_t> position_cells(const ColumnChoice& choice,
                                                      const std::vector<std::string>& first_row);

// Whether a table's first row is a row of names rather than a position: it
// is where the columns are named, and where each cell that would hold the
// position holds a name, text without a digit, so that no row that could be
// a position, nor one whose position is missing, is taken for names.
[[nodiscard]] bool is_row_of_names(const ColumnChoice& choice, const std::vector<std::string>& first_row,
                                   const std::vector<std::size_t>& cells);

// The text read as the position of a row: the one cell, or the latitude's
// and the longitude's cells joined by a semicolon, which the reader takes as
// the break between the two halves (by a comma where both are plain
// decimals, which hold none). Empty where a cell is empty; `why` then says
// which.
[[nodiscard]] std::string position_text(const std::vector<std::string>& row, const std::vector<std::size_t>& cells,
                                        const ColumnChoice& choice, std::string& why);

}  // namespace vemlor::convert
