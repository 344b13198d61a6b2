#include "behaviour/event_routing.hpp"

#include <array>
#include <utility>

#include "behaviour/convert_commands.hpp"
#include "behaviour/field_events.hpp"

namespace vemlor {
namespace {

using Command = void (*)(Sheet&);

// What each button's click runs.
constexpr std::array<std::pair<Control, Command>, 4> kCommands{{
    {Control::ConvertFromDms, &convert_from_dms},
    {Control::ConvertFromDmm, &convert_from_dmm},
    {Control::ConvertFromDdd, &convert_from_ddd},
    {Control::ClearAll, &clear_all},
}};

Command command_of(Control button) noexcept {
    for (const auto& [control, command] : kCommands) {
        if (control == button) return command;
    }
    return nullptr;
}

}  // namespace

// A click runs its button's command, a change of a degree field updates the
// button it governs, leaving a position field rewrites it, and editing one
// withdraws the answer on show; the controls
// table says which fields govern a button and which have a leave pattern.
bool is_routed(Control control, Event event) noexcept {
    switch (event) {
        case Event::Click: return command_of(control) != nullptr;
        case Event::Change: return info(control).governs.has_value();
        case Event::LostFocus: return info(control).leave_pattern != nullptr;
        case Event::Edit: return info(control).leave_pattern != nullptr;
    }
    return false;
}

void dispatch(Sheet& sheet, Control control, Event event) {
    if (!is_routed(control, event)) return;
    switch (event) {
        case Event::Click: command_of(control)(sheet); break;
        case Event::Change: follow_degree_fields(sheet, control); break;
        case Event::LostFocus: rewrite_left_field(sheet, control); break;
        case Event::Edit: withdraw_answer(sheet, control); break;
    }
}

Control convert_button_of(Row row) noexcept {
    for (const ControlInfo& c : kControls) {
        if (c.row == row && c.governs) return *c.governs;
    }
    return Control::ClearAll;  // no position row: never asked for
}

std::optional<Control> button_pressed_by_enter(Control focus) noexcept {
    if (is_button(focus)) return focus;
    const Row row = info(focus).row;
    if (!is_field(focus) || row == Row::None) return std::nullopt;
    return convert_button_of(row);
}

void on_change(Sheet& sheet, Control field) { dispatch(sheet, field, Event::Change); }

}  // namespace vemlor
