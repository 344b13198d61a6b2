#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "behaviour/field_marks.hpp"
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
        {C::DddLatitude, "45,5", "Read as 45: a comma is not a decimal mark here; use a full stop."},
        {C::DmsLatitudeDegrees, "abc", "Read as 0: letters are not part of a number"},
        {C::DmsLongitudeDegrees, "W122", "Read as 0: letters are not part of a number"},
        {C::DddLatitude, "٤٥", "Read as 0: only the digits 0 to 9 are read here."},
        {C::DddLatitude, "４５", "Read as 0: only the digits 0 to 9 are read here."},
        {C::DmsLatitudeDegrees, "1 22", "Read as 1: a blank inside the number ends it."},
        {C::DmsLatitudeDegrees, " ", "Read as 0: the field holds only blanks."},
        {C::DddLatitude, "4.5e1", "Read as 4.5: an exponent is not read here"},
        {C::DddLatitude, "-", "Read as 0: there is no digit in it."},
        {C::DddLatitude, "45.5.5", "Read as 45.5: only the number at its start is read"},
        {C::DddLatitude, "45.123456789012345678", "Read as 45.123456789012344: a number keeps only about 17"},
        // Outside what a position holds.
        {C::DmmLatitudeMinutes, "75", "75 minutes: 60 or more can't form a route code."},
        {C::DmsLongitudeSeconds, "60", "60 seconds: 60 or more can't form a route code."},
        {C::DmsLatitudeDegrees, "91", "91 degrees: a latitude lies from 0 to 90 degrees."},
        {C::DddLatitude, "90.5", "90.5 degrees: a latitude lies from 0 to 90 degrees."},
        {C::DmmLongitudeDegrees, "181", "181 degrees: a longitude lies from 0 to 180 degrees."},
        {C::DddLongitude, "-180.5", "-180.5 degrees: a longitude lies from 0 to 180 degrees."},
        {C::DmsLatitudeDegrees, "-45", "Vemlor works with positions north and west; a negative latitude is south."},
        {C::DddLatitude, "-45.5", "Vemlor works with positions north and west; a negative latitude is south."},
        {C::DmmLongitudeDegrees, "-122", "Vemlor works with positions north and west; write this field without"},
        {C::DmsLatitudeMinutes, "-5", "Vemlor works with positions north and west; write this field without"},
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
              "Can't be read: the number is beyond the largest there is (about 1.8E+308).");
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

}  // namespace
}  // namespace vemlor
