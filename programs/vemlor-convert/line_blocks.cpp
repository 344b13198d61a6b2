#include "line_blocks.hpp"

#include "line_reader.hpp"
#include "printable_text.hpp"

namespace vemlor::convert {

void LineBlock::start(std::string_view input_name, std::size_t bytes_read_before, bool streamed_input) {
    input_name_ = printable(input_name);
    text_.clear();
    lines_.clear();
    bytes_read = bytes_read_before;
    streamed = streamed_input;
}

void LineBlock::add(long line_number, std::string_view text, Kind kind) {
    lines_.push_back({line_number, text_.size(), text.size(), kind});
    text_.append(text);
}

void LineBlock::convert(Columns columns, ReadingOptions reading, Result& result) const {
    result.rows.clear();
    result.messages.clear();
    result.positions = 0;
    result.any_failed = false;
    result.message_places.clear();
    for (const Line& line : lines_) {
        if (line.kind == Kind::PassedOver) {
            append_passed_over(result.rows, columns);
            continue;
        }
        const std::size_t rows_before = result.rows.size();
        const std::string reason =
            line.kind == Kind::TooLong
                ? append_refused(result.rows, columns, line.number,
                                 "The line is longer than " + std::to_string(kLongestLine) + " bytes.")
                : convert_line(result.rows, columns, line.number,
                               std::string_view(text_).substr(line.offset, line.length), reading);
        ++result.positions;
        if (reason.empty()) continue;
        result.any_failed = true;
        result.messages += input_name_;
        result.messages += ':';
        result.messages += std::to_string(line.number);
        result.messages += ": ";
        result.messages += reason;
        result.messages += '\n';
        result.message_places.push_back({rows_before, result.messages.size()});
    }
}

}  // namespace vemlor::convert
