/*
 * Checks the position reader against generated lines whose right answer is known, first as
 * rendered, then after disturbance. Both tests draw on the same seed and spread, and both stop
 * early once enough failures are reported.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "written_positions.hpp"

namespace vemlor::written {
namespace {

// Positions at the edges of each part and a fixed spread between them.
constexpr std::uint32_t kSeed = 2463534242U;
constexpr int kSpread = 150;

TEST(WrittenPositions, EveryNotationIsReadAsWritten) {
    std::size_t failures = 0;
    for (const Known& k : known_positions(kSeed, kSpread)) {
        for (const Line& line : renderings(k)) {
            const PositionReading reading = read_position(line.text);
            // A refusal fails here, since these lines are undisturbed; it is tested before misread
            // so that the report carries the refusal's own text.
            if (const auto* refusal = std::get_if<PositionRefusal>(&reading)) {
                ADD_FAILURE() << line.text << ": refused: " << refusal_text(*refusal);
            } else if (const std::string wrong = misread(line); !wrong.empty()) {
                ADD_FAILURE() << line.text << ": " << wrong;
            } else {
                continue;
            }
            // Reached only after a failure, as a good reading continues above. ADD_FAILURE does
            // not end the test, so this return caps the output at 20 reports.
            if (++failures == 20) return;
        }
    }
}

TEST(WrittenPositions, ADisturbedLineIsReadAsWrittenOrRefusedNeverAsAnother) {
    const ReadingOptions west{.unsigned_longitude_is_west = true};
    std::size_t failures = 0;
    for (const Known& k : known_positions(kSeed, kSpread)) {
        const std::vector<Line> lines = renderings(k);
        for (std::size_t n = 0; n < lines.size(); ++n) {
            for (const Line& line : disturbed(lines[n], lines[(n + 7) % lines.size()])) {
                // Both longitude conventions are tried, so one disturbed line can add two failures
                // towards the 30.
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
