#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "behaviour/position_reader.hpp"
#include "headless/headless_host.hpp"

namespace vemlor {
namespace {

struct Accepted {
    const char* text;
    Row row;
    std::vector<std::string> fields;  // in the row's order: latitude, then longitude
};

std::string shown(const PositionReading& reading) {
    if (const auto* refusal = std::get_if<PositionRefusal>(&reading)) return "refused: " + refusal_text(*refusal);
    std::string out;
    for (const auto& [field, text] : std::get<PastedPosition>(reading).fields) out += "[" + text + "]";
    return out;
}

TEST(PositionReader, ReadsEveryCommonForm) {
    const Accepted cases[] = {
        // Degrees, minutes and seconds, with every form of mark.
        {"45°30'15\"N 122°15'30\"W", Row::Dms, {"45", "30", "15", "122", "15", "30"}},
        {"45º30′15″N, 122˚15’30”W", Row::Dms, {"45", "30", "15", "122", "15", "30"}},
        {"45d30m15sN 122d15m30sW", Row::Dms, {"45", "30", "15", "122", "15", "30"}},
        {"45°30'15''N 122°15'30''W", Row::Dms, {"45", "30", "15", "122", "15", "30"}},
        {"N 45° 30' 15.5\" W 122° 15' 30\"", Row::Dms, {"45", "30", "15.5", "122", "15", "30"}},
        {"45°30'15\" -122°15'30\"", Row::Dms, {"45", "30", "15", "122", "15", "30"}},
        {"45:30:15 122:15:30", Row::Dms, {"45", "30", "15", "122", "15", "30"}},
        {"45:30:15N/122:15:30W", Row::Dms, {"45", "30", "15", "122", "15", "30"}},
        {"45 30 15 122 15 30", Row::Dms, {"45", "30", "15", "122", "15", "30"}},
        {"North 45 30 15 West 122 15 30", Row::Dms, {"45", "30", "15", "122", "15", "30"}},
        {"45°30'15\"North 122°15'30\"West", Row::Dms, {"45", "30", "15", "122", "15", "30"}},
        // Degrees and decimal minutes.
        {"45°30.25'N 122°15.5'W", Row::Dmm, {"45", "30.25", "122", "15.5"}},
        {"N45 30.25 W122 15.5", Row::Dmm, {"45", "30.25", "122", "15.5"}},
        {"45 30.25N 122 15.5W", Row::Dmm, {"45", "30.25", "122", "15.5"}},
        {"45:30.25\t122:15.5", Row::Dmm, {"45", "30.25", "122", "15.5"}},
        {"N51 58,123 W7 35,456", Row::Dmm, {"51", "58.123", "7", "35.456"}},
        {"N45 30 W122 16", Row::Dmm, {"45", "30", "122", "16"}},  // the route code itself
        // Decimal degrees; a longitude without a letter is west whatever its sign.
        {"45.504167, -122.258333", Row::Ddd, {"45.504167", "-122.258333"}},
        {"45.504167,-122.258333", Row::Ddd, {"45.504167", "-122.258333"}},
        {"45.504167 122.258333", Row::Ddd, {"45.504167", "122.258333"}},
        {"45.504167; -122.258333", Row::Ddd, {"45.504167", "-122.258333"}},
        {"45.5N 122.25W", Row::Ddd, {"45.5", "122.25"}},
        {"45,5; -122,25", Row::Ddd, {"45.5", "-122.25"}},
        {"45,5N 122,25W", Row::Ddd, {"45.5", "122.25"}},
        {"122.25W 45.5N", Row::Ddd, {"45.5", "122.25"}},  // letters say which is which
        {"  45.5, -122.25  \n", Row::Ddd, {"45.5", "-122.25"}},
        {"geo:45.504167,-122.258333", Row::Ddd, {"45.504167", "-122.258333"}},
        {"GEO:45.5,-122.25,30;u=12", Row::Ddd, {"45.5", "-122.25"}},
        // Flight plan codes: two latitude degree digits, three longitude ones.
        {"4530N12216W", Row::Dmm, {"45", "30", "122", "16"}},
        {"453015N1221530W", Row::Dms, {"45", "30", "15", "122", "15", "30"}},
        {"4530.5N12216.25W", Row::Dmm, {"45", "30.5", "122", "16.25"}},
        {"4530N 00715W", Row::Dmm, {"45", "30", "007", "15"}},
        // The window's own copied lines.
        {"45°30'15.0\"N 122°15'30.0\"W", Row::Dms, {"45", "30", "15.0", "122", "15", "30.0"}},
        {"45°30.25'N 122°15.5'W", Row::Dmm, {"45", "30.25", "122", "15.5"}},
        {"45.504167, -122.258333", Row::Ddd, {"45.504167", "-122.258333"}},
        // Edges of the range.
        {"90 00 00N 180 00 00W", Row::Dms, {"90", "00", "00", "180", "00", "00"}},
        {"0, 0", Row::Ddd, {"0", "0"}},
        {"45 59.999999N 122 0W", Row::Dmm, {"45", "59.999999", "122", "0"}},
    };
    for (const Accepted& c : cases) {
        const PositionReading reading = read_position(c.text);
        ASSERT_TRUE(std::holds_alternative<PastedPosition>(reading)) << c.text << ": " << shown(reading);
        const PastedPosition& position = std::get<PastedPosition>(reading);
        EXPECT_EQ(position.row, c.row) << c.text;
        std::vector<std::string> texts;
        for (const auto& [field, text] : position.fields) {
            EXPECT_EQ(info(field).row, c.row) << c.text;
            texts.push_back(text);
        }
        EXPECT_EQ(texts, c.fields) << c.text;
    }
}

struct Refused {
    const char* text;
    const char* message;  // a part of the message
    std::size_t at;       // the character it points at; 0 for the text as a whole
};

TEST(PositionReader, RefusesWhatItCannotReadOneWayWithTheReason) {
    const Refused cases[] = {
        {"", "no position", 0},
        {"45.5; -122.25; 7", "Only one separator", 14},
        {"45.5, -122.25, 7", "could be a decimal mark or the separator", 14},
        {"45,5, -122,25", "could be a decimal mark or the separator", 5},
        {"45,5 122,25", "could be a decimal mark or the separator", 9},
        {"45°30'S 122°15'W", "this one is south", 7},
        {"-45°30' 122°15'", "this one is south", 1},
        {"45.5N 122.25E", "this one is east", 13},
        {"geo:45.5,122.25", "this one is east", 10},
        {"geo:-45.5,-122.25", "this one is south", 5},
        {"-45.5N 122.25W", "disagree", 1},
        {"+122.25W 45.5N", "disagree", 1},
        {"45°75'N 122°15'W", "minutes must be below 60", 4},
        {"45°30'60\"N 122°15'30\"W", "seconds must be below 60", 7},
        {"95.5, -122.25", "latitude lies from 0 to 90", 1},
        {"89 60 N 122 0 W", "minutes must be below 60", 4},
        {"45.5, -180.5", "longitude lies from 0 to 180", 7},
        {"45 30.5N 122.25W", "write both the same way", 10},
        {"45°30'N 45°30'N", "Both halves are latitudes", 15},
        {"45.5 30 122 15", "Only the last number", 1},
        {"45 -30 122 15", "A sign stands only before the degrees", 4},
        {"45.5, -122.25 hello", "is not part of a position", 15},
        {"45 30 15 122 15", "cannot tell where the latitude ends", 0},
        {"45.5, -122.25\n46, -123", "more than one", 0},
        {"٤٥.٥, -١٢٢", "digit of another script", 1},
        {"４５.５, -122", "digit of another script", 1},
        {"1.2.3, 4", "second decimal mark", 4},
        {"45°30'N 122", "write both the same way", 9},
        {"30' 122", "first number of a half is its degrees", 3},
        {"N", "no number", 0},
        {"geo:45.5,-122.25;crs=other", "WGS 84", 18},
        {"4530N", "longitude is missing", 0},
        {"45\xC0\xB0 N 122 W", "is not part of a position", 3},  // an overlong 0
    };
    for (const Refused& c : cases) {
        const PositionReading reading = read_position(c.text);
        ASSERT_TRUE(std::holds_alternative<PositionRefusal>(reading)) << c.text << ": " << shown(reading);
        const PositionRefusal& refusal = std::get<PositionRefusal>(reading);
        EXPECT_NE(refusal.message.find(c.message), std::string::npos) << c.text << ": " << refusal.message;
        EXPECT_EQ(refusal.at, c.at) << c.text << ": " << refusal.message;
    }
}

// What the window copies out reads back to the texts of the rows it came from.
TEST(PositionReader, TheWindowsCopiedLinesReadBackToTheSameFieldTexts) {
    HeadlessHost host;
    ASSERT_FALSE(host.paste("47°36'22.32\"N 122°19'55.56\"W").has_value());
    const std::vector<std::string> lines = host.copy_all();
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[3], "N47 36 W122 20");
    for (const std::string& line : lines) {
        const PositionReading reading = read_position(line);
        ASSERT_TRUE(std::holds_alternative<PastedPosition>(reading)) << line << ": " << shown(reading);
        const PastedPosition& position = std::get<PastedPosition>(reading);
        if (position.row == Row::Dmm && line == lines[3]) continue;  // the route code reads as its own position
        for (const auto& [field, text] : position.fields) EXPECT_EQ(host.sheet().text(field), text) << line;
    }
}

// Pasting does what typing each field of the row and clicking its convert
// button does; a refusal changes nothing.
TEST(PositionReader, PastingIsTypingTheRowAndConverting) {
    HeadlessHost pasted;
    HeadlessHost typed;
    ASSERT_FALSE(pasted.paste("45 30.25N 122 15.5W").has_value());
    typed.type(Control::DmmLatitudeDegrees, "45");
    typed.type(Control::DmmLatitudeMinutes, "30.25");
    typed.type(Control::DmmLongitudeDegrees, "122");
    typed.type(Control::DmmLongitudeMinutes, "15.5");
    typed.click(Control::ConvertFromDmm);
    for (Control field : kFields) EXPECT_EQ(pasted.sheet().text(field), typed.sheet().text(field)) << name_of(field);
    EXPECT_EQ(pasted.focus(), typed.focus());
    EXPECT_EQ(pasted.sheet().text(Control::RouteCode), "N45 30 W122 16");

    const std::string before = pasted.sheet().text(Control::DmsLatitudeSeconds);
    const auto refusal = pasted.paste("45.5N 122.25E");
    ASSERT_TRUE(refusal.has_value());
    EXPECT_NE(refusal->find("east"), std::string::npos);
    EXPECT_EQ(pasted.sheet().text(Control::DmsLatitudeSeconds), before);
    EXPECT_TRUE(pasted.sheet().visible(Control::RouteCode));
}

}  // namespace
}  // namespace vemlor
