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
        {"45:30:15 -122:15:30", Row::Dms, {"45", "30", "15", "122", "15", "30"}},
        {"45:30:15N/122:15:30W", Row::Dms, {"45", "30", "15", "122", "15", "30"}},
        {"45 30 15 -122 15 30", Row::Dms, {"45", "30", "15", "122", "15", "30"}},
        {"North 45 30 15 West 122 15 30", Row::Dms, {"45", "30", "15", "122", "15", "30"}},
        {"45°30'15\"North 122°15'30\"West", Row::Dms, {"45", "30", "15", "122", "15", "30"}},
        // Degrees and decimal minutes.
        {"45°30.25'N 122°15.5'W", Row::Dmm, {"45", "30.25", "122", "15.5"}},
        {"N45 30.25 W122 15.5", Row::Dmm, {"45", "30.25", "122", "15.5"}},
        {"45 30.25N 122 15.5W", Row::Dmm, {"45", "30.25", "122", "15.5"}},
        {"45:30.25\t-122:15.5", Row::Dmm, {"45", "30.25", "122", "15.5"}},
        {"N51 58,123 W7 35,456", Row::Dmm, {"51", "58.123", "7", "35.456"}},
        {"N45 30 W122 16", Row::Dmm, {"45", "30", "122", "16"}},  // the route code itself
        // Decimal degrees: a longitude is west by its minus sign or its letter.
        {"45.504167, -122.258333", Row::Ddd, {"45.504167", "-122.258333"}},
        {"45.504167,-122.258333", Row::Ddd, {"45.504167", "-122.258333"}},
        {"45.504167 -122.258333", Row::Ddd, {"45.504167", "-122.258333"}},
        {"45.5,-0", Row::Ddd, {"45.5", "-0"}},
        {"45.504167; -122.258333", Row::Ddd, {"45.504167", "-122.258333"}},
        {"45.5N 122.25W", Row::Ddd, {"45.5", "122.25"}},
        {"45,5; -122,25", Row::Ddd, {"45.5", "-122.25"}},
        {"45,5N 122,25W", Row::Ddd, {"45.5", "122.25"}},
        {"45.5,122.25W", Row::Ddd, {"45.5", "122.25"}},  // a comma after decimals separates
        {"122.25W 45.5N", Row::Ddd, {"45.5", "122.25"}},  // letters say which is which
        {"  45.5, -122.25  \n", Row::Ddd, {"45.5", "-122.25"}},
        {"geo:45.504167,-122.258333", Row::Ddd, {"45.504167", "-122.258333"}},
        {"GEO:45.5,-122.25,30;u=12", Row::Ddd, {"45.5", "-122.25"}},
        // Flight plan codes: two latitude degree digits, three longitude ones.
        {"4530N12216W", Row::Dmm, {"45", "30", "122", "16"}},
        {"453015N1221530W", Row::Dms, {"45", "30", "15", "122", "15", "30"}},
        {"4530.5N12216.25W", Row::Dmm, {"45", "30.5", "122", "16.25"}},
        {"4530N 00715W", Row::Dmm, {"45", "30", "007", "15"}},
        // Compact codes with two longitude degree digits, blanks or a slash:
        // the digits before the decimal mark say the parts.
        {"4745N/6440W", Row::Dmm, {"47", "45", "64", "40"}},
        {"N424400 W800557", Row::Dms, {"42", "44", "00", "80", "05", "57"}},
        {"N 5930 W 12330", Row::Dmm, {"59", "30", "123", "30"}},
        {"5734.8 N / 10006.2 W", Row::Dmm, {"57", "34.8", "100", "06.2"}},
        {"4630 NORTH 5705 WEST", Row::Dmm, {"46", "30", "57", "05"}},
        // Hyphens between the parts, where letters give the hemispheres.
        {"40-25.0999N 74-38.4668W", Row::Dmm, {"40", "25.0999", "74", "38.4668"}},
        {"37-53-27.6 N 74-52-19.2 W", Row::Dms, {"37", "53", "27.6", "74", "52", "19.2"}},
        {"45-30-15N 122-15-30W", Row::Dms, {"45", "30", "15", "122", "15", "30"}},
        // Marks as autocorrect makes them, parentheses, words and labels.
        {"40° 26‘ 46“ N 79° 58‘ 56“ W", Row::Dms, {"40", "26", "46", "79", "58", "56"}},
        {"(45º10'17\"N 076º23'46\"W)", Row::Dms, {"45", "10", "17", "076", "23", "46"}},
        {"39 13 26.71220(N), 098 32 31.74540(W)", Row::Dms, {"39", "13", "26.71220", "098", "32", "31.74540"}},
        {"52 degrees, 42 minutes north, 124 degrees, 50 minutes west", Row::Dmm, {"52", "42", "124", "50"}},
        {"Lat: 45.504167, Lon: -122.258333", Row::Ddd, {"45.504167", "-122.258333"}},
        {"Latitude 45.5 Longitude -122.25", Row::Ddd, {"45.5", "-122.25"}},
        {"Longitude: -122.25, Latitude: 45.5", Row::Ddd, {"45.5", "-122.25"}},
        {"lat=45.5 lon=-122.25", Row::Ddd, {"45.5", "-122.25"}},
        // ISO 6709, with a height and a CRS or without.
        {"+45.504167-122.258333/", Row::Ddd, {"45.504167", "-122.258333"}},
        {"+4530.25-12215.5/", Row::Dmm, {"45", "30.25", "122", "15.5"}},
        {"+453015-1221530/", Row::Dms, {"45", "30", "15", "122", "15", "30"}},
        {"+45.5-122.25+120.5CRSWGS_84/", Row::Ddd, {"45.5", "-122.25"}},
        // Map links and geo: URIs with their parameters.
        {"https://www.openstreetmap.org/#map=15/45.5042/-122.2583", Row::Ddd, {"45.5042", "-122.2583"}},
        {"https://www.google.com/maps/@45.5042,-122.2583,15z", Row::Ddd, {"45.5042", "-122.2583"}},
        {"https://maps.google.com/?q=45.5042,-122.2583", Row::Ddd, {"45.5042", "-122.2583"}},
        // A marker or a place, not the view around it.
        {"https://www.openstreetmap.org/?mlat=45.51&mlon=-122.26#map=15/45.5042/-122.2583", Row::Ddd,
         {"45.51", "-122.26"}},
        {"https://www.google.com/maps/place/X/@45.5042,-122.2583,15z/data=!3m1!4b1!8m2!3d45.5101!4d-122.2611",
         Row::Ddd, {"45.5101", "-122.2611"}},
        {"geo:45.5,-122.25?z=15", Row::Ddd, {"45.5", "-122.25"}},
        {"geo:45.5,-122.25;u=30", Row::Ddd, {"45.5", "-122.25"}},
        {"geo:45.5,-122.25;crs=WGS84", Row::Ddd, {"45.5", "-122.25"}},
        // One position in two notations that agree: the first is read.
        {"45°30′15″N 122°15′30″W / 45.50417°N 122.25833°W", Row::Dms, {"45", "30", "15", "122", "15", "30"}},
        // Halves in different notations, the coarser one whole.
        {"10° N 10° 30' W", Row::Dmm, {"10", "00", "10", "30"}},
        {"45°30'15\"N 122°W", Row::Dms, {"45", "30", "15", "122", "00", "00"}},
        // Characters that show as nothing are nothing.
        {"45\u200B.5, -122\u2060.25\uFEFF", Row::Ddd, {"45.5", "-122.25"}},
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
        {"45.5, -122.25, 7", "Only one separator", 14},
        {"45,5, -122,25", "could be a decimal mark or the separator", 3},
        {"45,5 122,25", "Which way is the longitude?", 6},  // two commas between digits are decimal marks
        // A comma straight between two bare numbers: 46.8, or 46 and 8?
        {"10,10", "In \u201C10,10\u201D the comma could be a decimal mark", 3},
        {"46,8", "could be a decimal mark or the separator", 3},
        // Marks that stop halfway: the seconds, or the longitude?
        {"4d0'9 0", "Is \u201C9\u201D the seconds or the longitude?", 5},
        // A longitude is west only where its text says so.
        {"35.6812, 139.7671", "Which way is the longitude? Write W or a minus sign for west.", 10},
        {"45:30:15 122:15:30", "Which way is the longitude?", 10},
        {"33:18 +44:24", "this one is east", 7},
        {"+41.5 +81.0", "this one is east", 7},
        {"33°51'S 151°12'E", "this one is south and east", 7},
        // What is refused says what is wrong with this text.
        {"45.5, -122.25 46.0, -123.0", "more than one position", 0},
        {"45 30 15 N 122 15 30 W 2023", "\u201C2023\u201D is left over", 24},
        {"-122.25, 45.5", "\u201C-122.25\u201D cannot be a latitude", 1},
        {"1e5, -1", "\u201Ce\u201D stands among the numbers", 2},
        {"45.5\x1b[31m, -122.25", "U+001B is not part of a position", 5},
        {"４５.５, -122", "\u201C\uFF14\u201D (U+FF14) is a digit of another script", 1},
        {"45.5 N 122 30 W", "the Ddd row takes decimal degrees, the DMm row degrees and minutes", 12},
        {"45°30′15″N 122°15′30″W / 45.6°N 122.25833°W", "45 30 15 N, 122 15 30 W is not 45.6 N, 122.25833 W", 0},
        {"45.5-122.25", "hyphen between two numbers", 5},
        {"(45.5, -122.25", "not closed", 0},
        // Beyond the range by any amount, however many digits it takes.
        {"90.0000000000000000001N 122W", "latitude lies from 0 to 90", 1},
        {"45.5, -180.0000000000000001", "longitude lies from 0 to 180", 7},
        {"90 0 0.000000000000000001N 122 0 0W",
         "0.000000000000000001 seconds, which takes the latitude beyond 90 degrees. At 90 degrees, write 0 minutes and 0 seconds.", 6},
        {"45 30 N 180 0.5 W", "0.5 minutes, which takes the longitude beyond 180 degrees. At 180 degrees, write 0 minutes.", 13},
        {"45 59.99999999999999999999N 122 60W", "minutes stay below 60, as 60 minutes make a degree.", 33},
        // Signed forms: another reference system, or a longitude east.
        {"geo:45.5,-122.25;crs=wgs84x", "this one is on \u201Cwgs84x\u201D", 18},
        {"+45.5-122.25CRSNAD27/", "this one is on \u201CNAD27\u201D", 13},
        {"+27.5916+086.5640+8850/", "this one is east", 9},
        {"https://www.openstreetmap.org/#map=15/45.5042/122.2583", "this one is east", 47},
        {"https://example.org/page", "holds no position", 0},
        {"https://maps.google.com/?q=Portland", "names its place by \u201CPortland\u201D", 28},
        {"45°30'S 122°15'W", "this one is south", 7},
        {"-45°30' 122°15'", "this one is south", 1},
        {"45.5N 122.25E", "this one is east", 13},
        {"geo:45.5,122.25", "this one is east", 10},
        {"geo:-45.5,-122.25", "this one is south", 5},
        {"-45.5N 122.25W", "disagree", 1},
        {"+122.25W 45.5N", "disagree", 1},
        {"45°75'N 122°15'W", "minutes stay below 60, as 60 minutes make a degree.", 4},
        {"45°30'60\"N 122°15'30\"W", "seconds stay below 60, as 60 seconds make a minute.", 7},
        {"95.5, -122.25", "which lies from 0 to 90 degrees; if the longitude comes first", 1},
        {"89 60 N 122 0 W", "minutes stay below 60, as 60 minutes make a degree.", 4},
        {"45.5, -180.5", "longitude lies from 0 to 180", 7},
        {"45 30.5N 122.25W", "write both the same way", 1},
        {"45°30'N 45°30'N", "Both halves are latitudes", 15},
        {"45.5 30 122 15", "Only the last number", 1},
        {"45 -30 122 15", "A sign stands only before the degrees", 4},
        {"45.5, -122.25 hello", "is not part of a position", 15},
        {"45 30 15 122 15", "cannot tell where the latitude ends", 0},
        {"45.5, -122.25\n46, -123", "more than one", 0},
        {"٤٥.٥, -١٢٢", "digit of another script", 1},
        {"４５.５, -122", "digit of another script", 1},
        {"৪৫.৫, -১২২", "Only the digits 0 to 9 are read here; \u201C\u09EA\u201D (U+09EA) is a digit of another script.", 1},
        {"1.2.3, 4", "second decimal mark", 4},
        {"45°30'N 122", "different numbers of parts", 9},
        {"30' 122", "first number of a half is its degrees", 3},
        {"N", "no number", 0},
        {"geo:45.5,-122.25;crs=other", "WGS 84", 18},
        {"geo:45.5,-122.25;u=\xA4", "The byte 0xA4 (no UTF-8 text) does not belong in a geo: URI", 20},
        {"N N N N N N N N N N N N N N N N N N N N N N N N N N N N N N N N N N N N N N N N N N N N N N N N N N", "more than one position could", 97},
        {"4530.5N", "longitude is missing", 0},
        {"45\xC0\xB0 N 122 W", "The byte 0xC0 (no UTF-8 text) is not part of a position", 3},  // an overlong 0
        // Taking out a character that shows as nothing joins no stray bytes
        // into a character: here, into a minus sign.
        {"\xE2\uFEFF\x88\x92" "4;10N", "The byte 0xE2 (no UTF-8 text) is not part of a position", 1},
    };
    for (const Refused& c : cases) {
        const PositionReading reading = read_position(c.text);
        ASSERT_TRUE(std::holds_alternative<PositionRefusal>(reading)) << c.text << ": " << shown(reading);
        const PositionRefusal& refusal = std::get<PositionRefusal>(reading);
        EXPECT_NE(refusal.message.find(c.message), std::string::npos) << c.text << ": " << refusal.message;
        EXPECT_EQ(refusal.at, c.at) << c.text << ": " << refusal.message;
    }
}

// Inputs as other coordinate parsers' public test suites and real documents
// write them; what each must give here was worked out for this reader. A
// text is read to the field texts shown, or refused with the reason given:
// never read to another position.
struct FromElsewhere {
    const char* text;
    const char* expected;  // the field texts as shown() writes them, or "refused: " and part of the reason
};

TEST(PositionReader, ReadsWhatOtherParsersTestSuitesAndRealDocumentsHoldOrRefusesIt) {
    const FromElsewhere cases[] = {
        // parse-dms (npm), test/index.js: one position in many notations.
        {"59°12'7.7\"N 02°15'39.6\"W", "[59][12][7.7][02][15][39.6]"},
        {"59°12'7.7”N 02°15'39.6”W", "[59][12][7.7][02][15][39.6]"},
        {"59°12'7.7“N 02°15'39.6“W", "[59][12][7.7][02][15][39.6]"},
        {"59º12'7.7\"N 02º15'39.6\"W", "[59][12][7.7][02][15][39.6]"},
        {"59 12' 7.7\" N 02 15' 39.6\" W", "[59][12][7.7][02][15][39.6]"},
        {"59 12'7.7''N 02 15'39.6'' W", "[59][12][7.7][02][15][39.6]"},
        {"59:12:7.7\"N 2:15:39.6W", "[59][12][7.7][2][15][39.6]"},
        {"59 12’7.7’’N 02 15’39.6’’W", "[59][12][7.7][02][15][39.6]"},
        // geo-coordinates-parser (npm), src/tests/testformats.js.
        {"40.123, -74.123", "[40.123][-74.123]"},
        {"40.123° N 74.123° W", "[40.123][74.123]"},
        {"40° 7´ 22.8\" N 74° 7´ 22.8\" W", "[40][7][22.8][74][7][22.8]"},
        {"40° 7.38’ , -74° 7.38’", "[40][7.38][74][7.38]"},
        {"N40°7’22.8’’, W74°7’22.8’’", "[40][7][22.8][74][7][22.8]"},
        {"40 7 22.8, -74 7 22.8", "[40][7][22.8][74][7][22.8]"},
        {"40.123°,-74.123°", "[40.123][-74.123]"},
        {"40.123N74.123W", "[40.123][74.123]"},
        {"4007.38N7407.38W", "[40][07.38][74][07.38]"},
        {"400722.8N740722.8W", "[40][07][22.8][74][07][22.8]"},
        {"N 40 7.38 W 74 7.38", "[40][7.38][74][7.38]"},
        {"40:7:23N,74:7:23W", "[40][7][23][74][7][23]"},
        {"40°7’23\" -74°7’23\"", "[40][7][23][74][7][23]"},
        {"40d 7’ 23\" N 74d 7’ 23\" W", "[40][7][23][74][7][23]"},
        {"40 7 22.8; -74 7 22.8", "[40][7][22.8][74][7][22.8]"},
        {"40d 26′ 47″ N 79d 58′ 36″ W", "[40][26][47][79][58][36]"},
        {"40° 26.7717 -79° 56.93172", "[40][26.7717][79][56.93172]"},
        {"40,446195° 79,948862°", "refused: Which way is the longitude?"},
        {"18°24S 22°45E", "refused: this one is south and east"},
        {"-27.15.45 18.32.53", "refused: A second decimal mark"},
        // globe-geometry, latLng/parser_test.coffee: longitudes without a way.
        {"49°12'32.3\" 16°35'53.9\"", "refused: Which way is the longitude?"},
        {"32° 18.385', 122° 36.875'", "refused: Which way is the longitude?"},
        // A Crystal map client's coordinate parser tests (gmaps).
        {"50.06773 14.37742", "refused: Which way is the longitude?"},
        {"+50.06773, +14.37742", "refused: this one is east"},
        {"N50.06773 E14.37742", "refused: this one is east"},
        // tvesalainen/parsers, CoordinatesParserTest.java.
        {"N 60 30.0, E 25 30.0", "refused: this one is east"},
        {"D02 – 12o 04.474 N 68o 51.472 W", "refused: (U+2013) is not part of a position"},
        // parzer (R), tests/testthat/test-parse_llstr.R: a letter in the middle.
        {"45N54.2356,    45W54.2356", "refused: \u201CN\u201D stands among the numbers"},
        // A TypeScript coordinate parser's tests, with ExifTool's notation.
        {"40° 26' 46\" N 79° 58' 56\" W", "[40][26][46][79][58][56]"},
        {"37 deg 46' 29.64\" N, 122 deg 25' 9.85\" W", "[37][46][29.64][122][25][9.85]"},
        // IsraelHikingMap, DecimalLatLonParserTests.cs and
        // DegreesMinutesSecondsLatLonParserTests.cs.
        {"-11°, +12.2", "refused: this one is south and east"},
        {"11°N 12.2 E", "refused: this one is east"},
        // An APRS position report, as a balloon tracker's tests hold it.
        {"2934.94157N,09817.02034W", "[29][34.94157][098][17.02034]"},
        // ISO 6709 from video metadata (jehiah/cwc, exif/ffmpeg_metadata_test.go)
        // and the iso6709 package's example.
        {"+40.7635-073.9853/", "[40.7635][-073.9853]"},
        {"+40.7627-073.9971+005.837/", "[40.7627][-073.9971]"},
        {"+27.5916+086.5640+8850/", "refused: this one is east"},
        // Real documents: an encyclopaedia's two notations, a flight plan's
        // route, a chart's waypoint list, an address bar.
        {"45°30′15″N 122°15′30″W / 45.50417°N 122.25833°W", "[45][30][15][122][15][30]"},
        {"4530N12216W", "[45][30][122][16]"},
        {"4745N/6440W", "[47][45][64][40]"},
        {"40-25.0999N 74-38.4668W", "[40][25.0999][74][38.4668]"},
        {"https://www.google.com/maps/@45.5042,-122.2583,15z", "[45.5042][-122.2583]"},
        {"35.6812, 139.7671", "refused: Which way is the longitude?"},
    };
    for (const FromElsewhere& c : cases) {
        const std::string got = shown(read_position(c.text));
        const std::string expected = c.expected;
        if (expected.starts_with("refused: ")) {
            EXPECT_TRUE(got.starts_with("refused: ") && got.find(expected.substr(9)) != std::string::npos)
                << c.text << ": " << got;
        } else {
            EXPECT_EQ(got, expected) << c.text;
        }
    }
}

// Lines as logs, lists and messages write them: a number that no part takes
// refuses the line and is named; a text that reads two ways is read only
// where both ways agree; two positions are never taken for one.
TEST(PositionReader, AccountsForEveryNumberAndFormsEveryReading) {
    const ReadingOptions west{.unsigned_longitude_is_west = true};
    const struct {
        const char* text;
        const char* expected;  // as shown() writes it, or "refused: " and part of the reason
        bool west = false;
    } cases[] = {
        // A time, a list number or a number before the position.
        {"12:00 52N 030W", "refused: \u201C12:00\u201D is left over"},
        {"1. 45 30 N 122 15 W", "refused: \u201C1.\u201D is left over"},
        {"12 45N122W", "refused: \u201C12\u201D is left over"},
        {"7 45.5, -122.25", "refused: \u201C7\u201D is left over"},
        {"12:00 45 30N 122 15W", "refused: \u201C12:00\u201D is left over"},
        {"12:00:00 45 30N 122 15W", "refused: \u201C12:00:00\u201D is left over"},
        // A height or a number after it.
        {"45.5, -122.25 120", "refused: \u201C120\u201D is left over"},
        {"45 30, -122 15 7", "refused: \u201C7\u201D is left over"},
        {"45 30N 122 15W 7", "refused: \u201C7\u201D is left over"},
        // Bare halves are written alike; marks on every part make a mixed notation.
        {"N45 30 W122", "refused: is left over"},
        {"45°30'N 122°W", "[45][30][122][00]"},
        {"45 30 15 N 122 15 W", "refused: is left over"},
        // A letter between two numbers: beside one, it goes with it; with a
        // blank on each side, both readings are formed.
        {"38.7223 W9.1393", "refused: this text reads as 9.1393 N, 38.7223 W or as 38.7223 N, 9.1393 W", true},
        {"52 N50", "refused: this text reads as", true},
        {"45.5N 122.25", "[45.5][122.25]", true},
        {"38.7223 W 9.1393", "refused: this text reads as 9.1393 N, 38.7223 W or as 38.7223 N, 9.1393 W", true},
        {"45.5 N 122.25", "[45.5][122.25]", true},
        // One position twice: in two notations within half a unit of the
        // coarser one; in the same notation only the same position.
        {"52N040W/53N040W", "refused: two positions"},
        {"45.5N 122.3W / 45.6N 122.4W", "refused: two positions"},
        {"45.5N 122.3W / 45.5N 122.3W", "[45.5][122.3]"},
        {"45°30′15″N 122°15′30″W / 45.5042°N 122.2583°W", "[45][30][15][122][15][30]"},
        {"45°30′N 122°15′W / 45.51°N 122.25°W", "refused: different positions"},
        // A slash with a letter on one side of it only parts the halves of
        // one position, or stands where no letter may.
        {"45°30'15\"N / 122°15'30\"W", "[45][30][15][122][15][30]"},
        {"45.5 North / 122.25 West", "[45.5][122.25]"},
        {"45.5N 122.25 / 45.5N 122.25W", "refused: stands among the numbers of a half"},
        // Chart notation: decimal minutes after the minute mark.
        {"45°30'.2N 122°15'.5W", "[45][30.2][122][15.5]"},
        // Links: the place before the view; a place by name, or directions, refused.
        {"geo:0,0?q=45.5042,-122.2583(Home)", "[45.5042][-122.2583]"},
        {"geo:0,0?q=1600+Main+Street", "refused: names its place by"},
        {"geo:45.5,-122.25;crs=EPSG:4326", "[45.5][-122.25]"},
        {"https://www.google.com/maps/dir/45.5,-122.6/45.6,-122.7/", "refused: directions"},
        {"https://www.google.com/maps?saddr=45.5,-122.6&daddr=45.6,-122.7", "refused: directions"},
        {"https://www.google.com/maps/place/45.5101,-122.2611/@45.5042,-122.2583,15z", "[45.5101][-122.2611]"},
        {"https://www.google.com/maps/place/45%C2%B030'36.4%22N+122%C2%B015'40.0%22W/@45.5042,-122.2583,17z",
         "[45][30][36.4][122][15][40.0]"},
        {"https://www.google.com/maps/place/Multnomah+Falls/@45.5762,-122.1158,15z", "refused: names its place by"},
        {"https://www.google.com/maps/search/45.5101,+-122.2611?entry=ttu", "[45.5101][-122.2611]"},
        {"https://www.google.com/maps/search/?api=1&query=45.5101%2C-122.2611", "[45.5101][-122.2611]"},
        {"https://maps.apple.com/?ll=45.5101,-122.2611&q=Home", "[45.5101][-122.2611]"},
        {"https://maps.google.com/?q=Portland&ll=45.5,-122.6", "refused: names its place by"},
        {"https://www.bing.com/maps?cp=45.5101~-122.2611&lvl=15", "[45.5101][-122.2611]"},
        {"https://osmand.net/map?pin=45.5101,-122.2611#15/45.5042/-122.2583", "[45.5101][-122.2611]"},
        {"https://osmand.net/go?lat=45.5101&lon=-122.2611&z=15", "[45.5101][-122.2611]"},
        {"https://waze.com/ul?ll=45.5101,-122.2611&navigate=yes", "[45.5101][-122.2611]"},
        {"https://www.openstreetmap.org/node/12345#map=15/45.5042/-122.2583", "refused: names its place by"},
        // NMEA sentences, their checksum checked, and their position fields.
        {"$GPGGA,092750.000,5321.6802,N,00630.3372,W,1,8,1.03,61.7,M,55.2,M,,*76", "[53][21.6802][006][30.3372]"},
        {"$GPGGA,092750.000,5321.6802,N,00630.3372,W,1,8,1.03,61.7,M,55.2,M,,*77", "refused: checksum"},
        {"$GPGGA,092750.000,5321.6802,N,00630.3372,W,0,8,1.03,61.7,M,55.2,M,,", "refused: no fix"},
        {"$GPRMC,123519,V,4807.038,N,01131.000,W,022.4,084.4,230394,003.1,W", "refused: no fix"},
        {"$GPGLL,4916.45,N,12311.12,W,225444,A,*1D", "[49][16.45][123][11.12]"},
        {"$GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00*74", "refused: GGA, RMC and GLL"},
        {"4916.45,N,12311.12,W", "[49][16.45][123][11.12]"},
        // Geometry, longitude first; objects and labels; what follows a position.
        {"<coordinates>-122.258333,45.504167,0</coordinates>", "[45.504167][-122.258333]"},
        {"{\"type\": \"Point\", \"coordinates\": [-122.258333, 45.504167]}", "[45.504167][-122.258333]"},
        {"POINT (-122.258333 45.504167)", "[45.504167][-122.258333]"},
        {"POINT (122.258333 45.504167)", "refused: east"},
        {"{\"lat\": 45.504167, \"lon\": -122.258333}", "[45.504167][-122.258333]"},
        {"{\"lat\": 45.504167, \"lon\": 122.258333}", "refused: Which way", true},
        {"Position: 45.504167N 122.258333W", "[45.504167][122.258333]"},
        {"GPS Position : 45 deg 30' 15.00\" N, 122 deg 15' 30.00\" W", "[45][30][15.00][122][15][30.00]"},
        {"GPS Coordinates : 45 deg 30' 15.00\" N, 122 deg 15' 30.00\" W, 120 m Above Sea Level",
         "[45][30][15.00][122][15][30.00]"},
        {"exif:GPSLatitude=\"45,30.25N\" exif:GPSLongitude=\"122,15.5W\"", "[45][30.25][122][15.5]"},
        {"<exif:GPSLatitude>45,30,15N</exif:GPSLatitude><exif:GPSLongitude>122,15,30W</exif:GPSLongitude>",
         "[45][30][15][122][15][30]"},
        {"exif:GPSLatitude=\"45,30.25N\"", "refused: no longitude"},
        {"45.504167N 122.258333W (Home)", "[45.504167][122.258333]"},
        {"45°30′15″N 122°15′30″W.", "[45][30][15][122][15][30]"},
        {"45,504167 -122,258333", "[45.504167][-122.258333]"},
        {"45,5 -122", "refused: could be a decimal mark or the separator"},
        // An encyclopaedia's renderings of one place, read when all agree.
        {"Coordinates: 45°30′15″N 122°15′30″W\uFEFF / \uFEFF45.50417°N 122.25833°W\uFEFF / 45.50417; -122.25833",
         "[45][30][15][122][15][30]"},
        {"45°30′15″N 122°15′30″W / 45.50417°N 122.25833°W / 45.6; -122.25833",
         "refused: 45 30 15 N, 122 15 30 W is not 45.6 N, 122.25833 W"},
        // ARINC 424 names.
        {"5250N", "[52][50]"},
        {"52N50", "[52][150]"},
        {"52N50", "[52][150]", true},
        {"52E50", "refused: north and east"},
        {"5250S", "refused: south and east"},
        // A name with blanks in it, or a sentence's full stop after it, is
        // another position than its halves.
        {"79 N79", "refused: reads as 79 N, 79 W, or as the ARINC 424 name \u201C79N79\u201D: 79 N, 179 W.", true},
        {"52N 52", "refused: as the ARINC 424 name \u201C52N52\u201D: 52 N, 152 W.", true},
        {"52 W 52", "refused: as the ARINC 424 name \u201C52W52\u201D: a position south and west.", true},
        {"04N04.", "refused: reads as 04 N, 04 W, or as the ARINC 424 name \u201C04N04\u201D: 04 N, 104 W.", true},
        {"04N04. .", "refused: as the ARINC 424 name \u201C04N04\u201D", true},
        {"04N04.5", "refused: may end the half before it or begin the one after it", true},
        {"52N 52W", "[52][52]", true},
        {"52 N, 52", "[52][52]", true},
    };
    for (const auto& c : cases) {
        const std::string got = shown(read_position(c.text, c.west ? west : ReadingOptions{}));
        const std::string expected = c.expected;
        if (expected.starts_with("refused: ")) {
            EXPECT_TRUE(got.starts_with("refused: ") && got.find(expected.substr(9)) != std::string::npos)
                << c.text << ": " << got;
        } else {
            EXPECT_EQ(got, expected) << c.text;
        }
    }
}

// vemlor-convert --west: files written the window's way, with the longitude
// unsigned, read west; nothing else changes.
TEST(PositionReader, ReadsAnUnsignedLongitudeWestOnlyWhenAsked) {
    const ReadingOptions west{.unsigned_longitude_is_west = true};
    EXPECT_EQ(shown(read_position("45.504167 122.258333", west)), "[45.504167][122.258333]");
    EXPECT_EQ(shown(read_position("45:30:15 122:15:30", west)), "[45][30][15][122][15][30]");
    EXPECT_NE(shown(read_position("45.5 +122.25", west)).find("this one is east"), std::string::npos);
    EXPECT_NE(shown(read_position("45.5N 122.25E", west)).find("this one is east"), std::string::npos);
    EXPECT_NE(shown(read_position("geo:45.5,122.25", west)).find("this one is east"), std::string::npos);
    EXPECT_NE(shown(read_position("45.5 122.25")).find("Which way"), std::string::npos);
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
