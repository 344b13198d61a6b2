#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "written_positions.hpp"

namespace vemlor::written {
namespace {

// Positions at the edges of each part and a fixed spread between them.
std::vector<Known> known_positions() {
    std::vector<Known> known{
        {0, 0, 0, 0, 0, 0},        {45, 30, 150, 122, 15, 300}, {89, 59, 599, 179, 59, 599}, {52, 0, 0, 40, 0, 0},
        {52, 0, 0, 150, 0, 0},     {1, 1, 1, 1, 1, 1},          {9, 5, 5, 9, 5, 5},          {12, 0, 0, 30, 0, 0},
        {45, 30, 0, 122, 15, 0},   {0, 0, 5, 0, 0, 5},
    };
    std::uint32_t state = 2463534242U;
    const auto next = [&] {
        state ^= state << 13U;
        state ^= state >> 17U;
        state ^= state << 5U;
        return state;
    };
    for (int n = 0; n < 150; ++n) known.push_back(known_from(next(), next()));
    return known;
}

TEST(WrittenPositions, EveryNotationIsReadAsWritten) {
    std::size_t failures = 0;
    for (const Known& k : known_positions()) {
        for (const Line& line : renderings(k)) {
            const PositionReading reading = read_position(line.text);
            if (const auto* refusal = std::get_if<PositionRefusal>(&reading)) {
                ADD_FAILURE() << line.text << ": refused: " << refusal_text(*refusal);
            } else if (const std::string wrong = misread(line); !wrong.empty()) {
                ADD_FAILURE() << line.text << ": " << wrong;
            } else {
                continue;
            }
            if (++failures == 20) return;
        }
    }
}

TEST(WrittenPositions, ADisturbedLineIsReadAsWrittenOrRefusedNeverAsAnother) {
    const ReadingOptions west{.unsigned_longitude_is_west = true};
    std::size_t failures = 0;
    for (const Known& k : known_positions()) {
        const std::vector<Line> lines = renderings(k);
        for (std::size_t n = 0; n < lines.size(); ++n) {
            for (const Line& line : disturbed(lines[n], lines[(n + 7) % lines.size()])) {
                for (const ReadingOptions options : {ReadingOptions{}, west}) {
                    const std::string wrong = misread(line, options);
                    if (wrong.empty()) continue;
                    ADD_FAILURE() << line.text << (options.unsigned_longitude_is_west ? " (--west)" : "") << ": "
                                  << wrong;
                    if (++failures == 30) return;
                }
            }
        }
    }
}

}  // namespace
}  // namespace vemlor::written
