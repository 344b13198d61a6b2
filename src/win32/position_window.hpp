#pragma once

// The one window on Windows, made of the system's own controls: EDIT fields,
// BUTTONs and STATIC captions in the message font, laid out from the controls
// table's grid. It implements the sheet operations over the controls and
// routes their notifications to the behaviour; it holds no logic of its own.
// A failure is shown in a message box once the event that caused it is over.
// Its layout, its clipboard commands and its failure notice each have a file
// of their own beside position_window.cpp.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "behaviour/event_routing.hpp"
#include "behaviour/field_marks.hpp"
#include "behaviour/position_reader.hpp"
#include "behaviour/pending_failures.hpp"
#include "behaviour/window_commands.hpp"
#include "sheet/grid_layout.hpp"
#include "sheet/sheet.hpp"
#include "win32/map_view.hpp"

namespace vemlor::win32 {

// UTF-8 to UTF-16 and back, for the system's wide-character calls.
[[nodiscard]] std::wstring widen(std::string_view text);
[[nodiscard]] std::string narrow(std::wstring_view text);

// Whether a key or mouse button is down, as the window's thread has seen it.
[[nodiscard]] bool key_down(int key);

class PositionWindow final : public Sheet, private WindowUser {
public:
    // Shows the failures of one event, joined; a message box unless a test
    // collects them.
    using FailureShower = std::function<void(HWND window, const std::string& message)>;

    // Creates the window, hidden, sized to its controls in the message font
    // at the window's DPI.
    explicit PositionWindow(HINSTANCE instance);
    ~PositionWindow() override;
    PositionWindow(const PositionWindow&) = delete;
    PositionWindow& operator=(const PositionWindow&) = delete;

    // Shows it on the screen with the focus in the first field.
    void show(int how);

    [[nodiscard]] HWND handle() const noexcept { return window_; }
    [[nodiscard]] HWND control(Control c) const noexcept { return controls_[index_of(c)]; }
    // The control of a child window, or nothing where it is none of ours.
    [[nodiscard]] std::optional<Control> control_of(HWND child) const;

    // Keyboard handling before a message is dispatched, as a dialog box does
    // it: Tab, Shift+Tab, Enter, Escape and the clipboard shortcuts. True where
    // the message has been handled and must not be dispatched.
    bool pre_translate(MSG& message);

    void set_failure_shower(FailureShower shower) { show_failure_ = std::move(shower); }

    [[nodiscard]] const std::string& read_text(Control field) const override;
    void write_text(Control field, std::string_view text) override;
    void set_enabled(Control button, bool enabled) override;
    void set_visible(Control control, bool visible) override;
    void show_as_earlier(Control field, bool earlier) override;
    [[nodiscard]] bool wants_place_line() const override { return true; }  // every window shows it

    // "Paste position" of the clipboard's text, "Copy route code", "Copy all
    // notations"; the core says what they copy and when.
    void paste_position();
    void copy_route_code();
    void copy_all_notations();
    // The copy commands its context menu offers, enabled, as it opens now.
    [[nodiscard]] CopyOffers copy_offers() const;
    // Whether failures wait to be told, once the input held is let go.
    [[nodiscard]] bool failures_pending() const noexcept { return failures_.pending(); }

    // What a field's tooltip says: why its text is marked, and the whole
    // text where it does not fit; empty where there is nothing to say.
    [[nodiscard]] const std::string& tip(Control field) const { return tips_[index_of(field)]; }
    [[nodiscard]] bool marked(Control field) const { return marked_[index_of(field)]; }
    [[nodiscard]] bool earlier(Control field) const { return earlier_[index_of(field)]; }
    // What a screen reader hears as the field's description.
    [[nodiscard]] const std::string& description(Control field) const { return descriptions_[index_of(field)]; }

    // The grid as last laid out, in pixels.
    [[nodiscard]] const GridLines& grid() const noexcept { return grid_; }

    // The map of the position converted, below the rows: shown and withdrawn
    // with the place line.
    [[nodiscard]] const MapView& map() const noexcept { return *map_; }

private:
    // A failure is shown once the event is over, and tried again on a timer
    // while a mouse button or a key is held.
    static constexpr UINT kShowFailures = WM_APP + 1;
    static constexpr UINT_PTR kFailureTimer = 1;

    static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM w, LPARAM l);
    static LRESULT CALLBACK field_procedure(HWND field, UINT message, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR self);
    LRESULT handle(UINT message, WPARAM w, LPARAM l);
    LRESULT handle_field(HWND field, UINT message, WPARAM w, LPARAM l);

    void create_controls();
    void measure();
    void lay_out();
    void place_at_least_smallest(const RECT& proposed);
    // The smallest inside of the window: the grid and the map below it.
    [[nodiscard]] RECT smallest_frame() const;
    void press(Control button) override;
    void type_into(Control field, std::string_view text) override;
    void enter_in_field(Control field, Control button);
    void paste_into_field(HWND field);
    void deliver(Control control, Event event);
    void report(const std::string& message);
    void post_failures();
    void show_failures();
    void mend(const FieldMend& mend);
    void show_field_state(Control field);
    void write_place_line(std::string_view text);
    void show_place_tip();
    [[nodiscard]] int text_width(HWND child, std::wstring_view text) const;
    void set_tooltip(HWND child, const std::wstring& tip);
    void show_context_menu(HWND field, LPARAM where);
    // The control's name where description is null, else its description.
    void tell_screen_readers(Control control, const std::string* description);
    [[nodiscard]] bool owns(HWND window) const;

    HINSTANCE instance_;
    HWND window_ = nullptr;
    HWND tooltip_ = nullptr;
    std::array<HWND, kControlCount> controls_{};
    std::array<std::string, kControlCount> texts_;  // each field's text and the place line's, kept as they change
    std::array<bool, kControlCount> marked_{};
    std::array<bool, kControlCount> earlier_{};
    std::array<std::string, kControlCount> tips_;
    std::array<std::string, kControlCount> descriptions_;
    HFONT font_ = nullptr;
    HBRUSH mark_brush_ = nullptr;
    HICON mark_icon_ = nullptr;
    int mark_room_ = 0;  // pixels kept free at a field's right for its mark
    std::array<Size, kControlCount> needed_{};  // each control's size in the font
    GridLines smallest_{};
    std::unique_ptr<MapView> map_;
    int map_height_ = 0;  // the map's height in pixels
    int map_gap_ = 0;     // between the rows and the map
    GridLines grid_{};
    PendingFailures failures_;
    bool failures_posted_ = false;
    bool writing_ = false;  // a field's text is being written by the core, not edited by the user
    HWND focus_before_deactivation_ = nullptr;
    FailureShower show_failure_;
    void* accessibility_ = nullptr;  // IAccPropServices, where the system has it
};

// Runs the window's message loop until it is closed; returns the exit code.
int run_message_loop(PositionWindow& window);

}  // namespace vemlor::win32
