#include "notation/characters.hpp"

#include <array>
#include <cstdio>

namespace vemlor {

namespace {

// The zero of each script whose ten digits run in order from it.
constexpr std::array<char32_t, 12> kOtherZeros{
    0x0660,  // Arabic-Indic
    0x06F0,  // Extended Arabic-Indic (Persian, Urdu)
    0x07C0,  // NKo
    0x0966,  // Devanagari
    0x09E6,  // Bengali
    0x0A66,  // Gurmukhi
    0x0AE6,  // Gujarati
    0x0B66,  // Oriya
    0x0BE6,  // Tamil
    0x0C66,  // Telugu
    0x0E50,  // Thai
    0xFF10,  // full-width
};

}  // namespace

bool is_other_digit(char32_t c) noexcept {
    for (char32_t zero : kOtherZeros) {
        if (c >= zero && c <= zero + 9) return true;
    }
    return false;
}

std::optional<FoundCharacter> first_other_digit(std::string_view text) noexcept {
    for (std::size_t i = 0; i < text.size();) {
        const Character c = decode_utf8(text, i);
        if (is_other_digit(c.code)) return FoundCharacter{i, c};
        i += c.bytes;
    }
    return std::nullopt;
}

std::string other_digit_fault(std::string_view from, Character digit) {
    return "only the digits 0 to 9 are read here; " + described(from, digit) + " is a digit of another script.";
}

std::string described(std::string_view from, Character c) {
    std::array<char, 40> code{};
    if (is_malformed(c)) {
        std::snprintf(code.data(), code.size(), "The byte 0x%02X (no UTF-8 text)", static_cast<unsigned char>(from[0]));
        return code.data();
    }
    std::snprintf(code.data(), code.size(), "U+%04X", static_cast<unsigned>(c.code));
    if (c.code < 0x20 || (c.code >= 0x7F && c.code < 0xA0)) return code.data();
    const std::string character = quoted(from.substr(0, c.bytes));
    if (c.code < 0x80) return character;
    return character + " (" + code.data() + ")";
}

std::string shortened(std::string_view text, std::size_t shown) {
    if (text.size() <= shown) return std::string(text);
    std::size_t cut = shown;
    // Never split a UTF-8 sequence: back off over continuation bytes.
    while (cut > 0 && is_continuation_byte(text[cut])) --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " characters)";
}

std::string quoted(std::string_view text) { return "\u201C" + shortened(text) + "\u201D"; }

}  // namespace vemlor
