/*
 * Keeps each control's state in an array indexed by control. Only write_text runs the change
 * handling; the other setters and reset just store.
 */
#include "sheet/sheet_model.hpp"

namespace vemlor {

SheetModel::SheetModel(ChangeHandling on_change) : on_change_(on_change) { reset(); }

// The constructor relies on this to give the flags their first values. The place-line wish is left
// as it was.
void SheetModel::reset() {
    for (const ControlInfo& c : kControls) {
        State& state = state_[index_of(c.control)];
        state.text.clear();
        state.enabled = c.start_enabled;
        state.visible = c.start_visible;
        state.earlier = false;
    }
}

const std::string& SheetModel::read_text(Control field) const { return text(field); }

void SheetModel::write_text(Control field, std::string_view text) {
    state_[index_of(field)].text.assign(text);
    // Runs after the text is stored, so the handling reads the new text.
    if (on_change_ != nullptr) on_change_(*this, field);
}

void SheetModel::set_enabled(Control button, bool enabled) { state_[index_of(button)].enabled = enabled; }

void SheetModel::set_visible(Control control, bool visible) { state_[index_of(control)].visible = visible; }

void SheetModel::show_as_earlier(Control field, bool earlier) { state_[index_of(field)].earlier = earlier; }

}  // namespace vemlor
