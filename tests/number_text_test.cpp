/*
 * Checks how decimal text is read into doubles, how doubles are written in a pattern, and the
 * rounding helpers beside them. Fixed tables pin the result for chosen inputs, and larger tests
 * hold each quick path to a slower reference: read_number to from_chars, format_text to reading
 * and then writing, format_small to the shortest decimal. The generated inputs start from fixed
 * seeds, so a failing text or number comes up again on the next run. No test leaves state behind
 * for another, so their order is free.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include <cmath>
#include <cstdint>
#include <limits>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "number_text/number_text.hpp"

namespace vemlor {
namespace {

struct ReadCase {
    const char* text;
    double value;
};

// Reading skips leading spaces and tabs but not a line feed, takes one sign directly before the
// number, and stops at the first character that cannot continue it: "1e5" gives 1 and "0x10" gives
// 0. A text without a number gives 0 rather than an error. EXPECT_EQ takes -0.0 and 0 as equal, so
// the sign of "-" is left to the next test.
TEST(ReadNumber, ReadsTheNumberAtTheStartOfAText) {
    const ReadCase cases[] = {
        {"", 0},          {"05", 5},         {"-0.5", -0.5},   {".5", 0.5},       {"5.", 5},
        {"12abc", 12},    {"abc", 0},        {"1.2.3", 1.2},   {"1,5", 1},        {"  \t 7", 7},
        {"+3.25", 3.25},  {"-", 0},          {".", 0},         {"1 2", 1},        {"- 5", 0},
        {"1e5", 1},       {"0x10", 0},       {"-122.258333", -122.258333},        {"60.0", 60},
        {"\n5", 0},       {"00000000000000000000000000000042.5", 42.5},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(read_number(c.text), c.value) << '"' << c.text << '"';
    }
}

// Short numbers are read in one pass; every text must read exactly as
// from_chars reads it, sign of zero included.
TEST(ReadNumber, TheQuickWayAgreesWithFromChars) {
    // Fifteen nines lie below 2^53 and are held exactly; sixteen nines lie above it, are odd, and
    // must be rounded, so the pair stands on both sides of what a double can gather digit by
    // digit.
    std::vector<std::string> texts{"",  "-",  "+",   ".",    "-.",   "-abc",  "0",      "-0",  "-0.0", "00.000",
                                   "5", "05", ".5",  "5.",   "1.2.3", "12abc", " 7.25 ", "-122.258333",
                                   "999999999999999", "9999999999999999", "0.0000000000000000000001",
                                   "0.00000000000000000000001", "123456789012345.5", "1e5", "+45.504167"};
    std::uint64_t state = 12345;
    for (int n = 0; n < 20000; ++n) {  // random digits, points and signs
        std::string text;
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top five bits give a length from 0 to 31, so empty texts come up as well as ones too
        // long for an exact double.
        const int length = static_cast<int>(state >> 59U);
        for (int k = 0; k < length; ++k) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            // The high bits are used because the low bits of such a generator repeat after short
            // periods. Modulo 12 covers ten digits, point and minus, and keeps the index off the
            // literal's terminating zero.
            text += "0123456789.-"[(state >> 33U) % 12];
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        const double quick = read_number(text);
        const double exact = detail::read_number_by_from_chars(text);
        // Compared as bits, since == would let -0.0 pass for 0.0.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(quick), std::bit_cast<std::uint64_t>(exact)) << '"' << text << '"';
    }
}

// The one pass over a plain decimal's digits, held to a regular expression
// for what a plain decimal is and to the double it reads as for its size:
// with at most fifteen significant digits a double tells a text's number
// from 60, 90 or 180 exactly.
TEST(PlainDecimal, AgreesWithItsDefinitionAndWithTheNumberRead) {
    // Digits may stand on either side of the point but not on neither: "5." and ".5" match, "."
    // does not. Blanks may surround the number, never part the sign from it.
    const std::regex plain("[ \t]*[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)[ \t]*");
    std::vector<std::string> texts{"", " ", "-", "+", ".", "-.", "0", "-0", "+0.", ".0", "00.000", "60", "59.9999999",
                                   "060.0", "90", "90.0000000000001", "89.99999999999999", "180", "0180.00",
                                   "180.000000000001", "1 80", " 45.5\t", "45,5", "4e5", "9a", "1.2.3", "--5"};
    std::uint64_t state = 4242;
    const auto next = [&] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state >> 33U;
    };
    for (int n = 0; n < 200000; ++n) {
        static constexpr std::string_view kPieces[] = {"0", "00", "1", "5", "6", "9", "59", "60", "89", "90", "179",
                                                       "180", "181", ".", "-", "+", " ", "\t", "a", "e", ","};
        std::string text;
        // One to five pieces of at most three characters each, so a generated text never has more
        // than fifteen digits and none is passed over below for having too many.
        for (auto count = next() % 5 + 1; count-- > 0;) text += kPieces[next() % std::size(kPieces)];
        texts.push_back(std::move(text));
    }
    for (const std::string& text : texts) {
        const auto digits = plain_decimal(text);
        // An ASSERT, because the checks below read the digits and mean nothing once the two
        // definitions disagree.
        ASSERT_EQ(digits.has_value(), std::regex_match(text, plain)) << '"' << text << '"';
        ASSERT_EQ(is_plain_decimal(text), digits.has_value()) << '"' << text << '"';
        if (!digits) continue;
        const std::string_view trimmed = trim_blanks(text);
        // A plain decimal holds at least one digit, so the trimmed text is not empty and front()
        // is valid. The flag follows the written sign: "-0" counts as negative.
        EXPECT_EQ(digits->negative, trimmed.front() == '-') << '"' << text << '"';
        // Beyond fifteen digits the double can no longer serve as the judge: 60.0000000000000001
        // reads as exactly 60, though its digits are above it.
        if (digits->significant > 15) continue;
        const double magnitude = std::fabs(read_number(text));
        for (const double limit : {60.0, 90.0, 180.0}) {
            const std::string limit_digits = std::to_string(static_cast<int>(limit));
            // Compares magnitudes by digits alone: the longer whole part is the larger, equal
            // lengths compare as text, and equal whole parts leave it to the fraction. Against 60,
            // "181" is above by length, "59" is below by its first digit, and "60.0" is not above
            // because its fraction is zero. This holds only if the whole part carries no leading
            // zeros, which "060.0" puts to the test.
            const bool above = digits->whole.size() != limit_digits.size()
                                   ? digits->whole.size() > limit_digits.size()
                                   : digits->whole != limit_digits ? digits->whole > limit_digits
                                                                   : digits->fraction_above_zero;
            const bool equal = digits->whole == limit_digits && !digits->fraction_above_zero;
            EXPECT_EQ(above, magnitude > limit) << '"' << text << "\" against " << limit;
            EXPECT_EQ(equal, magnitude == limit) << '"' << text << "\" against " << limit;
        }
        EXPECT_EQ(digits->significant == 0, magnitude == 0) << '"' << text << '"';
    }
}

// A text already written in a pattern comes back without being read again;
// every text must come back exactly as reading and writing it gives.
TEST(FormatText, TheShortCutAgreesWithReadingAndWriting) {
    std::vector<std::string> texts{"45", "05", "5", "005", "100", "-05", "-00", "-0", "00", "45.0", "45.00",
                                   "45.10", "45.123456", "45.1234567", "-122.258333", "-00.0", "-00.000001",
                                   "999999999999999", "9999999999999999", "+45", "45.", "4.5", "12.5e3"};
    std::uint64_t state = 777;
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // One to sixteen characters; unlike the reading test, no empty text.
        const int length = static_cast<int>(state >> 60U) + 1;
        for (int k = 0; k < length; ++k) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            // Zero stands twice among the 13 characters, so leading and trailing zeros, which
            // decide whether a text already fits a pattern, come up more often.
            text += "00123456789.-"[(state >> 33U) % 13];
        }
        texts.push_back(text);
    }
    for (const Pattern* pattern : {&kWholeNumber, &kUpToSixPlaces, &kUpToFivePlaces}) {
        for (const std::string& text : texts) {
            std::string expected = text;
            // The from_chars reader is used here so that the expected text does not depend on the
            // quick reader.
            if (is_plain_decimal(text)) expected = format_number(detail::read_number_by_from_chars(text), *pattern);
            EXPECT_EQ(format_text(text, *pattern), expected) << '"' << text << "\" in " << pattern->text;
        }
    }
}

TEST(ReadNumber, NumbersBeyondADoubleOverflowAndTinyOnesReadAsZero) {
    // The largest double written out in full, 309 digits. One more zero multiplies it by ten and
    // must raise Overflow, not give infinity.
    const std::string largest = "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368";
    EXPECT_EQ(read_number(largest), std::numeric_limits<double>::max());
    try {
        (void)read_number("-" + largest + "0");
        FAIL() << "a number ten times the largest double was read";
    } catch (const NumberError& e) {
        EXPECT_EQ(e.kind(), FailureKind::Overflow);
        EXPECT_NE(std::string(e.what()).find("beyond the largest number"), std::string::npos) << e.what();
    }
    // This is 1e-401, far below the smallest double of about 4.9e-324: too small is zero, not a
    // failure. The million zeros after it show that the length of a text alone never makes it
    // overflow.
    EXPECT_EQ(read_number("0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_EQ(read_number(std::string(1'000'000, '0') + "7"), 7.0);
}

// Holds the pattern by reference, so a case names one of the shared constants and must not outlive
// it.
struct FormatCase {
    double x;
    const Pattern& pattern;
    const char* text;
};

// The whole part has at least two digits, and the patterns with places keep at least one and drop
// further trailing zeros. Rounding comes before padding, so a carry can lengthen the number:
// 99.99999951 rounds at six places to 100.000000 and is written "100.0".
TEST(FormatNumber, WritesTheWorkedExamples) {
    const FormatCase cases[] = {
        {5, kWholeNumber, "05"},
        {0, kWholeNumber, "00"},
        {45, kWholeNumber, "45"},
        {122, kWholeNumber, "122"},
        {7.4, kWholeNumber, "07"},
        {7.6, kWholeNumber, "08"},
        {-5, kWholeNumber, "-05"},
        {360, kWholeNumber, "360"},
        {9, kWholeNumber, "09"},
        {-10, kWholeNumber, "-10"},
        {99.6, kWholeNumber, "100"},
        {5, kUpToSixPlaces, "05.0"},
        {0, kUpToSixPlaces, "00.0"},
        {30.25, kUpToSixPlaces, "30.25"},
        {100, kUpToSixPlaces, "100.0"},
        {12.3456789, kUpToSixPlaces, "12.345679"},
        {45.0 + 30.25 / 60, kUpToSixPlaces, "45.504167"},
        {59.0 + 29.99999 / 60, kUpToSixPlaces, "59.5"},
        {99.99999951, kUpToSixPlaces, "100.0"},
        {0.0000004, kUpToSixPlaces, "00.0"},
        {-5.25, kUpToSixPlaces, "-05.25"},
        {-(122.0 + 15.5 / 60), kUpToSixPlaces, "-122.258333"},
        {29.99999, kUpToFivePlaces, "29.99999"},
        {15.123456, kUpToFivePlaces, "15.12346"},
        {59.999996, kUpToFivePlaces, "60.0"},
        {59.9999998, kUpToSixPlaces, "60.0"},
        {59.7, kWholeNumber, "60"},
        {12.5, kUpToSixPlaces, "12.5"},
        {12, kUpToSixPlaces, "12.0"},
        {15.123456, kUpToSixPlaces, "15.123456"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(format_number(c.x, c.pattern), c.text) << c.x << " in " << c.pattern.text;
    }
}

// The tie is judged on the shortest decimal that reads back as the double, not on its exact binary
// value, which for 30.1234565 is only near the tie. Away from zero means 2.5 gives "03", where
// half to even would give "02", and -44.5 gives "-45".
TEST(FormatNumber, RoundsTheShownDecimalHalfAwayFromZero) {
    const FormatCase cases[] = {
        {44.5, kWholeNumber, "45"},          {30.1234565, kUpToSixPlaces, "30.123457"},
        {0.5, kWholeNumber, "01"},           {-44.5, kWholeNumber, "-45"},
        {1.5, kWholeNumber, "02"},           {2.5, kWholeNumber, "03"},
        {0.0000005, kUpToSixPlaces, "00.000001"}, {9.999995, kUpToFivePlaces, "10.0"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(format_number(c.x, c.pattern), c.text) << c.x << " in " << c.pattern.text;
    }
}

TEST(FormatNumber, NeverWritesAMinusBeforeAllZeroDigits) {
    EXPECT_EQ(format_number(-0.0, kWholeNumber), "00");
    EXPECT_EQ(format_number(-0.0, kUpToSixPlaces), "00.0");
    EXPECT_EQ(format_number(-0.4, kWholeNumber), "00");
    EXPECT_EQ(format_number(-0.0000004, kUpToSixPlaces), "00.0");
    EXPECT_EQ(format_number(-0.6, kWholeNumber), "-01");
}

TEST(FormatNumber, WritesEveryDigitOfLargeNumbersAndNoExponent) {
    EXPECT_EQ(format_number(1e20, kWholeNumber), "100000000000000000000");
    // Doubles of this size are 16 apart, so the literal ending in 678 is already held as the one
    // ending in 680.
    EXPECT_EQ(format_number(123456789012345678.0, kUpToSixPlaces), "123456789012345680.0");
    const std::string largest = format_number(std::numeric_limits<double>::max(), kUpToSixPlaces);
    // 309 digits before the point, the point itself, and the one place the pattern always keeps.
    EXPECT_EQ(largest.size(), 311U);
    EXPECT_EQ(largest.substr(0, 17), "17976931348623157");
    EXPECT_EQ(largest.find('e'), std::string::npos);
    EXPECT_EQ(format_number(std::numeric_limits<double>::denorm_min(), kUpToSixPlaces), "00.0");
}

struct TextCase {
    const char* text;
    const Pattern& pattern;
    const char* written;
};

// Only a plain decimal is rewritten, and then its surrounding blanks and plus sign go too.
// Anything else comes back whole, blanks included, even where read_number would find a number at
// its start, as in "12abc".
TEST(FormatText, WritesPlainDecimalsAndGivesEverythingElseBack) {
    const TextCase cases[] = {
        {"5", kWholeNumber, "05"},
        {"45.7", kWholeNumber, "46"},
        {"-3", kWholeNumber, "-03"},
        {"7", kUpToSixPlaces, "07.0"},
        {"-122.5", kUpToSixPlaces, "-122.5"},
        {"", kWholeNumber, ""},
        {"abc", kWholeNumber, "abc"},
        {"05", kWholeNumber, "05"},
        {"12abc", kWholeNumber, "12abc"},
        {"  7.5\t", kUpToSixPlaces, "07.5"},
        {"+5", kWholeNumber, "05"},
        {"5.", kWholeNumber, "05"},
        {".5", kUpToSixPlaces, "00.5"},
        {"-0", kWholeNumber, "00"},
        {" ", kWholeNumber, " "},
        {"1.2.3", kWholeNumber, "1.2.3"},
        {"1e5", kWholeNumber, "1e5"},
        {"1,000", kWholeNumber, "1,000"},
        {"- 5", kWholeNumber, "- 5"},
        {"$5", kWholeNumber, "$5"},
        {"(5)", kWholeNumber, "(5)"},
        {"5-", kWholeNumber, "5-"},
        {"7.1234567", kUpToSixPlaces, "07.123457"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(format_text(c.text, c.pattern), c.written)
            << '"' << c.text << "\" in " << c.pattern.text;
    }
}

// Leaving a field keeps a text exactly when writing its number gives it
// back: every short text of signs, digits and full stops, in every pattern.
TEST(FormatText, ATextIsKeptAsWrittenExactlyWhenWritingItsNumberGivesItBack) {
    const std::string_view alphabet = "-0159.";
    std::vector<std::string> texts{""};
    // Each round extends just the texts of the round before: the first turns "" into 6 texts, the
    // second those into 36, and so on to length six. The end is fixed before the inner loop
    // because the vector grows while it is walked.
    for (std::size_t length = 1, from = 0; length <= 6; ++length) {
        const std::size_t to = texts.size();
        for (std::size_t i = from; i < to; ++i) {
            for (char c : alphabet) texts.push_back(texts[i] + c);
        }
        from = to;
    }
    for (const Pattern* p : {&kWholeNumber, &kUpToSixPlaces, &kUpToFivePlaces}) {
        for (const std::string& text : texts) {
            // The plain decimal check must come first, as read_number also reads the start of
            // texts such as "5-". For whole numbers "05" is given back, while "5" becomes "05" and
            // "-0" becomes "00".
            const bool gives_it_back = is_plain_decimal(text) && format_number(read_number(text), *p) == text;
            EXPECT_EQ(is_written_in(text, *p), gives_it_back) << '"' << text << "\" in " << p->text;
        }
    }
}

// read_number throws for numbers this large; format_text must return the text instead of letting
// that failure out.
TEST(FormatText, TextsBeyondADoubleComeBackUnchanged) {
    const std::string huge = std::string(400, '9');
    EXPECT_EQ(format_text(huge, kUpToSixPlaces), huge);
    EXPECT_EQ(format_text("-" + huge + ".5", kWholeNumber), "-" + huge + ".5");
}

TEST(FormatText, WhatWasWrittenComesBackUnchangedAndReadsAsTheRoundedNumber) {
    const Pattern* patterns[] = {&kWholeNumber, &kWholeNumber, &kUpToSixPlaces, &kUpToSixPlaces,
                                 &kUpToFivePlaces};
    for (double x : {0.0, 5.0, -5.25, 45.50416666666, 59.49999983, 99.99999951, 122.2583333,
                     -0.5, 1e15 + 0.3, 0.1 + 0.2}) {
        for (const Pattern* p : patterns) {
            const std::string once = format_number(x, *p);
            EXPECT_EQ(format_text(once, *p), once) << x << " in " << p->text;
        }
    }
    // What is read back is the six-place number shown, not the longer quotient it came from.
    EXPECT_EQ(read_number(format_number(45.0 + 30.25 / 60, kUpToSixPlaces)), 45.504167);
}

TEST(WholePart, IsTheFloor) {
    EXPECT_EQ(whole_part(7.9), 7);
    EXPECT_EQ(whole_part(5), 5);
    EXPECT_EQ(whole_part(-0.5), -1);
    EXPECT_EQ(whole_part(-8.4), -9);
    // The sum 1 - 1e-17 rounds to 1, since doubles just below 1 are about 1.1e-16 apart. A
    // fraction left by whole_part can therefore reach 1 itself.
    const double tiny = -1e-17;
    EXPECT_EQ(tiny - whole_part(tiny), 1.0);  // so the fraction times 60 is 60
}

// Ties go to the even neighbour, so 59.5 and 60.5 both give 60. The range applies to the rounded
// result: -32768.5 rounds to -32768 and fits, 32767.5 rounds to 32768 and throws.
// 0.49999999999999994 is the double just below a half; adding 0.5 and taking the floor would
// wrongly give 1.
TEST(RoundToInt16, RoundsHalfToEvenWithinSixteenBits) {
    const struct {
        double x;
        int rounded;
    } cases[] = {{59.5, 60},  {60.5, 60},     {58.5, 58},          {59.49, 59},
                 {-1.5, -2},  {-0.5, 0},      {32767.4, 32767},    {-32768.5, -32768},
                 {0.5, 0},    {1.5, 2},       {-0.6, -1},          {2.5000000001, 3},
                 {-2.5, -2},  {-1e-300, 0},   {0.49999999999999994, 0}};
    for (const auto& c : cases) EXPECT_EQ(round_to_int16(c.x), c.rounded) << c.x;
    for (double x : {32767.5, 40000.0, -32768.51, -40000.0, 1e300, -3e9, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW((void)round_to_int16(x), NumberError) << x;
    }
    // The loop above already shows that 40000 throws; this looks at the kind of failure and that
    // the message names the number.
    try {
        (void)round_to_int16(40000);
    } catch (const NumberError& e) {
        EXPECT_EQ(e.kind(), FailureKind::Overflow);
        EXPECT_NE(std::string(e.what()).find("40000"), std::string::npos);
    }
}

// A finite value passes unchanged, even one as small as 1e-320, which has lost precision. Infinity
// and NaN throw, with the kind FloatingPoint rather than the Overflow that reading and rounding
// use.
TEST(FloatCheck, FailsExactlyBeyondTheLargestDouble) {
    const double largest = std::numeric_limits<double>::max();
    EXPECT_EQ(checked(largest), largest);
    EXPECT_EQ(checked(-largest), -largest);
    EXPECT_EQ(checked(1e-320), 1e-320);
    try {
        (void)checked(1.79e308 + 1e308);
        FAIL() << "an overflowing sum passed the check";
    } catch (const NumberError& e) {
        EXPECT_EQ(e.kind(), FailureKind::FloatingPoint);
    }
    EXPECT_THROW((void)checked(std::nan("")), NumberError);
}

}  // namespace
}  // namespace vemlor

namespace vemlor {
namespace {

// The quick way of writing small numbers must give exactly what the shortest
// round-trip decimal gives: on short decimals, on results of arithmetic, and
// above all next to the halfway points between two of a pattern's places.
TEST(FormatNumber, TheQuickWayAgreesWithTheShortestDecimal) {
    const Pattern* patterns[] = {&kWholeNumber, &kUpToSixPlaces, &kUpToFivePlaces};
    const double scales[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7};
    // Must not be zero: the shifts and exclusive ors below would then give zero for ever.
    std::uint64_t seed = 0x9E3779B97F4A7C15ULL;
    auto next = [&] {
        seed ^= seed << 13U;
        seed ^= seed >> 7U;
        seed ^= seed << 17U;
        return seed;
    };
    // A failed ASSERT leaves only this lambda, so the loops go on with the next number.
    auto agree = [&](double x) {
        for (const Pattern* p : patterns) {
            const auto quick = detail::format_small(x, *p);
            // The quick way must answer for every magnitude below 2^29, which is 536870912, and
            // decline from there on. The fixed values at the end stand on both sides: 536870911.5
            // and 536870912.0.
            if (std::fabs(x) < 0x1p29) {
                ASSERT_TRUE(quick) << x;
                ASSERT_EQ(*quick, detail::format_shortest(x, *p)) << std::hexfloat << x << " in " << p->text;
            } else {
                ASSERT_FALSE(quick) << x;
            }
            // The number a text is known to read as is the one it reads as,
            // to the bit: a minus zero is not a plus zero.
            const NumberText text = number_text(x, *p);
            const double read = read_number(text.view());
            ASSERT_TRUE(text.read_back() == read && std::signbit(text.read_back()) == std::signbit(read))
                << std::hexfloat << x << " in " << p->text;
        }
    };
    for (int i = 0; i < 100000; ++i) {
        const double scale = scales[next() % 8];
        const auto k = static_cast<double>(next() % 600'000'000'000'000ULL);
        // Wrapping at 6e8, a little above 2^29, lets most values take the quick way and still
        // sends some past its limit.
        const double short_decimal = std::fmod(k / scale, 6e8);
        // Midway between k and k + 1 at this scale: with k = 1 and scale 1e6 it is 0.0000015,
        // between 0.000001 and 0.000002. 2k + 1 stays below 2^53 and is exact before the division.
        const double halfway = std::fmod((2 * k + 1) / (2 * scale), 6e8);
        const double computed = static_cast<double>(next() % 100'000) / 7.0 + static_cast<double>(next() % 60) / 60;
        for (double x : {short_decimal, halfway, computed}) {
            // The doubles directly on either side are tried too, as one step off a tie is where a
            // slightly inexact product would round the wrong way.
            for (double near : {x, std::nextafter(x, 0.0), std::nextafter(x, 1e300)}) {
                agree(near);
                agree(-near);
            }
        }
    }
    for (double x : {0.0, -0.0, 0.5, 44.5, 2.5, 0.0000005, 0.00000049999999999, 536870911.5, 536870912.0,
                     1e300, 4.9e-324}) {
        agree(x);
    }
}

}  // namespace
}  // namespace vemlor
