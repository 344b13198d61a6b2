// The Win32 window, run under wine on a real X display: the host contract,
// and what only this window does itself (its keys, the clipboard, its layout).

#include <gtest/gtest.h>

#include "win32/position_window.hpp"

#include <commctrl.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "behaviour/field_marks.hpp"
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

// Runs the queue until the window has shown a failure, or no longer waits
// to show one: a failure waits on a timer while a key is held.
template <typename Shown>
void pump_until(PositionWindow& window, Shown shown) {
    for (int turn = 0; turn < 50 && !shown(); ++turn) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        pump(window);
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
        if (held_ > 0) {
            // Input held: the window looks again on its timer, a few times, and must still wait.
            int looks = 0;
            pump_until(window_, [&] { return !failures_.empty() || ++looks > 3; });
        } else {
            // Nothing held: a failure waiting for the release of earlier input is told on the timer.
            pump_until(window_, [&] { return !failures_.empty() || !window_.failures_pending(); });
        }
        return std::exchange(failures_, {});
    }

    void set_clipboard(std::string_view text) override { win32::set_clipboard(window_.handle(), text); }
    std::string clipboard() override { return win32::clipboard(window_.handle()); }
    void paste_position() override { key(window_, 'V', true, true); }
    void paste_into(Control field) override {
        HWND child = window_.control(field);
        SetFocus(child);
        SendMessageW(child, EM_SETSEL, 0, -1);
        key(window_, 'V', false, true);
    }
    bool offered(Copy command) override {
        const CopyOffers offers = window_.copy_offers();
        return command == Copy::RouteCode ? offers.route_code : offers.all_notations;
    }
    void copy(Copy command) override {
        if (command == Copy::RouteCode) {
            key(window_, 'C', true, true);
        } else {
            window_.copy_all_notations();  // its menu item's command
        }
    }
    void hold_enter() override {
        hold(VK_RETURN, true);
        key(window_, VK_RETURN);
    }
    void let_go_of_enter() override { hold(VK_RETURN, false); }
    void hold_mouse(Control control) override {
        hold(VK_LBUTTON, true);
        SendMessageW(window_.control(control), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        pump(window_);
    }
    void let_go_of_mouse(Control control) override {
        hold(VK_LBUTTON, false);
        SendMessageW(window_.control(control), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
        pump(window_);
    }

    PositionWindow& window() { return window_; }
    [[nodiscard]] std::size_t failures_waiting() const { return failures_.size(); }

private:
    // A key or mouse button down, as the window's thread sees it, or let go.
    void hold(int virtual_key, bool down) {
        BYTE keys[256]{};
        GetKeyboardState(keys);
        keys[virtual_key] = down ? 0x80 : 0;
        SetKeyboardState(keys);
        held_ += down ? 1 : -1;
    }

    PositionWindow window_{GetModuleHandleW(nullptr)};
    std::vector<std::string> failures_;
    int held_ = 0;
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


// A position converted from the Ddd row, as the next checks start from.
void convert_a_position(Win32Driver& host) {
    host.type(C::DddLatitude, "45.5");
    host.type(C::DddLongitude, "-122.25");
    host.click(C::ConvertFromDdd);
    ASSERT_EQ(host.text(C::RouteCode), "N45 30 W122 15");
}

// The user's own edits, by any of the field's commands, withdraw the answer
// (Undo too, but a conversion's writes leave nothing to undo)
// on show: the route code goes, the other rows show gray as earlier results
// and say so to screen readers; the core's own writes are no edits.
TEST(Win32Window, AnEditShowsTheOtherRowsAsEarlierResults) {
    struct Edit {
        const char* how;
        void (*edit)(HWND field);
    };
    const Edit edits[] = {
        {"typing", [](HWND field) { SendMessageW(field, WM_CHAR, L'7', 1); }},
        {"Paste of a number", [](HWND field) { SendMessageW(field, WM_PASTE, 0, 0); }},
        {"Cut", [](HWND field) { SendMessageW(field, EM_SETSEL, 0, -1); SendMessageW(field, WM_CUT, 0, 0); }},
        {"Delete", [](HWND field) { SendMessageW(field, EM_SETSEL, 0, 1); SendMessageW(field, WM_CLEAR, 0, 0); }},
    };
    for (const Edit& e : edits) {
        Win32Driver host;
        PositionWindow& window = host.window();
        set_clipboard(window.handle(), "47");
        convert_a_position(host);
        for (Control field : kFields) EXPECT_FALSE(window.earlier(field)) << e.how << ": a conversion shows all as current";
        HWND field = window.control(C::DmsLatitudeDegrees);
        SetFocus(field);
        e.edit(field);
        pump(window);

        EXPECT_FALSE(host.visible(C::RouteCode)) << e.how;
        EXPECT_EQ(host.text(C::RouteCode), "") << e.how;
        EXPECT_FALSE(window.earlier(C::DmsLatitudeDegrees)) << e.how << ": the edited row is the user's";
        EXPECT_FALSE(window.earlier(C::DmsLongitudeSeconds)) << e.how;
        EXPECT_TRUE(window.earlier(C::DddLatitude)) << e.how;
        EXPECT_TRUE(window.earlier(C::DmmLongitudeMinutes)) << e.how;
        EXPECT_EQ(host.text(C::DddLatitude), "45.5") << e.how << ": the other rows keep their texts";
        EXPECT_TRUE(window.description(C::DddLatitude).starts_with("Earlier result")) << e.how;

        // Gray text on the field's own background.
        HDC dc = GetDC(window.control(C::DddLatitude));
        SendMessageW(window.handle(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(window.control(C::DddLatitude)));
        EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_GRAYTEXT)) << e.how;
        ReleaseDC(window.control(C::DddLatitude), dc);

        // Nothing to copy: the clipboard is left as it was.
        set_clipboard(window.handle(), "kept");
        key(window, 'C', true, true);
        window.copy_all_notations();
        EXPECT_EQ(clipboard(window.handle()), "kept") << e.how;

        host.click(C::ConvertFromDdd);
        for (Control f : kFields) EXPECT_FALSE(window.earlier(f)) << e.how << ": converted again";
    }
}

// The route code takes the focus and can be selected and copied, but no
// typing, pasting or cutting changes it.
TEST(Win32Window, TheRouteCodeIsReadOnly) {
    Win32Driver host;
    PositionWindow& window = host.window();
    convert_a_position(host);
    HWND code = window.control(C::RouteCode);
    EXPECT_NE(GetWindowLongPtrW(code, GWL_STYLE) & ES_READONLY, 0);
    SetFocus(code);
    EXPECT_EQ(host.focus(), C::RouteCode);
    set_clipboard(window.handle(), "N10 00 W010 00");
    SendMessageW(code, WM_CHAR, L'x', 1);
    SendMessageW(code, WM_PASTE, 0, 0);
    SendMessageW(code, EM_SETSEL, 0, -1);
    SendMessageW(code, WM_CUT, 0, 0);
    pump(window);
    EXPECT_EQ(host.text(C::RouteCode), "N45 30 W122 15");
    EXPECT_TRUE(host.visible(C::RouteCode));
    SendMessageW(code, EM_SETSEL, 0, -1);
    SendMessageW(code, WM_COPY, 0, 0);
    EXPECT_EQ(clipboard(window.handle()), "N45 30 W122 15");
}

// The place line is a static that ends a text too long for it in an
// ellipsis: a long one widens nothing and is held whole, and the route code's
// description tells it.
TEST(Win32Window, APlaceLineIsCutShortAndWidensNothing) {
    Win32Driver host;
    PositionWindow& window = host.window();
    convert_a_position(host);
    HWND place = window.control(C::PlaceLine);
    EXPECT_EQ(GetWindowLongPtrW(place, GWL_STYLE) & (SS_ENDELLIPSIS | SS_NOPREFIX), SS_ENDELLIPSIS | SS_NOPREFIX);
    EXPECT_EQ(host.text(C::PlaceLine), "Oregon, United States");
    EXPECT_EQ(window.description(C::RouteCode), "Oregon, United States");

    RECT frame{};
    RECT line{};
    GetWindowRect(window.handle(), &frame);
    GetWindowRect(place, &line);
    std::string long_line;
    for (int i = 0; i < 4; ++i) long_line += "on the border of Saint-Jean-sur-Richelieu and Haut-Saint-Laurent, ";
    long_line += "Québec, Canada";
    window.write_text(C::PlaceLine, long_line);
    pump(window);
    RECT frame_after{};
    RECT line_after{};
    GetWindowRect(window.handle(), &frame_after);
    GetWindowRect(place, &line_after);
    EXPECT_TRUE(EqualRect(&frame, &frame_after));
    EXPECT_TRUE(EqualRect(&line, &line_after));
    EXPECT_EQ(host.text(C::PlaceLine), long_line);
    EXPECT_EQ(window.description(C::RouteCode), long_line);
}

// Once a refusal's message is dismissed, the focus is in the field it names
// with the part at fault selected, counted in UTF-16 for the control.
// The map stands below the rows, named "Map" by its window text, shown
// with the place line after a conversion and a paste, drawn with the marker
// at its centre, and withdrawn by an edit.
TEST(Win32Window, ShowsTheMapWithThePlaceLine) {
    Win32Driver host;
    PositionWindow& window = host.window();
    HWND map = window.map().handle();
    ASSERT_NE(map, nullptr);
    wchar_t name[16]{};
    GetWindowTextW(map, name, 16);
    EXPECT_EQ(std::wstring(name), L"Map");
    EXPECT_FALSE(IsWindowVisible(map));

    convert_a_position(host);
    pump(window);
    EXPECT_TRUE(IsWindowVisible(map));
    ASSERT_TRUE(window.map().position());
    EXPECT_EQ(window.map().position()->north, 45.5);
    EXPECT_EQ(window.map().position()->west, 122.25);
    RECT r{}, clear{}, client{};
    GetWindowRect(map, &r);
    MapWindowPoints(nullptr, window.handle(), reinterpret_cast<POINT*>(&r), 2);
    GetWindowRect(window.control(C::ClearAll), &clear);
    MapWindowPoints(nullptr, window.handle(), reinterpret_cast<POINT*>(&clear), 2);
    GetClientRect(window.handle(), &client);
    EXPECT_GT(r.top, clear.bottom);
    EXPECT_EQ(r.left, clear.left);
    EXPECT_EQ(r.right, clear.right);
    EXPECT_LE(r.bottom, client.bottom);
    EXPECT_GT(r.bottom - r.top, 100);
    // Drawn: the marker's red at the centre.
    RedrawWindow(map, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetDC(map);
    const COLORREF centre = GetPixel(dc, (r.right - r.left) / 2, (r.bottom - r.top) / 2);
    ReleaseDC(map, dc);
    EXPECT_EQ(centre, RGB(0xd0, 0x30, 0x28));

    SetFocus(window.control(C::DmsLatitudeDegrees));
    SendMessageW(window.control(C::DmsLatitudeDegrees), WM_CHAR, L'7', 1);
    pump(window);
    EXPECT_FALSE(IsWindowVisible(map));
    EXPECT_FALSE(window.map().position());

    set_clipboard(window.handle(), "64.15, -21.94");
    window.paste_position();
    pump(window);
    EXPECT_TRUE(IsWindowVisible(map));
    ASSERT_TRUE(window.map().position());
    EXPECT_EQ(window.map().position()->north, 64.15);
}

TEST(Win32Window, ARefusalSelectsThePartAtFault) {
    struct Case {
        Control field;
        const char* text;
        bool by_enter;
    };
    const Case cases[] = {
        {C::DmsLatitudeDegrees, "4x5", true},
        {C::DmsLatitudeSeconds, "١٥x", false},  // two bytes a digit, one UTF-16 unit
        {C::DmsLatitudeMinutes, "45.5", true},
    };
    for (const Case& c : cases) {
        Win32Driver host;
        PositionWindow& window = host.window();
        host.type(C::DmsLongitudeDegrees, "122");
        host.type(C::DmsLatitudeDegrees, c.field == C::DmsLatitudeDegrees ? c.text : "45");
        if (c.field != C::DmsLatitudeDegrees) host.type(c.field, c.text);
        host.type(C::DmsLongitudeMinutes, "15");
        if (c.by_enter) {
            host.enter();
        } else {
            host.click(C::ConvertFromDms);
        }
        ASSERT_EQ(host.take_failures().size(), 1U) << c.text;
        EXPECT_EQ(host.focus(), c.field) << c.text;
        const std::optional<FieldProblem> problem = field_problem(c.field, host.text(c.field));
        ASSERT_TRUE(problem && problem->refused) << c.text;
        const std::string text = host.text(c.field);
        DWORD from = 0;
        DWORD to = 0;
        SendMessageW(window.control(c.field), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        EXPECT_EQ(from, widen(text.substr(0, problem->part.from)).size()) << c.text;
        EXPECT_EQ(to, widen(text.substr(0, problem->part.to)).size()) << c.text;
        EXPECT_LT(from, to) << c.text << ": something is selected";
    }
}

// Enter in a field converts its row with the focus kept in the field; the
// message of a refusal waits until the key is let go.
TEST(Win32Window, EnterConvertsInPlaceAndAMessageWaitsForTheKey) {
    Win32Driver host;
    PositionWindow& window = host.window();
    host.type(C::DmsLatitudeDegrees, "45");
    host.type(C::DmsLongitudeDegrees, "122");
    host.type(C::DmsLatitudeMinutes, "5");
    host.enter();
    EXPECT_EQ(host.focus(), C::DmsLatitudeMinutes);
    EXPECT_EQ(host.text(C::DmsLatitudeMinutes), "05");
    EXPECT_EQ(host.text(C::RouteCode), "N45 05 W122 00");

    host.type(C::DmsLatitudeMinutes, "75");
    BYTE keys[256]{};
    GetKeyboardState(keys);
    keys[VK_RETURN] = 0x80;  // Enter still held
    SetKeyboardState(keys);
    key(window, VK_RETURN);
    pump(window);
    EXPECT_EQ(host.failures_waiting(), 0U) << "no message while the key is held";
    GetKeyboardState(keys);
    keys[VK_RETURN] = 0;
    SetKeyboardState(keys);
    pump_until(window, [&] { return host.failures_waiting() > 0; });
    EXPECT_EQ(host.take_failures().size(), 1U) << "the message once the key is let go";
    EXPECT_EQ(host.focus(), C::DmsLatitudeMinutes);
}

// Ctrl+V, Shift+Insert and the field's own Paste of a whole position enter
// it as "Paste position" does; a single number pastes into the field. The
// Paste position button does the same from the clipboard.
TEST(Win32Window, PastingAPositionIntoAFieldFillsTheWindow) {
    struct Paste {
        const char* how;
        void (*paste)(PositionWindow& window, HWND field);
    };
    const Paste pastes[] = {
        {"Ctrl+V", [](PositionWindow& window, HWND field) { SetFocus(field); key(window, 'V', false, true); }},
        {"Shift+Insert", [](PositionWindow& window, HWND field) { SetFocus(field); key(window, VK_INSERT, true); }},
        {"Paste", [](PositionWindow&, HWND field) { SendMessageW(field, WM_PASTE, 0, 0); }},
        {"Paste position button", [](PositionWindow& window, HWND) {
             SendMessageW(window.control(C::PastePosition), BM_CLICK, 0, 0);
         }},
    };
    for (const Paste& p : pastes) {
        Win32Driver host;
        PositionWindow& window = host.window();
        HWND field = window.control(C::DmmLatitudeMinutes);
        set_clipboard(window.handle(), "45.5, -122.25");
        p.paste(window, field);
        pump(window);
        EXPECT_EQ(host.text(C::RouteCode), "N45 30 W122 15") << p.how;
        EXPECT_EQ(host.text(C::DmsLatitudeMinutes), "30") << p.how;
        EXPECT_EQ(host.text(C::DmmLatitudeMinutes), "30.0") << p.how;
        EXPECT_TRUE(host.visible(C::RouteCode)) << p.how;
        for (Control f : kFields) EXPECT_FALSE(window.earlier(f)) << p.how;

        if (std::string_view(p.how) == "Paste position button") continue;
        set_clipboard(window.handle(), "12.5");
        SendMessageW(field, EM_SETSEL, 0, -1);
        p.paste(window, field);
        pump(window);
        EXPECT_EQ(host.text(C::DmmLatitudeMinutes), "12.5") << p.how << ": a number pastes as text";
        EXPECT_FALSE(host.visible(C::RouteCode)) << p.how << ": and is an edit";
    }
}

// The Paste position button is a tab stop like the convert buttons.
TEST(Win32Window, PastePositionIsATabStop) {
    Win32Driver host;
    SetFocus(host.window().control(C::ClearAll));
    host.tab();
    EXPECT_EQ(host.focus(), C::PastePosition);
    host.tab();
    EXPECT_EQ(host.focus(), C::DmsLatitudeDegrees);
}

// The text of each field sits level with its row's caption; a narrow field
// shows a short slip whole; a taller window keeps the rows together.
TEST(Win32Window, FieldsLineUpWithTheirCaptionsAndTheRowsStayTogether) {
    Win32Driver host;
    PositionWindow& window = host.window();
    auto text_middle = [&](Control c) {
        HWND child = window.control(c);
        RECT r{};
        if (info(c).kind == ControlKind::Field) {
            SendMessageW(child, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
            r.bottom = r.top + [&] {
                HDC dc = GetDC(child);
                const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)));
                TEXTMETRICW metrics{};
                GetTextMetricsW(dc, &metrics);
                SelectObject(dc, old);
                ReleaseDC(child, dc);
                return static_cast<LONG>(metrics.tmHeight);
            }();
        } else {
            GetClientRect(child, &r);  // a caption's text is centred in it
        }
        MapWindowPoints(child, window.handle(), reinterpret_cast<POINT*>(&r), 2);
        return (r.top + r.bottom) / 2;
    };
    const std::pair<Control, Control> rows[] = {{C::DmsCaption, C::DmsLatitudeDegrees},
                                                {C::DmmCaption, C::DmmLongitudeMinutes},
                                                {C::DddCaption, C::DddLongitude}};
    auto check_rows = [&](const char* when) {
        for (const auto& [caption, field] : rows) {
            EXPECT_NEAR(text_middle(field), text_middle(caption), 1) << when << ": " << name_of(field);
        }
    };
    check_rows("smallest");

    for (const char* slip : {"4x5", "-45", "180", "45,"}) {
        HWND child = window.control(C::DmsLatitudeDegrees);
        RECT inside{};
        SendMessageW(child, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&inside));
        HDC dc = GetDC(child);
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)));
        const std::wstring wide = widen(slip);
        SIZE size{};
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(child, dc);
        EXPECT_GT(inside.right - inside.left, size.cx) << slip << " shows whole in a degrees field";
    }

    const GridLines before = window.grid();
    RECT frame{};
    GetWindowRect(window.handle(), &frame);
    SetWindowPos(window.handle(), nullptr, 0, 0, frame.right - frame.left + 100, frame.bottom - frame.top + 301,
                 SWP_NOMOVE | SWP_NOZORDER);
    pump(window);
    const GridLines& after = window.grid();
    EXPECT_EQ(after.row_height, before.row_height) << "no row grows taller";
    for (std::size_t n = 1; n < kGridRows; ++n) {
        EXPECT_EQ(after.row_top[n] - after.row_top[0], before.row_top[n] - before.row_top[0]) << "row " << n;
    }
    EXPECT_NEAR(after.row_top[0] - before.row_top[0], 150, 1) << "half the extra height above the rows";
    check_rows("taller");
}

// The whole frame, title bar and borders included, fits a 1280x800 screen
// at 144 dots per inch and below, with the map on show: the smallest the
// window can be made, which is the size it opens at on a screen large enough.
// Each caption heading a row shows whole, the widest on two lines: its lines,
// as the control breaks them, fit its height, and no word is wider than it.
TEST(Win32Window, TheWholeFrameFitsA1280By800ScreenWithEveryCaptionWhole) {
    Win32Driver host;
    PositionWindow& window = host.window();
    convert_a_position(host);
    pump(window);
    ASSERT_TRUE(IsWindowVisible(window.map().handle()));
    MINMAXINFO limits{};
    SendMessageW(window.handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    const UINT dpi = GetDpiForWindow(window.handle());
    const POINT smallest = limits.ptMinTrackSize;
    std::printf("the smallest frame at %u dpi: %ld x %ld\n", dpi, smallest.x, smallest.y);
    if (dpi <= 144) {
        EXPECT_LE(smallest.x, 1280) << dpi << " dpi";
        EXPECT_LE(smallest.y, 800) << dpi << " dpi";
    }

    int lines_seen = 0;
    for (const ControlInfo& c : kControls) {
        if (!is_row_caption(c)) continue;
        HWND child = window.control(c.control);
        EXPECT_TRUE(IsWindowVisible(child)) << c.name;
        RECT inside{};
        GetClientRect(child, &inside);
        RECT needed{0, 0, inside.right, 0};
        HDC dc = GetDC(child);
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)));
        const std::wstring caption = widen(c.caption);
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &needed,
                  DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_LEFT);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(child, dc);
        EXPECT_LE(needed.right, inside.right) << c.name << " has a word wider than it";
        EXPECT_LE(needed.bottom, inside.bottom) << c.name << " is cut below";
        lines_seen = std::max(lines_seen, static_cast<int>(needed.bottom / metrics.tmHeight));
    }
    EXPECT_EQ(lines_seen, 2) << "the widest caption breaks onto a second line";
}

}  // namespace
}  // namespace vemlor::win32

int main(int argc, char** argv) {
    // Written as it comes, so that a run that ends early shows how far it got.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    ::testing::InitGoogleTest(&argc, argv);
    const INITCOMMONCONTROLSEX common_controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&common_controls);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    return RUN_ALL_TESTS();
}
