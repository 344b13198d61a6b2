#pragma once

#include <array>
#include <string>

#include "sheet/sheet.hpp"

namespace vemlor {

// The window's state without a window: every control's text, enabled and
// visible state, in their start values from the controls table. Every write
// runs the change handling it was given.
class SheetModel final : public Sheet {
public:
    explicit SheetModel(ChangeHandling on_change = nullptr);

    // Back to the start state, as a window just opened.
    void reset();

    [[nodiscard]] const std::string& read_text(Control field) const override;
    void write_text(Control field, std::string_view text) override;
    void set_enabled(Control button, bool enabled) override;
    void set_visible(Control control, bool visible) override;
    void show_as_earlier(Control field, bool earlier) override;
    [[nodiscard]] bool wants_place_line() const override { return wants_place_line_; }

    // A batch run's sheet works out the place line only where it is written.
    void set_wants_place_line(bool wanted) { wants_place_line_ = wanted; }

    [[nodiscard]] const std::string& text(Control field) const { return state_[index_of(field)].text; }
    [[nodiscard]] bool enabled(Control control) const { return state_[index_of(control)].enabled; }
    [[nodiscard]] bool visible(Control control) const { return state_[index_of(control)].visible; }
    [[nodiscard]] bool earlier(Control field) const { return state_[index_of(field)].earlier; }

private:
    struct State {
        std::string text;
        bool enabled;
        bool visible;
        bool earlier;
    };

    std::array<State, kControlCount> state_;
    ChangeHandling on_change_;
    bool wants_place_line_ = true;
};

}  // namespace vemlor
