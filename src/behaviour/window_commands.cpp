#include "behaviour/window_commands.hpp"

#include <variant>

#include "behaviour/event_routing.hpp"
#include "number_text/number_text.hpp"

namespace vemlor {

std::variant<PastedPosition, std::string> position_to_paste(std::string_view text) {
    PositionReading reading = read_position(text);
    if (auto* refusal = std::get_if<PositionRefusal>(&reading)) return std::move(refusal->message);
    return std::get<PastedPosition>(std::move(reading));
}

std::optional<std::string> route_code_to_copy(const Sheet& sheet) {
    // A conversion writes the route code; an edit, a failure and "Clear all
    // entries" empty it with the answer.
    const std::string& code = sheet.read_text(Control::RouteCode);
    if (code.empty()) return std::nullopt;
    return code;
}

std::vector<std::string> notations_to_copy(const Sheet& sheet) {
    if (!route_code_to_copy(sheet)) return {};
    return notation_lines(sheet);
}

std::optional<PastedPosition> position_pasted_into_field(std::string_view text) {
    if (is_plain_decimal(text)) return std::nullopt;
    PositionReading reading = read_position(text);
    if (auto* position = std::get_if<PastedPosition>(&reading)) return std::move(*position);
    return std::nullopt;
}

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
