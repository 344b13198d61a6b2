#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "conversions/convert_commands.hpp"
#include "conversions/route_code.hpp"
#include "number_text/number_error.hpp"
#include "sheet/event_routing.hpp"
#include "sheet_fixture.hpp"

namespace vemlor {
namespace {

using C = Control;
using testing::digits;
using testing::expect_texts;
using testing::sheet_with;
using testing::Texts;

struct Conversion {
    const char* story;
    Texts before;
    Texts after;
};

void run_cases(Handler command, const std::vector<Conversion>& cases) {
    for (const Conversion& c : cases) {
        SheetModel sheet = sheet_with(c.before);
        command(sheet);
        expect_texts(sheet, c.after, c.story);
        EXPECT_TRUE(sheet.route_code_visible()) << c.story;
        EXPECT_TRUE(sheet.route_label_visible()) << c.story;
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(sheet.enabled(button_at(static_cast<std::size_t>(i)))) << c.story;
    }
}

TEST(ConvertFromDms, FillsTheOtherRowsAndTheRouteCode) {
    run_cases(&Command1_Click, {
        {"worked example",
         {{C::Text1, "45"}, {C::Text2, "30"}, {C::Text3, "15"}, {C::Text4, "122"}, {C::Text5, "15"}, {C::Text6, "30"}},
         {{C::Text7, "45"}, {C::Text8, "30.25"}, {C::Text9, "122"}, {C::Text10, "15.5"}, {C::Text11, "45.504167"},
          {C::Text12, "-122.258333"}, {C::Text13, "N45 30 W122 16"}}},
        {"empty minutes and seconds read as 0",
         {{C::Text1, "45"}, {C::Text4, "122"}},
         {{C::Text8, "00.0"}, {C::Text10, "00.0"}, {C::Text11, "45.0"}, {C::Text12, "-122.0"}}},
        {"seconds of 60 or more are divided",
         {{C::Text1, "45"}, {C::Text2, "30"}, {C::Text3, "90"}, {C::Text4, "122"}},
         {{C::Text8, "31.5"}, {C::Text11, "45.525"}}},
        {"negative degrees take the minutes added",
         {{C::Text1, "-45"}, {C::Text2, "30"}, {C::Text4, "122"}},
         {{C::Text11, "-44.5"}}},
        {"negative longitude degrees come out positive",
         {{C::Text1, "45"}, {C::Text4, "-122"}, {C::Text5, "30"}},
         {{C::Text9, "-122"}, {C::Text10, "30.0"}, {C::Text12, "121.5"}}},
        {"minutes written to six decimals",
         {{C::Text1, "45"}, {C::Text2, "59"}, {C::Text3, "29.99999"}, {C::Text4, "122"}},
         {{C::Text8, "59.5"}, {C::Text13, "N46 00 W122 00"}}},
        {"minutes to six decimals, no carry",
         {{C::Text1, "45"}, {C::Text2, "59"}, {C::Text3, "29.9999"}, {C::Text4, "122"}},
         {{C::Text8, "59.499998"}, {C::Text13, "N45 59 W122 00"}}},
        {"seconds just below 60 write minutes of 60.0",
         {{C::Text1, "45"}, {C::Text2, "59"}, {C::Text3, "59.9999999"}, {C::Text4, "122"}},
         {{C::Text7, "45"}, {C::Text8, "60.0"}, {C::Text13, "N46 00 W122 00"}}},
        {"one-digit values padded only where a pattern applies",
         {{C::Text1, "7"}, {C::Text2, "5"}, {C::Text3, "3"}, {C::Text4, "9"}, {C::Text5, "8"}, {C::Text6, "6"}},
         {{C::Text7, "7"}, {C::Text9, "9"}, {C::Text8, "05.05"}, {C::Text10, "08.1"}, {C::Text11, "07.084167"},
          {C::Text12, "-09.135"}, {C::Text13, "N07 05 W09 08"}}},
        {"degrees that are no number are copied and count as 0",
         {{C::Text1, "abc"}, {C::Text2, "30"}, {C::Text4, "x1"}},
         {{C::Text7, "abc"}, {C::Text9, "x1"}, {C::Text11, "00.5"}, {C::Text12, "00.0"}, {C::Text13, "N00 30 W00 00"}}},
        {"a zero longitude shows no minus sign",
         {{C::Text1, "45"}, {C::Text4, "0"}},
         {{C::Text12, "00.0"}}},
    });
}

TEST(ConvertFromDms, MinutesOfSeventyFiveHaveNoRouteCode) {
    SheetModel sheet = sheet_with({{C::Text1, "45"}, {C::Text2, "75"}, {C::Text4, "122"}, {C::Text13, "N01 01 W01 01"}});
    Command1_Click(sheet);
    expect_texts(sheet, {{C::Text7, "45"}, {C::Text8, "75.0"}, {C::Text11, "46.25"}}, "75 minutes");
    // The code of an earlier position must not stand beside this one.
    EXPECT_EQ(sheet.text(C::Text13), "");
    EXPECT_TRUE(sheet.route_code_visible());
    EXPECT_TRUE(sheet.route_label_visible());
}

TEST(ConvertFromDms, ClickingTwiceGivesTheSameTexts) {
    SheetModel sheet = sheet_with({{C::Text1, "45"}, {C::Text2, "30"}, {C::Text3, "15"}, {C::Text4, "122"}});
    Command1_Click(sheet);
    const SheetModel first = sheet;
    Command1_Click(sheet);
    for (std::size_t i = 0; i < kFieldCount; ++i) EXPECT_EQ(sheet.text(field_at(i)), first.text(field_at(i)));
}

// A failing step writes nothing; what came before it stays, nothing after runs.
struct Failure {
    const char* story;
    Handler command;
    Texts before;
    Texts after;  // every field listed: written ones with their new text, the rest as before
    FailureKind kind;
    const char* field_named;
};

void run_failures(const std::vector<Failure>& cases) {
    for (const Failure& c : cases) {
        SheetModel sheet = sheet_with(c.before);
        try {
            c.command(sheet);
            ADD_FAILURE() << c.story << ": no failure";
        } catch (const NumberError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.story;
            EXPECT_NE(std::string(e.what()).find(c.field_named), std::string::npos) << c.story << ": " << e.what();
        }
        expect_texts(sheet, c.after, c.story);
        EXPECT_FALSE(sheet.route_code_visible()) << c.story;
        EXPECT_FALSE(sheet.route_label_visible()) << c.story;
    }
}

const std::string kNearMax = digits("179", 309);  // 1.79e308
const std::string kE308 = digits("1", 309);       // 1e308
const std::string kBeyond = digits("2", 310);     // 2e309, beyond a double

TEST(ConvertFromDms, FailingStepsStopTheCommand) {
    const Texts old{{C::Text7, "o7"}, {C::Text8, "o8"}, {C::Text9, "o9"}, {C::Text10, "o10"},
                    {C::Text11, "o11"}, {C::Text12, "o12"}, {C::Text13, "o13"}};
    auto with = [&](Texts dms) { Texts t = old; t.insert(t.end(), dms.begin(), dms.end()); return t; };
    run_failures({
        {"float check of step 3", &Command1_Click,
         with({{C::Text1, "45"}, {C::Text2, kNearMax}, {C::Text3, kE308}, {C::Text4, "122"}}),
         {{C::Text7, "45"}, {C::Text9, "122"}, {C::Text8, "o8"}, {C::Text10, "o10"}, {C::Text11, "o11"},
          {C::Text12, "o12"}, {C::Text13, "o13"}},
         FailureKind::FloatingPoint, "Text8"},
        {"float check of step 4", &Command1_Click,
         with({{C::Text1, "45"}, {C::Text4, "122"}, {C::Text5, kNearMax}, {C::Text6, kE308}}),
         {{C::Text7, "45"}, {C::Text9, "122"}, {C::Text8, "00.0"}, {C::Text10, "o10"}, {C::Text11, "o11"},
          {C::Text12, "o12"}, {C::Text13, "o13"}},
         FailureKind::FloatingPoint, "Text10"},
        {"float check of step 5", &Command1_Click,
         with({{C::Text1, kNearMax}, {C::Text2, kE308}, {C::Text4, "122"}}),
         {{C::Text7, kNearMax}, {C::Text9, "122"}, {C::Text10, "00.0"}, {C::Text11, "o11"}, {C::Text12, "o12"},
          {C::Text13, "o13"}},
         FailureKind::FloatingPoint, "Text11"},
        {"float check of step 6", &Command1_Click,
         with({{C::Text1, "45"}, {C::Text4, kNearMax}, {C::Text5, kE308}}),
         {{C::Text7, "45"}, {C::Text11, "45.0"}, {C::Text12, "o12"}, {C::Text13, "o13"}},
         FailureKind::FloatingPoint, "Text12"},
        {"a number beyond a double in the seconds", &Command1_Click,
         with({{C::Text1, "45"}, {C::Text3, kBeyond}, {C::Text4, "122"}}),
         {{C::Text7, "45"}, {C::Text9, "122"}, {C::Text8, "o8"}, {C::Text13, "o13"}},
         FailureKind::Overflow, "Text3"},
        {"minutes of 40000 fail the route step", &Command1_Click,
         with({{C::Text1, "45"}, {C::Text2, "40000"}, {C::Text4, "122"}}),
         {{C::Text7, "45"}, {C::Text8, "40000.0"}, {C::Text9, "122"}, {C::Text10, "00.0"}, {C::Text11, "711.666667"},
          {C::Text12, "-122.0"}, {C::Text13, "o13"}},
         FailureKind::Overflow, "Text8"},
    });
}

TEST(ConvertFromDmm, FillsTheOtherRowsAndTheRouteCode) {
    run_cases(&Command2_Click, {
        {"worked example",
         {{C::Text7, "45"}, {C::Text8, "30.5"}, {C::Text9, "122"}, {C::Text10, "15.25"}},
         {{C::Text1, "45"}, {C::Text4, "122"}, {C::Text2, "30"}, {C::Text5, "15"}, {C::Text3, "30.0"},
          {C::Text6, "15.0"}, {C::Text11, "45.508333"}, {C::Text12, "-122.254167"}, {C::Text13, "N45 30 W122 15"}}},
        {"degrees are copied, not padded",
         {{C::Text7, "7"}, {C::Text9, "abc"}},
         {{C::Text1, "7"}, {C::Text4, "abc"}, {C::Text11, "07.0"}, {C::Text12, "00.0"}}},
        {"empty minutes read as 0",
         {{C::Text7, "45"}, {C::Text9, "122"}},
         {{C::Text2, "00"}, {C::Text3, "00.0"}, {C::Text11, "45.0"}}},
        {"negative minutes go to the lower whole minute",
         {{C::Text7, "45"}, {C::Text8, "-5.5"}, {C::Text9, "122"}},
         {{C::Text2, "-06"}, {C::Text3, "30.0"}, {C::Text11, "44.908333"}}},
        {"minutes of 60 carry only in the route code",
         {{C::Text7, "45"}, {C::Text8, "60"}, {C::Text9, "122"}},
         {{C::Text1, "45"}, {C::Text2, "60"}, {C::Text3, "00.0"}, {C::Text11, "46.0"}, {C::Text13, "N46 00 W122 00"}}},
        {"minutes just below a whole number",
         {{C::Text7, "45"}, {C::Text8, "59.7"}, {C::Text9, "122"}},
         {{C::Text2, "59"}, {C::Text3, "42.0"}, {C::Text11, "45.995"}, {C::Text13, "N46 00 W122 00"}}},
        {"seconds that F writes as 60.0",
         {{C::Text7, "45"}, {C::Text8, "30.9999999999"}, {C::Text9, "122"}},
         {{C::Text2, "30"}, {C::Text3, "60.0"}, {C::Text11, "45.516667"}}},
        {"minutes a hair below zero",
         {{C::Text7, "45"}, {C::Text8, "-0.00000000000000001"}, {C::Text9, "122"}},
         {{C::Text2, "-01"}, {C::Text3, "60.0"}, {C::Text11, "45.0"}}},
        {"a negative latitude",
         {{C::Text7, "-45"}, {C::Text8, "30"}, {C::Text9, "122"}},
         {{C::Text1, "-45"}, {C::Text2, "30"}, {C::Text3, "00.0"}, {C::Text11, "-44.5"}}},
        {"a negative longitude degrees value",
         {{C::Text7, "45"}, {C::Text9, "-10"}, {C::Text10, "0"}},
         {{C::Text4, "-10"}, {C::Text12, "10.0"}}},
        {"minutes of 75 leave no route code",
         {{C::Text7, "45"}, {C::Text8, "75"}, {C::Text9, "122"}, {C::Text13, "earlier"}},
         {{C::Text2, "75"}, {C::Text3, "00.0"}, {C::Text11, "46.25"}, {C::Text13, ""}}},
    });
}

TEST(ConvertFromDmm, FailingStepsStopTheCommand) {
    const Texts old{{C::Text1, "o1"}, {C::Text2, "o2"}, {C::Text3, "o3"}, {C::Text4, "o4"}, {C::Text5, "o5"},
                    {C::Text6, "o6"}, {C::Text11, "o11"}, {C::Text12, "o12"}, {C::Text13, "o13"}};
    auto with = [&](Texts dmm) { Texts t = old; t.insert(t.end(), dmm.begin(), dmm.end()); return t; };
    run_failures({
        {"minutes of 40000 fail the route step", &Command2_Click,
         with({{C::Text7, "45"}, {C::Text8, "40000"}, {C::Text9, "122"}}),
         {{C::Text1, "45"}, {C::Text2, "40000"}, {C::Text3, "00.0"}, {C::Text4, "122"}, {C::Text5, "00"},
          {C::Text6, "00.0"}, {C::Text11, "711.666667"}, {C::Text12, "-122.0"}, {C::Text13, "o13"}},
         FailureKind::Overflow, "Text8"},
        {"longitude minutes of -40000 fail the route step", &Command2_Click,
         with({{C::Text7, "45"}, {C::Text9, "122"}, {C::Text10, "-40000"}}),
         {{C::Text13, "o13"}}, FailureKind::Overflow, "Text10"},
        {"float check of step 7", &Command2_Click,
         with({{C::Text7, kNearMax}, {C::Text8, kNearMax}, {C::Text9, "122"}}),
         {{C::Text1, kNearMax}, {C::Text4, "122"}, {C::Text3, "00.0"}, {C::Text6, "00.0"}, {C::Text11, "o11"},
          {C::Text12, "o12"}, {C::Text13, "o13"}},
         FailureKind::FloatingPoint, "Text11"},
        {"float check of step 8", &Command2_Click,
         with({{C::Text7, "45"}, {C::Text9, kNearMax}, {C::Text10, kNearMax}}),
         {{C::Text11, "45.0"}, {C::Text12, "o12"}, {C::Text13, "o13"}},
         FailureKind::FloatingPoint, "Text12"},
        {"latitude minutes beyond a double", &Command2_Click,
         with({{C::Text7, "45"}, {C::Text8, kBeyond}, {C::Text9, "122"}}),
         {{C::Text1, "45"}, {C::Text4, "122"}, {C::Text2, "o2"}, {C::Text5, "o5"}, {C::Text13, "o13"}},
         FailureKind::Overflow, "Text8"},
    });
}

TEST(ConvertFromDdd, FillsTheOtherRowsAndTheRouteCode) {
    run_cases(&Command3_Click, {
        {"worked example",
         {{C::Text11, "45.508333"}, {C::Text12, "-122.254167"}},
         {{C::Text12, "-122.254167"}, {C::Text1, "45"}, {C::Text7, "45"}, {C::Text4, "122"}, {C::Text9, "122"},
          {C::Text8, "30.49998"}, {C::Text10, "15.25002"}, {C::Text2, "30"}, {C::Text5, "15"},
          {C::Text3, "29.9988"}, {C::Text6, "15.0012"}, {C::Text13, "N45 30 W122 15"}}},
        {"a positive longitude is turned west first",
         {{C::Text11, "45.5"}, {C::Text12, "122.25"}},
         {{C::Text12, "-122.25"}, {C::Text1, "45"}, {C::Text7, "45"}, {C::Text4, "122"}, {C::Text9, "122"},
          {C::Text8, "30.0"}, {C::Text10, "15.0"}, {C::Text2, "30"}, {C::Text5, "15"}, {C::Text3, "00.0"},
          {C::Text6, "00.0"}, {C::Text13, "N45 30 W122 15"}}},
        {"a longitude that is no number stays and converts as 0",
         {{C::Text11, "45"}, {C::Text12, "abc"}},
         {{C::Text12, "abc"}, {C::Text4, "00"}, {C::Text9, "00"}, {C::Text10, "00.0"}, {C::Text5, "00"},
          {C::Text6, "00.0"}, {C::Text13, "N45 00 W00 00"}}},
        {"a zero longitude stays and shows no minus signs",
         {{C::Text11, "45"}, {C::Text12, "0"}},
         {{C::Text12, "0"}, {C::Text4, "00"}, {C::Text9, "00"}, {C::Text10, "00.0"}, {C::Text5, "00"}, {C::Text6, "00.0"}}},
        {"a blank longitude stays",
         {{C::Text11, "45"}, {C::Text12, " "}},
         {{C::Text12, " "}, {C::Text4, "00"}, {C::Text10, "00.0"}}},
        {"a longitude between -1 and 0",
         {{C::Text11, "45"}, {C::Text12, "-0.5"}},
         {{C::Text4, "00"}, {C::Text9, "00"}, {C::Text10, "30.0"}, {C::Text5, "30"}, {C::Text6, "00.0"}}},
        {"a positive longitude is rounded by the sign rule",
         {{C::Text11, "45"}, {C::Text12, "122.1234567"}},
         {{C::Text12, "-122.123457"}, {C::Text10, "07.40742"}, {C::Text6, "24.4452"}}},
        {"a negative longitude keeps every digit",
         {{C::Text11, "45"}, {C::Text12, "-122.1234567"}},
         {{C::Text12, "-122.1234567"}, {C::Text10, "07.407402"}, {C::Text6, "24.44412"}}},
        {"a negative latitude",
         {{C::Text11, "-44.5"}, {C::Text12, "-122"}},
         {{C::Text1, "-45"}, {C::Text7, "-45"}, {C::Text8, "30.0"}, {C::Text2, "30"}, {C::Text3, "00.0"}}},
        {"a latitude between 0 and 1",
         {{C::Text11, "0.5"}, {C::Text12, "-122"}},
         {{C::Text1, "00"}, {C::Text7, "00"}, {C::Text8, "30.0"}}},
        {"minutes written as 60.0 carry in the route code",
         {{C::Text11, "45.999999999"}, {C::Text12, "-122"}},
         {{C::Text1, "45"}, {C::Text7, "45"}, {C::Text8, "60.0"}, {C::Text2, "60"}, {C::Text3, "00.0"},
          {C::Text13, "N46 00 W122 00"}}},
        {"minutes just below 60",
         {{C::Text11, "45.9999999"}, {C::Text12, "-122"}},
         {{C::Text8, "59.999994"}, {C::Text2, "59"}, {C::Text3, "59.99964"}, {C::Text13, "N46 00 W122 00"}}},
        {"a latitude a hair below zero",
         {{C::Text11, "-0.00000000000000001"}, {C::Text12, "-122"}},
         {{C::Text1, "-01"}, {C::Text7, "-01"}, {C::Text8, "60.0"}, {C::Text2, "60"}, {C::Text3, "00.0"},
          {C::Text13, "N00 00 W122 00"}}},
        {"whole numbers give zero minutes and seconds",
         {{C::Text11, "45"}, {C::Text12, "-122"}},
         {{C::Text8, "00.0"}, {C::Text10, "00.0"}, {C::Text3, "00.0"}, {C::Text6, "00.0"}}},
    });
}

TEST(ConvertFromDdd, FailsOnlyOnNumbersBeyondADouble) {
    const Texts old{{C::Text1, "o1"}, {C::Text7, "o7"}, {C::Text13, "o13"}};
    auto with = [&](Texts ddd) { Texts t = old; t.insert(t.end(), ddd.begin(), ddd.end()); return t; };
    run_failures({
        {"longitude beyond a double, read by the sign test", &Command3_Click,
         with({{C::Text11, "45"}, {C::Text12, kBeyond}}),
         {{C::Text12, kBeyond}, {C::Text1, "o1"}, {C::Text7, "o7"}, {C::Text13, "o13"}},
         FailureKind::Overflow, "Text12"},
        {"latitude beyond a double, after the sign rule", &Command3_Click,
         with({{C::Text11, kBeyond}, {C::Text12, "5"}}),
         {{C::Text12, "-05.0"}, {C::Text1, "o1"}, {C::Text7, "o7"}, {C::Text13, "o13"}},
         FailureKind::Overflow, "Text11"},
    });
}

struct RouteCase {
    const char* text7;
    const char* text8;
    const char* text9;
    const char* text10;
    const char* code;
};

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
        SheetModel sheet = sheet_with({{C::Text7, c.text7}, {C::Text8, c.text8}, {C::Text9, c.text9},
                                       {C::Text10, c.text10}, {C::Text13, "earlier"}});
        route_step(sheet);
        EXPECT_EQ(sheet.text(C::Text13), c.code) << c.text7 << ' ' << c.text8 << ' ' << c.text9 << ' ' << c.text10;
        EXPECT_TRUE(sheet.route_code_visible());
        EXPECT_TRUE(sheet.route_label_visible());
    }
}

TEST(RouteStep, MinutesOutsideSixteenBitsFailWithoutWritingOrShowing) {
    for (const auto& [lat, lon] : {std::pair{"40000", "15"}, std::pair{"15", "-40000"}, std::pair{"75", "40000"}}) {
        SheetModel sheet = sheet_with({{C::Text7, "45"}, {C::Text8, lat}, {C::Text9, "122"}, {C::Text10, lon},
                                       {C::Text13, "earlier"}});
        EXPECT_THROW(route_step(sheet), NumberError) << lat << ' ' << lon;
        EXPECT_EQ(sheet.text(C::Text13), "earlier");
        EXPECT_FALSE(sheet.route_code_visible());
        EXPECT_FALSE(sheet.route_label_visible());
    }
}

}  // namespace
}  // namespace vemlor
