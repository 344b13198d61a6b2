// The Win32 window, run under wine on a real X display: the host contract,
// and what only this window does itself (its keys, the clipboard, its layout).

#include <gtest/gtest.h>

#include "win32/position_window.hpp"

#include <commctrl.h>
#include <objbase.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host_contract.hpp"

namespace vemlor::win32 {
namespace {

using C = Control;

// Runs what is waiting in the queue, as the program's loop does.
void pump(PositionWindow& window) {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
        if (message.message == WM_QUIT) continue;
        if (window.pre_translate(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// A key press as the loop sees it, with Shift held or not.
void key(PositionWindow& window, WPARAM virtual_key, bool shift = false, bool control = false) {
    BYTE keys[256]{};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    keys[VK_CONTROL] = control ? 0x80 : 0;
    SetKeyboardState(keys);
    MSG message{GetFocus(), WM_KEYDOWN, virtual_key, 1, 0, {}};
    if (!window.pre_translate(message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    keys[VK_SHIFT] = 0;
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    pump(window);
}

std::string clipboard(HWND owner) {
    std::string text;
    if (OpenClipboard(owner) == 0) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = narrow(static_cast<const wchar_t*>(GlobalLock(data)));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

void set_clipboard(HWND owner, std::string_view text) {
    const std::wstring wide = widen(text);
    ASSERT_NE(OpenClipboard(owner), 0);
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
    std::copy_n(wide.c_str(), wide.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

// The window as a user drives it: the focus put into a field and its text
// replaced, a mouse click on a button, Tab and Shift+Tab.
class Win32Driver final : public testing::HostDriver {
public:
    Win32Driver() {
        window_.set_failure_shower([this](HWND, const std::string& message) { failures_.push_back(message); });
        window_.show(SW_SHOWNORMAL);
        pump(window_);
    }

    void type(Control field, std::string_view text) override {
        HWND child = window_.control(field);
        if (IsWindowVisible(child) == 0) return;
        SetFocus(child);
        SetWindowTextW(child, widen(text).c_str());
        pump(window_);
    }
    void click(Control button) override {
        HWND child = window_.control(button);
        // The system gives no mouse input to a disabled control.
        if (IsWindowEnabled(child) == 0 || IsWindowVisible(child) == 0) return;
        SendMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        SendMessageW(child, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
        pump(window_);
    }
    void tab() override { key(window_, VK_TAB); }
    void backtab() override { key(window_, VK_TAB, true); }
    void enter() override { key(window_, VK_RETURN); }
    Control focus() const override { return window_.control_of(GetFocus()).value_or(C::DmsCaption); }
    std::string text(Control field) const override {
        HWND child = window_.control(field);
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(child)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(child, text.data(), static_cast<int>(text.size()))));
        return narrow(text);
    }
    bool enabled(Control button) const override { return IsWindowEnabled(window_.control(button)) != 0; }
    bool visible(Control control) const override { return IsWindowVisible(window_.control(control)) != 0; }
    std::vector<std::string> take_failures() override {
        pump(window_);
        return std::exchange(failures_, {});
    }

    PositionWindow& window() { return window_; }

private:
    PositionWindow window_{GetModuleHandleW(nullptr)};
    std::vector<std::string> failures_;
};

class Win32HostContract : public ::testing::TestWithParam<testing::ContractCheck> {};

TEST_P(Win32HostContract, Holds) {
    Win32Driver host;
    const testing::Problems problems = GetParam().check(host);
    EXPECT_TRUE(problems.none()) << problems.text();
}

INSTANTIATE_TEST_SUITE_P(, Win32HostContract, ::testing::ValuesIn(testing::kContractChecks),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Win32Window, PastesAPositionAndCopiesInUtf16) {
    Win32Driver host;
    HWND owner = host.window().handle();
    set_clipboard(owner, "45°30'15\"N 122°15'30\"W");
    key(host.window(), 'V', true, true);
    EXPECT_EQ(host.text(C::DmsLatitudeSeconds), "15.0");
    EXPECT_EQ(host.text(C::DddLatitude), "45.504167");
    EXPECT_EQ(host.text(C::RouteCode), "N45 30 W122 16");

    key(host.window(), 'C', true, true);
    EXPECT_EQ(clipboard(owner), "N45 30 W122 16");

    set_clipboard(owner, "45°75'N 122°15'W");
    key(host.window(), 'V', true, true);
    const std::vector<std::string> failures = host.take_failures();
    ASSERT_EQ(failures.size(), 1U);
    EXPECT_NE(failures[0].find("75 minutes"), std::string::npos) << failures[0];
    EXPECT_EQ(host.text(C::RouteCode), "N45 30 W122 16") << "a refused paste changes nothing";
}

// Every control in its cell, every field wide enough for the widest number
// it holds in its own font, and wider fields in a wider window.
TEST(Win32Window, LaysItselfOutFromTheGridWithEveryNumberWhole) {
    Win32Driver host;
    PositionWindow& window = host.window();
    RECT client{};
    GetClientRect(window.handle(), &client);
    for (const ControlInfo& c : kControls) {
        HWND child = window.control(c.control);
        RECT r{};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, window.handle(), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_GE(r.left, 0) << c.name;
        EXPECT_LE(r.right, client.right) << c.name;
        EXPECT_LE(r.bottom, client.bottom) << c.name;
        if (c.kind != ControlKind::Field) continue;
        RECT inside{};
        SendMessageW(child, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&inside));
        HDC dc = GetDC(child);
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)));
        const std::wstring widest = widen(c.widest);
        SIZE size{};
        GetTextExtentPoint32W(dc, widest.c_str(), static_cast<int>(widest.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(child, dc);
        EXPECT_GE(inside.right - inside.left, size.cx) << c.name << " shows " << c.widest << " whole";
    }

    const int before = window.grid().rect(info(C::DddLatitude).cell).width;
    RECT frame{};
    GetWindowRect(window.handle(), &frame);
    SetWindowPos(window.handle(), nullptr, 0, 0, frame.right - frame.left + 200, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    pump(window);
    EXPECT_GT(window.grid().rect(info(C::DddLatitude).cell).width, before);
}

}  // namespace
}  // namespace vemlor::win32

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const INITCOMMONCONTROLSEX common_controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&common_controls);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    return RUN_ALL_TESTS();
}
