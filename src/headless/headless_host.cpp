#include "headless/headless_host.hpp"

#include <variant>

#include "behaviour/position_reader.hpp"


namespace vemlor {

HeadlessHost::HeadlessHost(FailureReport report) : report_(std::move(report)) {}

bool HeadlessHost::can_take_focus(Control control) const {
    if (is_button(control)) return sheet_.enabled(control);
    return is_field(control) && sheet_.visible(control);
}

template <typename Action>
void HeadlessHost::guarded(Action&& action) {
    try {
        action();
    } catch (const NumberError& failure) {
        if (report_) report_(failure);
    }
}

void HeadlessHost::deliver(Control control, Event event) {
    guarded([&] { dispatch(sheet_, control, event); });
}

void HeadlessHost::move_focus(Control to) {
    const Control left = focus_;
    if (left == to) return;
    focus_ = to;
    if (is_field(left)) deliver(left, Event::LostFocus);
}

bool HeadlessHost::type(Control field, std::string_view text) {
    if (!is_field(field) || !can_take_focus(field)) return false;
    move_focus(field);
    // The user's edit is a write like any other: it runs the field's change handling.
    guarded([&] { sheet_.write_text(field, text); });
    return true;
}

bool HeadlessHost::click(Control button) {
    if (!is_button(button) || !can_take_focus(button)) return false;
    move_focus(button);
    // The leave may in principle have changed the button's state; a button
    // that is disabled by then is not pressed.
    if (sheet_.enabled(button)) deliver(button, Event::Click);
    return true;
}

void HeadlessHost::enter() {
    if (const std::optional<Control> button = button_pressed_by_enter(focus_)) click(*button);
}

// The table lists the controls in tab order; labels never take the focus.
void HeadlessHost::step_focus(int direction) {
    const auto size = static_cast<long>(kControlCount);
    long at = static_cast<long>(index_of(focus_));
    for (long n = 0; n < size; ++n) {
        at = (at + direction + size) % size;
        const Control next = kControls[static_cast<std::size_t>(at)].control;
        if (can_take_focus(next)) {
            move_focus(next);
            return;
        }
    }
}

std::optional<std::string> HeadlessHost::paste(std::string_view text) {
    const PositionReading reading = read_position(text);
    if (const auto* refusal = std::get_if<PositionRefusal>(&reading)) return refusal_text(*refusal);
    const auto& position = std::get<PastedPosition>(reading);
    for (const auto& [field, field_text] : position.fields) type(field, field_text);
    click(convert_button_of(position.row));
    return std::nullopt;
}

std::vector<std::string> HeadlessHost::copy_all() const { return notation_lines(sheet_); }

std::optional<std::string> HeadlessHost::copy_route_code() const {
    if (!sheet_.visible(Control::RouteCode) || sheet_.text(Control::RouteCode).empty()) return std::nullopt;
    return sheet_.text(Control::RouteCode);
}

void HeadlessHost::tab() { step_focus(+1); }
void HeadlessHost::backtab() { step_focus(-1); }

}  // namespace vemlor
