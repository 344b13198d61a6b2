/*
 * Gathers input lines into one text buffer and later turns them, in order, into output rows and
 * error messages. A block is started, filled line by line and then converted; converting leaves
 * the block unchanged and writes only to the result and the converter passed in. Table rows are
 * first split into cells and a position drawn from them, while other lines go to the converter as
 * they stand. An empty reason means the line was converted, and any other text becomes its
 * message.
 */
#include "line_blocks.hpp"

#include <algorithm>

#include "line_reader.hpp"
#include "printable_text.hpp"

namespace vemlor::convert {

void LineBlock::start(std::string_view input_name, std::size_t bytes_read_before, bool streamed_input,
                      const Table* table) {
    table_ = table;
    input_name_ = printable(input_name);
    text_.clear();
    lines_.clear();
    bytes_read = bytes_read_before;
    streamed = streamed_input;
}

void LineBlock::add(long line_number, std::string_view text, Kind kind, int more_lines) {
    // The line is kept as an offset, not a view, because appending may move the buffer. The offset
    // must be taken before the append.
    lines_.push_back({line_number, text_.size(), text.size(), kind, more_lines});
    text_.append(text);
}

std::string LineBlock::convert_row(std::string& out, Columns columns, ReadingOptions reading, const Line& line,
                                   std::vector<std::string>& cells, LineConverter& converter) const {
    const Table& table = *table_;
    const std::string_view row = std::string_view(text_).substr(line.offset, line.length);
    const std::string fault = split_cells(row, table.format, cells);
    if (!fault.empty()) {
        // Kept whole in the first cell, so that nothing of it is lost.
        cells.assign(1, std::string(row));
        // At least one cell stays even for a table of width 0, or the row just saved would be
        // dropped.
        cells.resize(std::max<std::size_t>(table.width, 1));
        return append_refused(out, columns, line.number, fault, cells);
    }
    if (cells.size() > table.width) {
        const std::string reason =
            "This row has " + std::to_string(cells.size()) + " cells where the first row has " +
            std::to_string(table.width) +
            (table.format == CellFormat::Csv ? "; a cell that holds a comma is written in quotes."
                                             : "; a tab inside a cell makes two cells of it.");
        return append_refused(out, columns, line.number, reason, cells);
    }
    // A short row is filled up with empty cells: with a width of 5, a row of 3 gains two. Longer
    // rows were refused above, so nothing is cut off here.
    cells.resize(table.width);
    std::string why;
    const std::string position = position_text(cells, table.cells, table.choice, why);
    if (position.empty()) return append_refused(out, columns, line.number, why, cells);
    return converter.convert(out, columns, line.number, position, reading, {cells, table.cells.size() == 2});
}

void LineBlock::convert(Columns columns, ReadingOptions reading, Result& result, LineConverter& converter) const {
    result.rows.clear();
    result.messages.clear();
    result.positions = 0;
    result.any_failed = false;
    result.message_places.clear();
    std::vector<std::string> cells;
    converter.leave_places_for_later(columns.place);
    for (const Line& line : lines_) {
        if (line.kind == Kind::PassedOver || line.kind == Kind::Header) {
            if (line.kind == Kind::Header) result.rows.append(text_, line.offset, line.length);
            else append_passed_over(result.rows, columns);
            if (columns.format == Format::RouteOnly) result.rows.append(static_cast<std::size_t>(line.more_lines), '\n');
            continue;
        }
        // Taken before the row is appended, so that the message is placed ahead of its own row.
        const std::size_t rows_before = result.rows.size();
        // The cells are reused from line to line and may still hold an earlier row's text, so a
        // line too long to read gets blank ones. Without a table they stay empty throughout.
        if (line.kind == Kind::TooLong && table_ != nullptr) cells.assign(table_->width, std::string());
        const std::string reason =
            line.kind == Kind::TooLong
                ? append_refused(result.rows, columns, line.number,
                                 "The line is longer than " + std::to_string(kLongestLine) + " bytes.", cells)
            : table_ != nullptr
                ? convert_row(result.rows, columns, reading, line, cells, converter)
                : converter.convert(result.rows, columns, line.number,
                                    std::string_view(text_).substr(line.offset, line.length), reading);
        if (columns.format == Format::RouteOnly) result.rows.append(static_cast<std::size_t>(line.more_lines), '\n');
        // Refused lines count too; headers and lines passed over have already left the loop turn.
        ++result.positions;
        if (reason.empty()) continue;
        result.any_failed = true;
        result.messages += input_name_;
        result.messages += ':';
        result.messages += std::to_string(line.number);
        result.messages += ": ";
        result.messages += reason;
        result.messages += '\n';
        // The end is taken after the newline, so each message starts where the one before it
        // ended: messages of 30 and 40 bytes end at 30 and 70.
        result.message_places.push_back({rows_before, result.messages.size()});
    }
    if (!columns.place) return;
    std::vector<std::size_t> rows_before;
    for (const auto& place : result.message_places) rows_before.push_back(place.rows_before);
    // Filling in the places left open can change the length of the rows, so the offsets noted
    // during the loop go along and are copied back afterwards. Without a place column they are
    // already final.
    converter.put_places_left(result.rows, rows_before);
    for (std::size_t i = 0; i < rows_before.size(); ++i) result.message_places[i].rows_before = rows_before[i];
}

}  // namespace vemlor::convert
