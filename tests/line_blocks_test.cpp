// A block of lines as vemlor-convert's threads convert it: with --place, the
// places of a block's rows are worked out together once its lines are
// converted, and put into the rows. The rows must be those each line gives
// on its own, and each message must still fall before its own line's row.

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "line_blocks.hpp"
#include "line_converter.hpp"

namespace {

using vemlor::convert::append_passed_over;
using vemlor::convert::Columns;
using vemlor::convert::convert_line;
using vemlor::convert::Format;
using vemlor::convert::LineBlock;
using vemlor::convert::LineConverter;

struct Line {
    std::string text;
    LineBlock::Kind kind;
};

// Positions all over the quadrant (land, sea, coasts), in shapes the quick
// path takes and shapes only the reader takes, among refused lines, blank
// lines and comments.
std::vector<Line> mixed_lines() {
    std::mt19937_64 random(20261214);
    std::uniform_real_distribution<double> north(0, 90), west(0, 180);
    std::vector<Line> lines;
    char text[96];
    for (int i = 0; i < 150; ++i) {
        const double n = north(random), w = west(random);
        switch (i % 6) {
            case 0: std::snprintf(text, sizeof text, "%.6f, -%.6f", n, w); break;
            case 1: std::snprintf(text, sizeof text, "N%.4f W%.4f", n, w); break;
            case 2: std::snprintf(text, sizeof text, "%.5f,%.5f note", n, -w); break;  // a note: the reader's
            case 3: std::snprintf(text, sizeof text, "%d %d.%03dN %d %d.%03dW", static_cast<int>(n), i % 60, i,
                                  static_cast<int>(w), (i * 7) % 60, i); break;
            case 4: std::snprintf(text, sizeof text, "not a position %d", i); break;
            default: std::snprintf(text, sizeof text, "91.%d, -10", i); break;
        }
        lines.push_back({text, LineBlock::Kind::Position});
        if (i % 25 == 0) lines.push_back({"", LineBlock::Kind::PassedOver});
        if (i % 40 == 0) lines.push_back({"# a comment", LineBlock::Kind::PassedOver});
    }
    lines.push_back({"45.5N 122.6W", LineBlock::Kind::Position});
    return lines;
}

TEST(LineBlock, PlacesWorkedOutTogetherAreEachRowsOwn) {
    const std::vector<Line> lines = mixed_lines();
    LineBlock block;
    block.start("in.txt", 0, false);
    for (std::size_t i = 0; i < lines.size(); ++i)
        block.add(static_cast<long>(i + 1), lines[i].text, lines[i].kind);

    LineConverter converter;  // one for every format and round, as a thread keeps its own
    for (const Format format : {Format::Csv, Format::Tsv, Format::RouteOnly}) {
        const Columns columns(format, true);
        // Each line on its own, its place written with its row; where each
        // refused line's row starts.
        std::string expected;
        std::vector<std::size_t> refused_rows;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].kind == LineBlock::Kind::PassedOver) {
                append_passed_over(expected, columns);
                continue;
            }
            const std::size_t before = expected.size();
            if (!convert_line(expected, columns, static_cast<long>(i + 1), lines[i].text).empty())
                refused_rows.push_back(before);
        }
        ASSERT_GT(refused_rows.size(), 40u);
        ASSERT_NE(expected.find("at sea, "), std::string::npos);
        ASSERT_NE(expected.find("Oregon, United States"), std::string::npos);

        for (int round = 0; round < 2; ++round) {
            LineBlock::Result result;
            block.convert(columns, {}, result, converter);
            EXPECT_EQ(result.rows, expected) << "format " << static_cast<int>(format) << ", round " << round;
            ASSERT_EQ(result.message_places.size(), refused_rows.size());
            for (std::size_t m = 0; m < refused_rows.size(); ++m)
                EXPECT_EQ(result.message_places[m].rows_before, refused_rows[m]) << "message " << m;
        }
    }
}

}  // namespace
