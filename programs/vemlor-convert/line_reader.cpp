#include "line_reader.hpp"

#include <cerrno>
#include <cstring>

#include "platform.hpp"

namespace vemlor::convert {
namespace {

// The buffer holds a longest line with its CR and LF.
constexpr std::size_t kBufferSize = kLongestLine + 2;

LineReader::Line finished(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kLongestLine) return {{}, true};
    return {line, false};
}

}  // namespace

LineReader::LineReader(int input, std::function<void()> before_waiting)
    : input_(input), before_waiting_(std::move(before_waiting)), buffer_(kBufferSize) {}

std::optional<LineReader::Line> LineReader::next() {
    while (true) {
        const char* start = buffer_.data() + begin_;
        if (const void* newline = std::memchr(start, '\n', end_ - begin_)) {
            const auto length = static_cast<std::size_t>(static_cast<const char*>(newline) - start);
            begin_ += length + 1;
            return finished({start, length});
        }
        if (at_end_) {
            if (begin_ == end_ || error_ != 0) return std::nullopt;
            const std::string_view rest(start, end_ - begin_);
            begin_ = end_;
            return finished(rest);
        }
        if (end_ - begin_ == buffer_.size()) return skip_long_line();
        fill();
    }
}

void LineReader::fill() {
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (before_waiting_) before_waiting_();
    const std::ptrdiff_t got = platform::read_some(input_, buffer_.data() + end_, buffer_.size() - end_);
    if (got <= 0) {
        if (got < 0) error_ = errno;
        at_end_ = true;
        return;
    }
    bytes_read_ += static_cast<std::size_t>(got);
    end_ += static_cast<std::size_t>(got);
}

LineReader::Line LineReader::skip_long_line() {
    while (true) {
        begin_ = end_ = 0;
        fill();
        if (const void* newline = std::memchr(buffer_.data(), '\n', end_)) {
            begin_ = static_cast<std::size_t>(static_cast<const char*>(newline) - buffer_.data()) + 1;
            break;
        }
        if (at_end_) break;
    }
    return {{}, true};
}

}  // namespace vemlor::convert
