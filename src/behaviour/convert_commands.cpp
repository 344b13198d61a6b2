#include "behaviour/convert_commands.hpp"

#include <array>

#include "behaviour/field_marks.hpp"
#include "behaviour/field_numbers.hpp"
#include "behaviour/route_code.hpp"
#include "behaviour/sign_rule.hpp"

namespace vemlor {
namespace {

using C = Control;

constexpr double kMinutesPerDegree = 60.0;
constexpr double kSecondsPerMinute = 60.0;
constexpr double kSecondsPerDegree = 3600.0;
constexpr double kWest = -1.0;

void copy_text(Sheet& sheet, Control from, Control to) { sheet.write_text(to, sheet.read_text(from)); }

// Decimal minutes from whole minutes and seconds: seconds / 60 + minutes.
void write_decimal_minutes(Sheet& sheet, Control minutes, Control seconds, Control target) {
    const double whole = read_field(sheet, minutes);
    const double secs = read_field(sheet, seconds);
    write_number(sheet, target, checked_for(secs / kSecondsPerMinute + whole, target), kUpToSixPlaces);
}

// Decimal degrees from DMS: (minutes / 60 + degrees) + seconds / 3600, times a sign.
void write_degrees_from_dms(Sheet& sheet, Control degrees, Control minutes, Control seconds,
                            double sign, Control target) {
    const double deg = read_field(sheet, degrees);
    const double min = read_field(sheet, minutes);
    const double sec = read_field(sheet, seconds);
    const double value = ((min / kMinutesPerDegree + deg) + sec / kSecondsPerDegree) * sign;
    write_number(sheet, target, checked_for(value, target), kUpToSixPlaces);
}

// The whole part of a field's number, in "00".
void write_whole_part(Sheet& sheet, Control from, Control target) {
    write_number(sheet, target, whole_part(read_field(sheet, from)), kWholeNumber);
}

// Sixty times the part of a field's number above its whole part.
void write_fraction_times_60(Sheet& sheet, Control from, Control target, const Pattern& pattern) {
    const double minuend = read_field(sheet, from);  // read once: nothing writes it in between
    const double floor = whole_part(minuend);
    write_number(sheet, target, checked_for((minuend - floor) * kSecondsPerMinute, target), pattern);
}

// Decimal degrees from DMm: (minutes / 60 + degrees) times a sign.
void write_degrees_from_dmm(Sheet& sheet, Control degrees, Control minutes, double sign,
                            Control target) {
    const double deg = read_field(sheet, degrees);
    const double min = read_field(sheet, minutes);
    write_number(sheet, target, checked_for((min / kMinutesPerDegree + deg) * sign, target),
                 kUpToSixPlaces);
}

// The Ddd longitude turned east-positive, checked.
double eastward(const Sheet& sheet, Control target) {
    return checked_for(read_field(sheet, C::DddLongitude) * kWest, target);
}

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
    copy_text(sheet, C::DmsLatitudeDegrees, C::DmmLatitudeDegrees);
    copy_text(sheet, C::DmsLongitudeDegrees, C::DmmLongitudeDegrees);
    write_decimal_minutes(sheet, C::DmsLatitudeMinutes, C::DmsLatitudeSeconds, C::DmmLatitudeMinutes);
    write_decimal_minutes(sheet, C::DmsLongitudeMinutes, C::DmsLongitudeSeconds, C::DmmLongitudeMinutes);
    write_degrees_from_dms(sheet, C::DmsLatitudeDegrees, C::DmsLatitudeMinutes, C::DmsLatitudeSeconds, 1.0, C::DddLatitude);
    write_degrees_from_dms(sheet, C::DmsLongitudeDegrees, C::DmsLongitudeMinutes, C::DmsLongitudeSeconds, kWest, C::DddLongitude);
    write_route_code(sheet);
}

void dmm_steps(Sheet& sheet) {
    copy_text(sheet, C::DmmLatitudeDegrees, C::DmsLatitudeDegrees);
    copy_text(sheet, C::DmmLongitudeDegrees, C::DmsLongitudeDegrees);
    write_whole_part(sheet, C::DmmLatitudeMinutes, C::DmsLatitudeMinutes);
    write_whole_part(sheet, C::DmmLongitudeMinutes, C::DmsLongitudeMinutes);
    write_fraction_times_60(sheet, C::DmmLatitudeMinutes, C::DmsLatitudeSeconds, kUpToSixPlaces);
    write_fraction_times_60(sheet, C::DmmLongitudeMinutes, C::DmsLongitudeSeconds, kUpToSixPlaces);
    write_degrees_from_dmm(sheet, C::DmmLatitudeDegrees, C::DmmLatitudeMinutes, 1.0, C::DddLatitude);
    write_degrees_from_dmm(sheet, C::DmmLongitudeDegrees, C::DmmLongitudeMinutes, kWest, C::DddLongitude);
    write_route_code(sheet);
}

void ddd_steps(Sheet& sheet) {
    turn_longitude_west(sheet);
    write_whole_part(sheet, C::DddLatitude, C::DmsLatitudeDegrees);
    write_whole_part(sheet, C::DddLatitude, C::DmmLatitudeDegrees);
    write_number(sheet, C::DmsLongitudeDegrees, whole_part(eastward(sheet, C::DmsLongitudeDegrees)), kWholeNumber);
    write_number(sheet, C::DmmLongitudeDegrees, whole_part(eastward(sheet, C::DmmLongitudeDegrees)), kWholeNumber);
    write_fraction_times_60(sheet, C::DddLatitude, C::DmmLatitudeMinutes, kUpToSixPlaces);
    {
        const double east = eastward(sheet, C::DmmLongitudeMinutes);
        const double floor = whole_part(east);
        write_number(sheet, C::DmmLongitudeMinutes, checked_for((east - floor) * kSecondsPerMinute, C::DmmLongitudeMinutes),
                     kUpToSixPlaces);
    }
    // The DMS minutes and seconds come from the DMm minutes as just written.
    write_whole_part(sheet, C::DmmLatitudeMinutes, C::DmsLatitudeMinutes);
    write_whole_part(sheet, C::DmmLongitudeMinutes, C::DmsLongitudeMinutes);
    write_fraction_times_60(sheet, C::DmmLatitudeMinutes, C::DmsLatitudeSeconds, kUpToFivePlaces);
    write_fraction_times_60(sheet, C::DmmLongitudeMinutes, C::DmsLongitudeSeconds, kUpToFivePlaces);
    write_route_code(sheet);
}

}  // namespace

void convert_from_dms(Sheet& sheet) { run_command(sheet, Row::Dms, &dms_steps); }
void convert_from_dmm(Sheet& sheet) { run_command(sheet, Row::Dmm, &dmm_steps); }
void convert_from_ddd(Sheet& sheet) { run_command(sheet, Row::Ddd, &ddd_steps); }

}  // namespace vemlor
