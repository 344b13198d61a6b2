#pragma once

#include <array>
#include <string>

#include "sheet/sheet.hpp"

namespace vemlor {

// The window's state without a window: thirteen texts, the enabled state of
// the four buttons and the visible state of the route line, in their start
// values. Every write runs the written field's `Change` handler.
class SheetModel final : public Sheet {
public:
    [[nodiscard]] std::string read_text(Control field) const override;
    void write_text(Control field, std::string_view text) override;
    void set_enabled(Control button, bool enabled) override;
    void set_visible(Control control, bool visible) override;

    [[nodiscard]] const std::string& text(Control field) const { return texts_[field_index(field)]; }
    [[nodiscard]] bool enabled(Control button) const { return enabled_[button_index(button)]; }
    [[nodiscard]] bool route_code_visible() const noexcept { return text13_visible_; }
    [[nodiscard]] bool route_label_visible() const noexcept { return label8_visible_; }

private:
    std::array<std::string, kFieldCount> texts_{};
    std::array<bool, kButtonCount> enabled_{false, false, false, true};
    bool text13_visible_ = false;
    bool label8_visible_ = false;
};

}  // namespace vemlor
