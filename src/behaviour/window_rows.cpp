// The rows as the window shows them, copied out as lines that the reader
// reads back, and a read position entered into them as the window does it.

#include <string>
#include <vector>

#include "behaviour/convert_commands.hpp"
#include "behaviour/event_routing.hpp"
#include "behaviour/field_events.hpp"
#include "behaviour/field_marks.hpp"
#include "behaviour/position_reader.hpp"
#include "behaviour/window_commands.hpp"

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

namespace {

// The window's user on a sheet alone: a field typed into is left at once,
// and a button's click runs as the button's own event.
class SheetUser final : public WindowUser {
public:
    explicit SheetUser(Sheet& sheet) : sheet_(sheet) {}
    void type_into(Control field, std::string_view text) override {
        sheet_.write_text(field, text);
        dispatch(sheet_, field, Event::LostFocus);
    }
    void press(Control button) override { dispatch(sheet_, button, Event::Click); }

private:
    Sheet& sheet_;
};

}  // namespace

void enter_position(Sheet& sheet, const PastedPosition& position) {
    SheetUser user(sheet);
    enter_position(user, position);
}

void enter_position(FieldStore& store, const PastedPosition& position) {
    // The row starts empty, as in a window just opened; then each field is
    // typed and left, and the row's command runs: its check first.
    for (Control field : kFields) {
        if (info(field).row == position.row) store.put(field, {});
    }
    for (const auto& [field, text] : position.fields) {
        store.put(field, text);
        rewrite_left_field(store, field);
    }
    refuse_unless_position(store.texts(), position.row);
    convert_checked_row(store, position.row);
}

}  // namespace vemlor
