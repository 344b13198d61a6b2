// The rows as the window shows them, copied out as lines that the reader
// reads back, and a read position entered into them as the window does it.

#include <string>
#include <vector>

#include "behaviour/event_routing.hpp"
#include "behaviour/position_reader.hpp"

namespace vemlor {

std::vector<std::string> notation_lines(const Sheet& sheet) {
    using C = Control;
    const auto text = [&](Control field) { return sheet.read_text(field); };
    const auto all_hold_text = [&](Row row) {
        for (Control field : kFields) {
            if (info(field).row == row && text(field).empty()) return false;
        }
        return true;
    };
    std::vector<std::string> lines;
    if (all_hold_text(Row::Dms)) {
        lines.push_back(text(C::DmsLatitudeDegrees) + "\u00B0" + text(C::DmsLatitudeMinutes) + "'" +
                        text(C::DmsLatitudeSeconds) + "\"N " + text(C::DmsLongitudeDegrees) + "\u00B0" +
                        text(C::DmsLongitudeMinutes) + "'" + text(C::DmsLongitudeSeconds) + "\"W");
    }
    if (all_hold_text(Row::Dmm)) {
        lines.push_back(text(C::DmmLatitudeDegrees) + "\u00B0" + text(C::DmmLatitudeMinutes) + "'N " +
                        text(C::DmmLongitudeDegrees) + "\u00B0" + text(C::DmmLongitudeMinutes) + "'W");
    }
    if (all_hold_text(Row::Ddd)) {
        // A longitude that the row turns west on leaving, but has not yet,
        // says so by its letter.
        const std::string longitude = text(C::DddLongitude);
        lines.push_back(longitude[0] == '-' ? text(C::DddLatitude) + ", " + longitude
                                            : text(C::DddLatitude) + "N, " + longitude + "W");
    }
    if (!text(C::RouteCode).empty()) lines.push_back(text(C::RouteCode));
    return lines;
}

void enter_position(Sheet& sheet, const PastedPosition& position) {
    for (const auto& [field, text] : position.fields) {
        sheet.write_text(field, text);
        dispatch(sheet, field, Event::LostFocus);
    }
    dispatch(sheet, convert_button_of(position.row), Event::Click);
}

}  // namespace vemlor
