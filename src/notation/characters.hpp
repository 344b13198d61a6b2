#pragma once

// The characters a position is written with, for every layer that reads one:
// UTF-8 decoding, what a digit is (and a digit of another script, which reads
// as none), and what a blank is. The number rules, the field marks, the
// position reader and the converter's quick path all ask here, so that a text
// means the same wherever it is typed, pasted or read from a file.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vemlor {

// One character of UTF-8 text and its length in bytes.
struct Character {
    char32_t code;
    std::size_t bytes;
};

// What stands for a byte that starts no well-formed sequence: U+FFFD, one byte long.
inline constexpr char32_t kReplacement = 0xFFFD;

// Whether a byte continues a UTF-8 sequence rather than starting a character.
[[nodiscard]] constexpr bool is_continuation_byte(char byte) noexcept {
    return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

// The character that starts at byte i of a UTF-8 text (i within it). A byte
// that starts no well-formed sequence (a lone continuation byte, a sequence
// cut short, an overlong form, a surrogate, a code beyond U+10FFFF) is
// taken alone as kReplacement, so that no text passes one character off as
// another: C0 B0 is not 0.
[[nodiscard]] constexpr Character decode_utf8(std::string_view text, std::size_t i) noexcept {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80U) return {lead, 1};
    constexpr Character kBad{kReplacement, 1};
    std::size_t length = 0;
    char32_t code = 0;
    if ((lead & 0xE0U) == 0xC0U) {
        length = 2;
        code = lead & 0x1FU;
    } else if ((lead & 0xF0U) == 0xE0U) {
        length = 3;
        code = lead & 0x0FU;
    } else if ((lead & 0xF8U) == 0xF0U) {
        length = 4;
        code = lead & 0x07U;
    } else {
        return kBad;
    }
    if (text.size() - i < length) return kBad;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0U) != 0x80U) return kBad;
        code = (code << 6U) | (byte(i + k) & 0x3FU);
    }
    constexpr char32_t kLeast[5]{0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return kBad;
    return {code, length};
}

// Whether decode_utf8 found a byte that starts no well-formed sequence.
[[nodiscard]] constexpr bool is_malformed(Character c) noexcept { return c.code == kReplacement && c.bytes == 1; }

// The digits 0 to 9: the only digits a number is read with.
[[nodiscard]] constexpr bool is_digit(char32_t c) noexcept { return c >= U'0' && c <= U'9'; }
[[nodiscard]] constexpr bool is_digit(char byte) noexcept { return byte >= '0' && byte <= '9'; }

// A digit of another script (Arabic-Indic, Devanagari, Bengali, full-width
// and the rest in characters.cpp), which reads as no digit here and is
// told apart from other characters so that the user learns why.
[[nodiscard]] bool is_other_digit(char32_t c) noexcept;

// Where the first digit of another script in a text starts, and the digit;
// nothing where it holds none.
struct FoundCharacter {
    std::size_t at;  // its first byte
    Character character;
};
[[nodiscard]] std::optional<FoundCharacter> first_other_digit(std::string_view text) noexcept;

// Why a text with a digit of another script is not read, naming the digit as
// it stands at the start of `from`: "only the digits 0 to 9 are read here;
// “٤” (U+0664) is a digit of another script."
[[nodiscard]] std::string other_digit_fault(std::string_view from, Character digit);

// The letters A to Z in either case, the only letters a position's words are written with.
[[nodiscard]] constexpr bool is_ascii_letter(char32_t c) noexcept {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

// A space: the space, and the spaces that copied text holds where a space
// was meant (no-break, narrow no-break, thin).
[[nodiscard]] constexpr bool is_space(char32_t c) noexcept {
    return c == U' ' || c == 0x00A0 || c == 0x202F || c == 0x2009;
}

// A blank: a space or the tab.
[[nodiscard]] constexpr bool is_blank(char32_t c) noexcept { return is_space(c) || c == U'\t'; }

// The blanks of one byte, the space and the tab: the only ones a field's
// number may have around it, as the number rules read it.
[[nodiscard]] constexpr bool is_blank_byte(char c) noexcept { return c == ' ' || c == '\t'; }

// A character as a message names it: in quotes as written, with its code
// where it may not show; a control character by its code alone; a byte that
// is no UTF-8 text by its value. `from` starts with the character.
[[nodiscard]] std::string described(std::string_view from, Character c);

// A long text shortened for a message: its first characters, an ellipsis
// and its length, as 1790000... (309 characters).
[[nodiscard]] std::string shortened(std::string_view text, std::size_t shown = 24);

// A user's text as a message quotes it: “45,5”, a long one shortened.
[[nodiscard]] std::string quoted(std::string_view text);

}  // namespace vemlor
