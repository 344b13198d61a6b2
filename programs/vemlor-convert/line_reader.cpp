#include "line_reader.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform.hpp"

namespace vemlor::convert {
namespace {

// The buffer holds a longest line with its CR and LF, and room beyond for
// the last character decoded from UTF-16 (at most four bytes of UTF-8).
constexpr std::size_t kBufferSize = kLongestLine + 2;
constexpr std::size_t kDecodedSlack = 4;

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";

constexpr unsigned kReplacement = 0xFFFD;

std::size_t put_utf8(char* to, unsigned code) {
    const auto byte = [](unsigned value) { return static_cast<char>(static_cast<unsigned char>(value)); };
    if (code < 0x80) {
        to[0] = byte(code);
        return 1;
    }
    if (code < 0x800) {
        to[0] = byte(0xC0 | (code >> 6));
        to[1] = byte(0x80 | (code & 0x3F));
        return 2;
    }
    if (code < 0x10000) {
        to[0] = byte(0xE0 | (code >> 12));
        to[1] = byte(0x80 | ((code >> 6) & 0x3F));
        to[2] = byte(0x80 | (code & 0x3F));
        return 3;
    }
    to[0] = byte(0xF0 | (code >> 18));
    to[1] = byte(0x80 | ((code >> 12) & 0x3F));
    to[2] = byte(0x80 | ((code >> 6) & 0x3F));
    to[3] = byte(0x80 | (code & 0x3F));
    return 4;
}

// What the start of an input without a byte order mark looks like when it is
// plainly not UTF-8: UTF-16 (text of Latin letters and digits has a zero byte
// in every other place), or a single-byte code page (a degree or ordinal sign
// straight after an ASCII byte, which UTF-8 never has). Empty otherwise.
std::string foreign_encoding_of(std::string_view start) {
    start = start.substr(0, 1024);
    std::size_t zeros[2] = {0, 0};
    for (std::size_t i = 0; i < start.size(); ++i) {
        if (start[i] == '\0') ++zeros[i % 2];
    }
    const std::size_t pairs = start.size() / 2;
    if (pairs >= 2 && zeros[1] * 2 >= pairs && zeros[0] == 0) return "UTF-16, little-endian, without a byte order mark";
    if (pairs >= 2 && zeros[0] * 2 >= pairs && zeros[1] == 0) return "UTF-16, big-endian, without a byte order mark";
    for (std::size_t i = 0; i < start.size(); ++i) {
        const auto byte = static_cast<unsigned char>(start[i]);
        const bool after_ascii = i == 0 || static_cast<unsigned char>(start[i - 1]) < 0x80;
        if ((byte == 0xB0 || byte == 0xBA) && after_ascii) {
            return "Windows-1252 or Latin-1 (a degree sign as the byte 0x" + std::string(byte == 0xB0 ? "B0" : "BA") +
                   ")";
        }
    }
    return {};
}

}  // namespace

LineReader::LineReader(int input, std::function<void()> before_waiting)
    : input_(input), before_waiting_(std::move(before_waiting)), buffer_(kBufferSize + kDecodedSlack) {}

std::optional<LineReader::Line> LineReader::next() {
    while (true) {
        const char* start = buffer_.data() + begin_;
        const char* line_end = find_line_end(start, buffer_.data() + end_);
        if (skipping_) {  // the rest of a line too long to read: passed over to its end
            if (line_end != nullptr) {
                begin_ = static_cast<std::size_t>(line_end - buffer_.data()) + 1;
                skipping_ = false;
                continue;
            }
            begin_ = end_ = 0;
            if (at_end_) return std::nullopt;
            fill();
            continue;
        }
        if (line_end != nullptr) {
            const auto length = static_cast<std::size_t>(line_end - start);
            begin_ += length + 1;
            return finished({start, length});
        }
        if (at_end_) {
            if (begin_ == end_ || error_ != 0 || !foreign_encoding_.empty()) return std::nullopt;
            const std::string_view rest(start, end_ - begin_);
            begin_ = end_;
            return finished(rest);
        }
        if (end_ - begin_ >= kBufferSize) {  // told at once; the rest is passed over by the next call
            skipping_ = true;
            return Line{{}, true};
        }
        fill();
    }
}

// The line end: LF (a CR before it is dropped with it), or CR alone in an
// input whose first block holds no LF at all (old Macs' files). Null where
// none is there yet.
const char* LineReader::find_line_end(const char* from, const char* to) {
    const auto find = [from, to](char c) {
        return static_cast<const char*>(std::memchr(from, c, static_cast<std::size_t>(to - from)));
    };
    if (line_end_ == LineEnd::Lf) return find('\n');
    if (line_end_ == LineEnd::Cr) return find('\r');
    if (const char* lf = find('\n')) {
        line_end_ = LineEnd::Lf;
        return lf;
    }
    const char* cr = find('\r');
    if (cr == nullptr || (cr + 1 == to && !at_end_)) return nullptr;  // a CRLF's LF may be on its way
    line_end_ = LineEnd::Cr;
    return cr;
}

LineReader::Line LineReader::finished(std::string_view line) const {
    if (line_end_ != LineEnd::Cr && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kLongestLine) return {{}, true};
    return {line, false};
}

void LineReader::fill() {
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (before_waiting_) before_waiting_();
    if (encoding_ == Encoding::Unknown) {
        read_start();
        return;
    }
    if (encoding_ == Encoding::Utf8) {
        const std::ptrdiff_t got = platform::read_some(input_, buffer_.data() + end_, kBufferSize - end_);
        if (got <= 0) {
            if (got < 0) error_ = errno;
            at_end_ = true;
            return;
        }
        bytes_read_ += static_cast<std::size_t>(got);
        end_ += static_cast<std::size_t>(got);
        return;
    }
    if (raw_kept_ < 4 && !input_ended_) {  // no whole character waiting: read more
        const std::ptrdiff_t got = platform::read_some(input_, raw_.data() + raw_kept_, raw_.size() - raw_kept_);
        if (got < 0) error_ = errno;
        if (got <= 0) input_ended_ = true;
        if (got > 0) {
            bytes_read_ += static_cast<std::size_t>(got);
            raw_kept_ += static_cast<std::size_t>(got);
        }
    }
    end_ += read_decoded(buffer_.data() + end_, kBufferSize - end_);
    at_end_ = input_ended_ && (raw_kept_ == 0 || error_ != 0);
}

// Reads until the start says what the input is: three bytes, a line or the
// end. A byte order mark is taken off; UTF-16 is then decoded from here on.
void LineReader::read_start() {
    while (end_ < kUtf8Mark.size() && !at_end_ && std::memchr(buffer_.data(), '\n', end_) == nullptr) {
        const std::ptrdiff_t got = platform::read_some(input_, buffer_.data() + end_, kBufferSize - end_);
        if (got <= 0) {
            if (got < 0) error_ = errno;
            at_end_ = input_ended_ = true;
            break;
        }
        bytes_read_ += static_cast<std::size_t>(got);
        end_ += static_cast<std::size_t>(got);
    }
    const std::string_view start(buffer_.data(), end_);
    encoding_ = Encoding::Utf8;
    if (start.starts_with(kUtf8Mark)) {
        begin_ = kUtf8Mark.size();
    } else if (start.starts_with(kUtf16LittleMark) || start.starts_with(kUtf16BigMark)) {
        encoding_ = start.starts_with(kUtf16LittleMark) ? Encoding::Utf16Little : Encoding::Utf16Big;
        raw_.resize(kBufferSize);
        raw_kept_ = end_ - kUtf16LittleMark.size();
        std::memcpy(raw_.data(), buffer_.data() + kUtf16LittleMark.size(), raw_kept_);
        begin_ = 0;
        end_ = read_decoded(buffer_.data(), kBufferSize);
        at_end_ = input_ended_ && raw_kept_ == 0;
    } else if (error_ == 0) {
        foreign_encoding_ = foreign_encoding_of(start);
        if (!foreign_encoding_.empty()) {  // no line of it is read
            at_end_ = true;
            begin_ = end_ = 0;
        }
    }
}

// Decodes the UTF-16 read so far into UTF-8 at `to`, while there is room;
// what does not fit, or waits for the rest of its character, stays. A unit
// that is no character (half a surrogate pair, an odd byte at the end)
// becomes U+FFFD, which no position holds. Returns the bytes written.
std::size_t LineReader::read_decoded(char* to, std::size_t room) {
    const bool little = encoding_ == Encoding::Utf16Little;
    const auto unit = [&](std::size_t at) -> unsigned {
        const unsigned first = static_cast<unsigned char>(raw_[at]);
        const unsigned second = static_cast<unsigned char>(raw_[at + 1]);
        return little ? first | (second << 8U) : (first << 8U) | second;
    };
    std::size_t taken = 0;
    std::size_t written = 0;
    while (written < room && raw_kept_ - taken >= 2) {
        unsigned code = unit(taken);
        std::size_t size = 2;
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (raw_kept_ - taken < 4 && !input_ended_) break;  // its other half is still to come
            const unsigned low = raw_kept_ - taken >= 4 ? unit(taken + 2) : 0;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                code = 0x10000 + ((code - 0xD800) << 10U) + (low - 0xDC00);
                size = 4;
            } else {
                code = kReplacement;
            }
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            code = kReplacement;
        }
        written += put_utf8(to + written, code);
        taken += size;
    }
    if (input_ended_ && raw_kept_ - taken == 1 && written < room) {  // an odd byte at the end
        written += put_utf8(to + written, kReplacement);
        taken += 1;
    }
    std::memmove(raw_.data(), raw_.data() + taken, raw_kept_ - taken);
    raw_kept_ -= taken;
    return written;
}

}  // namespace vemlor::convert
