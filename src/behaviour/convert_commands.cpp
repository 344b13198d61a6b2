#include "behaviour/convert_commands.hpp"

#include <array>

#include "behaviour/field_marks.hpp"
#include "behaviour/field_numbers.hpp"
#include "behaviour/notation_arithmetic.hpp"
#include "behaviour/route_code.hpp"
#include "behaviour/sign_rule.hpp"

namespace vemlor {
namespace {

using C = Control;

using arithmetic::kNorth;
using arithmetic::kWest;

void copy_text(Sheet& sheet, Control from, Control to) { sheet.write_text(to, sheet.read_text(from)); }

// A half's numbers as its row's fields hold them, each field read once: the
// row check has found that every one of them reads, and no step writes its
// own row but the Ddd longitude, which is turned west before it is read.
struct HalfNumbers {
    double degrees = 0;
    double minutes = 0;
    double seconds = 0;
};

HalfNumbers read_half(const Sheet& sheet, Control degrees, Control minutes, Control seconds) {
    return {read_field(sheet, degrees), read_field(sheet, minutes), read_field(sheet, seconds)};
}

void write_decimal_minutes(Sheet& sheet, const HalfNumbers& half, Control target) {
    write_number(sheet, target, checked_for(arithmetic::decimal_minutes(half.minutes, half.seconds), target),
                 kUpToSixPlaces);
}

void write_degrees_from_dms(Sheet& sheet, const HalfNumbers& half, double sign, Control target) {
    const double value = arithmetic::degrees_from_dms(half.degrees, half.minutes, half.seconds, sign);
    write_number(sheet, target, checked_for(value, target), kUpToSixPlaces);
}

// The whole part of a number, in "00".
void write_whole_part(Sheet& sheet, double value, Control target) {
    write_number(sheet, target, whole_part(value), kWholeNumber);
}

void write_fraction_times_60(Sheet& sheet, double minuend, Control target, const Pattern& pattern) {
    write_number(sheet, target, checked_for(arithmetic::fraction_times_60(minuend), target), pattern);
}

void write_degrees_from_dmm(Sheet& sheet, const HalfNumbers& half, double sign, Control target) {
    write_number(sheet, target, checked_for(arithmetic::degrees_from_dmm(half.degrees, half.minutes, sign), target),
                 kUpToSixPlaces);
}

// The Ddd longitude turned east-positive, checked.
double eastward(double longitude, Control target) { return checked_for(arithmetic::eastward(longitude), target); }

// The sheet as a command sees it, noting which fields the command has written.
class WriteLog final : public Sheet {
public:
    explicit WriteLog(Sheet& sheet) : sheet_(sheet) {}

    [[nodiscard]] const std::string& read_text(Control field) const override { return sheet_.read_text(field); }
    void write_text(Control field, std::string_view text) override {
        written_[index_of(field)] = true;
        sheet_.write_text(field, text);
    }
    void set_enabled(Control button, bool enabled) override { sheet_.set_enabled(button, enabled); }
    void set_visible(Control control, bool visible) override { sheet_.set_visible(control, visible); }

    [[nodiscard]] bool written(Control field) const { return written_[index_of(field)]; }

private:
    Sheet& sheet_;
    std::array<bool, kControlCount> written_{};
};

// Runs a command's steps, once its own row is found to hold a north-west
// position: a row that does not fails before the first write. When a step
// fails, the fields of the other rows that the command had still to write are
// emptied, and the route code is emptied and hidden with its caption, so that
// no answer from an earlier position stays on show beside this one; then the
// failure goes on to the host.
void run_command(Sheet& sheet, Row own_row, void (*steps)(Sheet&)) {
    WriteLog log(sheet);
    try {
        refuse_unless_position(sheet, own_row);
        steps(log);
    } catch (const NumberError&) {
        for (Control field : kFields) {
            const Row row = info(field).row;
            if (row != Row::None && row != own_row && !log.written(field)) sheet.write_text(field, "");
        }
        sheet.write_text(C::RouteCode, "");
        sheet.set_visible(C::RouteCode, false);
        sheet.set_visible(C::RouteCaption, false);
        throw;
    }
}

void dms_steps(Sheet& sheet) {
    const HalfNumbers latitude = read_half(sheet, C::DmsLatitudeDegrees, C::DmsLatitudeMinutes, C::DmsLatitudeSeconds);
    const HalfNumbers longitude =
        read_half(sheet, C::DmsLongitudeDegrees, C::DmsLongitudeMinutes, C::DmsLongitudeSeconds);
    copy_text(sheet, C::DmsLatitudeDegrees, C::DmmLatitudeDegrees);
    copy_text(sheet, C::DmsLongitudeDegrees, C::DmmLongitudeDegrees);
    write_decimal_minutes(sheet, latitude, C::DmmLatitudeMinutes);
    write_decimal_minutes(sheet, longitude, C::DmmLongitudeMinutes);
    write_degrees_from_dms(sheet, latitude, kNorth, C::DddLatitude);
    write_degrees_from_dms(sheet, longitude, kWest, C::DddLongitude);
    write_route_code(sheet);
}

void dmm_steps(Sheet& sheet) {
    const HalfNumbers latitude{read_field(sheet, C::DmmLatitudeDegrees), read_field(sheet, C::DmmLatitudeMinutes)};
    const HalfNumbers longitude{read_field(sheet, C::DmmLongitudeDegrees), read_field(sheet, C::DmmLongitudeMinutes)};
    copy_text(sheet, C::DmmLatitudeDegrees, C::DmsLatitudeDegrees);
    copy_text(sheet, C::DmmLongitudeDegrees, C::DmsLongitudeDegrees);
    write_whole_part(sheet, latitude.minutes, C::DmsLatitudeMinutes);
    write_whole_part(sheet, longitude.minutes, C::DmsLongitudeMinutes);
    write_fraction_times_60(sheet, latitude.minutes, C::DmsLatitudeSeconds, kUpToSixPlaces);
    write_fraction_times_60(sheet, longitude.minutes, C::DmsLongitudeSeconds, kUpToSixPlaces);
    write_degrees_from_dmm(sheet, latitude, kNorth, C::DddLatitude);
    write_degrees_from_dmm(sheet, longitude, kWest, C::DddLongitude);
    write_route_code(sheet);
}

void ddd_steps(Sheet& sheet) {
    turn_longitude_west(sheet);
    const double latitude = read_field(sheet, C::DddLatitude);
    const double longitude = read_field(sheet, C::DddLongitude);
    write_whole_part(sheet, latitude, C::DmsLatitudeDegrees);
    write_whole_part(sheet, latitude, C::DmmLatitudeDegrees);
    write_whole_part(sheet, eastward(longitude, C::DmsLongitudeDegrees), C::DmsLongitudeDegrees);
    write_whole_part(sheet, eastward(longitude, C::DmmLongitudeDegrees), C::DmmLongitudeDegrees);
    write_fraction_times_60(sheet, latitude, C::DmmLatitudeMinutes, kUpToSixPlaces);
    write_fraction_times_60(sheet, eastward(longitude, C::DmmLongitudeMinutes), C::DmmLongitudeMinutes,
                            kUpToSixPlaces);
    // The DMS minutes and seconds come from the DMm minutes as just written.
    const double latitude_minutes = read_field(sheet, C::DmmLatitudeMinutes);
    const double longitude_minutes = read_field(sheet, C::DmmLongitudeMinutes);
    write_whole_part(sheet, latitude_minutes, C::DmsLatitudeMinutes);
    write_whole_part(sheet, longitude_minutes, C::DmsLongitudeMinutes);
    write_fraction_times_60(sheet, latitude_minutes, C::DmsLatitudeSeconds, kUpToFivePlaces);
    write_fraction_times_60(sheet, longitude_minutes, C::DmsLongitudeSeconds, kUpToFivePlaces);
    write_route_code(sheet);
}

}  // namespace

void convert_from_dms(Sheet& sheet) { run_command(sheet, Row::Dms, &dms_steps); }
void convert_from_dmm(Sheet& sheet) { run_command(sheet, Row::Dmm, &dmm_steps); }
void convert_from_ddd(Sheet& sheet) { run_command(sheet, Row::Ddd, &ddd_steps); }

}  // namespace vemlor
