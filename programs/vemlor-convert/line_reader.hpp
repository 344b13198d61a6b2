#pragma once

// Reads an input line by line through one fixed buffer, so that memory
// stays flat whatever the input.

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace vemlor::convert {

// The longest line read, without its line end (LF or CRLF); a longer one is
// refused without being read whole.
inline constexpr std::size_t kLongestLine = 64 * 1024;

class LineReader {
public:
    // Reads the open descriptor `input`, in large blocks, or as much as is
    // there when it is a pipe or a terminal. `before_waiting`, where given,
    // runs each time every line read so far has been handed out and the
    // reader is to wait for more.
    explicit LineReader(int input, std::function<void()> before_waiting = {});

    struct Line {
        std::string_view text;  // without its line end; valid until the next call
        bool too_long = false;  // longer than kLongestLine: passed over to its end
    };

    // The next line, or nothing at the end of the input or on a read error.
    std::optional<Line> next();

    // The errno value of a failed read, or 0.
    [[nodiscard]] int error() const { return error_; }
    [[nodiscard]] std::size_t bytes_read() const { return bytes_read_; }

private:
    void fill();
    Line skip_long_line();

    int input_;
    std::function<void()> before_waiting_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::size_t bytes_read_ = 0;
    int error_ = 0;
    bool at_end_ = false;
};

}  // namespace vemlor::convert
