#pragma once

// The window's clipboard commands as every window offers them: what "Copy
// route code" and "Copy all notations" copy and when they are offered, when a
// text pasted into a field is a whole position, and how a pasted position is
// entered. The hosts only move the texts to and from their clipboard and do
// what a user would do, each with its toolkit.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "behaviour/convert_store.hpp"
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

// Which copy commands a window offers, enabled: each while it has something
// to copy, so that neither ever empties the clipboard.
struct CopyOffers {
    bool route_code = false;
    bool all_notations = false;
};
[[nodiscard]] CopyOffers copy_offers(const Sheet& sheet);

// A text pasted into a field (Ctrl+V, or the field's own Paste): the
// position to enter as "Paste position" does, where the text is a whole
// position rather than a single number; nothing where it pastes as text.
[[nodiscard]] std::optional<PastedPosition> position_pasted_into_field(std::string_view text);

// What a window does for a command as a user would, so that the fields
// left are rewritten and every edit withdraws the answer on show.
class WindowUser {
public:
    // Gives a field the focus and replaces its text, as typing it would.
    virtual void type_into(Control field, std::string_view text) = 0;
    // Presses a button as a click does: the field left is rewritten first,
    // and the button is pressed only while it is still enabled.
    virtual void press(Control button) = 0;

protected:
    ~WindowUser() = default;
};

// Enters a pasted position: each field of its row takes its text as typed,
// then the row's convert button is pressed.
void enter_position(WindowUser& user, const PastedPosition& position);

// The rows as the window shows them, one line each, in forms that
// read_position reads back to the same field texts: the DMS row, the DMm row,
// the Ddd row, then the route code while it is shown.
[[nodiscard]] std::vector<std::string> notation_lines(const Sheet& sheet);

// Enters a read position as the window does it, on a sheet without a window
// (a batch run's): each field of the row gets its text and is left, and so
// rewritten in its leave pattern, then the row's convert command runs. The texts are those the
// window shows after "Paste position". A failing command (NumberError) passes
// through, as it does from the window's button.
void enter_position(Sheet& sheet, const PastedPosition& position);

// The same on a light store of field texts, which has no change handling
// to run: the batch path's. The store's texts point into the position's,
// which must outlive their use.
void enter_position(FieldStore& store, const PastedPosition& position);

// "Paste position" of a clipboard text: the position is entered, or the
// refusal in the window's words is given back for the window to show.
[[nodiscard]] std::optional<std::string> paste_position(WindowUser& user, std::string_view clipboard_text);

// Ctrl+V, or a field's own Paste: a whole position is entered as "Paste
// position" enters it, and true; false where the field is to paste the
// text itself.
[[nodiscard]] bool paste_into_field(WindowUser& user, std::string_view clipboard_text);

}  // namespace vemlor
