#include "sheet/sheet_model.hpp"

#include "sheet/event_routing.hpp"

namespace vemlor {

std::string SheetModel::read_text(Control field) const { return texts_[field_index(field)]; }

void SheetModel::write_text(Control field, std::string_view text) {
    texts_[field_index(field)].assign(text);
    dispatch(*this, field, Event::Change);
}

void SheetModel::set_enabled(Control button, bool enabled) { enabled_[button_index(button)] = enabled; }

void SheetModel::set_visible(Control control, bool visible) {
    (control == Control::Text13 ? text13_visible_ : label8_visible_) = visible;
}

}  // namespace vemlor
