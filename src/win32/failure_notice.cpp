#include "win32/position_window.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

// A failure is told in a message box once the event that caused it is over;
// then the field a refusal names takes the focus.

namespace vemlor::win32 {
namespace {

constexpr UINT kFailureRetryMs = 100;

// A key whose release never reached the window must not hold a message back
// for good: after about a second of tries, keys no longer count.
constexpr int kKeyWaitTries = 10;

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
    if (std::find(pending_failures_.begin(), pending_failures_.end(), message) == pending_failures_.end()) {
        pending_failures_.push_back(message);
    }
    if (!failures_posted_) {
        failures_posted_ = true;
        PostMessageW(window_, kShowFailures, 0, 0);
    }
}

// Once the event that failed is over, and no mouse button or key is held,
// so that the release of what caused it reaches neither the message box nor
// the control behind it. Once the message is dismissed, the focus goes into
// the field a refusal names.
void PositionWindow::show_failures() {
    failures_posted_ = false;
    if (pending_failures_.empty()) return;
    const bool keys_held = keyboard_key_down() && key_waits_ < kKeyWaitTries;
    if (mouse_button_down() || keys_held) {
        if (keys_held) ++key_waits_;
        SetTimer(window_, kFailureTimer, kFailureRetryMs, nullptr);
        return;
    }
    key_waits_ = 0;
    std::string message;
    for (const std::string& failure : pending_failures_) message += (message.empty() ? "" : "\n\n") + failure;
    pending_failures_.clear();
    show_failure_(window_, message);
    select_refused_part();
}

// The field a refusal names takes the focus, the part at fault selected.
void PositionWindow::select_refused_part() {
    if (!pending_refusal_) return;
    const FieldRefusal refusal = *std::exchange(pending_refusal_, std::nullopt);
    HWND field = control(refusal.field());
    if (IsWindowVisible(field) == 0) return;
    SetFocus(field);
    const std::string& text = texts_[index_of(refusal.field())];
    SendMessageW(field, EM_SETSEL, static_cast<WPARAM>(utf16_position(text, refusal.part().from)),
                 static_cast<LPARAM>(utf16_position(text, refusal.part().to)));
}

}  // namespace vemlor::win32
