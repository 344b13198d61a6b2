#pragma once

// Lines taken from an input in blocks, and each block converted on its own:
// the unit of work that vemlor-convert hands to its threads. A block carries
// copies of its lines, so that the reader can go on reading while it is
// converted, and its result holds the block's rows and messages in the order
// of its lines.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "line_converter.hpp"
#include "table_cells.hpp"

namespace vemlor::convert {

class LineBlock {
public:
    // Starts a block anew for an input, keeping the buffers' room.
    // `streamed`: the input is a pipe or a terminal, whose rows go out as
    // soon as they are converted.
    // `table`, where the input is a table (--columns), outlives the block.
    void start(std::string_view input_name, std::size_t bytes_read_before, bool streamed,
               const Table* table = nullptr);

    // Adds a line as read: a position to convert, a line too long to read,
    // or a line passed over (blank, a comment), which only --route-only
    // writes, as an empty line, so that its lines stay beside the input's.
    // A table's row may run on over `more_lines` lines after its first: for
    // route codes alone, as many empty lines follow its own.
    // A header is a table's row of names, written as the text it is given.
    enum class Kind { Position, TooLong, PassedOver, Header };
    void add(long line_number, std::string_view text, Kind kind, int more_lines = 0);

    [[nodiscard]] bool empty() const { return lines_.empty(); }
    [[nodiscard]] bool full() const { return text_.size() >= kTextBytes || lines_.size() >= kLines; }

    // The input's bytes read up to the end of this block: for the progress bar.
    std::size_t bytes_read = 0;
    bool streamed = false;

    struct Result {
        std::string rows;      // the output rows of its lines
        std::string messages;  // NAME:LINE: REASON, a line each, for standard error
        // Where each message falls among the rows: the bytes of rows before
        // its line's row, and the end of the message, so that messages and
        // rows sent to one place come in the order of the input.
        struct MessagePlace {
            std::size_t rows_before;
            std::size_t message_end;
        };
        std::vector<MessagePlace> message_places;
        long positions = 0;    // lines converted or refused
        bool any_failed = false;
    };

    // Converts every line of the block, as vemlor-convert writes them, with
    // the converter of the thread that does it.
    void convert(Columns columns, ReadingOptions reading, Result& result, LineConverter& converter) const;

private:
    // Enough lines to make handing a block to a thread cheap against
    // converting it, few enough that the blocks in flight stay small.
    static constexpr std::size_t kTextBytes = 8 * 1024;
    static constexpr std::size_t kLines = 256;

    struct Line {
        long number;
        std::size_t offset;
        std::size_t length;
        Kind kind;
        int more_lines;
    };

    // Converts a row of a table, its position taken from its cells.
    std::string convert_row(std::string& out, Columns columns, ReadingOptions reading, const Line& line,
                            std::vector<std::string>& cells, LineConverter& converter) const;

    const Table* table_ = nullptr;
    std::string input_name_;  // as messages name it, printable
    std::string text_;
    std::vector<Line> lines_;
};

}  // namespace vemlor::convert
