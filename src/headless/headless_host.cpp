#include "headless/headless_host.hpp"

#include <variant>

#include "behaviour/position_reader.hpp"
#include "behaviour/window_commands.hpp"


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
        // Once the refusal is told, the user mends the field it names.
        if (const auto* refusal = dynamic_cast<const FieldRefusal*>(&failure)) {
            move_focus(refusal->field());
            selection_ = refusal->part();
        }
    }
}

void HeadlessHost::deliver(Control control, Event event) {
    guarded([&] { dispatch(sheet_, control, event); });
}

void HeadlessHost::move_focus(Control to) {
    const Control left = focus_;
    if (left == to) return;
    selection_.reset();
    focus_ = to;
    if (is_field(left)) deliver(left, Event::LostFocus);
}

bool HeadlessHost::type(Control field, std::string_view text) {
    if (!is_field(field) || !can_take_focus(field) || is_read_only(field)) return false;
    move_focus(field);
    selection_.reset();
    // The user's edit is a write like any other: it runs the field's change
    // handling, then what an edit does.
    guarded([&] { sheet_.write_text(field, text); });
    deliver(field, Event::Edit);
    return true;
}

bool HeadlessHost::paste_into(Control field, std::string_view text) {
    if (!is_field(field) || !can_take_focus(field) || is_read_only(field)) return false;
    move_focus(field);
    HostUser user(*this);
    if (paste_into_field(user, text)) return true;
    return type(field, text);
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
    const std::optional<Control> button = button_pressed_by_enter(focus_);
    if (!button) return;
    if (!is_field(focus_)) {
        click(*button);
        return;
    }
    // The field is left as a click would leave it, but keeps the focus.
    if (!sheet_.enabled(*button)) return;
    deliver(focus_, Event::LostFocus);
    if (sheet_.enabled(*button)) deliver(*button, Event::Click);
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
    HostUser user(*this);
    return paste_position(user, text);
}

std::vector<std::string> HeadlessHost::copy_all() const { return notations_to_copy(sheet_); }

std::optional<std::string> HeadlessHost::copy_route_code() const { return route_code_to_copy(sheet_); }

void HeadlessHost::tab() { step_focus(+1); }
void HeadlessHost::backtab() { step_focus(-1); }

}  // namespace vemlor
