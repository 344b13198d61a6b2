#include "win32/position_window.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

// A failure is told in a message box once the event that caused it is over;
// then the field a refusal names takes the focus.

namespace vemlor::win32 {
namespace {

bool mouse_button_down() {
    return key_down(VK_LBUTTON) || key_down(VK_RBUTTON) || key_down(VK_MBUTTON) || key_down(VK_XBUTTON1) ||
           key_down(VK_XBUTTON2);
}

// Any key of the keyboard held, as the window's thread has seen it.
bool keyboard_key_down() {
    BYTE keys[256]{};
    if (GetKeyboardState(keys) == 0) return false;
    for (int key = 0; key < 256; ++key) {
        const bool mouse = key == VK_LBUTTON || key == VK_RBUTTON || key == VK_MBUTTON || key == VK_XBUTTON1 ||
                           key == VK_XBUTTON2;
        if (!mouse && (keys[key] & 0x80) != 0) return true;
    }
    return false;
}

// The UTF-16 position of a byte offset into a UTF-8 text, for EM_SETSEL.
int utf16_position(std::string_view text, std::size_t byte) {
    return static_cast<int>(widen(text.substr(0, std::min(byte, text.size()))).size());
}

}  // namespace

void PositionWindow::report(const std::string& message) {
    failures_.add(message);
    post_failures();
}

// The failures are looked at once the event that caused them is over.
void PositionWindow::post_failures() {
    if (!failures_posted_) {
        failures_posted_ = true;
        PostMessageW(window_, kShowFailures, 0, 0);
    }
}

// Told when the behaviour says, from what the window's thread sees held;
// then the field a refusal names takes the focus.
void PositionWindow::show_failures() {
    failures_posted_ = false;
    switch (failures_.look(mouse_button_down(), keyboard_key_down())) {
        case PendingFailures::Step::Nothing:
            return;
        case PendingFailures::Step::Wait:
            SetTimer(window_, kFailureTimer, PendingFailures::kRetryMs, nullptr);
            return;
        case PendingFailures::Step::Tell:
            break;
    }
    const Notice notice = failures_.take();
    show_failure_(window_, notice.message);
    if (notice.mend) mend(*notice.mend);
}

// The field a refusal names takes the focus, the part at fault selected.
void PositionWindow::mend(const FieldMend& mend) {
    HWND field = control(mend.field);
    if (IsWindowVisible(field) == 0) return;
    SetFocus(field);
    const std::string& text = texts_[index_of(mend.field)];
    SendMessageW(field, EM_SETSEL, static_cast<WPARAM>(utf16_position(text, mend.part.from)),
                 static_cast<LPARAM>(utf16_position(text, mend.part.to)));
}

}  // namespace vemlor::win32
