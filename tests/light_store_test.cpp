// vemlor-convert's light store held to the window's sheet: every line the
// reader reads, entered and converted in the light store, gives the row, the
// reason and the place the window's path gives, byte for byte. The lines are
// known positions written in every notation the reader claims and disturbed
// as real lines are, the corpus of real-world lines, and lines whose fields
// the window rewrites, turns west or refuses.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "line_converter.hpp"
#include "written_positions.hpp"

namespace {

using vemlor::ReadingOptions;
using vemlor::convert::Columns;
using vemlor::convert::convert_line;
using vemlor::convert::convert_line_through_the_window;
using vemlor::convert::Format;

// Both stores' rows and reasons for a line, with its place, with and
// without --west; false once a difference has been told.
bool same_in_both_stores(const std::string& line) {
    for (const bool west : {false, true}) {
        const ReadingOptions options{.unsigned_longitude_is_west = west};
        for (const Columns columns : {Columns(Format::Csv, true), Columns(Format::Tsv)}) {
            std::string light;
            std::string window;
            const std::string light_reason = convert_line(light, columns, 3, line, options);
            const std::string window_reason = convert_line_through_the_window(window, columns, 3, line, options);
            if (light != window || light_reason != window_reason) {
                ADD_FAILURE() << "line: " << line << (west ? " (--west)" : "") << "\nlight:  " << light
                              << "window: " << window;
                return false;
            }
        }
    }
    return true;
}

TEST(LightStore, ConvertsEveryWrittenAndDisturbedLineAsTheWindowDoes) {
    const std::vector<vemlor::written::Known> known = vemlor::written::known_positions(20261213U, 60);
    for (const auto& k : known) {
        const std::vector<vemlor::written::Line> lines = vemlor::written::renderings(k);
        for (std::size_t n = 0; n < lines.size(); ++n) {
            ASSERT_TRUE(same_in_both_stores(lines[n].text));
            for (const auto& line : vemlor::written::disturbed(lines[n], lines[(n + 5) % lines.size()])) {
                ASSERT_TRUE(same_in_both_stores(line.text));
            }
        }
    }
}

TEST(LightStore, ConvertsTheRealWorldLinesAsTheWindowDoes) {
    std::ifstream corpus(VEMLOR_CORPUS);
    ASSERT_TRUE(corpus) << VEMLOR_CORPUS;
    std::string line;
    while (std::getline(corpus, line)) {
        if (line.empty() || line[0] == '#') continue;
        ASSERT_TRUE(same_in_both_stores(line.substr(0, line.find('\t'))));
    }
}

// Lines whose fields leaving rewrites, turns west, keeps as typed or
// refuses, and rows the command refuses or fails on.
TEST(LightStore, RewritesTurnsAndRefusesFieldsAsTheWindowDoes) {
    const char* const lines[] = {
        "45.50, 122.250000",             // places rewritten; a longitude turned west with --west
        "45.5 N 122.1234567 W",          // more places than the pattern keeps: the sign goes before them
        "45.5, +122.25",                 // a plus sign, which says east
        "45 30.5000 N 122 15.25 W",      // minutes rewritten
        "045 05 05.50 N 005 05 05.50 W", // leading zeros
        "90 30 N 122 15 W",              // beyond the pole
        "90 0 0 N 180 0 0.1 W",          // beyond the antimeridian by a tenth of a second
        "89 59 59.9999999 N 179 59 59.9999999 W",  // carried into the degrees
        "N89 59.9999999 W179 59.9999999",
        "0, 0",
        "-0.0000001, -0.0000001",
        "45.5",
        "",
        "45°30'N 122°15'W 45°30'N 122°15'W",
    };
    for (const char* line : lines) EXPECT_TRUE(same_in_both_stores(line));
}

}  // namespace
