// The characters of a pasted text: UTF-8, digits, blanks, and how a message names them.

#include "behaviour/reader_parts.hpp"

#include <array>
#include <cstdio>

#include "number_text/number_text.hpp"

namespace vemlor::reading {

// Digits of other scripts, which read as no number here.
bool is_other_digit(char32_t c) {
    constexpr std::array<char32_t, 12> kZeros{0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66,
                                              0x0AE6, 0x0B66, 0x0BE6, 0x0C66, 0x0E50, 0xFF10};
    for (char32_t zero : kZeros) {
        if (c >= zero && c <= zero + 9) return true;
    }
    return false;
}

bool same_letters(std::string_view word, std::string_view lower_case) {
    if (word.size() != lower_case.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (lower(word[k]) != lower_case[k]) return false;
    }
    return true;
}

bool starts_with_letters(std::string_view text, std::string_view lower_case) {
    return text.size() >= lower_case.size() && same_letters(text.substr(0, lower_case.size()), lower_case);
}

// Characters from the start of the text up to byte k, plus those before it.
std::size_t characters_to(std::string_view text, std::size_t k, std::size_t before) {
    for (std::size_t b = 0; b < k; ++b) before += (static_cast<unsigned char>(text[b]) & 0xC0U) != 0x80U ? 1U : 0U;
    return before;
}

std::string quoted(std::string_view text) { return "\u201C" + shortened(text) + "\u201D"; }

// A character as a message names it: as the user wrote it, with its code
// where it may not show; a control character by its code alone.
std::string described(std::string_view text, Character c) {
    std::array<char, 40> code{};
    if (c.code == 0xFFFD && c.bytes == 1) {
        std::snprintf(code.data(), code.size(), "The byte 0x%02X (no UTF-8 text)", static_cast<unsigned char>(text[0]));
        return code.data();
    }
    std::snprintf(code.data(), code.size(), "U+%04X", static_cast<unsigned>(c.code));
    if (c.code < 0x20 || (c.code >= 0x7F && c.code < 0xA0)) return code.data();
    if (c.code < 0x80) return quoted(text.substr(0, 1));
    return quoted(text.substr(0, c.bytes)) + " (" + code.data() + ")";
}

[[noreturn]] void refuse(std::string message, std::size_t at) { throw Refused{{std::move(message), at}}; }

}  // namespace vemlor::reading
