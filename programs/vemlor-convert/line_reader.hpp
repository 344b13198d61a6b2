#pragma once

// Reads an input line by line through one fixed buffer, so that memory
// stays flat whatever the input, in the encodings and line ends that files
// come in: UTF-8 with or without its byte order mark, UTF-16 of either byte
// order with its mark (what PowerShell writes), turned into UTF-8; LF, CRLF,
// or CR alone (old Macs) in an input that has no LF.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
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
        std::string_view text;  // UTF-8 where the input is UTF-16, without its line end; valid until the next call
        bool too_long = false;  // longer than kLongestLine: the next call passes over the rest of it
    };

    // The next line, or nothing at the end of the input, on a read error or
    // where the input is in an encoding that is not read (see foreign_encoding).
    std::optional<Line> next();

    // The errno value of a failed read, or 0.
    [[nodiscard]] int error() const { return error_; }

    // Where the input has no byte order mark and is plainly not UTF-8, what
    // it looks like ("UTF-16, little-endian, without a byte order mark"), so
    // that one message says so rather than a refusal a line; else empty.
    [[nodiscard]] const std::string& foreign_encoding() const { return foreign_encoding_; }

    [[nodiscard]] std::size_t bytes_read() const { return bytes_read_; }

private:
    enum class Encoding { Unknown, Utf8, Utf16Little, Utf16Big };
    enum class LineEnd { Unknown, Lf, Cr };

    void fill();
    void read_start();
    std::size_t read_decoded(char* to, std::size_t room);
    const char* find_line_end(const char* from, const char* to);
    Line finished(std::string_view line) const;

    int input_;
    std::function<void()> before_waiting_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::size_t bytes_read_ = 0;
    int error_ = 0;
    bool at_end_ = false;       // no more lines will come
    bool input_ended_ = false;  // the input has no more bytes
    bool skipping_ = false;     // in a line too long to read
    Encoding encoding_ = Encoding::Unknown;
    LineEnd line_end_ = LineEnd::Unknown;
    std::string foreign_encoding_;
    std::vector<char> raw_;           // UTF-16 as read, before it is decoded
    std::size_t raw_kept_ = 0;        // bytes of raw_ left over from the last read: half a unit or a pair
};

}  // namespace vemlor::convert
