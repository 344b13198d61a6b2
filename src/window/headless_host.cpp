/*
 * Drives the sheet without a real window, turning typing, clicks and tabbing into the events a
 * user would cause. Focus moves first, which delivers `LostFocus` to the field left, and only then
 * does the edit or click run. A `NumberError` from either step goes to the report and does not
 * stop the next one.
 */
#include "window/headless_host.hpp"

#include <algorithm>

#include "window/layout.hpp"

namespace vemlor {

HeadlessHost::HeadlessHost(FailureReport report) : report_(std::move(report)) {}

bool HeadlessHost::can_take_focus(Control control) const {
    if (is_button(control)) return sheet_.enabled(control);
    if (control == Control::Text13) return sheet_.route_code_visible();
    return is_field(control);
}

template <typename Action>
void HeadlessHost::guarded(Action&& action) {
    try {
        action();
    } catch (const NumberError& failure) {
        // With no report set the failure is dropped; exceptions of other types pass through to the
        // caller.
        if (report_) report_(failure);
    }
}

void HeadlessHost::deliver(Control control, Event event) {
    guarded([&] { dispatch(sheet_, control, event); });
}

void HeadlessHost::move_focus(Control to) {
    const Control left = focus_;
    if (left == to) return;
    // Focus is moved before the leave is delivered, so it stays on the new control even when the
    // leave fails.
    focus_ = to;
    if (is_field(left)) deliver(left, Event::LostFocus);
}

bool HeadlessHost::type(Control field, std::string_view text) {
    if (!is_field(field) || !can_take_focus(field)) return false;
    move_focus(field);
    // The user's edit is a write like any other: it runs the field's `Change`.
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

void HeadlessHost::step_focus(int direction) {
    constexpr auto chain = focus_chain();
    const auto here = std::find(chain.begin(), chain.end(), focus_);
    const auto size = static_cast<long>(chain.size());
    long at = here == chain.end() ? 0 : here - chain.begin();
    for (long n = 0; n < size; ++n) {
        // Adding `size` keeps the sum from going negative, as `%` would keep the sign: in a chain
        // of 5, stepping back from 0 gives (0 - 1 + 5) % 5 = 4.
        at = (at + direction + size) % size;
        const Control next = chain[static_cast<std::size_t>(at)];
        if (can_take_focus(next)) {
            move_focus(next);
            return;
        }
    }
}

void HeadlessHost::tab() { step_focus(+1); }
void HeadlessHost::backtab() { step_focus(-1); }

}  // namespace vemlor
