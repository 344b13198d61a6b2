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
#include "behaviour/field_marks.hpp"
#include "behaviour/window_commands.hpp"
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
    // edit. Returns false, doing nothing, where the field cannot take the
    // focus or is read-only (the route code).
    bool type(Control field, std::string_view text);

    // Ctrl+V in a field: a whole position pastes as "Paste position" does,
    // any other text replaces the field's as typing would.
    bool paste_into(Control field, std::string_view text);

    // A mouse click on a button: the focus moves to it (the field left is
    // rewritten first), then its click runs. A disabled button ignores it.
    bool click(Control button);

    // Enter (or keypad Enter): in a field, the field is left (and so
    // rewritten) and the convert button of its row runs, while it is
    // enabled, with the focus kept in the field; on a button, that button; in
    // the route code field, nothing.
    void enter();

    // The part of the focused field's text selected after a refusal named
    // it, as bytes; nothing once the focus or the text changes.
    [[nodiscard]] const std::optional<TextPart>& selection() const noexcept { return selection_; }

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
    // The window commands' user: types and clicks as tests do.
    class HostUser final : public WindowUser {
    public:
        explicit HostUser(HeadlessHost& host) : host_(host) {}
        void type_into(Control field, std::string_view text) override { host_.type(field, text); }
        void press(Control button) override { host_.click(button); }

    private:
        HeadlessHost& host_;
    };

    void move_focus(Control to);
    void deliver(Control control, Event event);
    void step_focus(int direction);
    template <typename Action>
    void guarded(Action&& action);

    SheetModel sheet_{&on_change};
    Control focus_ = Control::DmsLatitudeDegrees;
    std::optional<TextPart> selection_;
    FailureReport report_;
};

}  // namespace vemlor
