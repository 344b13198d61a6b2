#pragma once

// What a field shows beside its text, the same in every window: the mark
// (a warning sign and a tint) where the text is not what it will be read as,
// the dimming of an earlier result, what a screen reader hears besides the
// field's name (for the route code, where the position lies), the tooltip,
// and in the empty route code field why it is empty. The hosts draw it; only
// they can measure whether a text fits.

#include <optional>
#include <string>
#include <string_view>

#include "sheet/sheet.hpp"

namespace vemlor {

// Said of a field that still shows the position converted before an edit.
inline constexpr std::string_view kEarlierResult =
    "Earlier result, of the position converted before; convert again to update it.";

struct FieldView {
    std::optional<std::string> mark;  // why the text is marked; nothing where it is not
    bool earlier = false;              // dimmed: the position converted before an edit
    std::string placeholder;           // shown in the empty field: why the route code is missing
    std::string description;           // heard by screen readers after the field's name
};

// The view of a field holding text, shown as an earlier result or not.
[[nodiscard]] FieldView field_view(const Sheet& sheet, Control field, std::string_view text, bool earlier);

// The field's tooltip: that it is an earlier result, the mark's reason, and
// the text shown (or the placeholder), shortened, where the field is too
// narrow to show it whole. Lines end with '\n' between them; empty for none.
[[nodiscard]] std::string field_tooltip(const FieldView& view, std::string_view text, bool shown_text_fits);

}  // namespace vemlor
