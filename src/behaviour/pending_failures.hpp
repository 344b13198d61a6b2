#pragma once

// When and what a window tells of the failures the user's actions cause, the
// same in every window: they are told in one message once the action is
// over, never while a mouse button or a key is still held, so that the
// release that completes a click still reaches its button; the same message
// twice is told once; and once the message is dismissed, the field the first
// refusal names takes the focus with the part at fault selected. The host
// feeds it what is held and shows what it gives.

#include <optional>
#include <string>
#include <vector>

#include "behaviour/field_marks.hpp"
#include "number_text/number_error.hpp"

namespace vemlor {

// Where the user mends a refused field: the field, and the part of its text at fault.
struct FieldMend {
    Control field;
    TextPart part;
};

// The message to show, and the field to mend once it is dismissed.
struct Notice {
    std::string message;
    std::optional<FieldMend> mend;
};

class PendingFailures {
public:
    // How long a host waits before it looks again while something is held.
    static constexpr int kRetryMs = 100;

    // A failure to tell; a refusal of a field also names the field to mend,
    // unless an earlier one pending already does.
    void add(const NumberError& failure);
    void add(std::string message);

    [[nodiscard]] bool pending() const noexcept { return !messages_.empty(); }

    // What the host does when it looks, after the event that failed and again
    // after each release or kRetryMs: nothing to tell; wait, as a button or a
    // key is held; or tell, with take(). A key whose release never reached the
    // window holds the message back for about a second at most.
    enum class Step { Nothing, Wait, Tell };
    [[nodiscard]] Step look(bool button_held, bool key_held);

    // The pending failures as one message, a blank line between them, and the
    // field to mend; nothing is pending after it.
    [[nodiscard]] Notice take();

private:
    static constexpr int kKeyWaits = 10;

    std::vector<std::string> messages_;
    std::optional<FieldMend> mend_;
    int key_waits_ = 0;
};

}  // namespace vemlor
