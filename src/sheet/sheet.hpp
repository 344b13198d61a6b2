#pragma once

#include <string>
#include <string_view>

#include "sheet/controls.hpp"

namespace vemlor {

// The four operations through which the system reads and changes the window.
// The headless model and the Qt window both implement them, so the behaviour
// runs unchanged on either. None of them fails.
class Sheet {
public:
    virtual ~Sheet() = default;

    // The current text of a field, or of the place line, good until it is
    // next written.
    [[nodiscard]] virtual const std::string& read_text(Control field) const = 0;

    // Replaces a field's text, or the place line's; the field's change
    // handling has run when this returns. The text may be the field's own, as
    // read_text gave it.
    virtual void write_text(Control field, std::string_view text) = 0;

    // Enables or disables a convert button.
    virtual void set_enabled(Control button, bool enabled) = 0;

    // Shows or hides the route code, its caption or the place line; a hidden
    // control keeps its text.
    virtual void set_visible(Control control, bool visible) = 0;

    // Shows a position field as an earlier result (dimmed, and described so)
    // or as a current one: once the user edits a row, the other rows still
    // show the position converted before, until the next conversion.
    virtual void show_as_earlier(Control field, bool earlier) = 0;

    // Whether the place line is worked out: every window shows it; a sheet
    // of a batch run, only where its rows have a place column, as finding
    // the place costs more than the rest of a line.
    // No default: a sheet that wraps another must pass its answer on.
    [[nodiscard]] virtual bool wants_place_line() const = 0;

protected:
    Sheet() = default;
    Sheet(const Sheet&) = default;
    Sheet& operator=(const Sheet&) = default;
};

// What runs inside every write of a field's text, before the write returns.
// The sheet is handed it by the layer above, which knows what a change does.
using ChangeHandling = void (*)(Sheet& sheet, Control field);

}  // namespace vemlor
