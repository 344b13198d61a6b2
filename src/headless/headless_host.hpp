#pragma once

// The window without a window: it keeps the focus, turns the user's actions
// into control events as the real window does, and reports a handler's
// failure instead of letting it escape. Tests and tools drive it.

#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

#include "number_text/number_error.hpp"
#include "behaviour/event_routing.hpp"
#include "sheet/sheet_model.hpp"

namespace vemlor {

class HeadlessHost {
public:
    using FailureReport = std::function<void(const NumberError&)>;

    // Starts as the window does: everything empty, the focus in the first field.
    explicit HeadlessHost(FailureReport report = {});

    [[nodiscard]] const SheetModel& sheet() const noexcept { return sheet_; }
    [[nodiscard]] SheetModel& sheet() noexcept { return sheet_; }
    [[nodiscard]] Control focus() const noexcept { return focus_; }

    // Whether a control can take the focus now: shown fields and enabled buttons.
    [[nodiscard]] bool can_take_focus(Control control) const;

    // The user puts the focus into a field and replaces its whole text in one
    // change. Returns false, doing nothing, where the field cannot take the focus.
    bool type(Control field, std::string_view text);

    // A mouse click on a button: the focus moves to it (the field left is
    // rewritten first), then its click runs. A disabled button ignores it.
    bool click(Control button);

    // Enter (or keypad Enter): in a field, presses the convert button of its
    // row as a click does, while it is enabled; on a button, that button; in
    // the route code field, nothing.
    void enter();

    // Tab and Shift+Tab: the next or previous control that can take the focus.
    void tab();
    void backtab();

    // "Paste position": reads the text; where it reads, types each field of
    // the row its notation names, in turn, then clicks the row's convert
    // button. Returns the reason where it does not read, and changes nothing.
    std::optional<std::string> paste(std::string_view text);

    // "Copy all notations" and "Copy route code": the lines copied; none, and
    // nothing, where there is nothing to copy (the commands are disabled).
    [[nodiscard]] std::vector<std::string> copy_all() const;
    [[nodiscard]] std::optional<std::string> copy_route_code() const;

private:
    void move_focus(Control to);
    void deliver(Control control, Event event);
    void step_focus(int direction);
    template <typename Action>
    void guarded(Action&& action);

    SheetModel sheet_{&on_change};
    Control focus_ = Control::DmsLatitudeDegrees;
    FailureReport report_;
};

}  // namespace vemlor
