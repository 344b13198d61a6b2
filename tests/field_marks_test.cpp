#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "behaviour/field_marks.hpp"
#include "behaviour/field_view.hpp"
#include "behaviour/position_reader.hpp"
#include "behaviour/route_code.hpp"
#include "sheet_fixture.hpp"

namespace vemlor {
namespace {

using C = Control;

struct MarkCase {
    Control field;
    const char* text;
    const char* mark;  // nullptr: not marked
};

TEST(FieldMarks, PointOutEveryMisreadingAndEveryValueNoPositionHolds) {
    const MarkCase cases[] = {
        // Read as they look: not marked.
        {C::DmsLatitudeDegrees, "", nullptr},
        {C::DmsLatitudeDegrees, "45", nullptr},
        {C::DmsLatitudeDegrees, " 45 ", nullptr},
        {C::DmmLatitudeMinutes, "30.25", nullptr},
        {C::DmmLatitudeMinutes, "59.999999", nullptr},
        {C::DddLongitude, "-122.258333", nullptr},
        {C::DddLongitude, "122.25", nullptr},  // turned west when converted
        {C::DddLatitude, "90", nullptr},
        {C::DmsLongitudeDegrees, "180", nullptr},
        {C::RouteCode, "anything at all", nullptr},
        // Not what they will be read as.
        {C::DddLatitude, "45,5", "Read as 45: a comma is not a decimal mark here. Type 45.5 instead, with a full stop."},
        {C::DmsLatitudeDegrees, "45.5°", "Read as 45.5: only the number before the ° is read. Remove the °: this field takes the number alone."},
        {C::DddLatitude, "45.5, -122.25", "Read as 45.5: it holds a whole position, not one number. Paste it with Paste position"},
        {C::DmsLatitudeDegrees, "abc", "Read as 0: letters are not part of a number"},
        {C::DmsLongitudeDegrees, "W122", "Read as 0: letters are not part of a number"},
        {C::DddLatitude, "٤٥", "Read as 0: only the digits 0 to 9 are read here; \u201C\u0664\u201D (U+0664) is a digit of another script. Type the number with the digits 0 to 9."},
        {C::DddLatitude, "４５", "Read as 0: only the digits 0 to 9 are read here; \u201C\uFF14\u201D (U+FF14) is a digit of another script."},
        {C::DddLatitude, "৪৫", "Read as 0: only the digits 0 to 9 are read here; \u201C\u09EA\u201D (U+09EA) is a digit of another script."},
        {C::DmsLatitudeMinutes, "3๕", "Read as 3: only the digits 0 to 9 are read here; \u201C\u0E55\u201D (U+0E55) is a digit of another script."},
        {C::DmsLatitudeDegrees, "1 22", "Read as 1: a blank inside the number ends it."},
        {C::DmsLatitudeDegrees, " ", "Read as 0: the field holds only blanks."},
        {C::DddLatitude, "4.5e1", "Read as 4.5: an exponent is not read here"},
        {C::DddLatitude, "-", "Read as 0: there is no digit in it."},
        {C::DddLatitude, "45.5.5", "Read as 45.5: only the number at its start is read"},
        {C::DddLatitude, "45.123456789012345678", "Read as 45.123456789012344: a number keeps only about 17"},
        // Outside what a position holds.
        {C::DmmLatitudeMinutes, "75", "75 minutes: minutes stay below 60, as 60 minutes make a degree."},
        {C::DmsLongitudeSeconds, "60", "60 seconds: seconds stay below 60, as 60 seconds make a minute."},
        {C::DmmLatitudeMinutes, "60.0", "60.0 minutes: minutes stay below 60"},
        {C::DmmLatitudeMinutes, "59.99999999999999999999", "Read as 60: a number keeps only about 17"},
        {C::DddLatitude, "90.000000000000000000001", "90.000000000000000000001 degrees: a latitude lies from 0 to 90"},
        {C::DmsLatitudeDegrees, "-0", "a negative latitude is south, and Vemlor works with positions north. Remove the minus sign."},
        {C::DmsLatitudeDegrees, "91", "91 degrees: a latitude lies from 0 to 90 degrees."},
        {C::DddLatitude, "90.5", "90.5 degrees: a latitude lies from 0 to 90 degrees."},
        {C::DmmLongitudeDegrees, "181", "181 degrees: a longitude lies from 0 to 180 degrees."},
        {C::DddLongitude, "-180.5", "-180.5 degrees: a longitude lies from 0 to 180 degrees."},
        {C::DmsLatitudeDegrees, "-45", "a negative latitude is south"},
        {C::DddLatitude, "-45.5", "a negative latitude is south"},
        {C::DmmLongitudeDegrees, "-122", "this field is written without a sign; the row says North or West. Remove the minus sign."},
        {C::DmsLatitudeMinutes, "-5", "this field is written without a sign"},
        {C::DddLongitude, "+122.25", "a plus sign says east, and Vemlor works with positions west. Remove the plus sign"},
        // A fraction where numbers are whole, and what it is in the next part.
        {C::DmsLatitudeDegrees, "45.5", "45.5 degrees: degrees are whole numbers in this row. 45.5 degrees is 45 degrees 30 minutes: type 45 and 30, or use the Ddd row."},
        {C::DmsLongitudeDegrees, "122.123", "122.123 degrees: degrees are whole numbers in this row. 122.123 degrees is 122 degrees 7.38 minutes: type 122 and 7.38 in the DMm row, or use the Ddd row."},
        {C::DmmLatitudeDegrees, ".75", ".75 degrees: degrees are whole numbers in this row. .75 degrees is 0 degrees 45 minutes: type 0 and 45, or use the Ddd row."},
        {C::DmsLongitudeMinutes, "15.5", "15.5 minutes: minutes are whole numbers in this row. 15.5 minutes is 15 minutes 30 seconds: type 15 and 30, or use the DMm row."},
    };
    for (const MarkCase& c : cases) {
        const std::optional<std::string> mark = field_mark(c.field, c.text);
        if (c.mark == nullptr) {
            EXPECT_FALSE(mark.has_value()) << name_of(c.field) << " \"" << c.text << "\": " << mark.value_or("");
        } else {
            ASSERT_TRUE(mark.has_value()) << name_of(c.field) << " \"" << c.text << '"';
            EXPECT_EQ(mark->rfind(c.mark, 0), 0U) << name_of(c.field) << " \"" << c.text << "\": " << *mark;
        }
    }
    const std::string beyond = "2" + std::string(400, '0');
    EXPECT_EQ(field_mark(C::DddLatitude, beyond).value_or(""),
              "Can't be read: the number is beyond the largest there is (about 1.8E+308). Enter a latitude from 0 to 90 degrees.");
}

// A field's mark and its row's refusal come from one rule: a conversion
// refuses exactly the marked texts, but for more digits than a number keeps,
// and in the mark's words.
TEST(FieldMarks, AMarkedTextIsRefusedByItsRowsConversion) {
    const std::string texts[] = {"45", "", " 45 ", "45,5", "abc", "4x5", "\u0664\u0665", "1 22", " ", "4.5e1", "-", "+",
                           "45.5.5", "75", "60", "59.999999", "91", "181", "-45", "-0", "-122.5", "122.5", "200",
                           "45.123456789012345678", "2" + std::string(400, '0')};
    for (Control field : kFields) {
        const Row row = info(field).row;
        if (row == Row::None) continue;
        for (const std::string& text : texts) {
            const std::optional<FieldProblem> problem = field_problem(field, text);
            EXPECT_EQ(field_mark(field, text), problem ? std::optional(problem->mark) : std::nullopt);
            SheetModel sheet;
            sheet.write_text(field, text);
            const std::optional<std::string> refusal = row_refusal(sheet, row);
            const bool refused = problem && problem->refused;
            EXPECT_EQ(refusal.has_value(), refused) << name_of(field) << " \"" << text << "\": " << refusal.value_or("");
            if (refused && refusal) {
                EXPECT_EQ(*refusal, problem->message);
            }
            if (problem && !problem->refused) {
                EXPECT_NE(problem->mark.find("17 significant digits"), std::string::npos) << problem->mark;
            }
        }
    }
}

// A fault is told in the same words whether the text is typed into a field
// or pasted as a position: a digit of any script the reader knows, and each
// part beyond its range.
TEST(FieldMarks, SayWhatThePastedPositionSaysOfTheSameFault) {
    // The digit 4 of each script: typed as a latitude, pasted as one.
    const char* const other_fours[] = {"\u0664", "\u06F4", "\u07C4", "\u096A", "\u09EA", "\u0A6A",
                                       "\u0AEA", "\u0B6A", "\u0BEA", "\u0C6A", "\u0E54", "\uFF14"};
    for (const char* four : other_fours) {
        const std::string typed = std::string(four) + "5";
        const std::string mark = field_mark(C::DddLatitude, typed).value_or("");
        const auto pasted = read_position(typed + ".5, -122.25");
        ASSERT_TRUE(std::holds_alternative<PositionRefusal>(pasted)) << typed;
        const std::string refusal = std::get<PositionRefusal>(pasted).message;
        const std::string said = "he digits 0 to 9 are read here; \u201C" + std::string(four) + "\u201D";
        EXPECT_NE(mark.find("only t" + said), std::string::npos) << mark;
        EXPECT_NE(refusal.find("Only t" + said), std::string::npos) << refusal;
        EXPECT_NE(refusal.find("is a digit of another script."), std::string::npos) << refusal;
        EXPECT_NE(mark.find("is a digit of another script."), std::string::npos) << mark;
    }
    const struct {
        Control field;
        const char* typed;
        const char* pasted;
        const char* said;
    } faults[] = {
        {C::DmmLatitudeMinutes, "75", "45 75 N 122 15 W", "minutes stay below 60, as 60 minutes make a degree."},
        {C::DmsLongitudeMinutes, "60", "45 30 15 N 122 60 15 W", "minutes stay below 60, as 60 minutes make a degree."},
        {C::DmsLatitudeSeconds, "60.5", "45 30 60.5 N 122 15 30 W", "seconds stay below 60, as 60 seconds make a minute."},
        {C::DddLatitude, "90.000000000000000000001", "90.000000000000000000001 N 122 W", "atitude lies from 0 to 90 degrees."},
        {C::DmsLongitudeDegrees, "181", "45 0 0 N 181 0 0 W", "ongitude lies from 0 to 180 degrees."},
    };
    // Minutes or seconds above 0 at the pole or the antimeridian: refused
    // with the row, and pasted.
    const struct {
        Row row;
        std::array<const char*, 6> typed;
        const char* pasted;
        const char* said;
    } at_the_limit[] = {
        {Row::Dms, {"90", "0", "30", "122", "", ""}, "90 0 30 N 122 0 0 W",
         "which takes the latitude beyond 90 degrees. At 90 degrees, "},
        {Row::Dmm, {"45", "", "180", "0.5"}, "45 0 N 180 0.5 W", "which takes the longitude beyond 180 degrees. At 180 degrees, "},
    };
    for (const auto& limit : at_the_limit) {
        SheetModel sheet;
        std::size_t n = 0;
        for (const ControlInfo& c : kControls) {
            if (c.kind == ControlKind::Field && c.row == limit.row) sheet.write_text(c.control, limit.typed[n++]);
        }
        const std::string refusal = row_refusal(sheet, limit.row).value_or("");
        const auto pasted = read_position(limit.pasted);
        ASSERT_TRUE(std::holds_alternative<PositionRefusal>(pasted)) << limit.pasted;
        EXPECT_NE(refusal.find(limit.said), std::string::npos) << refusal;
        EXPECT_NE(std::get<PositionRefusal>(pasted).message.find(limit.said), std::string::npos)
            << std::get<PositionRefusal>(pasted).message;
    }
    for (const auto& fault : faults) {
        const std::string mark = field_mark(fault.field, fault.typed).value_or("");
        const auto pasted = read_position(fault.pasted);
        ASSERT_TRUE(std::holds_alternative<PositionRefusal>(pasted)) << fault.pasted;
        const std::string refusal = std::get<PositionRefusal>(pasted).message;
        EXPECT_NE(mark.find(fault.said), std::string::npos) << mark;
        EXPECT_NE(refusal.find(fault.said), std::string::npos) << refusal;
    }
}

// Each half is judged field by field, then whole: at 90 degrees of latitude
// or 180 of longitude its minutes and seconds are 0. Rounding that carries to
// the limit is a position.
TEST(RowRefusal, NamesTheFirstRefusedFieldInTabOrder) {
    const struct {
        Row row;
        std::vector<const char*> texts;  // the row's fields in tab order
        const char* refusal;             // its start, or nullptr: a position
    } cases[] = {
        {Row::Dms, {"90", "0", "0", "180", "00", "00.0"}, nullptr},
        {Row::Dms, {"90", "", "", "180", "", ""}, nullptr},
        {Row::Dms, {"89", "59", "59.999999", "179", "59", "59.999999"}, nullptr},
        {Row::Dmm, {"89", "59.7", "179", "59.999999"}, nullptr},
        {Row::Ddd, {"90", "-180"}, nullptr},
        {Row::Ddd, {"90.0", "180.0"}, nullptr},
        {Row::Dms, {"90", "30", "", "122", "", ""}, "Degrees Minutes Seconds, North, minutes holds “30”, which takes the latitude beyond 90 degrees. At 90 degrees, enter 0 minutes and 0 seconds."},
        {Row::Dms, {"90", "0", "0.000001", "122", "", ""}, "Degrees Minutes Seconds, North, seconds holds “0.000001”"},
        {Row::Dms, {"45", "", "", "180", "", "0.1"}, "Degrees Minutes Seconds, West, seconds holds “0.1”, which takes the longitude beyond 180"},
        {Row::Dms, {"89.99", "1", "", "122", "", ""}, "Degrees Minutes Seconds, North, degrees holds “89.99”: degrees are whole numbers in this row."},
        {Row::Dmm, {"90", "0.1", "122", ""}, "Degrees Minutes.decimalminutes, North, minutes holds “0.1”, which takes the latitude beyond 90 degrees. At 90 degrees, enter 0 minutes."},
        {Row::Dms, {"90", "30", "x", "122", "", ""}, "Degrees Minutes Seconds, North, seconds holds “x”"},
        {Row::Dms, {"45", "75", "", "200", "", ""}, "Degrees Minutes Seconds, North, minutes holds “75”"},
        {Row::Dms, {"45", "", "", "200", "75", ""}, "Degrees Minutes Seconds, West, degrees holds “200”"},
        {Row::Dmm, {"45", "", "122", "15,5"}, "Degrees Minutes.decimalminutes, West, minutes holds “15,5”, which would be read as 15: a comma is not a decimal mark here. Type 15.5 instead, with a full stop."},
        {Row::Ddd, {"45", "-180.000001"}, "Degrees.decimaldegrees, longitude, west negative holds “-180.000001”: a longitude lies from 0 to 180 degrees."},
        // Degrees below, at and written past the limit, judged with their parts.
        {Row::Dms, {"88", "59", "59.99", "178", "59", "59.99"}, nullptr},
        {Row::Dms, {"90.0", "1", "", "122", "", ""}, "Degrees Minutes Seconds, North, minutes holds “1”, which takes the latitude beyond 90"},
        {Row::Dmm, {"45", "", "180.00", "0.5"}, "Degrees Minutes.decimalminutes, West, minutes holds “0.5”, which takes the longitude beyond 180"},
    };
    for (const auto& c : cases) {
        SheetModel sheet;
        std::size_t n = 0;
        for (Control field : kFields) {
            if (info(field).row == c.row) sheet.write_text(field, c.texts[n++]);
        }
        const std::optional<std::string> refusal = row_refusal(sheet, c.row);
        if (c.refusal == nullptr) {
            EXPECT_FALSE(refusal.has_value()) << *refusal;
        } else {
            EXPECT_EQ(refusal.value_or("(none)").rfind(c.refusal, 0), 0U) << refusal.value_or("(none)");
        }
    }
}

TEST(FieldMarks, TheEmptyRouteCodeSaysWhy) {
    const struct {
        const char* latitude_minutes;
        const char* longitude_minutes;
        const char* reason;  // nullptr: a route code is formed
    } cases[] = {
        {"30.25", "15.5", nullptr},
        {"59.5", "60.5", nullptr},  // both carry into the degrees
        {"75", "15", "No route code: the latitude minutes round to more than 60."},
        {"15", "60.6", "No route code: the longitude minutes round to more than 60."},
        {"75", "61", "No route code: the latitude and longitude minutes round to more than 60."},
        {"40000", "15", nullptr},  // the conversion failed, and its message said why
    };
    for (const auto& c : cases) {
        const SheetModel sheet = testing::sheet_with({{C::DmmLatitudeMinutes, c.latitude_minutes},
                                                      {C::DmmLongitudeMinutes, c.longitude_minutes}});
        const std::optional<std::string> reason = missing_route_code(sheet);
        EXPECT_EQ(reason.value_or("(none)"), c.reason == nullptr ? "(none)" : c.reason)
            << c.latitude_minutes << ' ' << c.longitude_minutes;
    }
}

// The view every window draws: what the description and the tooltip say of a
// marked field, of an earlier result, of both, of an empty route code and of
// one on show.
TEST(FieldView, TellsTheMarkTheEarlierResultAndTheMissingRouteCode) {
    const SheetModel sheet = testing::sheet_with({{C::DmmLatitudeMinutes, "75"}, {C::DmmLongitudeMinutes, "15"}});
    const std::string mark = field_mark(C::DddLatitude, "45,5").value();

    const FieldView marked = field_view(sheet, C::DddLatitude, "45,5", false);
    EXPECT_EQ(marked.mark, mark);
    EXPECT_EQ(marked.description, mark);
    EXPECT_EQ(field_tooltip(marked, "45,5", true), mark);

    const FieldView earlier = field_view(sheet, C::DddLatitude, "45.5", true);
    EXPECT_FALSE(earlier.mark.has_value());
    EXPECT_EQ(earlier.description, kEarlierResult);
    const std::string long_text(300, '4');
    EXPECT_EQ(field_tooltip(earlier, long_text, false), std::string(kEarlierResult) + "\n" + shortened(long_text, 200));

    const FieldView both = field_view(sheet, C::DddLatitude, "45,5", true);
    EXPECT_EQ(both.description, std::string(kEarlierResult) + " " + mark);
    EXPECT_EQ(field_tooltip(both, "45,5", true), std::string(kEarlierResult) + "\n" + mark);

    const FieldView route = field_view(sheet, C::RouteCode, "", false);
    EXPECT_EQ(route.placeholder, "No route code: the latitude minutes round to more than 60.");
    EXPECT_EQ(route.description, route.placeholder);
    EXPECT_EQ(field_tooltip(route, "", false), shortened(route.placeholder, 200));
    EXPECT_TRUE(field_view(sheet, C::RouteCode, "N45 30 W122 15", false).placeholder.empty());

    // A route code on show is heard with where the position lies.
    const SheetModel placed = testing::sheet_with({{C::PlaceLine, "Oregon, United States"}});
    const FieldView shown = field_view(placed, C::RouteCode, "N45 30 W122 15", false);
    EXPECT_EQ(shown.description, "Oregon, United States");
    EXPECT_EQ(field_tooltip(shown, "N45 30 W122 15", true), "");
}

}  // namespace
}  // namespace vemlor
