/*
 * Converts a position between three rows of text fields: degrees, minutes and seconds (Text1 to
 * Text6), degrees and decimal minutes (Text7 to Text10), and decimal degrees (Text11 and Text12).
 * Each command reads one row, fills the other two and ends with route_step. The sheet's texts are
 * the only state the steps share, so a step that reads a field written earlier works from its
 * formatted text. Text12 is negative to the west, which is why longitudes change sign on the way
 * in and out of it.
 */
#include "conversions/convert_commands.hpp"

#include "conversions/field_numbers.hpp"
#include "conversions/route_code.hpp"
#include "conversions/sign_rule.hpp"

namespace vemlor {
namespace {

using C = Control;

constexpr double kMinutesPerDegree = 60.0;
// Also turns a fraction of a degree into minutes, because write_fraction_times_60 serves both
// units.
constexpr double kSecondsPerMinute = 60.0;
constexpr double kSecondsPerDegree = 3600.0;
constexpr double kWest = -1.0;

void copy_text(Sheet& sheet, Control from, Control to) { sheet.write_text(to, sheet.read_text(from)); }

// Decimal minutes from whole minutes and seconds: seconds / 60 + minutes.
void write_decimal_minutes(Sheet& sheet, Control minutes, Control seconds, Control target) {
    const double whole = read_field(sheet, minutes);
    const double secs = read_field(sheet, seconds);
    // With 30 minutes and 45 seconds this gives 45 / 60 + 30 = 30.75.
    write_number(sheet, target, checked_for(secs / kSecondsPerMinute + whole, target), kSixPlaces);
}

// Decimal degrees from DMS: (minutes / 60 + degrees) + seconds / 3600, times a sign.
void write_degrees_from_dms(Sheet& sheet, Control degrees, Control minutes, Control seconds,
                            double sign, Control target, const Pattern& pattern) {
    const double deg = read_field(sheet, degrees);
    const double min = read_field(sheet, minutes);
    const double sec = read_field(sheet, seconds);
    // For 45, 30 and 36 this is (0.5 + 45) + 0.01 = 45.51, or -45.51 with a sign of -1. Regrouping
    // the sum could change the last bits of the double.
    const double value = ((min / kMinutesPerDegree + deg) + sec / kSecondsPerDegree) * sign;
    write_number(sheet, target, checked_for(value, target), pattern);
}

// The whole part of a field's number, in "00".
void write_whole_part(Sheet& sheet, Control from, Control target) {
    write_number(sheet, target, whole_part(read_field(sheet, from)), kWholeDegrees);
}

// Sixty times the part of a field's number above its whole part.
void write_fraction_times_60(Sheet& sheet, Control from, Control target, const Pattern& pattern) {
    const double minuend = read_field(sheet, from);
    const double floor = whole_part(read_field(sheet, from));
    // A field holding 30.75 gives (30.75 - 30) * 60 = 45.
    write_number(sheet, target, checked_for((minuend - floor) * kSecondsPerMinute, target), pattern);
}

// Decimal degrees from DMm: (minutes / 60 + degrees) times a sign.
void write_degrees_from_dmm(Sheet& sheet, Control degrees, Control minutes, double sign,
                            Control target) {
    const double deg = read_field(sheet, degrees);
    const double min = read_field(sheet, minutes);
    write_number(sheet, target, checked_for((min / kMinutesPerDegree + deg) * sign, target),
                 kSixPlaces);
}

// The Ddd longitude turned east-positive, checked.
double eastward(const Sheet& sheet, Control target) {
    // A Text12 of -122.25 becomes 122.25. The target goes only to the check and does not affect
    // the value.
    return checked_for(read_field(sheet, C::Text12) * kWest, target);
}

}  // namespace

// Every calculation reads Text1 to Text6 and writes elsewhere, so the decimal degrees come
// straight from the typed seconds and not from the formatted decimal minutes.
void Command1_Click(Sheet& sheet) {
    copy_text(sheet, C::Text1, C::Text7);
    copy_text(sheet, C::Text4, C::Text9);
    write_decimal_minutes(sheet, C::Text2, C::Text3, C::Text8);
    write_decimal_minutes(sheet, C::Text5, C::Text6, C::Text10);
    write_degrees_from_dms(sheet, C::Text1, C::Text2, C::Text3, 1.0, C::Text11, kSixPlaces);
    write_degrees_from_dms(sheet, C::Text4, C::Text5, C::Text6, kWest, C::Text12, kSixPlacesWide);
    route_step(sheet);
}

// Degrees are copied as text, while the decimal minutes are split: 30.75 in Text8 puts 30 in Text2
// and 45 in Text3.
void Command2_Click(Sheet& sheet) {
    copy_text(sheet, C::Text7, C::Text1);
    copy_text(sheet, C::Text9, C::Text4);
    write_whole_part(sheet, C::Text8, C::Text2);
    write_whole_part(sheet, C::Text10, C::Text5);
    write_fraction_times_60(sheet, C::Text8, C::Text3, kSixPlaces);
    write_fraction_times_60(sheet, C::Text10, C::Text6, kSixPlaces);
    write_degrees_from_dmm(sheet, C::Text7, C::Text8, 1.0, C::Text11);
    write_degrees_from_dmm(sheet, C::Text9, C::Text10, kWest, C::Text12);
    route_step(sheet);
}

void Command3_Click(Sheet& sheet) {
    // Runs before any field is read, so that eastward sees Text12 as the sign rule leaves it.
    apply_sign_rule(sheet);
    write_whole_part(sheet, C::Text11, C::Text1);
    write_whole_part(sheet, C::Text11, C::Text7);
    write_number(sheet, C::Text4, whole_part(eastward(sheet, C::Text4)), kWholeDegreesWide);
    write_number(sheet, C::Text9, whole_part(eastward(sheet, C::Text9)), kWholeDegreesWide);
    write_fraction_times_60(sheet, C::Text11, C::Text8, kSixPlaces);
    {
        const double east = eastward(sheet, C::Text10);
        const double floor = whole_part(eastward(sheet, C::Text10));
        // A Text12 of -122.25 gives (122.25 - 122) * 60 = 15 minutes.
        write_number(sheet, C::Text10, checked_for((east - floor) * kSecondsPerMinute, C::Text10),
                     kSixPlaces);
    }
    // The DMS minutes and seconds come from the DMm minutes as just written.
    write_whole_part(sheet, C::Text8, C::Text2);
    // Text10 must already be written here. Whole minutes and seconds are both taken from its text,
    // so they add up to what the field shows: 15.5 splits into 15 and 30.
    write_whole_part(sheet, C::Text10, C::Text5);
    write_fraction_times_60(sheet, C::Text8, C::Text3, kFivePlaces);
    write_fraction_times_60(sheet, C::Text10, C::Text6, kFivePlaces);
    route_step(sheet);
}

}  // namespace vemlor
