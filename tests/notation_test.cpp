#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "notation/characters.hpp"
#include "notation/limits.hpp"

namespace vemlor {
namespace {

using namespace std::string_literals;

// Every character at the edges of each length decodes whole; every byte
// that starts no well-formed sequence stands alone, so that no text can pass
// one character off as another.
TEST(Notation, DecodesUtf8AndTakesEveryMalformedByteAlone) {
    const struct {
        std::string text;
        char32_t code;
        std::size_t bytes;
    } cases[] = {
        {"\x7F"s, 0x7F, 1},
        {"\xC2\x80"s, 0x80, 2},
        {"\xDF\xBF"s, 0x7FF, 2},
        {"\xE0\xA0\x80"s, 0x800, 3},
        {"\xEF\xBF\xBF"s, 0xFFFF, 3},
        {"\xEF\xBF\xBD"s, 0xFFFD, 3},  // the replacement character itself is text
        {"\xF0\x90\x80\x80"s, 0x10000, 4},
        {"\xF4\x8F\xBF\xBF"s, 0x10FFFF, 4},
        // Malformed: one byte, U+FFFD.
        {"\x80"s, kReplacement, 1},                 // a continuation byte alone
        {"\xC0\xB0"s, kReplacement, 1},             // an overlong 0
        {"\xC1\xBF"s, kReplacement, 1},             // overlong
        {"\xE0\x9F\xBF"s, kReplacement, 1},         // overlong in three bytes
        {"\xF0\x8F\xBF\xBF"s, kReplacement, 1},     // overlong in four
        {"\xED\xA0\x80"s, kReplacement, 1},         // a surrogate
        {"\xF4\x90\x80\x80"s, kReplacement, 1},     // beyond U+10FFFF
        {"\xE2\x88"s, kReplacement, 1},             // cut short by the end
        {"\xE2\x88\x41"s, kReplacement, 1},         // cut short by an ASCII letter
        {"\xF8\x88\x80\x80\x80"s, kReplacement, 1}, // no such lead byte
        {"\xFF"s, kReplacement, 1},
    };
    for (const auto& c : cases) {
        const Character decoded = decode_utf8(c.text, 0);
        EXPECT_EQ(decoded.code, c.code) << testing::PrintToString(c.text);
        EXPECT_EQ(decoded.bytes, c.bytes) << testing::PrintToString(c.text);
        EXPECT_EQ(is_malformed(decoded), c.code == kReplacement && c.bytes == 1);
    }
    // Decoding starts where asked and reads no further than the text.
    EXPECT_EQ(decode_utf8("4\xC2\xB0"s, 1).code, 0xB0U);
    EXPECT_TRUE(is_malformed(decode_utf8(std::string_view("\xC2\xB0", 1), 0)));
}

// The ten digits of each script the reader knows, and nothing either side.
TEST(Notation, KnowsTheDigitsOfTwelveScriptsAndOnlyThem) {
    const char32_t zeros[] = {0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66,
                              0x0AE6, 0x0B66, 0x0BE6, 0x0C66, 0x0E50, 0xFF10};
    for (char32_t zero : zeros) {
        EXPECT_FALSE(is_other_digit(zero - 1)) << static_cast<unsigned>(zero);
        EXPECT_TRUE(is_other_digit(zero)) << static_cast<unsigned>(zero);
        EXPECT_TRUE(is_other_digit(zero + 9)) << static_cast<unsigned>(zero);
        EXPECT_FALSE(is_other_digit(zero + 10)) << static_cast<unsigned>(zero);
    }
    for (char32_t c = U'0'; c <= U'9'; ++c) {
        EXPECT_TRUE(is_digit(c));
        EXPECT_FALSE(is_other_digit(c));
    }
    EXPECT_FALSE(is_digit(U'\uFF10'));
    EXPECT_FALSE(is_digit('\xB0'));  // a byte of a longer character, negative where char is signed

    // Found in text as characters, never across two: E0 A7 AA is Bengali 4.
    const auto found = first_other_digit("45\xC2\xB0 \xE0\xA7\xAA");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->at, 5U);
    EXPECT_EQ(found->character.code, 0x09EAU);
    EXPECT_FALSE(first_other_digit("45.5\xC2\xB0 N, \xA7\xAA").has_value());
}

TEST(Notation, BlanksAreTheSpacesAndTheTabButANumberHasOnlyThoseOfOneByte) {
    for (char32_t c : {U' ', U'\u00A0', U'\u202F', U'\u2009'}) {
        EXPECT_TRUE(is_space(c));
        EXPECT_TRUE(is_blank(c));
    }
    EXPECT_FALSE(is_space(U'\t'));
    EXPECT_TRUE(is_blank(U'\t'));
    for (char32_t c : {U'\n', U'\r', U'\u200B', U'\u3000', U'_'}) EXPECT_FALSE(is_blank(c));
    EXPECT_TRUE(is_blank_byte(' '));
    EXPECT_TRUE(is_blank_byte('\t'));
    EXPECT_FALSE(is_blank_byte('\xA0'));
}

// Degrees reach their limit, minutes and seconds stay below theirs, and each
// fault reads as a reason within a sentence or as a sentence.
TEST(Notation, EachPartHasOneLimitAndOneSentence) {
    EXPECT_EQ(limit_of(Part::Degrees, true), 90U);
    EXPECT_EQ(limit_of(Part::Whole, false), 180U);
    EXPECT_EQ(limit_of(Part::Seconds, false), 60U);
    EXPECT_EQ(limit_digits(Part::Whole, true), "90");
    EXPECT_EQ(limit_digits(Part::Degrees, false), "180");
    EXPECT_EQ(limit_digits(Part::Minutes, true), "60");
    EXPECT_FALSE(limit_excluded(Part::Degrees));
    EXPECT_TRUE(limit_excluded(Part::Minutes));
    EXPECT_EQ(beyond_range(Part::Minutes, false), beyond_range(Part::Minutes, true));
    EXPECT_EQ(as_sentence(beyond_range(Part::Whole, true)), "A latitude lies from 0 to 90 degrees.");
    EXPECT_EQ(as_sentence(beyond_range(Part::Seconds, true)), "Seconds stay below 60, as 60 seconds make a minute.");
    EXPECT_EQ(as_sentence(""), "");
}

}  // namespace
}  // namespace vemlor
