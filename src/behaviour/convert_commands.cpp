#include "behaviour/convert_commands.hpp"

#include "behaviour/field_events.hpp"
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

// A half's numbers as its row's fields hold them, each field read once: the
// row check has found that every one of them reads, and no step writes its
// own row but the Ddd longitude, which is turned west before it is read.
struct HalfNumbers {
    double degrees = 0;
    double minutes = 0;
    double seconds = 0;
};

template <ConvertStore Store>
HalfNumbers read_half(const Store& store, Control degrees, Control minutes, Control seconds) {
    return {store.number(degrees), store.number(minutes), store.number(seconds)};
}

// A half as the row being written shows it: its degrees, and each part
// below them ready for its pattern. A part that would show 60 is written 0
// and carries one into the part above; a carry into the degrees means they
// are written as a number, no longer copied as the user's text.
struct WrittenHalf {
    double degrees = 0;
    double minutes = 0;
    double seconds = 0;
    bool degrees_carried = false;
};

// Whole minutes and seconds from decimal minutes, the seconds in a pattern.
inline WrittenHalf with_seconds(double degrees, double minutes, const Pattern& seconds_pattern, Control seconds_field) {
    WrittenHalf half{degrees, whole_part(minutes), checked_for(arithmetic::fraction_times_60(minutes), seconds_field)};
    if (arithmetic::shows_sixty(half.seconds, seconds_pattern)) {
        half.seconds = 0;
        half.minutes += 1;
    }
    if (half.minutes >= arithmetic::kMinutesPerDegree) {
        half.minutes = 0;
        half.degrees += 1;
        half.degrees_carried = true;
    }
    return half;
}

// Decimal minutes beside whole degrees.
inline WrittenHalf with_decimal_minutes(double degrees, double minutes) {
    WrittenHalf half{degrees, minutes};
    if (arithmetic::shows_sixty(minutes, kUpToSixPlaces)) {
        half.minutes = 0;
        half.degrees += 1;
        half.degrees_carried = true;
    }
    return half;
}

// A degree field of the row being written: the source row's text, copied
// as it stands, unless a carry changed the number.
template <ConvertStore Store>
inline void write_degrees(Store& store, const WrittenHalf& half, Control source, Control target) {
    if (half.degrees_carried) {
        store.write(target, half.degrees, kWholeNumber);
    } else {
        store.copy(source, target);
    }
}

template <ConvertStore Store>
void dms_steps(Store& store) {
    const HalfNumbers latitude = read_half(store, C::DmsLatitudeDegrees, C::DmsLatitudeMinutes, C::DmsLatitudeSeconds);
    const HalfNumbers longitude =
        read_half(store, C::DmsLongitudeDegrees, C::DmsLongitudeMinutes, C::DmsLongitudeSeconds);
    const WrittenHalf dmm_latitude = with_decimal_minutes(
        latitude.degrees, checked_for(arithmetic::decimal_minutes(latitude.minutes, latitude.seconds), C::DmmLatitudeMinutes));
    const WrittenHalf dmm_longitude = with_decimal_minutes(
        longitude.degrees,
        checked_for(arithmetic::decimal_minutes(longitude.minutes, longitude.seconds), C::DmmLongitudeMinutes));
    const double ddd_latitude = checked_for(
        arithmetic::degrees_from_dms(latitude.degrees, latitude.minutes, latitude.seconds, kNorth), C::DddLatitude);
    const double ddd_longitude = checked_for(
        arithmetic::degrees_from_dms(longitude.degrees, longitude.minutes, longitude.seconds, kWest), C::DddLongitude);
    write_degrees(store, dmm_latitude, C::DmsLatitudeDegrees, C::DmmLatitudeDegrees);
    write_degrees(store, dmm_longitude, C::DmsLongitudeDegrees, C::DmmLongitudeDegrees);
    store.write(C::DmmLatitudeMinutes, dmm_latitude.minutes, kUpToSixPlaces);
    store.write(C::DmmLongitudeMinutes, dmm_longitude.minutes, kUpToSixPlaces);
    store.write(C::DddLatitude, ddd_latitude, kUpToSixPlaces);
    store.write(C::DddLongitude, ddd_longitude, kUpToSixPlaces);
    write_route_code(store);
}

template <ConvertStore Store>
void dmm_steps(Store& store) {
    const double latitude_degrees = store.number(C::DmmLatitudeDegrees);
    const double latitude_minutes = store.number(C::DmmLatitudeMinutes);
    const double longitude_degrees = store.number(C::DmmLongitudeDegrees);
    const double longitude_minutes = store.number(C::DmmLongitudeMinutes);
    const WrittenHalf dms_latitude =
        with_seconds(latitude_degrees, latitude_minutes, kUpToSixPlaces, C::DmsLatitudeSeconds);
    const WrittenHalf dms_longitude =
        with_seconds(longitude_degrees, longitude_minutes, kUpToSixPlaces, C::DmsLongitudeSeconds);
    const double ddd_latitude =
        checked_for(arithmetic::degrees_from_dmm(latitude_degrees, latitude_minutes, kNorth), C::DddLatitude);
    const double ddd_longitude =
        checked_for(arithmetic::degrees_from_dmm(longitude_degrees, longitude_minutes, kWest), C::DddLongitude);
    write_degrees(store, dms_latitude, C::DmmLatitudeDegrees, C::DmsLatitudeDegrees);
    write_degrees(store, dms_longitude, C::DmmLongitudeDegrees, C::DmsLongitudeDegrees);
    store.write(C::DmsLatitudeMinutes, dms_latitude.minutes, kWholeNumber);
    store.write(C::DmsLongitudeMinutes, dms_longitude.minutes, kWholeNumber);
    store.write(C::DmsLatitudeSeconds, dms_latitude.seconds, kUpToSixPlaces);
    store.write(C::DmsLongitudeSeconds, dms_longitude.seconds, kUpToSixPlaces);
    store.write(C::DddLatitude, ddd_latitude, kUpToSixPlaces);
    store.write(C::DddLongitude, ddd_longitude, kUpToSixPlaces);
    write_route_code(store);
}

template <ConvertStore Store>
void ddd_steps(Store& store) {
    turn_longitude_west(store);
    const double latitude = store.number(C::DddLatitude);
    const double eastward = checked_for(arithmetic::eastward(store.number(C::DddLongitude)), C::DmsLongitudeDegrees);
    const WrittenHalf dmm_latitude = with_decimal_minutes(
        whole_part(latitude), checked_for(arithmetic::fraction_times_60(latitude), C::DmmLatitudeMinutes));
    const WrittenHalf dmm_longitude = with_decimal_minutes(
        whole_part(eastward), checked_for(arithmetic::fraction_times_60(eastward), C::DmmLongitudeMinutes));
    // Each degrees text is the same number in the same pattern in both rows.
    store.write(C::DmsLatitudeDegrees, dmm_latitude.degrees, kWholeNumber);
    store.copy(C::DmsLatitudeDegrees, C::DmmLatitudeDegrees);
    store.write(C::DmsLongitudeDegrees, dmm_longitude.degrees, kWholeNumber);
    store.copy(C::DmsLongitudeDegrees, C::DmmLongitudeDegrees);
    store.write(C::DmmLatitudeMinutes, dmm_latitude.minutes, kUpToSixPlaces);
    store.write(C::DmmLongitudeMinutes, dmm_longitude.minutes, kUpToSixPlaces);
    // The DMS minutes and seconds come from the DMm minutes as just written,
    // which hold at most six places: their seconds never show 60.
    const double latitude_minutes = store.number(C::DmmLatitudeMinutes);
    const double longitude_minutes = store.number(C::DmmLongitudeMinutes);
    const WrittenHalf dms_latitude =
        with_seconds(dmm_latitude.degrees, latitude_minutes, kUpToFivePlaces, C::DmsLatitudeSeconds);
    const WrittenHalf dms_longitude =
        with_seconds(dmm_longitude.degrees, longitude_minutes, kUpToFivePlaces, C::DmsLongitudeSeconds);
    store.write(C::DmsLatitudeMinutes, dms_latitude.minutes, kWholeNumber);
    store.write(C::DmsLongitudeMinutes, dms_longitude.minutes, kWholeNumber);
    store.write(C::DmsLatitudeSeconds, dms_latitude.seconds, kUpToFivePlaces);
    store.write(C::DmsLongitudeSeconds, dms_longitude.seconds, kUpToFivePlaces);
    write_route_code(store);
}

template <ConvertStore Store>
void run_steps(Store& store, Row row) {
    switch (row) {
        case Row::Dms: dms_steps(store); break;
        case Row::Dmm: dmm_steps(store); break;
        default: ddd_steps(store); break;
    }
}

// Runs a command's steps on the sheet, once its own row is found to hold a
// north-west position: a row that does not fails before the first write.
// When a step fails, the fields of the other rows that the command had
// still to write are emptied, and the route code and the place line are
// withdrawn, so that no answer from an earlier position stays on show
// beside this one; then the failure goes on to the host.
void run_command(Sheet& sheet, Row own_row) {
    SheetStore store(sheet);
    // Whatever the outcome, no row shows an earlier position any more: the
    // others are written anew or emptied.
    show_all_as_current(sheet);
    try {
        refuse_unless_position(sheet, own_row);
        run_steps(store, own_row);
    } catch (const NumberError&) {
        for (Control field : kFields) {
            const Row row = info(field).row;
            if (row != Row::None && row != own_row && !store.written(field)) sheet.write_text(field, "");
        }
        withdraw_route_code(sheet);
        throw;
    }
}

}  // namespace

void convert_from_dms(Sheet& sheet) { run_command(sheet, Row::Dms); }
void convert_from_dmm(Sheet& sheet) { run_command(sheet, Row::Dmm); }
void convert_from_ddd(Sheet& sheet) { run_command(sheet, Row::Ddd); }

void convert_checked_row(FieldStore& store, Row row) { run_steps(store, row); }

}  // namespace vemlor
