// vemlor-convert's quick path held to the window's path, byte for byte, on
// millions of generated lines: the shapes it takes, at and beyond
// every limit, and the same lines with a character changed, added or taken
// away, which it must either convert exactly as the window does or leave to
// the window.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "line_converter.hpp"
#include "quick_line.hpp"

namespace {

using vemlor::ReadingOptions;
using vemlor::convert::Columns;
using vemlor::convert::convert_line;
using vemlor::convert::convert_line_through_the_window;
using vemlor::convert::Format;

#if defined(__SANITIZE_ADDRESS__)
// Fewer lines do here, because the two generating tests each run every line through both paths.
constexpr int kLines = 60'000;  // the sanitizers' build runs every line some thirty times slower
#else
constexpr int kLines = 1'000'000;
#endif

// Makes test lines from a seeded generator: shaped() writes one of 32 notations, and changed()
// takes such a line and alters one byte of it. Every shape is north and west, by the letters N and
// W or by a plain latitude beside a longitude with a minus sign. South, east and unsigned
// longitudes come only from a change or from the hand-written lines.
class LineMaker {
public:
    // The seed fixes the lines on one toolchain, so a failing line comes back when the test is run
    // again. Another compiler or standard library may make other lines from the same seed: the
    // standard leaves open both the algorithm of uniform_int_distribution and the order in which
    // the operands of + are evaluated, and the shapes draw several numbers in one expression.
    explicit LineMaker(unsigned seed) : random_(seed) {}

    // A line of one of the quick path's shapes, every number within its
    // limits and places, with zeros, nines and the limits themselves often.
    std::string shaped() {
        static constexpr const char* kSeparators[] = {" ", ", ", "\t", ",", "; ", ";", " / ", "/"};
        const std::string separator = kSeparators[pick(static_cast<int>(std::size(kSeparators)))];
        // Draws 0 to 31: the cases 0 to 30 and, for 31, the default. A new shape needs its own
        // case and a higher bound here; with the bound left at 32 it would never be drawn.
        switch (pick(32)) {
            case 0:
                // Degrees stop at 89 and 179 so that full minutes and seconds still fit:
                // 89°59'59.999999" stays under 90. Decimals are allowed in the last part alone, so
                // degrees and minutes are whole numbers here.
                return number(3, 89, 0) + "\u00B0" + number(2, 59, 0) + "'" + number(2, 59, 6) + "\"N" + separator +
                       number(3, 179, 0) + "\u00B0" + number(2, 59, 0) + "'" + number(2, 59, 6) + "\"W";
            case 1:
                return number(3, 89, 0) + ":" + number(2, 59, 0) + ":" + number(2, 59, 6) + "N" + separator +
                       number(3, 179, 0) + ":" + number(2, 59, 0) + ":" + number(2, 59, 6) + "W";
            case 2:
                return number(3, 89, 0) + " " + number(2, 59, 0) + " " + number(2, 59, 6) + " N" + separator +
                       number(3, 179, 0) + " " + number(2, 59, 0) + " " + number(2, 59, 6) + " W";
            case 3:
                return "N" + number(3, 89, 0) + " " + number(2, 59, 0) + " " + number(2, 59, 6) + " W" +
                       number(3, 179, 0) + " " + number(2, 59, 0) + " " + number(2, 59, 6);
            case 4:
                // With no marks between the parts, only their widths tell them apart, so digits()
                // pads each one: 5 degrees, 7 minutes and 9 seconds north must be written 050709N,
                // not 579N.
                return digits(2, 89) + digits(2, 59) + digits(2, 59) + "N" + digits(3, 179) + digits(2, 59) +
                       digits(2, 59) + "W";
            case 5:
                return "N" + number(3, 89, 0) + " " + number(2, 59, 6) + " W" + number(3, 179, 0) + " " +
                       number(2, 59, 6);
            case 6:
                return number(3, 89, 0) + "\u00B0" + number(2, 59, 6) + "'N" + separator + number(3, 179, 0) +
                       "\u00B0" + number(2, 59, 6) + "'W";
            case 7:
                return number(3, 89, 6) + "N" + separator + number(3, 179, 6) + "W";
            case 8:
                // Two lines in three also carry a map part with its own zoom, 0 to 19, and its own
                // centre. The centre is drawn apart from the marker, so if one path took the
                // centre and the other the marker, their rows would differ.
                return "https://www.openstreetmap.org/?mlat=" + number(3, 89, 6) + "&mlon=-" + number(3, 179, 6) +
                       (pick(3) == 0 ? "" : "#map=" + std::to_string(pick(20)) + "/" + number(3, 89, 6) + "/-" +
                                                number(3, 179, 6));
            case 9:
                return number(3, 89, 0) + "\u00B0" + number(2, 59, 0) + "\u2032" + number(2, 59, 6) + "\u2033N" +
                       separator + number(3, 179, 0) + "\u00B0" + number(2, 59, 0) + "\u2032" + number(2, 59, 6) +
                       "\u2033W";
            case 10:
                return "N " + number(3, 89, 0) + "\u00B0 " + number(2, 59, 6) + " W " + number(3, 179, 0) + "\u00B0 " +
                       number(2, 59, 6);
            case 11:
                return number(3, 89, 6) + "\u00B0N" + separator + number(3, 179, 6) + "\u00B0W";
            case 12:
                return "geo:" + number(3, 89, 6) + ",-" + number(3, 179, 6);
            case 13:
                return number(3, 89, 0) + "\u00B0 " + number(2, 59, 0) + "' " + number(2, 59, 6) + "\" N" + separator +
                       number(3, 179, 0) + "\u00B0 " + number(2, 59, 0) + "' " + number(2, 59, 6) + "\" W";
            case 14:
                return "N " + number(3, 89, 0) + "\u00B0 " + number(2, 59, 0) + "' " + number(2, 59, 6) + "\"" +
                       separator + "W " + number(3, 179, 0) + "\u00B0 " + number(2, 59, 0) + "' " + number(2, 59, 6) +
                       "\"";
            case 15:
                return number(3, 89, 6) + "\u00B0 N" + separator + number(3, 179, 6) + "\u00B0 W";
            case 16:
                return number(3, 89, 6) + " N" + separator + number(3, 179, 6) + " W";
            case 17:
                return "N" + number(3, 89, 0) + "\u00B0" + number(2, 59, 6) + "'" + separator + "W" + number(3, 179, 0) +
                       "\u00B0" + number(2, 59, 6) + "'";
            case 18:
                return "N " + number(3, 89, 0) + "\u00B0" + number(2, 59, 6) + "'" + separator + "W " +
                       number(3, 179, 0) + "\u00B0" + number(2, 59, 6) + "'";
            case 19:
                return "Lat: " + number(3, 89, 6) + separator + "Lon: -" + number(3, 179, 6);
            case 20:
                return "Latitude: " + number(3, 89, 6) + separator + "Longitude: -" + number(3, 179, 6);
            case 21:
                return "(" + number(3, 89, 6) + separator + "-" + number(3, 179, 6) + ")";
            case 22:
                return number(3, 89, 0) + "d" + number(2, 59, 0) + "'" + number(2, 59, 6) + "\"N" + separator +
                       number(3, 179, 0) + "d" + number(2, 59, 0) + "'" + number(2, 59, 6) + "\"W";
            case 23:
                return number(3, 89, 0) + "d" + number(2, 59, 0) + "m" + number(2, 59, 6) + "sN" + separator +
                       number(3, 179, 0) + "d" + number(2, 59, 0) + "m" + number(2, 59, 6) + "sW";
            case 24:
                return "N" + number(3, 89, 0) + "\u00B0" + number(2, 59, 0) + "'" + number(2, 59, 6) + "\"" + separator +
                       "W" + number(3, 179, 0) + "\u00B0" + number(2, 59, 0) + "'" + number(2, 59, 6) + "\"";
            case 25:
                return number(3, 89, 0) + "\u00B0" + number(2, 59, 0) + "\u2019" + number(2, 59, 6) + "\u201DN" +
                       separator + number(3, 179, 0) + "\u00B0" + number(2, 59, 0) + "\u2019" + number(2, 59, 6) +
                       "\u201DW";
            case 26:
                // U+00BA, the ordinal sign, looks much like the degree sign U+00B0. In UTF-8 the
                // two share their first byte and differ in the second, BA against B0.
                return number(3, 89, 0) + "\u00BA" + number(2, 59, 0) + "'" + number(2, 59, 6) + "\"N" + separator +
                       number(3, 179, 0) + "\u00BA" + number(2, 59, 0) + "'" + number(2, 59, 6) + "\"W";
            case 27:
                return number(3, 89, 0) + "\u00B0 " + number(2, 59, 6) + "' N" + separator + number(3, 179, 0) +
                       "\u00B0 " + number(2, 59, 6) + "' W";
            case 28:
                return number(3, 89, 0) + " " + number(2, 59, 6) + " N" + separator + number(3, 179, 0) + " " +
                       number(2, 59, 6) + " W";
            case 29:
                return "N" + number(3, 89, 6) + separator + "W" + number(3, 179, 6);
            case 30:
                return number(3, 89, 6) + "\u00B0" + separator + "-" + number(3, 179, 6) + "\u00B0";
            default:
                return number(3, 89, 6) + separator + "-" + number(3, 179, 6);
        }
    }

    // A shaped line with one change: a character replaced, added or taken
    // away, or a limit or the places passed.
    std::string changed() {
        std::string line = shaped();
        // Besides characters the shapes are written with, this holds single bytes from the UTF-8
        // of their marks: B0 and BA end the degree and ordinal signs, and E2, 80, 99 and 9D make
        // up the curly quotes. Put in alone, such a byte can leave text that is not valid UTF-8,
        // which both paths must treat alike.
        static constexpr std::string_view kCharacters = "0123456789.,-+ NSEWnwdDmsM'\"x\t:/&#=?;()\xB0\xBA\xE2\x80\x99\x9D";
        // A byte position, not a character's, so a change can fall inside a mark and break it. No
        // shape is empty, so pick() gets at least 1 here.
        const auto at = static_cast<std::size_t>(pick(static_cast<int>(line.size())));
        const char any = kCharacters[static_cast<std::size_t>(pick(static_cast<int>(kCharacters.size())))];
        // Five changes, equally likely. The first may put back the byte that was there and leave
        // the line as it was; that does no harm, as the caller asks for agreement and not for a
        // refusal.
        switch (pick(5)) {
            case 0: line[at] = any; break;
            case 1: line.insert(at, 1, any); break;
            case 2: line.erase(at, 1); break;
            // One more digit is how a limit or the number of places is passed: 59 minutes can
            // become 599 or 159, and 45.123456 can get a seventh decimal.
            case 3: line.insert(at, std::string(1, static_cast<char>('0' + pick(10)))); break;
            default: line += any; break;
        }
        return line;
    }

private:
    // The distribution includes both its ends, hence below - 1: pick(32) gives 0 to 31. The bound
    // must be 1 or more, since the distribution needs a range that is not empty.
    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }

    // A whole number up to `limit` in exactly `width` digits, as a compact
    // code writes it.
    std::string digits(int width, int limit) {
        // number() pads only at times, so the zeros still missing are added here: a 7 drawn for
        // width 3 comes back as 7 or 007 and leaves as 007 either way.
        const std::string text = number(width, limit, 0);
        // Without the smaller of the two lengths, a text longer than the width would make the
        // unsigned subtraction wrap round to a huge count of zeros.
        return std::string(static_cast<std::size_t>(width) - std::min(text.size(), static_cast<std::size_t>(width)), '0') +
               text;
    }

    // Digits of a number up to `limit` in its whole part, padded with zeros
    // up to `width` digits at times, with up to `places` decimals.
    std::string number(int width, int limit, int places) {
        static constexpr int kEdges[] = {0, 1, 9, 10, 29, 30, 45, 58, 59, 60, 89, 90, 99, 100, 179, 180};
        // One number in three is an edge, the rest are spread evenly from 0 to the limit. The
        // bound of 16 is the length of kEdges and has to change with it.
        int whole = pick(3) == 0 ? kEdges[static_cast<std::size_t>(pick(16))] : pick(limit + 1);
        // An edge above the limit becomes the limit, which makes limits common. For minutes, with
        // limit 59, eight of the 16 edges are 59 or more, so one draw in six gives 59 this way
        // alone; for latitude degrees, with limit 89, six of them end at 89.
        if (whole > limit) whole = limit;
        std::string text = std::to_string(whole);
        // One number in four is padded: 5 with width 3 becomes 005. A number already that wide,
        // such as 179, stays as it is.
        if (pick(4) == 0) {
            while (static_cast<int>(text.size()) < width) text.insert(0, "0");
        }
        if (places > 0 && pick(5) != 0) {
            text += '.';
            const int count = 1 + pick(places);
            const int kind = pick(4);  // nines, zeros, a trailing zero, or any digits
            for (int i = 0; i < count; ++i) {
                const bool last = i == count - 1;
                // A run of nines, as in 59.999999, makes rounding carry into the next part, and a
                // trailing zero, as in 7.50, writes a value with a digit more than it needs. The
                // kind is drawn once for the whole number, so the nines and zeros run through all
                // its decimals.
                text += kind == 0 ? '9' : kind == 1 ? '0' : kind == 2 && last ? '0' : static_cast<char>('0' + pick(10));
            }
        }
        // Decimals come on top of the limit without reaching the next whole number: 59 gives at
        // most 59.999999, never 60. Parts of exactly 60, 90 and 180 are left to the hand-written
        // lines.
        return text;
    }

    std::mt19937 random_;
};

// Both paths' rows and reasons for a line, in a format and with options,
// with the place line (--place) where asked.
void expect_same(const std::string& line, Format format, ReadingOptions options, bool place = false) {
    std::string quick;
    std::string window;
    const Columns columns(format, place);
    // convert_line may leave a line to the window, and then both results come by the same path.
    // Agreement here therefore does not prove that the quick path took the line; the test of
    // shaped lines asks QuickLine for that.
    const std::string quick_reason = convert_line(quick, columns, 7, line, options);
    const std::string window_reason = convert_line_through_the_window(window, columns, 7, line, options);
    // A failed ASSERT leaves this function, not the test that called it, so the loops go on and
    // each line that differs is reported by itself. When the rows differ, the reasons are not
    // compared.
    ASSERT_EQ(quick, window) << "line: " << line;
    ASSERT_EQ(quick_reason, window_reason) << "line: " << line;
}

// Asks two things of each shaped line: that the quick path takes it, and that row and reason are
// the window's. Without the first, a quick path that declined everything would pass.
TEST(QuickLine, ConvertsEveryShapedLineAsTheWindowDoes) {
    LineMaker maker(20261213);
    vemlor::convert::QuickLine quick;
    for (int i = 0; i < kLines; ++i) {
        const std::string line = maker.shaped();
        // Minutes that would show 60 too: the row's own command carries them.
        ASSERT_TRUE(quick.convert(line)) << "left to the window: " << line;
        // The remainders of 7 give Tsv, RouteOnly and, five times in seven, Csv. As 7 and 5 have
        // no common factor, each format also meets the place line: Tsv at i = 0, Csv at 5 and
        // RouteOnly at 15.
        expect_same(line, i % 7 == 0 ? Format::Tsv : i % 7 == 1 ? Format::RouteOnly : Format::Csv, {}, i % 5 == 0);
    }
}

// A changed line may be good or bad, so nothing is asked about whether the quick path takes it;
// the window's result is the measure. What this catches is a quick path that accepts a line the
// window refuses, or that reads it differently.
TEST(QuickLine, LeavesToTheWindowWhatItCannotConvertAlike) {
    LineMaker maker(1213);
    for (int i = 0; i < kLines; ++i) {
        const std::string line = maker.changed();
        // The option is on for even i and the place line for each fifth, so of every ten lines one
        // has both (i = 10), one the place line alone (i = 5) and four the option alone.
        expect_same(line, Format::Csv, {.unsigned_longitude_is_west = i % 2 == 0}, i % 5 == 0);
    }
}

// The lines at the edges, written out: the limits, the poles' and the date
// line's rules, rounding that carries, and shapes just beside the quick ones.
TEST(QuickLine, EdgesConvertAsTheWindowDoes) {
    // No result stands beside a line, because the window's is the one expected; a line can be
    // added without working out its answer. Notations come in small groups: just under the limits,
    // at them, at zero or with a part of 60, then near misses such as another hemisphere letter, a
    // missing mark or a doubled blank.
    const char* const lines[] = {
        "89°59'59.999999\"N 179°59'59.999999\"W",  // rounds up to N90 00 W180 00
        "90°00'00\"N 180°00'00\"W",
        "89°59'60\"N 10°0'0\"W",
        "0°0'0\"N 0°0'0\"W",
        "075°05'5.000000\"N 005°5'05.5\"W",
        "45°30'15.1234567\"N 122°15'30\"W",
        "N89 59.999999 W179 59.999999",
        "N90 0 W180 0",
        "N45 60 W122 15",
        "N045 07.5 W7 7.50",
        "89.999999, -179.999999",
        "90, -180",
        "0, -0",
        "0.0000001, -0.5",
        "45.5 -122.25",
        "45.5, 122.25",
        "45.5,-122.25",
        "45.5, -122.25 ",
        "45.5, --122.25",
        "N45 30 W122 16",
        "N45 30.5 W122 15.5\r",
        "89:59:59.999999N 179:59:59.999999W",
        "90:00:00N 180:00:00W",
        "45:30:15.5N, 122:15:30W",
        "45:30N 122:15W",
        "89 59 60 N 10 0 0 W",
        "45 30 15 N\t122 15 30 W",
        "45 30 15N 122 15 30W",
        "N90 0 0 W180 0 0",
        "N45 30 15 W 122 15 30",
        "895959N1795959W",
        "900000N1800000W",
        "000000N0000000W",
        "4530N12215W",
        "453015N0221530W",
        "453015.5N1221530W",
        "89\u00B059.9999995'N 179\u00B059.999999'W",
        "45\u00B060'N 122\u00B015'W",
        "45\u00B030.5'N122\u00B015.5'W",
        "89.999999N 179.999999W",
        "90N 180W",
        "0N 0W",
        "45.5N122.25W",
        "45.5N, 122.25E",
        "45.5\t-122.25",
        "45.5\t\t-122.25",
        "https://www.openstreetmap.org/?mlat=89.999999&mlon=-179.999999",
        "https://www.openstreetmap.org/?mlat=90&mlon=-180#map=3/90/-180",
        "https://www.openstreetmap.org/?mlat=45.5&mlon=122.25#map=12/45.5/122.25",
        "https://www.openstreetmap.org/?mlat=45.5&mlon=-122.25#map=12/45.5/-122.25&layers=H",
        "https://www.openstreetmap.org/?mlat=45.5&mlon=-122.25#map=",
        "https://www.openstreetmap.org/?mlat=45.5&mlon=-122.25&mlat=46",
        "https://www.openstreetmap.org/?mlon=-122.25&mlat=45.5",
        "89\u00B059\u203259.999999\u2033N 179\u00B059\u203259.999999\u2033W",
        "90\u00B000\u203200\u2033N 180\u00B000\u203200\u2033W",
        "45\u00B030\u203260\u2033N 122\u00B015\u203230\u2033W",
        "45\u00B030\u203215\u2033N 122\u00B015\u203230\u2033E",
        "45\u00B030\u2032N 122\u00B015\u2032W",
        "45\u00B030'15\u2033N 122\u00B015\u203230\u2033W",
        "N 89\u00B0 59.999999 W 179\u00B0 59.999999",
        "N 90\u00B0 00.000 W 180\u00B0 00.000",
        "N 45\u00B0 60.000 W 122\u00B0 15.507",
        "N 45\u00B0 30.252 W 122\u00B0 15.507'",
        "N 45\u00B030.252 W 122\u00B0 15.507",
        "S 45\u00B0 30.252 W 122\u00B0 15.507",
        "89.999999\u00B0N 179.999999\u00B0W",
        "90\u00B0N 180\u00B0W",
        "0\u00B0N 0\u00B0W",
        "45.5\u00B0N 122.25\u00B0E",
        "45.5\u00B0 N 122.25\u00B0 W",
        "geo:89.999999,-179.999999",
        "geo:90,-180",
        "geo:0,-0",
        "geo:45.5,122.25",
        "geo:45.5,-122.25;u=30",
        "geo:45.5,-122.25,100",
        "geo:45.5, -122.25",
        "GEO:45.5,-122.25",
        "45,5,-122",
        "45,5, -122,25",
        "45.5,-122,25",
        "45.5,,-122.25",
        "45.5,-0",
        "45 30 15 N,122 15 30 W",
        "89\u00B0 59' 59.999999\" N 179\u00B0 59' 59.999999\" W",
        "90\u00B0 00' 00\" N, 180\u00B0 00' 00\" W",
        "45\u00B0 30' 15\"N 122\u00B0 15' 30\"W",
        "45\u00B0 30' 15\" S 122\u00B0 15' 30\" W",
        "N 89\u00B0 59' 59.999999\", W 179\u00B0 59' 59.999999\"",
        "N 45\u00B0 30' 60\" W 122\u00B0 15' 30\"",
        "N 45\u00B0 30' 15\" E 122\u00B0 15' 30\"",
        "N 45\u00B0 30' 15\",W 122\u00B0 15' 30\"",
        "89.999999\u00B0 N, 179.999999\u00B0 W",
        "90\u00B0 N, 180\u00B0 W",
        "0\u00B0 N 0\u00B0 W",
        "45.5\u00B0 N, 122.25\u00B0 E",
        "45.5\u00B0  N, 122.25\u00B0 W",
        "45.5 \u00B0N, 122.25 \u00B0W",
        "89.999999 N, 179.999999 W",
        "90 N, 180 W",
        "45 N 122 W",
        "45.5 S, 122.25 W",
        "45.5 N,122.25 W",
        "45.5 N  122.25 W",
        "45.5 n, 122.25 w",
        "N89\u00B059.999999' W179\u00B059.999999'",
        "N90\u00B000.000' W180\u00B000.000'",
        "N45\u00B060.000' W122\u00B015.507'",
        "N45\u00B030' W122\u00B015'",
        "N45\u00B030.252'W122\u00B015.507'",
        "N45\u00B030.252' W122\u00B015.507",
        "N45\u00B030.252' E122\u00B015.507'",
        "N045\u00B030.252', W007\u00B005.5'",
        "N 89\u00B059.999999' W 179\u00B059.999999'",
        "N 90\u00B000' W 180\u00B000'",
        "N 45\u00B030.252', W 122\u00B015.507'",
        "N 45\u00B030.252' W 122\u00B0 15.507'",
        "S 45\u00B030.252' W 122\u00B015.507'",
        "Lat: 89.999999 Lon: -179.999999",
        "Lat: 90, Lon: -180",
        "Lat: 0 Lon: -0",
        "Lat: 45.5 Lon: 122.25",
        "Lat: -45.5 Lon: -122.25",
        "Lat: 45.5 Lon: +122.25",
        "Lat:45.5 Lon:-122.25",
        "lat: 45.5 lon: -122.25",
        "Lat: 45.5 Long: -122.25",
        "Lon: -122.25 Lat: 45.5",
        "Lat: 45.5 Lon: -122.25 Alt: 30",
        "Latitude: 89.999999, Longitude: -179.999999",
        "Latitude: 90 Longitude: -180",
        "Latitude: 45.5, Longitude: 122.25",
        "Latitude: 45.5; Longitude: -122.25",
        "Latitude: 45.5, Lon: -122.25",
        "45.5;;-122.25",
        "45.5 ;-122.25",
        "45.5;\t-122.25",
        "45.5;  -122.25",
        "45,5;-122,25",
        "45.5; -122,25",
        "45.504167; -122.258333 ",
        "89d59m59.999999sN 179d59m59.999999sW",
        "90d00m00sN 180d00m00sW",
        "45d30m60sN 122d15m30sW",
        "45d30m15sS 122d15m30sW",
        "45d30m15sN 122d15m30sE",
        "45d30m15N 122d15m30sW",
        "45d 30m 15s N 122d 15m 30s W",
        "45D30M15SN 122D15M30SW",
        "N89\u00B059'59.999999\" W179\u00B059'59.999999\"",
        "N90\u00B000'00\" W180\u00B000'00\"",
        "N45\u00B030'15\"W122\u00B015'30\"",
        "S45\u00B030'15\" W122\u00B015'30\"",
        "N45\u00B030'15\" E122\u00B015'30\"",
        "89\u00B059\u201959.999999\u201DN 179\u00B059\u201959.999999\u201DW",
        "90\u00B000\u201900\u201DN 180\u00B000\u201900\u201DW",
        "45\u00B030\u201915\u201DN 122\u00B015'30\"W",
        "45\u00B030\u201815\u201CN 122\u00B015\u201830\u201CW",
        "89\u00BA59'59.999999\"N 179\u00BA59'59.999999\"W",
        "90\u00BA00'00\"N 180\u00BA00'00\"W",
        "45\u00BA30'15\"N 122\u00B015'30\"W",
        "45\u00AA30'15\"N 122\u00AA15'30\"W",
        "89\u00B0 59.999999' N 179\u00B0 59.999999' W",
        "90\u00B0 00' N, 180\u00B0 00' W",
        "45\u00B0 60' N 122\u00B0 15' W",
        "45\u00B0 30.5' S 122\u00B0 15.5' W",
        "89 59.999999 N 179 59.999999 W",
        "90 0 N 180 0 W",
        "45 60 N 122 15 W",
        "45 30.5 N 122 15.5 E",
        "45 30.5 n 122 15.5 w",
        "N89.999999 W179.999999",
        "N90, W180",
        "N0 W0",
        "N45.5 E122.25",
        "S45.5 W122.25",
        "N45.5W122.25",
        "89.999999\u00B0, -179.999999\u00B0",
        "90\u00B0, -180\u00B0",
        "0\u00B0, -0\u00B0",
        "45.5\u00B0, 122.25\u00B0",
        "-45.5\u00B0, -122.25\u00B0",
        "45.5\u00B0 -122.25",
        "45\u00B030'15\"N;122\u00B015'30\"W",
        "45.5N; 122.25E",
        "(89.999999, -179.999999)",
        "(90, -180)",
        "(0,-0)",
        "(45.5, 122.25)",
        "(-45.5, -122.25)",
        "(45.5, -122.25",
        "45.5, -122.25)",
        "((45.5, -122.25))",
        "( 45.5, -122.25 )",
        "(45.5, -122.25) ",
        "(45.5, -122.25)(",
        "89\u00B059'59.999999\"N / 179\u00B059'59.999999\"W",
        "90\u00B000'00\"N/180\u00B000'00\"W",
        "45\u00B030'15\"N / 122\u00B015'30\"E",
        "45.5 / -122.25",
        "45.5/-122.25",
        "45/-122",
        "45.5 /-122.25",
        "45.5/ -122.25",
        "45.5 / / -122.25",
        "45.5//-122.25",
        "45.5, / -122.25",
        "45.5  /  -122.25",
        "45.5 / 122.25",
        "45.5N / 122.25W",
        "45.5\u00B0 N / 122.25\u00B0 W",
        "45.5 / -122.25 /",
        "N 45\u00B030.252' / W 122\u00B015.507'",
        "Lat: 45.5 / Lon: -122.25",
        "(45.5 / -122.25)",
        "geo:45.5/-122.25",
        "89d59'59.999999\"N 179d59'59.999999\"W",
        "90d00'00\"N 180d00'00\"W",
        "45d60'00\"N 122d15'30\"W",
        "45d30'15\"N 122d15'30\"E",
        "45D30'15\"N 122D15'30\"W",
        "45d30'N 122d15'W",
        "45d30'15\"N 122\u00B015'30\"W",
        "45d 30' 15\" N 122d 15' 30\" W",
        "45d30m15sN 122d15m30sW",
        "45\u00B030.252'N, 122\u00B015.507'W (home)",
        "45.5, -122.25 (home)",
        "(45.5, -122.25) (home)",
        "N45 30.252 W122 15.507 ",
    };
    for (const char* line : lines) {
        // Nine comparisons for each line: three formats, each with the default options, with
        // unsigned longitudes taken as west, and with the place line. The second matters for lines
        // such as 45.5, 122.25, whose longitude has neither sign nor letter.
        for (Format format : {Format::Csv, Format::Tsv, Format::RouteOnly}) {
            expect_same(line, format, {});
            expect_same(line, format, {.unsigned_longitude_is_west = true});
            expect_same(line, format, {}, true);
        }
    }
}

}  // namespace
