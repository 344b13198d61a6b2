/*
 * Holds read_position to a corpus that gives each line the reading it should have or the word
 * refused. A line that is neither empty nor a # note is cut at its first two tabs into text,
 * expected reading and reason. The fields read from the text are added up to decimal degrees and
 * compared with the corpus's figures. A wrong reading is reported and the loop goes on; a line
 * without its two tabs ends the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <variant>

#include "behaviour/position_reader.hpp"

namespace vemlor {
namespace {

// The corpus of real-world lines, with the readings worked out for each
// apart from the reader: every line is read to its position or refused as
// the corpus says, and none is read to another position.
TEST(RealWorldLines, EachIsReadAsTheCorpusSaysAndNoneMisread) {
    std::ifstream corpus(VEMLOR_CORPUS);
    ASSERT_TRUE(corpus) << VEMLOR_CORPUS;
    std::string line;
    std::size_t number = 0;
    while (std::getline(corpus, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        const std::size_t tab = line.find('\t');
        // With no tab at all, tab + 1 wraps to 0 and this search fails too, so the check below
        // covers either tab missing.
        const std::size_t second_tab = line.find('\t', tab + 1);
        ASSERT_NE(second_tab, std::string::npos) << "line " << number << " has no expected reading and reason";
        const std::string text = line.substr(0, tab);
        const std::string expected = line.substr(tab + 1, second_tab - tab - 1);
        const std::string why = line.substr(second_tab + 1);
        const PositionReading reading = read_position(text);
        const auto* position = std::get_if<PastedPosition>(&reading);
        if (expected == "refused") {
            EXPECT_EQ(position, nullptr) << "line " << number << ", refused in the corpus (" << why << "), was read: " << text;
            continue;
        }
        if (position == nullptr) {
            ADD_FAILURE() << "line " << number << " (" << why << ") was refused: " << text << ": "
                          << refusal_text(std::get<PositionRefusal>(reading));
            continue;
        }
        const std::size_t blank = expected.find(' ');
        const double latitude = std::stod(expected.substr(0, blank));
        const double longitude = std::stod(expected.substr(blank + 1));
        double lat = 0.0;
        double lon = 0.0;
        double lat_scale = 1.0;
        double lon_scale = 1.0;
        // The sum relies on each half's fields coming degrees first: 45, 30 and 15 give 45 + 30/60
        // + 15/3600 = 45.504167.
        for (const auto& [field, field_text] : position->fields) {
            const double value = std::fabs(std::stod(field_text));
            if (info(field).half == Half::Latitude) {
                lat += value / lat_scale;
                lat_scale *= 60.0;
            } else {
                lon += value / lon_scale;
                lon_scale *= 60.0;
            }
        }
        EXPECT_NEAR(lat, latitude, 1e-7) << "line " << number << " misread: " << text;
        // Signs were dropped above, so the sum is taken as west.
        EXPECT_NEAR(-lon, longitude, 1e-7) << "line " << number << " misread: " << text;
    }
}

}  // namespace
}  // namespace vemlor
