/*
 * Checks the three convert commands and the route code step on a SheetModel, with no window.
 * Tables of cases go through two runners: run_cases expects a conversion and compares the texts,
 * run_refusals expects a NumberError and checks what the refusal left on the sheet. The RouteStep
 * tests call write_route_code and route_code_text directly, which lets them use rows that the
 * commands refuse, such as 75 minutes. Each case builds its own sheet, so no case depends on the
 * one before it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "behaviour/convert_commands.hpp"
#include "behaviour/place_of_row.hpp"
#include "behaviour/route_code.hpp"
#include "number_text/number_error.hpp"
#include "number_text/number_text.hpp"
#include "behaviour/event_routing.hpp"
#include "sheet_fixture.hpp"

namespace vemlor {
namespace {

using C = Control;
using testing::digits;
using testing::expect_texts;
using testing::sheet_with;
using testing::Texts;
using testing::Command;

// The texts in after are the ones a case is about, not the whole sheet.
struct Conversion {
    const char* story;
    Texts before;
    Texts after;
};

// Besides the listed texts, each case must leave the route code, its caption and the place line
// showing and the first three buttons enabled, so a new case gets these checks without asking.
// They are EXPECTs: a failing case does not keep the later ones from running.
void run_cases(Command command, const std::vector<Conversion>& cases) {
    for (const Conversion& c : cases) {
        SheetModel sheet = sheet_with(c.before);
        command(sheet);
        expect_texts(sheet, c.after, c.story);
        EXPECT_TRUE(sheet.visible(Control::RouteCode)) << c.story;
        EXPECT_TRUE(sheet.visible(Control::RouteCaption)) << c.story;
        // Where the position lies, from the Ddd row as the command left it.
        EXPECT_TRUE(sheet.visible(Control::PlaceLine)) << c.story;
        EXPECT_EQ(sheet.text(C::PlaceLine), place_of_ddd_row(sheet.text(C::DddLatitude), sheet.text(C::DddLongitude)))
            << c.story;
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(sheet.enabled(kButtons[static_cast<std::size_t>(i)])) << c.story;
    }
}

// A batch run's sheet that has no place column is spared the place line,
// which costs more than the rest of the line: through every command.
TEST(PlaceLine, IsNotWorkedOutForASheetThatDoesNotWantIt) {
    // The three rows hold the same position, so the route code must come out the same whichever
    // row a command reads. The longitude is 122 in the rows written without a sign and -122 in the
    // Ddd row. Checking the route code shows that the command did its work although the place line
    // stayed empty.
    for (const Command command : {&convert_from_dms, &convert_from_dmm, &convert_from_ddd}) {
        SheetModel sheet = sheet_with({{C::DmsLatitudeDegrees, "45"}, {C::DmsLongitudeDegrees, "122"},
                                       {C::DmmLatitudeDegrees, "45"}, {C::DmmLongitudeDegrees, "122"},
                                       {C::DddLatitude, "45"}, {C::DddLongitude, "-122"}});
        sheet.set_wants_place_line(false);
        command(sheet);
        EXPECT_EQ(sheet.text(C::RouteCode), "N45 00 W122 00");
        EXPECT_EQ(sheet.text(C::PlaceLine), "");
    }
}

TEST(ConvertFromDms, FillsTheOtherRowsAndTheRouteCode) {
    // The two six-decimal cases show that the route code starts from the minutes as written.
    // 29.99999 seconds give 59.49999983 minutes, written 59.5, which rounds to 60 and carries to
    // N46 00; the unrounded value would have given N45 59. With 29.9999 seconds the text is
    // 59.499998 and nothing carries. In the carry cases 59.99999 seconds give 59.99999983 minutes,
    // which would be written 60.0, so the minutes become 00.0 and the degrees go up by one.
    run_cases(&convert_from_dms, {
        {"worked example",
         {{C::DmsLatitudeDegrees, "45"}, {C::DmsLatitudeMinutes, "30"}, {C::DmsLatitudeSeconds, "15"}, {C::DmsLongitudeDegrees, "122"}, {C::DmsLongitudeMinutes, "15"}, {C::DmsLongitudeSeconds, "30"}},
         {{C::DmmLatitudeDegrees, "45"}, {C::DmmLatitudeMinutes, "30.25"}, {C::DmmLongitudeDegrees, "122"}, {C::DmmLongitudeMinutes, "15.5"}, {C::DddLatitude, "45.504167"},
          {C::DddLongitude, "-122.258333"}, {C::RouteCode, "N45 30 W122 16"}}},
        {"empty minutes and seconds read as 0",
         {{C::DmsLatitudeDegrees, "45"}, {C::DmsLongitudeDegrees, "122"}},
         {{C::DmmLatitudeMinutes, "00.0"}, {C::DmmLongitudeMinutes, "00.0"}, {C::DddLatitude, "45.0"}, {C::DddLongitude, "-122.0"}}},
        {"minutes written to six decimals",
         {{C::DmsLatitudeDegrees, "45"}, {C::DmsLatitudeMinutes, "59"}, {C::DmsLatitudeSeconds, "29.99999"}, {C::DmsLongitudeDegrees, "122"}},
         {{C::DmmLatitudeMinutes, "59.5"}, {C::RouteCode, "N46 00 W122 00"}}},
        {"minutes to six decimals, no carry",
         {{C::DmsLatitudeDegrees, "45"}, {C::DmsLatitudeMinutes, "59"}, {C::DmsLatitudeSeconds, "29.9999"}, {C::DmsLongitudeDegrees, "122"}},
         {{C::DmmLatitudeMinutes, "59.499998"}, {C::RouteCode, "N45 59 W122 00"}}},
        {"minutes that would show 60.0 carry into the degrees",
         {{C::DmsLatitudeDegrees, "45"}, {C::DmsLatitudeMinutes, "59"}, {C::DmsLatitudeSeconds, "59.9999999"}, {C::DmsLongitudeDegrees, "122"},
          {C::DmsLongitudeMinutes, "59"}, {C::DmsLongitudeSeconds, "59.99999"}},
         {{C::DmmLatitudeDegrees, "46"}, {C::DmmLatitudeMinutes, "00.0"}, {C::DmmLongitudeDegrees, "123"}, {C::DmmLongitudeMinutes, "00.0"},
          {C::DddLatitude, "46.0"}, {C::DddLongitude, "-123.0"}, {C::RouteCode, "N46 00 W123 00"}}},
        {"a carry up to the pole and the antimeridian",
         {{C::DmsLatitudeDegrees, "89"}, {C::DmsLatitudeMinutes, "59"}, {C::DmsLatitudeSeconds, "59.99999"}, {C::DmsLongitudeDegrees, "179"},
          {C::DmsLongitudeMinutes, "59"}, {C::DmsLongitudeSeconds, "59.99999"}},
         {{C::DmmLatitudeDegrees, "90"}, {C::DmmLatitudeMinutes, "00.0"}, {C::DmmLongitudeDegrees, "180"}, {C::DmmLongitudeMinutes, "00.0"},
          {C::RouteCode, "N90 00 W180 00"}}},
        {"one-digit values padded only where a pattern applies",
         {{C::DmsLatitudeDegrees, "7"}, {C::DmsLatitudeMinutes, "5"}, {C::DmsLatitudeSeconds, "3"}, {C::DmsLongitudeDegrees, "9"}, {C::DmsLongitudeMinutes, "8"}, {C::DmsLongitudeSeconds, "6"}},
         {{C::DmmLatitudeDegrees, "7"}, {C::DmmLongitudeDegrees, "9"}, {C::DmmLatitudeMinutes, "05.05"}, {C::DmmLongitudeMinutes, "08.1"}, {C::DddLatitude, "07.084167"},
          {C::DddLongitude, "-09.135"}, {C::RouteCode, "N07 05 W09 08"}}},
        {"a zero longitude shows no minus sign",
         {{C::DmsLatitudeDegrees, "45"}, {C::DmsLongitudeDegrees, "0"}},
         {{C::DddLongitude, "00.0"}}},
    });
}

// The second run starts with the other rows already filled by the first. It would catch a command
// that took input from those rows, or that rewrote its own row a little differently each time.
TEST(ConvertFromDms, ClickingTwiceGivesTheSameTexts) {
    SheetModel sheet = sheet_with({{C::DmsLatitudeDegrees, "45"}, {C::DmsLatitudeMinutes, "30"}, {C::DmsLatitudeSeconds, "15"}, {C::DmsLongitudeDegrees, "122"}});
    convert_from_dms(sheet);
    const SheetModel first = sheet;
    convert_from_dms(sheet);
    for (Control field : kFields) EXPECT_EQ(sheet.text(field), first.text(field));
}

// A row that is no north-west position is refused before anything is
// written: the message names the first refused field as the window shows it
// and quotes its text, the other rows are emptied, and the route code of the
// earlier position is emptied and hidden. The row typed keeps its texts.
struct Refusal {
    const char* story;
    Command command;
    // Must not be empty, and its fields must all belong to one row: after_a_conversion and
    // run_refusals take the row from the first entry.
    Texts row;  // the command's own row, typed over the earlier position
    Control named;
    std::string quoted;  // the named field's text as the message quotes it
};

// Every case starts after a successful conversion of another position, so
// that every field of every row holds an earlier answer.
SheetModel after_a_conversion(const Texts& own_row) {
    // 22.32 / 60 = 0.372 and 55.56 / 60 = 0.926 give the minutes 36.372 and 19.926, hence the code
    // N47 36 W122 20 that run_refusals looks for. A change of this position needs a change there.
    SheetModel sheet = sheet_with({{C::DmsLatitudeDegrees, "47"}, {C::DmsLatitudeMinutes, "36"},
                                   {C::DmsLatitudeSeconds, "22.32"}, {C::DmsLongitudeDegrees, "122"},
                                   {C::DmsLongitudeMinutes, "19"}, {C::DmsLongitudeSeconds, "55.56"}});
    convert_from_dms(sheet);
    const Row row = info(own_row.front().first).row;
    // Emptied before the case's texts go in. Otherwise a field the case leaves out, such as the
    // seconds in "minutes of 75", would still hold 22.32, and the row would not be the one the
    // case describes.
    for (Control field : kFields) {
        if (info(field).row == row) sheet.write_text(field, "");
    }
    for (const auto& [field, text] : own_row) sheet.write_text(field, text);
    return sheet;
}

void run_refusals(const std::vector<Refusal>& cases) {
    for (const Refusal& c : cases) {
        SheetModel sheet = after_a_conversion(c.row);
        // This checks the setup, not the command: without an earlier answer on the sheet, the
        // later checks for emptied texts would prove nothing. ASSERT leaves the function at once,
        // so the remaining cases are not run either.
        ASSERT_EQ(sheet.text(C::RouteCode), "N47 36 W122 20") << c.story;
        ASSERT_EQ(sheet.text(C::PlaceLine), "on the coast of Washington, United States") << c.story;
        // Copied after the case's row was typed, so it holds the very texts the refusal must leave
        // alone.
        const SheetModel before = sheet;
        try {
            c.command(sheet);
            ADD_FAILURE() << c.story << ": no failure";
        } catch (const NumberError& e) {
            EXPECT_EQ(e.kind(), FailureKind::NotAPosition) << c.story;
            // Just the start of the message is compared, as rfind from position 0 can match
            // nowhere else. So quoted may end with the quoted text, or run on into the explanation
            // where a case is about that wording.
            const std::string names = std::string(info(c.named).role) + " holds " + c.quoted;
            EXPECT_EQ(std::string(e.what()).rfind(names, 0), 0U) << c.story << ": " << e.what();
        }
        const Row own_row = info(c.row.front().first).row;
        for (Control field : kFields) {
            const Row row = info(field).row;
            if (row == own_row) {
                EXPECT_EQ(sheet.text(field), before.text(field)) << c.story << ": " << name_of(field);
            } else {
                EXPECT_EQ(sheet.text(field), "") << c.story << ": " << name_of(field);
            }
        }
        EXPECT_FALSE(sheet.visible(Control::RouteCode)) << c.story;
        EXPECT_FALSE(sheet.visible(Control::RouteCaption)) << c.story;
        EXPECT_FALSE(sheet.visible(Control::PlaceLine)) << c.story;
        EXPECT_EQ(sheet.text(C::PlaceLine), "") << c.story << ": the earlier position's place";
    }
}

const std::string kNearMax = digits("179", 309);  // 1.79e308
const std::string kE308 = digits("1", 309);       // 1e308
const std::string kBeyond = digits("2", 310);     // 2e309, beyond a double
// A text of 309 characters is quoted by its first 24 and its length. This constant reads kNearMax
// and must stay below it, since such variables are initialised in the order they are written in
// the file.
const std::string kLongQuoted = [] {
    return "“" + kNearMax.substr(0, 24) + "... (309 characters)”";
}();

// Texts that the conversions once read as numbers and went on with, and
// values that once reached the number rules' own limits: each is refused
// before the first step.
TEST(ConvertFromDms, ARowThatIsNoPositionIsRefused) {
    // With several bad fields the first in the row is named: abc in the latitude wins over x1 in
    // the longitude. In the two cases past a limit each field is acceptable by itself and the sum
    // is refused: 90 degrees and 30 minutes make 90.5, and 180 degrees with 0.000001 seconds is
    // already too much. The field that crosses the limit is named. The hints for fractions are
    // worked out: 0.99 * 60 = 59.4 minutes, and 0.75 * 60 = 45 seconds.
    run_refusals({
        {"seconds of 60 or more", &convert_from_dms,
         {{C::DmsLatitudeDegrees, "45"}, {C::DmsLatitudeMinutes, "30"}, {C::DmsLatitudeSeconds, "90"}, {C::DmsLongitudeDegrees, "122"}},
         C::DmsLatitudeSeconds, "“90”"},
        {"minutes of 75", &convert_from_dms,
         {{C::DmsLatitudeDegrees, "45"}, {C::DmsLatitudeMinutes, "75"}, {C::DmsLongitudeDegrees, "122"}},
         C::DmsLatitudeMinutes, "“75”"},
        {"negative latitude degrees", &convert_from_dms,
         {{C::DmsLatitudeDegrees, "-45"}, {C::DmsLatitudeMinutes, "30"}, {C::DmsLongitudeDegrees, "122"}},
         C::DmsLatitudeDegrees, "“-45”"},
        {"negative longitude degrees", &convert_from_dms,
         {{C::DmsLatitudeDegrees, "45"}, {C::DmsLongitudeDegrees, "-122"}, {C::DmsLongitudeMinutes, "30"}},
         C::DmsLongitudeDegrees, "“-122”"},
        {"degrees that are no number", &convert_from_dms,
         {{C::DmsLatitudeDegrees, "abc"}, {C::DmsLatitudeMinutes, "30"}, {C::DmsLongitudeDegrees, "x1"}},
         C::DmsLatitudeDegrees, "“abc”, which would be read as 0"},
        {"minutes near the largest double", &convert_from_dms,
         {{C::DmsLatitudeDegrees, "45"}, {C::DmsLatitudeMinutes, kNearMax}, {C::DmsLatitudeSeconds, kE308}, {C::DmsLongitudeDegrees, "122"}},
         C::DmsLatitudeMinutes, kLongQuoted},
        {"longitude minutes near the largest double", &convert_from_dms,
         {{C::DmsLatitudeDegrees, "45"}, {C::DmsLongitudeDegrees, "122"}, {C::DmsLongitudeMinutes, kNearMax}, {C::DmsLongitudeSeconds, kE308}},
         C::DmsLongitudeMinutes, kLongQuoted},
        {"degrees near the largest double", &convert_from_dms,
         {{C::DmsLatitudeDegrees, kNearMax}, {C::DmsLatitudeMinutes, kE308}, {C::DmsLongitudeDegrees, "122"}},
         C::DmsLatitudeDegrees, kLongQuoted},
        {"a number beyond a double in the seconds", &convert_from_dms,
         {{C::DmsLatitudeDegrees, "45"}, {C::DmsLatitudeSeconds, kBeyond}, {C::DmsLongitudeDegrees, "122"}},
         C::DmsLatitudeSeconds, "“" + kBeyond.substr(0, 24) + "... (310 characters)”, which can't be read"},
        {"minutes of 40000, named where they were typed", &convert_from_dms,
         {{C::DmsLatitudeDegrees, "45"}, {C::DmsLatitudeMinutes, "40000"}, {C::DmsLongitudeDegrees, "122"}},
         C::DmsLatitudeMinutes, "“40000”: minutes stay below 60"},
        {"minutes past the pole", &convert_from_dms,
         {{C::DmsLatitudeDegrees, "90"}, {C::DmsLatitudeMinutes, "30"}, {C::DmsLongitudeDegrees, "122"}},
         C::DmsLatitudeMinutes, "“30”, which takes the latitude beyond 90 degrees"},
        {"seconds past the antimeridian", &convert_from_dms,
         {{C::DmsLatitudeDegrees, "45"}, {C::DmsLongitudeDegrees, "180"}, {C::DmsLongitudeSeconds, "0.000001"}},
         C::DmsLongitudeSeconds, "“0.000001”, which takes the longitude beyond 180 degrees"},
        {"degrees with a fraction, where they are whole", &convert_from_dms,
         {{C::DmsLatitudeDegrees, "89.99"}, {C::DmsLatitudeMinutes, "1"}, {C::DmsLongitudeDegrees, "122"}},
         C::DmsLatitudeDegrees, "“89.99”: degrees are whole numbers in this row. 89.99 degrees is 89 degrees 59.4 minutes: type 89 and 59.4 in the DMm row, or use the Ddd row."},
        {"minutes with a fraction, where they are whole", &convert_from_dms,
         {{C::DmsLatitudeDegrees, "45"}, {C::DmsLatitudeMinutes, "30.75"}, {C::DmsLongitudeDegrees, "122"}},
         C::DmsLatitudeMinutes, "“30.75”: minutes are whole numbers in this row. 30.75 minutes is 30 minutes 45 seconds: type 30 and 45, or use the DMm row."},
    });
}

// At the limits: a position on the pole or the antimeridian converts, and so
// does one that only rounding carries there.
TEST(ConvertFromDms, ThePoleAndTheAntimeridianConvert) {
    // 59.99 seconds give 59.999833 minutes, which six decimals can still write below 60, so the
    // DMm row does not carry. The route code does: 59.999833 and 59.5 both round to 60, which
    // turns 89 into 90 and 179 into 180.
    run_cases(&convert_from_dms, {
        {"90 and 180 exactly",
         {{C::DmsLatitudeDegrees, "90"}, {C::DmsLatitudeMinutes, "00"}, {C::DmsLatitudeSeconds, "00.0"}, {C::DmsLongitudeDegrees, "180"}},
         {{C::DddLatitude, "90.0"}, {C::DddLongitude, "-180.0"}, {C::RouteCode, "N90 00 W180 00"}}},
        {"carried to 90 and 180 by rounding",
         {{C::DmsLatitudeDegrees, "89"}, {C::DmsLatitudeMinutes, "59"}, {C::DmsLatitudeSeconds, "59.99"}, {C::DmsLongitudeDegrees, "179"},
          {C::DmsLongitudeMinutes, "59"}, {C::DmsLongitudeSeconds, "30"}},
         {{C::DmmLatitudeMinutes, "59.999833"}, {C::DmmLongitudeMinutes, "59.5"}, {C::RouteCode, "N90 00 W180 00"}}},
    });
}

// The DMS row splits the minutes: 30.5 gives 30 and 0.5 * 60 = 30.0 seconds, 59.7 gives 59 and
// 42.0. The route code rounds them instead, so 59.7 becomes 60 and carries to N46 00 while the DMS
// minutes stay at 59.
TEST(ConvertFromDmm, FillsTheOtherRowsAndTheRouteCode) {
    // 0.9999999999 * 60 = 59.999999994 seconds would show as 60.0, so 30.9999999999 minutes become
    // 31 and 00.0. From 59.9999999999 the carry runs on into the degrees, 45 to 46 and 179 to 180.
    // Copied degrees keep the text typed, 7, where the Ddd row writes 07.0.
    run_cases(&convert_from_dmm, {
        {"worked example",
         {{C::DmmLatitudeDegrees, "45"}, {C::DmmLatitudeMinutes, "30.5"}, {C::DmmLongitudeDegrees, "122"}, {C::DmmLongitudeMinutes, "15.25"}},
         {{C::DmsLatitudeDegrees, "45"}, {C::DmsLongitudeDegrees, "122"}, {C::DmsLatitudeMinutes, "30"}, {C::DmsLongitudeMinutes, "15"}, {C::DmsLatitudeSeconds, "30.0"},
          {C::DmsLongitudeSeconds, "15.0"}, {C::DddLatitude, "45.508333"}, {C::DddLongitude, "-122.254167"}, {C::RouteCode, "N45 30 W122 15"}}},
        {"degrees are copied, not padded",
         {{C::DmmLatitudeDegrees, "7"}, {C::DmmLongitudeDegrees, "9"}},
         {{C::DmsLatitudeDegrees, "7"}, {C::DmsLongitudeDegrees, "9"}, {C::DddLatitude, "07.0"}, {C::DddLongitude, "-09.0"}}},
        {"empty minutes read as 0",
         {{C::DmmLatitudeDegrees, "45"}, {C::DmmLongitudeDegrees, "122"}},
         {{C::DmsLatitudeMinutes, "00"}, {C::DmsLatitudeSeconds, "00.0"}, {C::DddLatitude, "45.0"}}},
        {"minutes just below a whole number",
         {{C::DmmLatitudeDegrees, "45"}, {C::DmmLatitudeMinutes, "59.7"}, {C::DmmLongitudeDegrees, "122"}},
         {{C::DmsLatitudeMinutes, "59"}, {C::DmsLatitudeSeconds, "42.0"}, {C::DddLatitude, "45.995"}, {C::RouteCode, "N46 00 W122 00"}}},
        {"seconds that would show 60.0 carry into the minutes",
         {{C::DmmLatitudeDegrees, "45"}, {C::DmmLatitudeMinutes, "30.9999999999"}, {C::DmmLongitudeDegrees, "122"}},
         {{C::DmsLatitudeMinutes, "31"}, {C::DmsLatitudeSeconds, "00.0"}, {C::DddLatitude, "45.516667"}}},
        {"and on into the degrees",
         {{C::DmmLatitudeDegrees, "45"}, {C::DmmLatitudeMinutes, "59.9999999999"}, {C::DmmLongitudeDegrees, "179"},
          {C::DmmLongitudeMinutes, "59.9999999999"}},
         {{C::DmsLatitudeDegrees, "46"}, {C::DmsLatitudeMinutes, "00"}, {C::DmsLatitudeSeconds, "00.0"}, {C::DmsLongitudeDegrees, "180"},
          {C::DmsLongitudeMinutes, "00"}, {C::DmsLongitudeSeconds, "00.0"}, {C::RouteCode, "N46 00 W180 00"}}},
    });
}

TEST(ConvertFromDmm, ARowThatIsNoPositionIsRefused) {
    // Minutes of -0.00000000000000001 would vanish in a double once added to 45 degrees, so they
    // have to be judged before the sum is made. Minutes of 60 are refused here although the route
    // step on its own would carry them. The values 40000 and -40000 do not fit sixteen bits, yet
    // must be refused as no position, just as 75 is.
    run_refusals({
        {"negative minutes", &convert_from_dmm,
         {{C::DmmLatitudeDegrees, "45"}, {C::DmmLatitudeMinutes, "-5.5"}, {C::DmmLongitudeDegrees, "122"}},
         C::DmmLatitudeMinutes, "“-5.5”: this field is written without a sign; the row says North or West. Remove the minus sign."},
        {"minutes a hair below zero", &convert_from_dmm,
         {{C::DmmLatitudeDegrees, "45"}, {C::DmmLatitudeMinutes, "-0.00000000000000001"}, {C::DmmLongitudeDegrees, "122"}},
         C::DmmLatitudeMinutes, "“-0.00000000000000001”"},
        {"minutes of 60, which a route code would carry", &convert_from_dmm,
         {{C::DmmLatitudeDegrees, "45"}, {C::DmmLatitudeMinutes, "60"}, {C::DmmLongitudeDegrees, "122"}},
         C::DmmLatitudeMinutes, "“60”"},
        {"minutes of 75", &convert_from_dmm,
         {{C::DmmLatitudeDegrees, "45"}, {C::DmmLatitudeMinutes, "75"}, {C::DmmLongitudeDegrees, "122"}},
         C::DmmLatitudeMinutes, "“75”"},
        {"a negative latitude", &convert_from_dmm,
         {{C::DmmLatitudeDegrees, "-45"}, {C::DmmLatitudeMinutes, "30"}, {C::DmmLongitudeDegrees, "122"}},
         C::DmmLatitudeDegrees, "“-45”"},
        {"negative longitude degrees", &convert_from_dmm,
         {{C::DmmLatitudeDegrees, "45"}, {C::DmmLongitudeDegrees, "-10"}, {C::DmmLongitudeMinutes, "0"}},
         C::DmmLongitudeDegrees, "“-10”"},
        {"minutes of 40000", &convert_from_dmm,
         {{C::DmmLatitudeDegrees, "45"}, {C::DmmLatitudeMinutes, "40000"}, {C::DmmLongitudeDegrees, "122"}},
         C::DmmLatitudeMinutes, "“40000”"},
        {"longitude minutes of -40000", &convert_from_dmm,
         {{C::DmmLatitudeDegrees, "45"}, {C::DmmLongitudeDegrees, "122"}, {C::DmmLongitudeMinutes, "-40000"}},
         C::DmmLongitudeMinutes, "“-40000”"},
        {"degrees and minutes near the largest double", &convert_from_dmm,
         {{C::DmmLatitudeDegrees, kNearMax}, {C::DmmLatitudeMinutes, kNearMax}, {C::DmmLongitudeDegrees, "122"}},
         C::DmmLatitudeDegrees, kLongQuoted},
        {"longitude degrees near the largest double", &convert_from_dmm,
         {{C::DmmLatitudeDegrees, "45"}, {C::DmmLongitudeDegrees, kNearMax}, {C::DmmLongitudeMinutes, kNearMax}},
         C::DmmLongitudeDegrees, kLongQuoted},
        {"latitude minutes beyond a double", &convert_from_dmm,
         {{C::DmmLatitudeDegrees, "45"}, {C::DmmLatitudeMinutes, kBeyond}, {C::DmmLongitudeDegrees, "122"}},
         C::DmmLatitudeMinutes, "“" + kBeyond.substr(0, 24)},
        {"minutes past the antimeridian", &convert_from_dmm,
         {{C::DmmLatitudeDegrees, "45"}, {C::DmmLongitudeDegrees, "180"}, {C::DmmLongitudeMinutes, "0.5"}},
         C::DmmLongitudeMinutes, "“0.5”, which takes the longitude beyond 180 degrees"},
    });
}

// Each step down multiplies the fraction by 60: 0.508333 gives 30.49998 minutes, and 0.49998 gives
// 29.9988 seconds. This command also writes to its own row: a positive longitude gets a minus sign
// with its digits kept, 122.1234567 becoming -122.1234567, while 0 stays as typed.
TEST(ConvertFromDdd, FillsTheOtherRowsAndTheRouteCode) {
    // 45.999999999 gives 59.99999994 minutes, which would show as 60.0, so both other rows go to
    // 46 degrees and zero. 45.9999999 gives 59.999994, which can be written, and 59.99964 seconds;
    // there just the route code carries. A longitude of -0.5 gives 00 degrees and 30.0 minutes, as
    // those rows show no sign.
    run_cases(&convert_from_ddd, {
        {"worked example",
         {{C::DddLatitude, "45.508333"}, {C::DddLongitude, "-122.254167"}},
         {{C::DddLongitude, "-122.254167"}, {C::DmsLatitudeDegrees, "45"}, {C::DmmLatitudeDegrees, "45"}, {C::DmsLongitudeDegrees, "122"}, {C::DmmLongitudeDegrees, "122"},
          {C::DmmLatitudeMinutes, "30.49998"}, {C::DmmLongitudeMinutes, "15.25002"}, {C::DmsLatitudeMinutes, "30"}, {C::DmsLongitudeMinutes, "15"},
          {C::DmsLatitudeSeconds, "29.9988"}, {C::DmsLongitudeSeconds, "15.0012"}, {C::RouteCode, "N45 30 W122 15"}}},
        {"a positive longitude is turned west first",
         {{C::DddLatitude, "45.5"}, {C::DddLongitude, "122.25"}},
         {{C::DddLongitude, "-122.25"}, {C::DmsLatitudeDegrees, "45"}, {C::DmmLatitudeDegrees, "45"}, {C::DmsLongitudeDegrees, "122"}, {C::DmmLongitudeDegrees, "122"},
          {C::DmmLatitudeMinutes, "30.0"}, {C::DmmLongitudeMinutes, "15.0"}, {C::DmsLatitudeMinutes, "30"}, {C::DmsLongitudeMinutes, "15"}, {C::DmsLatitudeSeconds, "00.0"},
          {C::DmsLongitudeSeconds, "00.0"}, {C::RouteCode, "N45 30 W122 15"}}},
        {"a zero longitude stays and shows no minus signs",
         {{C::DddLatitude, "45"}, {C::DddLongitude, "0"}},
         {{C::DddLongitude, "0"}, {C::DmsLongitudeDegrees, "00"}, {C::DmmLongitudeDegrees, "00"}, {C::DmmLongitudeMinutes, "00.0"}, {C::DmsLongitudeMinutes, "00"}, {C::DmsLongitudeSeconds, "00.0"}}},
        {"a longitude between -1 and 0",
         {{C::DddLatitude, "45"}, {C::DddLongitude, "-0.5"}},
         {{C::DmsLongitudeDegrees, "00"}, {C::DmmLongitudeDegrees, "00"}, {C::DmmLongitudeMinutes, "30.0"}, {C::DmsLongitudeMinutes, "30"}, {C::DmsLongitudeSeconds, "00.0"}}},
        {"a positive longitude is turned west with every digit kept",
         {{C::DddLatitude, "45"}, {C::DddLongitude, "122.1234567"}},
         {{C::DddLongitude, "-122.1234567"}, {C::DmmLongitudeMinutes, "07.407402"}, {C::DmsLongitudeSeconds, "24.44412"}}},
        {"a negative longitude keeps every digit",
         {{C::DddLatitude, "45"}, {C::DddLongitude, "-122.1234567"}},
         {{C::DddLongitude, "-122.1234567"}, {C::DmmLongitudeMinutes, "07.407402"}, {C::DmsLongitudeSeconds, "24.44412"}}},
        {"a latitude between 0 and 1",
         {{C::DddLatitude, "0.5"}, {C::DddLongitude, "-122"}},
         {{C::DmsLatitudeDegrees, "00"}, {C::DmmLatitudeDegrees, "00"}, {C::DmmLatitudeMinutes, "30.0"}}},
        {"minutes that would show 60.0 carry into the degrees of both rows",
         {{C::DddLatitude, "45.999999999"}, {C::DddLongitude, "-179.99999999999"}},
         {{C::DmsLatitudeDegrees, "46"}, {C::DmmLatitudeDegrees, "46"}, {C::DmmLatitudeMinutes, "00.0"}, {C::DmsLatitudeMinutes, "00"}, {C::DmsLatitudeSeconds, "00.0"},
          {C::DmsLongitudeDegrees, "180"}, {C::DmmLongitudeDegrees, "180"}, {C::DmmLongitudeMinutes, "00.0"}, {C::RouteCode, "N46 00 W180 00"}}},
        {"minutes just below 60",
         {{C::DddLatitude, "45.9999999"}, {C::DddLongitude, "-122"}},
         {{C::DmmLatitudeMinutes, "59.999994"}, {C::DmsLatitudeMinutes, "59"}, {C::DmsLatitudeSeconds, "59.99964"}, {C::RouteCode, "N46 00 W122 00"}}},
        {"whole numbers give zero minutes and seconds",
         {{C::DddLatitude, "45"}, {C::DddLongitude, "-122"}},
         {{C::DmmLatitudeMinutes, "00.0"}, {C::DmmLongitudeMinutes, "00.0"}, {C::DmsLatitudeSeconds, "00.0"}, {C::DmsLongitudeSeconds, "00.0"}}},
    });
}

// Two cases guard the order of checking and turning: 200.25 with a good latitude, and 5 with a
// latitude beyond a double. run_refusals compares the row with its copy, so a longitude already
// turned into -200.25 or -5 would fail there.
TEST(ConvertFromDdd, ARowThatIsNoPositionIsRefusedBeforeTheLongitudeIsTurned) {
    // 90.000000000000000000001 reads as exactly 90, since doubles near 90 lie about 1.4e-14 apart.
    // The refusal therefore has to come from the digits of the text, not from the number read.
    run_refusals({
        {"a longitude that is no number", &convert_from_ddd,
         {{C::DddLatitude, "45"}, {C::DddLongitude, "abc"}},
         C::DddLongitude, "“abc”, which would be read as 0"},
        {"a blank longitude", &convert_from_ddd,
         {{C::DddLatitude, "45"}, {C::DddLongitude, " "}},
         C::DddLongitude, "“ ”, which would be read as 0: the field holds only blanks."},
        {"a negative latitude", &convert_from_ddd,
         {{C::DddLatitude, "-44.5"}, {C::DddLongitude, "-122"}},
         C::DddLatitude, "“-44.5”"},
        {"a latitude a hair below zero", &convert_from_ddd,
         {{C::DddLatitude, "-0.00000000000000001"}, {C::DddLongitude, "-122"}},
         C::DddLatitude, "“-0.00000000000000001”"},
        {"a longitude beyond 180, not turned", &convert_from_ddd,
         {{C::DddLatitude, "45"}, {C::DddLongitude, "200.25"}},
         C::DddLongitude, "“200.25”"},
        {"a longitude beyond a double", &convert_from_ddd,
         {{C::DddLatitude, "45"}, {C::DddLongitude, kBeyond}},
         C::DddLongitude, "“" + kBeyond.substr(0, 24)},
        {"a latitude beyond a double, the longitude not turned", &convert_from_ddd,
         {{C::DddLatitude, kBeyond}, {C::DddLongitude, "5"}},
         C::DddLatitude, "“" + kBeyond.substr(0, 24)},
        {"beyond 90 only in digits a double drops", &convert_from_ddd,
         {{C::DddLatitude, "90.000000000000000000001"}, {C::DddLongitude, "-122"}},
         C::DddLatitude, "“90.000000000000000000001”"},
    });
}

// The four texts go into the DMm row as latitude degrees and minutes, then longitude degrees and
// minutes. An empty code means that the step must write an empty text.
struct RouteCase {
    const char* text7;
    const char* text8;
    const char* text9;
    const char* text10;
    const char* code;
};

// Minutes are rounded first, halves to even: 59.5 and 60.5 both give 60, written as 00 with one
// added to the degrees. 60.6 gives 61, which like 75 leaves the whole code empty. -0.6 becomes -01
// and -0.4 becomes 00; an empty text and abc count as 0. The carry adds one below zero too, so -5
// with 59.5 gives -04.
TEST(RouteStep, ComposesEveryCarryCase) {
    const RouteCase cases[] = {
        {"45", "30.25", "122", "15.5", "N45 30 W122 16"},
        {"45", "30.25", "122", "59.75", "N45 30 W123 00"},
        {"45", "59.5", "122", "15.5", "N46 00 W122 16"},
        {"45", "59.75", "122", "59.833333", "N46 00 W123 00"},
        {"45", "58.5", "122", "07.25", "N45 58 W122 07"},
        {"05", "00.0", "09", "00.0", "N05 00 W09 00"},
        {"89", "59.5", "179", "59.5", "N90 00 W180 00"},
        {"45", "60.5", "122", "15.5", "N46 00 W122 16"},
        {"45", "60.6", "122", "15.5", ""},
        {"45", "75.0", "122", "15.5", ""},
        {"45", "15", "122", "61", ""},
        {"45", "-0.6", "122", "15.5", "N45 -01 W122 16"},
        {"45", "-0.4", "122", "15.5", "N45 00 W122 16"},
        {"45", "", "122", "", "N45 00 W122 00"},
        {"abc", "1", "9", "2", "N00 01 W09 02"},
        {"45.7", "1", "122", "2", "N46 01 W122 02"},
        {"-5", "59.5", "-10", "59.5", "N-04 00 W-09 00"},
    };
    for (const RouteCase& c : cases) {
        // The code field starts with a text of its own, so that an empty result has to be written
        // and not merely left standing.
        SheetModel sheet = sheet_with({{C::DmmLatitudeDegrees, c.text7}, {C::DmmLatitudeMinutes, c.text8}, {C::DmmLongitudeDegrees, c.text9},
                                       {C::DmmLongitudeMinutes, c.text10}, {C::RouteCode, "earlier"}});
        SheetStore store(sheet);
        write_route_code(store);
        EXPECT_EQ(sheet.text(C::RouteCode), c.code) << c.text7 << ' ' << c.text8 << ' ' << c.text9 << ' ' << c.text10;
        EXPECT_TRUE(sheet.visible(Control::RouteCode));
        EXPECT_TRUE(sheet.visible(Control::RouteCaption));
    }
}

// The route code writes its small whole numbers straight; every one of them,
// and the numbers beside that range, as the whole-number pattern writes them.
TEST(RouteStep, WritesEveryDegreeAsTheWholeNumberPatternDoes) {
    const auto whole = [](double x) { return format_number(x, kWholeNumber); };
    // These are the values a direct way of writing could get wrong: negative zero, negative
    // numbers, fractions that round, such as 999.5 at the upper end, and numbers of more than
    // three digits.
    std::vector<double> degrees{-0.0, -1.0, 0.5, 998.5, 999.4, 999.5, 1000.0, 1e20, -179.0};
    for (int d = 0; d < 1000; ++d) degrees.push_back(d);
    for (double d : degrees) {
        for (std::int16_t m : {std::int16_t{0}, std::int16_t{7}, std::int16_t{59}, std::int16_t{60}, std::int16_t{-1}}) {
            // Sixty minutes are expected as 00, with one added to the degrees before they are
            // rounded: 45 gives N46 00 W46 00, and 0.5 is written as 1.5 would be. With 1009
            // degree values and 5 minute values this makes 5045 comparisons.
            const std::string minutes = m == 60 ? " 00" : " " + whole(m);
            const std::string latitude = "N" + (m == 60 ? whole(d + 1.0) : whole(d)) + minutes;
            const std::string longitude = " W" + (m == 60 ? whole(d + 1.0) : whole(d)) + minutes;
            EXPECT_EQ(route_code_text(d, m, d, m), latitude + longitude) << d << ' ' << m;
        }
    }
}

TEST(RouteStep, MinutesOutsideSixteenBitsFailWithoutWritingOrShowing) {
    // Sixteen bits hold -32768 to 32767, so 40000 and -40000 do not fit. The bad value stands once
    // in the latitude and twice in the longitude. In the third pair 75 would by itself give an
    // empty code, but the longitude must still fail.
    for (const auto& [lat, lon] : {std::pair{"40000", "15"}, std::pair{"15", "-40000"}, std::pair{"75", "40000"}}) {
        SheetModel sheet = sheet_with({{C::DmmLatitudeDegrees, "45"}, {C::DmmLatitudeMinutes, lat}, {C::DmmLongitudeDegrees, "122"}, {C::DmmLongitudeMinutes, lon},
                                       {C::RouteCode, "earlier"}});
        // Told as a position, not as a limit of the machine.
        try {
            SheetStore store(sheet);
            write_route_code(store);
            ADD_FAILURE() << lat << ' ' << lon << ": no failure";
        } catch (const NumberError& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind("Degrees Minutes.decimalminutes, ", 0), 0U) << message;
            EXPECT_EQ(message.find("32767"), std::string::npos) << message;
        }
        // Both minutes have to be read before the first write: with 15 and -40000 the latitude is
        // acceptable, and a step that wrote as it went would already have replaced the earlier
        // code.
        EXPECT_EQ(sheet.text(C::RouteCode), "earlier");
        EXPECT_EQ(sheet.text(C::PlaceLine), "");
        EXPECT_FALSE(sheet.visible(Control::RouteCode));
        EXPECT_FALSE(sheet.visible(Control::RouteCaption));
        EXPECT_FALSE(sheet.visible(Control::PlaceLine));
    }
}

}  // namespace
}  // namespace vemlor
