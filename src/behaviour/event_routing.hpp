#pragma once

// Which behaviour answers which event of which control. Every event not
// routed here does nothing.

#include <cstdint>
#include <optional>

#include "sheet/sheet.hpp"

namespace vemlor {

// Change follows every write of a field's text, the user's and the
// system's; Edit is the user's own typing, pasting or deleting in a field,
// which a host reports after the change.
enum class Event : std::uint8_t { Click, Change, LostFocus, Edit };

// Whether an event of a control runs anything.
[[nodiscard]] bool is_routed(Control control, Event event) noexcept;

// Runs what answers an event, if anything does. A failure (NumberError)
// passes through to the caller.
void dispatch(Sheet& sheet, Control control, Event event);

// The convert button at the end of a position row.
[[nodiscard]] Control convert_button_of(Row row) noexcept;

// The button that Enter (or keypad Enter) presses where the focus is: a
// focused button itself, and in a field the convert button at the end of the
// field's row; in the route code field nothing. A host presses it as a click
// does, so that the field is left first, and only while it is enabled.
[[nodiscard]] std::optional<Control> button_pressed_by_enter(Control focus) noexcept;

// The change handling that every write of a field runs: hand it to a sheet.
void on_change(Sheet& sheet, Control field);

}  // namespace vemlor
