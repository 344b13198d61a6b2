/*
 * Turns control characters and stray bytes into visible escapes, and checks or mends UTF-8. The
 * walks that escape, check or mend a text ask one helper for the length of the sequence at the
 * current byte and move on by it, taking a single byte where the answer is 0. A message is first
 * cut, each quoted text and then the whole, and escaped last.
 */
#include "printable_text.hpp"

#include <cstdint>
#include <cstring>

#include "notation/characters.hpp"
#include "number_text/number_error.hpp"

namespace vemlor {
namespace {

// How many characters of a quoted text a message shows, and of the whole.
// A text quoted as messages quote it is cut to 24 characters already, and
// its length written after them, which together take at most 61: such a
// text is never cut again.
constexpr std::size_t kQuotedShown = 64;
constexpr std::size_t kMessageShown = 400;

constexpr std::string_view kOpenQuote = "\u201C";
constexpr std::string_view kCloseQuote = "\u201D";

// The length of the well-formed UTF-8 sequence at text[at], or 0 where the
// byte there starts none.
std::size_t sequence_length(std::string_view text, std::size_t at) {
    const Character c = decode_utf8(text, at);
    return is_malformed(c) ? 0 : c.bytes;
}

// The mask keeps the top bit of eight bytes at once, which no ASCII byte has set, so byte order
// does not matter. Of 19 bytes, two words cover 16 and the last 3 are read singly.
bool is_ascii(std::string_view text) {
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, 8);
        if ((word & 0x8080808080808080ULL) != 0) return false;
    }
    for (; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0x80U) != 0) return false;
    }
    return true;
}

// Writes the lowest digits, highest first and zeros kept: for 0x1b and 2 digits the shifts are 4
// and 0, giving 1b.
void append_hex(std::string& out, std::string_view prefix, unsigned value, int digits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += prefix;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xFU];
}

}  // namespace

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = sequence_length(text, i);
        if (length == 0) {
            append_hex(out, "\\x", c, 2);  // not UTF-8
            ++i;
            continue;
        }
        if (c == 0) {
            out += "\\0";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            append_hex(out, "\\x", c, 2);
        } else if (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            append_hex(out, "\\u00", static_cast<unsigned char>(text[i + 1]), 2);  // U+0080 to U+009F
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

std::string printable_message(std::string_view message) {
    std::string cut;
    std::size_t from = 0;
    while (true) {
        const std::size_t open = message.find(kOpenQuote, from);
        if (open == std::string_view::npos) break;
        const std::size_t start = open + kOpenQuote.size();
        const std::size_t close = message.find(kCloseQuote, start);
        if (close == std::string_view::npos) break;
        cut.append(message.substr(from, start - from));
        cut += shortened(message.substr(start, close - start), kQuotedShown);
        // The closing mark is copied with the next stretch, or with the tail after the loop.
        from = close;
    }
    cut.append(message.substr(from));
    // Cutting before escaping keeps an escape from being split; the printed text may therefore
    // exceed the limit, as one tab becomes two characters.
    return printable(shortened(cut, kMessageShown));
}

bool is_valid_utf8(std::string_view text) {
    if (is_ascii(text)) return true;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequence_length(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string valid_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequence_length(text, i);
        if (length == 0) {
            out += "\uFFFD";
            // One byte only, so that a valid sequence right after a stray byte is still found.
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

}  // namespace vemlor
