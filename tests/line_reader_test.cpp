// The line reader on the bytes files come in: every encoding and line end it
// reads, the characters UTF-16 cannot hold whole, the longest line in each
// encoding, and the inputs it names rather than reads.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "line_reader.hpp"

namespace {

using vemlor::convert::kLongestLine;
using vemlor::convert::LineReader;

// What the reader makes of a file's bytes: its lines ("<too long>" for one
// passed over), and what the input looks like where it is not read.
struct Read {
    std::vector<std::string> lines;
    std::string foreign;
};

Read read_all(const std::string& bytes) {
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fflush(file);
    std::rewind(file);
    LineReader reader(fileno(file));
    Read read;
    while (const auto line = reader.next()) read.lines.push_back(line->too_long ? "<too long>" : std::string(line->text));
    read.foreign = reader.foreign_encoding();
    EXPECT_EQ(reader.error(), 0);
    std::fclose(file);
    return read;
}

// UTF-16 of a text of ASCII, in either byte order.
std::string utf16(const std::string& ascii, bool little) {
    std::string out;
    for (char c : ascii) out += little ? std::string{c, '\0'} : std::string{'\0', c};
    return out;
}

TEST(LineReader, ReadsEveryEncodingAndLineEndAsTheSameLines) {
    const std::vector<std::string> lines = {"45.5, -122.25", "", "# x"};
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"LF", "45.5, -122.25\n\n# x\n"},
        {"LF, no end at the end", "45.5, -122.25\n\n# x"},
        {"CRLF", "45.5, -122.25\r\n\r\n# x\r\n"},
        {"CR alone", "45.5, -122.25\r\r# x\r"},
        {"a UTF-8 mark", "\xEF\xBB\xBF" "45.5, -122.25\n\n# x\n"},
        {"UTF-16, little-endian", "\xFF\xFE" + utf16("45.5, -122.25\r\n\r\n# x\r\n", true)},
        {"UTF-16, big-endian", "\xFE\xFF" + utf16("45.5, -122.25\n\n# x", false)},
    };
    for (const auto& c : cases) {
        const Read read = read_all(c.bytes);
        EXPECT_EQ(read.lines, lines) << c.what;
        EXPECT_EQ(read.foreign, "") << c.what;
    }
    EXPECT_EQ(read_all("").lines, std::vector<std::string>{});
    EXPECT_EQ(read_all("\xFF\xFE").lines, std::vector<std::string>{});
}

// A CR inside a line of an LF file is part of that line, as is every byte
// that is not UTF-8: the line is refused later, with its reason.
TEST(LineReader, KeepsWhatIsNoLineEndInItsLine) {
    EXPECT_EQ(read_all("a\rb\nc\n").lines, (std::vector<std::string>{"a\rb", "c"}));
    EXPECT_EQ(read_all("45.5\xFF, -122.25\n").lines, (std::vector<std::string>{"45.5\xFF, -122.25"}));
}

// UTF-16 that holds no character (half a surrogate pair, an odd byte at the
// end) becomes U+FFFD, which no position holds; a pair is one character.
TEST(LineReader, DecodesUtf16WholeOrAsTheReplacementCharacter) {
    const struct {
        const char* what;
        std::string units;  // little-endian, after the mark
        std::string line;
    } cases[] = {
        {"a pair", std::string("a\0\x3D\xD8\x00\xDE", 6), "a\xF0\x9F\x98\x80"},
        {"a high half alone", std::string("\x3D\xD8x\0", 4), "\xEF\xBF\xBDx"},
        {"a low half alone", std::string("\x00\xDEx\0", 4), "\xEF\xBF\xBDx"},
        {"a high half at the end", std::string("x\0\x3D\xD8", 4), "x\xEF\xBF\xBD"},
        {"an odd byte at the end", std::string("x\0y", 3), "x\xEF\xBF\xBD"},
        {"beyond ASCII", std::string("\xB0\x00\x32\x20", 4), "\xC2\xB0\xE2\x80\xB2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read_all("\xFF\xFE" + c.units).lines, std::vector<std::string>{c.line}) << c.what;
    }
}

// The longest line is read in every encoding, one byte more is passed over
// to its end, and the next line is read again.
TEST(LineReader, ReadsTheLongestLineAndPassesOverALongerOne) {
    const std::string longest(kLongestLine, '7');
    const std::string longer(kLongestLine + 1, '7');
    const std::vector<std::string> expected = {longest, "<too long>", "next"};
    EXPECT_EQ(read_all(longest + "\r\n" + longer + "\r\nnext\r\n").lines, expected);
    EXPECT_EQ(read_all(longest + "\r" + longer + "\rnext").lines, expected);
    EXPECT_EQ(read_all("\xFF\xFE" + utf16(longest + "\n" + longer + "\nnext\n", true)).lines, expected);
    EXPECT_EQ(read_all(std::string(3 * kLongestLine, 'x')).lines, std::vector<std::string>{"<too long>"});
}

// An input without a mark that is plainly another encoding is named, and
// not one line of it read.
TEST(LineReader, NamesAnotherEncodingRatherThanReadIt) {
    const struct {
        const char* what;
        std::string bytes;
        const char* foreign;
    } cases[] = {
        {"UTF-16 without its mark", utf16("45.5, -122.25\n", true), "UTF-16, little-endian, without a byte order mark"},
        {"big-endian", utf16("45.5, -122.25\n", false), "UTF-16, big-endian, without a byte order mark"},
        {"a degree sign of Windows-1252", "45\xB0" "30'N 122\xB0" "15'W\n",
         "Windows-1252 or Latin-1 (a degree sign as the byte 0xB0)"},
        {"an ordinal sign", "45\xBA" "30'N\n", "Windows-1252 or Latin-1 (a degree sign as the byte 0xBA)"},
    };
    for (const auto& c : cases) {
        const Read read = read_all(c.bytes);
        EXPECT_EQ(read.foreign, c.foreign) << c.what;
        EXPECT_EQ(read.lines, std::vector<std::string>{}) << c.what;
    }
    EXPECT_EQ(read_all("45\xC2\xB0" "30'N\n").foreign, "");  // the degree sign in UTF-8
}

}  // namespace
