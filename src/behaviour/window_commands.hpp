#pragma once

// The window's clipboard commands as every window offers them: what "Copy
// route code" and "Copy all notations" copy and when they are offered, and
// when a text pasted into a field is a whole position. The hosts only move
// the texts to and from their clipboard.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "behaviour/position_reader.hpp"
#include "sheet/sheet.hpp"

namespace vemlor {

// "Paste position": the position a clipboard text holds, or why it holds
// none in the window's words. The window has no field to point into, so the
// refusal names what it refuses but counts no characters.
[[nodiscard]] std::variant<PastedPosition, std::string> position_to_paste(std::string_view text);

// "Copy route code": the route code while an answer is on show; nothing
// otherwise, and the command is then disabled, so it never empties the
// clipboard.
[[nodiscard]] std::optional<std::string> route_code_to_copy(const Sheet& sheet);

// "Copy all notations": every row and the route code, one line each, while
// an answer is on show, so that the lines always agree; none otherwise.
[[nodiscard]] std::vector<std::string> notations_to_copy(const Sheet& sheet);

// A text pasted into a field (Ctrl+V, or the field's own Paste): the
// position to enter as "Paste position" does, where the text is a whole
// position rather than a single number; nothing where it pastes as text.
[[nodiscard]] std::optional<PastedPosition> position_pasted_into_field(std::string_view text);

}  // namespace vemlor
