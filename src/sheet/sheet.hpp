#pragma once

#include <string>
#include <string_view>

#include "sheet/controls.hpp"

namespace vemlor {

// The four operations through which every handler reads and changes the
// window. The headless model and the Qt window both implement them, so the
// handlers run unchanged on either. None of them fails.
class Sheet {
public:
    virtual ~Sheet() = default;

    // The current text of a field (`Text1` to `Text13`).
    [[nodiscard]] virtual std::string read_text(Control field) const = 0;

    // Replaces a field's text; the field's `Change` handling has run when
    // this returns.
    virtual void write_text(Control field, std::string_view text) = 0;

    // Enables or disables `Command1`, `Command2` or `Command3`.
    virtual void set_enabled(Control button, bool enabled) = 0;

    // Shows or hides `Text13` or `Label8`; a hidden field keeps its text.
    virtual void set_visible(Control control, bool visible) = 0;

protected:
    Sheet() = default;
    Sheet(const Sheet&) = default;
    Sheet& operator=(const Sheet&) = default;
};

}  // namespace vemlor
