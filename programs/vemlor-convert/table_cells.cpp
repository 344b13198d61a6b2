/*
 * Turns the rows of a CSV or TSV table into cells, and the chosen one or two of those cells into
 * one position text. The column choice is parsed first; input lines are then gathered until a row
 * is whole, and the first whole row settles which cell indices the choice means. Any row can after
 * that be cut and its chosen cells joined with those indices. Finding a row's end and cutting it
 * both step the same small state machine, so they agree on what a quote means. A fault in the
 * choice or the first row is thrown as a TableError, while cutting and joining hand a row's fault
 * back as text.
 */
#include "table_cells.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "line_reader.hpp"

namespace vemlor::convert {
namespace {

// A column's number is at most this: no table a user converts is wider, and
// a number past it is a slip.
constexpr std::size_t kMostColumn = 100000;

constexpr bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Gives a view into the same characters, so the text passed in must outlive the result. A text of
// blanks alone comes back empty.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

// Changes the ASCII letters only; the bytes of accented letters pass as they are, so such a name
// matches only in the same case.
constexpr char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_name(std::string_view a, std::string_view b) {
    // Blanks around a name do not count, nor does case: " Lat " and "lat" are the same name.
    a = trimmed(a);
    b = trimmed(b);
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lower(x) == lower(y);
           });
}

// The names tables give a latitude's and a longitude's column: a pair given
// in the other order is a slip that would read every row the wrong way round.
constexpr std::array<std::string_view, 5> kLatitudeNames = {"lat", "latitude", "y", "lat_deg", "latitude_deg"};
constexpr std::array<std::string_view, 8> kLongitudeNames = {"lon", "lng",     "long",    "longitude",
                                                              "x",   "lon_deg", "lng_deg", "longitude_deg"};

template <std::size_t N>
bool is_one_of(std::string_view name, const std::array<std::string_view, N>& names) {
    return std::any_of(names.begin(), names.end(), [&](std::string_view known) { return same_name(name, known); });
}

std::string column_words(const ColumnChoice::Column& column) {
    return column.number != 0 ? "column " + std::to_string(column.number) : "the column '" + column.name + "'";
}

// How the CSV reader stands after each character.
enum class CsvState { CellStart, Unquoted, Quoted, AfterQuote };

// Moves a CSV reading on by one character: the one home of the rules of
// RFC 4180, which both cutting a row and finding where it ends go by.
// Returns false where the character cannot stand there.
bool csv_step(CsvState& state, char c) {
    switch (state) {
        // A comma here ends an empty cell and begins the next. Only at this place does a quote
        // open a quoted cell.
        case CsvState::CellStart: state = c == '"' ? CsvState::Quoted : c == ',' ? CsvState::CellStart : CsvState::Unquoted; return true;
        case CsvState::Unquoted: if (c == ',') state = CsvState::CellStart; return true;  // a quote inside is a character
        case CsvState::Quoted: if (c == '"') state = CsvState::AfterQuote; return true;
        // A quote inside a quoted cell may close it or be the first of a doubled one, and only the
        // next character tells. Anything but a quote or a comma is refused, with the state left as
        // it was.
        case CsvState::AfterQuote:
            if (c == '"') { state = CsvState::Quoted; return true; }  // a doubled quote
            if (c == ',') { state = CsvState::CellStart; return true; }
            return false;
    }
    return false;
}

}  // namespace

bool ColumnChoice::by_name() const {
    // A number of 0 marks a column given by name, as the parser refuses 0 as a column's number.
    return std::any_of(columns.begin(), columns.end(), [](const Column& column) { return column.number == 0; });
}

ColumnChoice parse_column_choice(std::string_view value) {
    ColumnChoice choice;
    // Only builds the error; each caller throws it, so every message ends in the same advice.
    const auto fault = [&](const std::string& what) {
        return TableError("--columns " + what + ": give one column (--columns 3 or --columns position) or two, the "
                                                "latitude's then the longitude's (--columns 3,4 or --columns lat,lon)");
    };
    std::size_t start = 0;
    // Runs once more after the last comma, so "3," has an empty second item and is refused, as
    // "3,,4" is.
    while (true) {
        const std::size_t comma = value.find(',', start);
        const std::string_view item = trimmed(value.substr(start, comma == std::string_view::npos ? value.npos : comma - start));
        if (item.empty()) throw fault("has an empty column in '" + std::string(value) + "'");
        ColumnChoice::Column column;
        // A number, signed or not, is a column's number: never a name.
        const std::string_view digits = item.substr(item.front() == '-' || item.front() == '+' ? 1 : 0);
        if (!digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            // The sign is left out of `digits`, so a signed number shows in the differing sizes:
            // "-3" gives "3", one character shorter, and is refused. A number too large for the
            // type comes back as an error.
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), column.number);
            if (error != std::errc() || digits.size() != item.size() || column.number == 0 ||
                column.number > kMostColumn) {
                throw fault("counts columns from 1 to " + std::to_string(kMostColumn) + ", not " + std::string(item));
            }
        } else {
            column.name = std::string(item);
        }
        choice.columns.push_back(std::move(column));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (choice.columns.size() > 2) throw fault("names " + std::to_string(choice.columns.size()) + " columns");
    if (choice.columns.size() == 2) {
        const ColumnChoice::Column& first = choice.columns[0];
        const ColumnChoice::Column& second = choice.columns[1];
        // One test covers mixed pairs too: a name's number is 0 and so never equals a real one,
        // and a numbered column's name is empty and so never equals a given one.
        if (first.number != 0 ? first.number == second.number : same_name(first.name, second.name)) {
            throw fault("names " + column_words(first) + " twice");
        }
    }
    return choice;
}

bool ends_in_quotes(std::string_view line, bool starts_in_quotes) {
    // A line that starts outside quotes and holds none cannot end inside them, so most plain rows
    // are settled without stepping through each character.
    if (!starts_in_quotes && std::memchr(line.data(), '"', line.size()) == nullptr) return false;
    CsvState state = starts_in_quotes ? CsvState::Quoted : CsvState::CellStart;
    for (char c : line) {
        // Goes on as an unquoted cell, so that a stray quote before the next comma does not carry
        // the row on to further lines.
        if (!csv_step(state, c)) state = CsvState::Unquoted;  // the fault is told when the row is cut
    }
    return state == CsvState::Quoted;
}

// Returns an empty text where the row was cut, else the fault. After a fault `cells` holds only
// the cells before the bad one.
std::string split_cells(std::string_view row, CellFormat format, std::vector<std::string>& cells) {
    cells.clear();
    // Tabs alone part these cells: a quote is a plain character, and no row can fail.
    if (format == CellFormat::Tsv) {
        std::size_t start = 0;
        while (true) {
            const std::size_t tab = row.find('\t', start);
            cells.emplace_back(row.substr(start, tab == std::string_view::npos ? row.npos : tab - start));
            if (tab == std::string_view::npos) return {};
            start = tab + 1;
        }
    }
    CsvState state = CsvState::CellStart;
    std::string cell;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const char c = row[i];
        const CsvState before = state;
        if (!csv_step(state, c)) {
            return "Cell " + std::to_string(cells.size() + 1) +
                   " has text after its closing quote; a quote inside a quoted cell is written twice (\"\").";
        }
        // Only a comma leads to this state, so the cell before it is complete. Traced through,
        // "a""b",c drops the opening quote, keeps a, drops the first of the doubled quotes, keeps
        // the second, and gives the cells a"b and c.
        if (state == CsvState::CellStart) {
            cells.push_back(std::move(cell));
            cell.clear();
        } else if (!(c == '"' && (before == CsvState::CellStart || before == CsvState::Quoted))) {
            cell += c;  // all but an opening or a closing quote, and the first of a doubled one
        }
    }
    // A row that ends just after a closing quote is in AfterQuote, not here, and is whole.
    if (state == CsvState::Quoted) {
        return "Cell " + std::to_string(cells.size() + 1) +
               " opens a quote that is never closed; close it, or write a quote inside a cell twice (\"\").";
    }
    // No comma follows the last cell, so it is added here even when empty: "a," gives two cells,
    // and an empty row gives one.
    cells.push_back(std::move(cell));
    return {};
}

// Gives indices counted from 0, in the order of the choice. A column given by number is not held
// against the row's width here; start_table does that.
std::vector<std::size_t> position_cells(const ColumnChoice& choice, const std::vector<std::string>& first_row) {
    std::vector<std::size_t> cells;
    for (const ColumnChoice::Column& column : choice.columns) {
        if (column.number != 0) {
            cells.push_back(column.number - 1);
            continue;
        }
        // The row's size stands for "not found yet", as no cell has that index.
        std::size_t found = first_row.size();
        for (std::size_t i = 0; i < first_row.size(); ++i) {
            if (!same_name(first_row[i], column.name)) continue;
            if (found != first_row.size()) {
                throw TableError("two columns of the first row are named '" + column.name + "' (columns " +
                                 std::to_string(found + 1) + " and " + std::to_string(i + 1) +
                                 "): give the one that holds the position by its number");
            }
            found = i;
        }
        if (found == first_row.size()) {
            std::string names;
            for (const std::string& name : first_row) names += (names.empty() ? "'" : ", '") + name + "'";
            throw TableError("no column of the first row is named '" + column.name + "' (its names: " + names +
                             "); give a name of that row, or the column's number");
        }
        cells.push_back(found);
    }
    // Applies to columns given by number too: with a first row of lon,lat, the choice 1,2 is
    // refused and 2,1 is offered. An index past the row has no name to test and is passed over.
    if (cells.size() == 2 && cells[0] < first_row.size() && cells[1] < first_row.size()) {
        const std::string& first = first_row[cells[0]];
        const std::string& second = first_row[cells[1]];
        const bool first_is_longitude = is_one_of(first, kLongitudeNames);
        const bool second_is_latitude = is_one_of(second, kLatitudeNames);
        if (first_is_longitude || second_is_latitude) {
            const auto given = [&](std::size_t i) {
                return choice.columns[i].number != 0 ? std::to_string(choice.columns[i].number) : choice.columns[i].name;
            };
            throw TableError("the first column given is read as the latitude and the second as the longitude, but '" +
                             (first_is_longitude ? first + "' names a longitude" : second + "' names a latitude") +
                             (first_is_longitude && second_is_latitude
                                  ? "; give them the other way round, as --columns " + given(1) + "," + given(0)
                                  : "; give the latitude's column, then the longitude's"));
        }
    }
    return cells;
}

bool is_row_of_names(const ColumnChoice& choice, const std::vector<std::string>& first_row,
                     const std::vector<std::size_t>& cells) {
    if (choice.by_name()) return true;
    // With numbers only, the cells themselves decide: "lat" and "lon" are names, while one digit
    // in any chosen cell, or an empty one, makes the row data.
    return std::all_of(cells.begin(), cells.end(), [&](std::size_t cell) {
        if (cell >= first_row.size()) return false;
        const std::string_view text = trimmed(first_row[cell]);
        return !text.empty() && std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    });
}

// Returns an empty text and fills `why` where a chosen cell is missing or blank; otherwise `why`
// is left untouched.
std::string position_text(const std::vector<std::string>& row, const std::vector<std::size_t>& cells,
                          const ColumnChoice& choice, std::string& why) {
    // Plain decimals hold no comma, so a comma and a blank part them as
    // surely, in the shape the converter's quick path takes.
    const auto plain_decimal = [](std::string_view cell) {
        // Wants digits on both sides of a point, so "-164.6" and "32" pass, but "5.", ".5", "+5"
        // and "1.2.3" do not.
        if (!cell.empty() && cell.front() == '-') cell.remove_prefix(1);
        const std::size_t point = cell.find('.');
        const auto digits = [](std::string_view part) {
            return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
        };
        return point == std::string_view::npos ? digits(cell) : digits(cell.substr(0, point)) && digits(cell.substr(point + 1));
    };
    const bool plain = cells.size() == 2 && std::all_of(cells.begin(), cells.end(), [&](std::size_t cell) {
        return cell < row.size() && plain_decimal(trimmed(row[cell]));
    });
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // A row shorter than the first is read as having empty cells at its end.
        const std::string_view cell = cells[i] < row.size() ? trimmed(row[cells[i]]) : std::string_view();
        if (cell.empty()) {
            const std::string half = cells.size() == 1 ? "position" : i == 0 ? "latitude" : "longitude";
            why = "There is no " + half + " in " + column_words(choice.columns[i]) + " of this row.";
            return {};
        }
        // Cells such as "48,5" and "11,2" hold commas of their own, so a semicolon keeps the
        // halves apart: "48,5; 11,2".
        if (i > 0) text += plain ? ", " : "; ";
        text += cell;
    }
    return text;
}

// Returns true once the row is whole, and only then is `text` ready to be cut. The next call
// begins a new row.
bool TableRow::add(long line_number, std::string_view line, bool line_too_long, CellFormat format) {
    const bool was_open = open;
    if (!was_open) {
        first_line = line_number;
        more_lines = 0;
        text.assign(line);
        too_long = line_too_long;
    } else {
        // The line break belongs to the quoted cell, so it is put back between the lines.
        text += '\n';
        text += line;
        ++more_lines;
        too_long = line_too_long || text.size() > kLongestLine;
    }
    // Only the new line is scanned, with `was_open` carrying the state over from the lines before.
    // A row that grows too long is closed at once, so a quote never closed cannot gather the whole
    // input.
    open = format == CellFormat::Csv && !too_long && ends_in_quotes(line, was_open);
    return !open;
}

// Returns the first row's cells where they are names, and nothing where the row is data, which
// then still has to be converted. The table's cell indices and width are set in both cases.
std::optional<std::vector<std::string>> start_table(Table& table, const TableRow& first_row) {
    if (first_row.too_long) {
        throw TableError("its first row is longer than " + std::to_string(kLongestLine) + " bytes");
    }
    std::vector<std::string> cells;
    if (const std::string fault = split_cells(first_row.text, table.format, cells); !fault.empty()) {
        throw TableError("its first row cannot be cut into cells: " + fault);
    }
    // A table of the other format reads as one cell a row.
    std::string hint;
    if (cells.size() == 1 && table.format == CellFormat::Csv && first_row.text.find('\t') != std::string::npos) {
        hint = "; its cells are separated by tabs: give --format tsv";
    } else if (cells.size() == 1 && table.format == CellFormat::Tsv && first_row.text.find(',') != std::string::npos) {
        hint = "; its cells may be separated by commas: leave out --format tsv";
    }
    // position_cells does not know the format, so its error is caught and thrown again with the
    // hint added.
    try {
        table.cells = position_cells(table.choice, cells);
    } catch (const TableError& fault) {
        throw TableError(fault.what() + hint);
    }
    for (std::size_t i = 0; i < table.cells.size(); ++i) {
        // Only a column given by number can fail here, as a name was found within the row.
        if (table.cells[i] >= cells.size()) {
            throw TableError("its first row has " + std::to_string(cells.size()) + (cells.size() == 1 ? " cell" : " cells") +
                             ", so there is no column " + std::to_string(table.cells[i] + 1) + hint);
        }
    }
    table.width = cells.size();
    if (!is_row_of_names(table.choice, cells, table.cells)) return std::nullopt;
    return cells;
}

}  // namespace vemlor::convert
