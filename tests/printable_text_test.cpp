// Texts the command-line programs print: escapes for what could act on a
// terminal, U+FFFD for what is not UTF-8, quoted texts cut short.

#include "printable_text.hpp"

#include "notation/characters.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vemlor {
namespace {

using namespace std::string_literals;

struct Case {
    std::string text;
    std::string printable;  // as printable() shows it
    std::string repaired;   // as valid_utf8() writes it
};

TEST(PrintableText, EscapesControlsAndWhatIsNotUtf8) {
    const Case cases[] = {
        {"45.5, -122.25", "45.5, -122.25", "45.5, -122.25"},
        {"45\u00B030\u2032 \u201Cx\u201D", "45\u00B030\u2032 \u201Cx\u201D", "45\u00B030\u2032 \u201Cx\u201D"},
        {"a\x1b[31mb"s, "a\\x1b[31mb", "a\x1b[31mb"},
        {"a\0b"s, "a\\0b", "a\0b"s},
        {"\t\r\n\x7f"s, "\\t\\r\\n\\x7f", "\t\r\n\x7f"},
        {"\xc2\x85\xc2\x9b\xc2\xa0"s, "\\u0085\\u009b\u00A0", "\xc2\x85\xc2\x9b\xc2\xa0"s},  // C1 controls
        {"\xff"s, "\\xff", "\uFFFD"},
        {"\xc0\xaf"s, "\\xc0\\xaf", "\uFFFD\uFFFD"},                                // an overlong slash
        {"\xe0\x80\xaf"s, "\\xe0\\x80\\xaf", "\uFFFD\uFFFD\uFFFD"},                  // overlong in three bytes
        {"\xed\xa0\x80"s, "\\xed\\xa0\\x80", "\uFFFD\uFFFD\uFFFD"},                  // a surrogate
        {"\xf4\x90\x80\x80"s, "\\xf4\\x90\\x80\\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},    // beyond U+10FFFF
        {"\xf0\x9f\x98\x80"s, "\xf0\x9f\x98\x80"s, "\xf0\x9f\x98\x80"s},             // U+1F600
        {"a\xe2\x80"s, "a\\xe2\\x80", "a\uFFFD\uFFFD"},                             // cut off at the end
        {"\xe2\x80" "b"s, "\\xe2\\x80b", "\uFFFD\uFFFDb"},                          // cut off by another
    };
    for (const Case& c : cases) {
        EXPECT_EQ(printable(c.text), c.printable) << c.printable;
        EXPECT_EQ(valid_utf8(c.text), c.repaired) << c.printable;
        EXPECT_EQ(is_valid_utf8(c.text), c.repaired == c.text) << c.printable;
    }
}

TEST(PrintableText, MessageCutsQuotedTextsShortAndKeepsTheRest) {
    const std::string word(5000, 'x');
    const std::string message = "\u201C" + word + "\x1b\u201D is not part of a position. (at character 1)";
    const std::string shown = printable_message(message);
    EXPECT_EQ(shown, "\u201C" + std::string(64, 'x') + "... (5001 characters)\u201D is not part of a position. "
                     "(at character 1)");
    // A text quoted and cut as every message quotes it is not cut again.
    const std::string once = vemlor::quoted(word) + " is not part of a position.";
    EXPECT_EQ(printable_message(once), once);
    EXPECT_EQ(printable_message(vemlor::quoted(std::string(10000000, 'x'))), vemlor::quoted(std::string(10000000, 'x')));
    EXPECT_EQ(printable_message("\u201C\x1b\u201D and \u201C\xff\u201D"s), "\u201C\\x1b\u201D and \u201C\\xff\u201D");
    // A message with no closing quote is still kept to a sensible length.
    EXPECT_LT(printable_message("\u201C" + std::string(100000, '\x01')).size(), 2000U);
}

}  // namespace
}  // namespace vemlor
