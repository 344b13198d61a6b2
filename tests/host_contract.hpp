#pragma once

// What every host of the window promises, whatever draws it: the focus order,
// a field rewritten before the button's command reads it, a click on a
// disabled button that does nothing, a failure reported while the window
// goes on and told only once the input is let go, and what paste and copy
// do and when they are offered. Each check drives a host through HostDriver
// and returns what went wrong, so that the headless, Qt and Win32 windows'
// tests run the same checks.

#include <array>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/controls.hpp"

namespace vemlor::testing {

class HostDriver {
public:
    virtual ~HostDriver() = default;
    // Puts the focus into a field as a user does and types its whole text.
    virtual void type(Control field, std::string_view text) = 0;
    virtual void click(Control button) = 0;
    virtual void tab() = 0;
    virtual void backtab() = 0;
    // Enter (the main key) where the focus is.
    virtual void enter() = 0;
    [[nodiscard]] virtual Control focus() const = 0;
    [[nodiscard]] virtual std::string text(Control field) const = 0;
    [[nodiscard]] virtual bool enabled(Control button) const = 0;
    [[nodiscard]] virtual bool visible(Control control) const = 0;
    // The failure messages the user has been shown since the last call.
    virtual std::vector<std::string> take_failures() = 0;

    // The clipboard: a text put on it, and the text it holds.
    virtual void set_clipboard(std::string_view text) = 0;
    [[nodiscard]] virtual std::string clipboard() = 0;
    // "Paste position" by its keys, Ctrl+Shift+V, where the focus is.
    virtual void paste_position() = 0;
    // Ctrl+V in a field, the focus put into it and its whole text selected.
    virtual void paste_into(Control field) = 0;
    // The copy commands: whether the window offers each (enabled), and each
    // run as a user runs it, offered or not.
    enum class Copy { RouteCode, AllNotations };
    [[nodiscard]] virtual bool offered(Copy command) = 0;
    virtual void copy(Copy command) = 0;
    // Input held down and let go: Enter where the focus is, and the main
    // mouse button on a control.
    virtual void hold_enter() = 0;
    virtual void let_go_of_enter() = 0;
    virtual void hold_mouse(Control control) = 0;
    virtual void let_go_of_mouse(Control control) = 0;
};

class Problems {
public:
    template <typename T>
    void expect_equal(const T& got, const T& expected, std::string_view what) {
        if (got == expected) return;
        std::ostringstream out;
        out << what << ": got " << shown(got) << ", expected " << shown(expected);
        list_.push_back(out.str());
    }
    void expect(bool holds, std::string_view what) {
        if (!holds) list_.emplace_back(what);
    }
    [[nodiscard]] bool none() const { return list_.empty(); }
    [[nodiscard]] std::string text() const {
        std::string all;
        for (const std::string& p : list_) all += p + "\n";
        return all;
    }

private:
    static std::string shown(Control c) { return std::string(name_of(c)); }
    static std::string shown(const std::string& s) { return '"' + s + '"'; }
    static std::string shown(std::size_t n) { return std::to_string(n); }

    std::vector<std::string> list_;
};

using C = Control;

// Tab and Shift+Tab run through the shown fields and enabled buttons in the
// window's order, the route code joining after "Clear all entries" once shown.
inline Problems check_focus_order(HostDriver& host) {
    Problems problems;
    problems.expect_equal(host.focus(), C::DmsLatitudeDegrees, "focus at start");
    const Control empty_window[] = {C::DmsLatitudeMinutes, C::DmsLatitudeSeconds, C::DmsLongitudeDegrees,
                                    C::DmsLongitudeMinutes, C::DmsLongitudeSeconds, C::DmmLatitudeDegrees,
                                    C::DmmLatitudeMinutes, C::DmmLongitudeDegrees, C::DmmLongitudeMinutes,
                                    C::DddLatitude, C::DddLongitude, C::ClearAll, C::PastePosition,
                                    C::DmsLatitudeDegrees};
    for (Control expected : empty_window) {
        host.tab();
        problems.expect_equal(host.focus(), expected, "tab in the empty window");
    }
    host.backtab();
    problems.expect_equal(host.focus(), C::PastePosition, "backtab from the first field");

    host.type(C::DmsLatitudeDegrees, "45");
    host.type(C::DmsLongitudeDegrees, "122");
    host.click(C::ConvertFromDms);
    for (Control expected : {C::ConvertFromDmm, C::ConvertFromDdd, C::ClearAll, C::RouteCode, C::PastePosition,
                             C::DmsLatitudeDegrees}) {
        host.tab();
        problems.expect_equal(host.focus(), expected, "tab after a conversion");
    }
    host.backtab();
    host.backtab();
    problems.expect_equal(host.focus(), C::RouteCode, "backtab to the route code");

    host.click(C::ClearAll);
    problems.expect_equal(host.focus(), C::ClearAll, "focus after clearing");
    host.tab();
    problems.expect_equal(host.focus(), C::PastePosition, "tab after clearing skips the hidden route code");
    return problems;
}

// Clicking a convert button leaves the field first, and the command reads it
// as rewritten; the Ddd longitude is turned west on the way.
inline Problems check_rewrite_before_command(HostDriver& host) {
    Problems problems;
    host.type(C::DmsLatitudeDegrees, "45");
    host.type(C::DmsLongitudeDegrees, "122");
    host.type(C::DmsLatitudeMinutes, "5");
    host.click(C::ConvertFromDms);
    problems.expect_equal(host.text(C::DmsLatitudeMinutes), std::string("05"), "minutes left");
    problems.expect_equal(host.text(C::DmmLatitudeMinutes), std::string("05.0"), "DMm minutes");
    problems.expect_equal(host.focus(), C::ConvertFromDms, "focus after the click");

    host.type(C::DddLatitude, "45.5");
    host.type(C::DddLongitude, "122.25");
    host.click(C::ConvertFromDdd);
    problems.expect_equal(host.text(C::DddLongitude), std::string("-122.25"), "Ddd longitude");
    problems.expect_equal(host.text(C::DmsLongitudeDegrees), std::string("122"), "DMS longitude degrees");
    problems.expect_equal(host.text(C::DmmLongitudeMinutes), std::string("15.0"), "DMm longitude minutes");
    problems.expect_equal(host.text(C::RouteCode), std::string("N45 30 W122 15"), "route code");
    problems.expect(host.visible(C::RouteCode) && host.visible(C::RouteCaption), "the route code is shown");
    return problems;
}

// A disabled button takes no focus and runs nothing, so no leave runs either.
inline Problems check_disabled_click(HostDriver& host) {
    Problems problems;
    host.type(C::DmsLatitudeDegrees, "45");
    host.type(C::DmsLatitudeMinutes, "5");
    problems.expect(!host.enabled(C::ConvertFromDms), "Convert from DMS is disabled");
    host.click(C::ConvertFromDms);
    problems.expect_equal(host.focus(), C::DmsLatitudeMinutes, "focus after the click");
    problems.expect_equal(host.text(C::DmsLatitudeMinutes), std::string("5"), "minutes not left");
    problems.expect_equal(host.text(C::DmmLatitudeDegrees), std::string(), "DMm degrees");
    return problems;
}

// A failing command is reported once, leaves no route code of the position
// before it on show, and the next conversion works.
inline Problems check_failure_goes_on(HostDriver& host) {
    Problems problems;
    host.type(C::DmmLatitudeDegrees, "45");
    host.type(C::DmmLatitudeMinutes, "30.5");
    host.type(C::DmmLongitudeDegrees, "122");
    host.click(C::ConvertFromDmm);
    problems.expect_equal(host.text(C::RouteCode), std::string("N45 30 W122 00"), "route code before the failure");

    host.type(C::DmmLatitudeMinutes, "40000");
    host.click(C::ConvertFromDmm);
    const std::vector<std::string> failures = host.take_failures();
    problems.expect_equal(failures.size(), std::size_t{1}, "failures reported");
    if (!failures.empty()) {
        problems.expect(failures[0].find("40000") != std::string::npos, "the message names the value: " + failures[0]);
    }
    problems.expect(!host.visible(C::RouteCode) && !host.visible(C::RouteCaption), "no route code after the failure");
    problems.expect_equal(host.text(C::RouteCode), std::string(), "the route code of the earlier position");

    host.type(C::DmmLatitudeMinutes, "30.5");
    host.click(C::ConvertFromDmm);
    problems.expect_equal(host.take_failures().size(), std::size_t{0}, "failures after mending");
    problems.expect_equal(host.text(C::RouteCode), std::string("N45 30 W122 00"), "route code after mending");
    return problems;
}

// A row that is not a north-west position, and the field its refusal names.
struct RowRefusal {
    Row row;
    std::array<const char*, 6> typed;  // the row's fields in tab order, as typed
    Control named;                      // the first refused field in tab order
    const char* left;                   // its text once left, as the message quotes it
};

// Each kind of slip and each value no position holds, in each row.
inline constexpr RowRefusal kRowRefusals[] = {
    // Degrees Minutes Seconds: latitude degrees, minutes, seconds, longitude degrees, minutes, seconds.
    {Row::Dms, {"4x5", "30", "", "122", "", ""}, C::DmsLatitudeDegrees, "4x5"},             // a letter
    {Row::Dms, {"45", "30,5", "", "122", "", ""}, C::DmsLatitudeMinutes, "30,5"},           // a comma
    {Row::Dms, {"45", "30", "١٥", "122", "", ""}, C::DmsLatitudeSeconds, "١٥"},  // other digits
    {Row::Dms, {"45", "", "", "12 2", "", ""}, C::DmsLongitudeDegrees, "12 2"},             // a blank inside
    {Row::Dms, {"45", "", "", "122", "", "1e400"}, C::DmsLongitudeSeconds, "1e400"},        // an exponent
    {Row::Dms, {"45", "-", "", "122", "", ""}, C::DmsLatitudeMinutes, "-"},                 // a lone sign
    {Row::Dms, {"45", "", "", "122", "  ", ""}, C::DmsLongitudeMinutes, "  "},              // only blanks
    {Row::Dms, {"91", "", "", "122", "", ""}, C::DmsLatitudeDegrees, "91"},                 // beyond 90
    {Row::Dms, {"45", "", "", "181", "", ""}, C::DmsLongitudeDegrees, "181"},               // beyond 180
    {Row::Dms, {"45", "40000", "", "122", "", ""}, C::DmsLatitudeMinutes, "40000"},         // minutes of 60 or more
    {Row::Dms, {"45", "30", "60", "122", "", ""}, C::DmsLatitudeSeconds, "60.0"},           // seconds of 60 or more
    {Row::Dms, {"-45", "30", "", "122", "", ""}, C::DmsLatitudeDegrees, "-45"},             // a minus sign
    {Row::Dms, {"45", "", "", "-122", "30", ""}, C::DmsLongitudeDegrees, "-122"},
    {Row::Dms, {"90", "30", "", "122", "", ""}, C::DmsLatitudeMinutes, "30"},               // past the pole
    {Row::Dms, {"45", "", "", "180", "", "0.5"}, C::DmsLongitudeSeconds, "00.5"},           // past 180
    {Row::Dms, {"4x5", "75", "", "200", "", ""}, C::DmsLatitudeDegrees, "4x5"},             // the first in tab order
    // Degrees Minutes.decimalminutes: latitude degrees, minutes, longitude degrees, minutes.
    {Row::Dmm, {"45", "30.5x", "122", ""}, C::DmmLatitudeMinutes, "30.5x"},
    {Row::Dmm, {"45", "30,5", "122", ""}, C::DmmLatitudeMinutes, "30,5"},
    {Row::Dmm, {"٤٥", "", "122", ""}, C::DmmLatitudeDegrees, "٤٥"},
    {Row::Dmm, {"45", "", "122", "15 5"}, C::DmmLongitudeMinutes, "15 5"},
    {Row::Dmm, {"45", "3e1", "122", ""}, C::DmmLatitudeMinutes, "3e1"},
    {Row::Dmm, {"45", "", "+", ""}, C::DmmLongitudeDegrees, "+"},
    {Row::Dmm, {" ", "", "122", ""}, C::DmmLatitudeDegrees, " "},
    {Row::Dmm, {"95", "", "122", ""}, C::DmmLatitudeDegrees, "95"},
    {Row::Dmm, {"45", "", "200", ""}, C::DmmLongitudeDegrees, "200"},
    {Row::Dmm, {"45", "60", "122", ""}, C::DmmLatitudeMinutes, "60.0"},
    {Row::Dmm, {"45", "-5.5", "122", ""}, C::DmmLatitudeMinutes, "-05.5"},
    {Row::Dmm, {"90", "0.5", "122", ""}, C::DmmLatitudeMinutes, "00.5"},
    {Row::Dmm, {"45", "", "180", "0.1"}, C::DmmLongitudeMinutes, "00.1"},
    // Degrees.decimaldegrees: latitude, longitude.
    {Row::Ddd, {"45.5abc", "-122"}, C::DddLatitude, "45.5abc"},
    {Row::Ddd, {"45,5", "-122"}, C::DddLatitude, "45,5"},
    {Row::Ddd, {"45", "-١٢٢"}, C::DddLongitude, "-١٢٢"},
    {Row::Ddd, {"45. 5", "-122"}, C::DddLatitude, "45. 5"},
    {Row::Ddd, {"4.55e1", "-122"}, C::DddLatitude, "4.55e1"},
    {Row::Ddd, {"45", "-"}, C::DddLongitude, "-"},
    {Row::Ddd, {"45", " "}, C::DddLongitude, " "},
    {Row::Ddd, {"95.5", "200.25"}, C::DddLatitude, "95.5"},
    {Row::Ddd, {"45", "200.25"}, C::DddLongitude, "-200.25"},  // turned west as it is left, then refused
    {Row::Ddd, {"90.000001", "-122"}, C::DddLatitude, "90.000001"},
    {Row::Ddd, {"99999999999999999999", "-122"}, C::DddLatitude, "99999999999999999999"},
    {Row::Ddd, {"-45", "-122"}, C::DddLatitude, "-45.0"},
};

// A convert command refuses a row that is not a position at its first step:
// the message names the field as the window shows it and quotes its text; the
// other rows are empty and the route code of the earlier position is gone.
inline Problems check_refusals(HostDriver& host) {
    Problems problems;
    for (const RowRefusal& r : kRowRefusals) {
        std::string story = std::string(name_of(r.named)) + " named in";
        for (std::size_t i = 0; i < r.typed.size() && r.typed[i] != nullptr; ++i) story += " \"" + std::string(r.typed[i]) + "\"";
        host.type(C::DddLatitude, "47.6062");
        host.type(C::DddLongitude, "-122.3321");
        host.click(C::ConvertFromDdd);
        problems.expect_equal(host.text(C::RouteCode), std::string("N47 36 W122 20"), story + ": the earlier position");
        (void)host.take_failures();

        std::size_t n = 0;
        Control button = C::ClearAll;
        for (const ControlInfo& c : kControls) {
            if (c.kind != ControlKind::Field || c.row != r.row) continue;
            host.type(c.control, r.typed[n++]);
            if (c.governs) button = *c.governs;
        }
        host.click(button);

        const std::vector<std::string> failures = host.take_failures();
        problems.expect_equal(failures.size(), std::size_t{1}, story + ": failures");
        const std::string names = std::string(info(r.named).role) + " holds “" + r.left + "”";
        if (!failures.empty()) {
            problems.expect(failures[0].starts_with(names), story + ": the message names " + names + ": " + failures[0]);
        }
        problems.expect_equal(host.text(r.named), std::string(r.left), story + ": the field named");
        for (Control field : kFields) {
            if (info(field).row != r.row) {
                problems.expect_equal(host.text(field), std::string(), story + ": " + std::string(name_of(field)));
            }
        }
        problems.expect(!host.visible(C::RouteCode) && !host.visible(C::RouteCaption), story + ": the route code is hidden");
        problems.expect_equal(host.focus(), r.named, story + ": the focus, once the refusal is told");
    }
    return problems;
}

// Enter in a field converts its row as a click on its button does: the
// field is left and rewritten first, then the command runs and may fail; the
// focus stays in the field. With the button disabled, or in the route code
// field, it does nothing.
inline Problems check_enter_presses_the_row_button(HostDriver& host) {
    Problems problems;
    host.type(C::DmsLatitudeDegrees, "7");
    host.enter();
    problems.expect_equal(host.focus(), C::DmsLatitudeDegrees, "focus after Enter with the button disabled");
    problems.expect_equal(host.text(C::DmsLatitudeDegrees), std::string("7"), "a field not left");

    host.type(C::DmsLongitudeDegrees, "122");
    host.type(C::DmsLatitudeMinutes, "5");
    host.enter();
    problems.expect_equal(host.focus(), C::DmsLatitudeMinutes, "focus after Enter in the DMS row");
    problems.expect_equal(host.text(C::DmsLatitudeMinutes), std::string("05"), "the field left by Enter");
    problems.expect_equal(host.text(C::RouteCode), std::string("N07 05 W122 00"), "route code after Enter");
    problems.expect(host.visible(C::RouteCode), "the route code is shown after Enter");

    for (int i = 0; i < 3; ++i) host.backtab();
    problems.expect_equal(host.focus(), C::RouteCode, "three backtabs from the DMS minutes");
    host.enter();
    problems.expect_equal(host.focus(), C::RouteCode, "focus after Enter in the route code field");

    host.type(C::DddLongitude, "122.25");
    host.enter();
    problems.expect_equal(host.focus(), C::DddLongitude, "focus after Enter in the Ddd row");
    problems.expect_equal(host.text(C::DddLongitude), std::string("-122.25"), "the Ddd longitude turned west");
    problems.expect_equal(host.text(C::RouteCode), std::string("N07 05 W122 15"), "route code from the Ddd row");

    host.type(C::DmmLatitudeMinutes, "40000");
    host.enter();
    problems.expect_equal(host.take_failures().size(), std::size_t{1}, "failures after Enter in the DMm row");
    problems.expect(!host.visible(C::RouteCode), "no route code after the failure");
    return problems;
}

// Where the position lies shows with the route code after every conversion,
// a name beyond ASCII included, and goes with it at an edit and at "Clear all
// entries", emptied as well as hidden.
inline Problems check_place_line(HostDriver& host) {
    Problems problems;
    problems.expect(!host.visible(C::PlaceLine), "no place line at start");
    host.type(C::DddLatitude, "45.5");
    host.type(C::DddLongitude, "-122.25");
    host.click(C::ConvertFromDdd);
    problems.expect_equal(host.text(C::PlaceLine), std::string("Oregon, United States"), "place line of the Ddd row");
    problems.expect(host.visible(C::PlaceLine), "the place line is shown with the route code");

    host.type(C::DmsLatitudeMinutes, "31");
    problems.expect(!host.visible(C::PlaceLine), "the place line is hidden by an edit");
    problems.expect_equal(host.text(C::PlaceLine), std::string(), "the place line after an edit");

    host.type(C::DmsLatitudeDegrees, "47");
    host.type(C::DmsLatitudeMinutes, "0");
    host.type(C::DmsLongitudeDegrees, "72");
    host.type(C::DmsLongitudeMinutes, "0");
    host.click(C::ConvertFromDms);
    problems.expect_equal(host.text(C::PlaceLine), std::string("Québec, Canada"), "place line of the DMS row");
    problems.expect(host.visible(C::PlaceLine), "the place line is shown after the DMS row");

    host.click(C::ClearAll);
    problems.expect(!host.visible(C::PlaceLine), "the place line is hidden by Clear all entries");
    problems.expect_equal(host.text(C::PlaceLine), std::string(), "the place line after Clear all entries");
    return problems;
}

// The clipboard's lines without the carriage returns a system may end them with.
inline std::string without_returns(std::string text) {
    std::erase(text, '\r');
    return text;
}

// "Paste position" enters a whole position as typing and converting would,
// or changes nothing and says why; Ctrl+V of a whole position into a field
// does the same, and of a single number pastes it as typed text.
inline Problems check_paste(HostDriver& host) {
    Problems problems;
    host.set_clipboard("45°30'15\"N 122°15'30\"W");
    host.paste_position();
    problems.expect_equal(host.text(C::RouteCode), std::string("N45 30 W122 16"), "route code of the pasted position");
    problems.expect_equal(host.text(C::DmsLatitudeSeconds), std::string("15.0"), "a pasted field left, and so rewritten");
    problems.expect_equal(host.text(C::DddLongitude), std::string("-122.258333"), "the Ddd longitude of the paste");
    problems.expect_equal(host.focus(), C::ConvertFromDms, "focus after Paste position");
    problems.expect_equal(host.take_failures().size(), std::size_t{0}, "failures after a paste that reads");

    host.set_clipboard("45.5N 122.25E");
    host.paste_position();
    const std::vector<std::string> refusals = host.take_failures();
    problems.expect_equal(refusals.size(), std::size_t{1}, "failures after a paste that is refused");
    if (!refusals.empty()) {
        problems.expect(refusals[0].find("this one is east") != std::string::npos, "the refusal says why: " + refusals[0]);
    }
    problems.expect_equal(host.text(C::RouteCode), std::string("N45 30 W122 16"), "a refused paste changes nothing");

    host.set_clipboard("46.5, -122.25");
    host.paste_into(C::DmmLatitudeMinutes);
    problems.expect_equal(host.text(C::RouteCode), std::string("N46 30 W122 15"), "Ctrl+V of a whole position");
    problems.expect_equal(host.text(C::DmmLatitudeMinutes), std::string("30.0"), "the field Ctrl+V was pressed in");
    problems.expect_equal(host.text(C::DmsLatitudeDegrees), std::string("46"), "a row Ctrl+V did not start in");

    host.set_clipboard("48");
    host.paste_into(C::DddLatitude);
    problems.expect_equal(host.text(C::DddLatitude), std::string("48"), "Ctrl+V of a number replaces the selected text");
    problems.expect(!host.visible(C::RouteCode), "a number pasted is an edit, which withdraws the route code");
    problems.expect_equal(host.take_failures().size(), std::size_t{0}, "failures after the pastes into fields");
    return problems;
}

// The copy commands are offered only while an answer shows, and copy what
// it shows; while not offered they leave the clipboard as it was.
inline Problems check_copy(HostDriver& host) {
    Problems problems;
    using Copy = HostDriver::Copy;
    const auto offers = [&](bool route, bool all, const std::string& when) {
        problems.expect_equal(host.offered(Copy::RouteCode), route, "Copy route code offered " + when);
        problems.expect_equal(host.offered(Copy::AllNotations), all, "Copy all notations offered " + when);
    };
    const auto keeps_the_clipboard = [&](const std::string& when) {
        host.set_clipboard("kept");
        host.copy(Copy::RouteCode);
        host.copy(Copy::AllNotations);
        problems.expect_equal(host.clipboard(), std::string("kept"), "the clipboard " + when);
    };
    offers(false, false, "at start");
    keeps_the_clipboard("at start");
    host.type(C::DddLatitude, "45.5");
    offers(false, false, "with half a row typed");

    host.type(C::DmsLatitudeDegrees, "45");
    host.type(C::DmsLatitudeMinutes, "30");
    host.type(C::DmsLatitudeSeconds, "15");
    host.type(C::DmsLongitudeDegrees, "122");
    host.type(C::DmsLongitudeMinutes, "15");
    host.type(C::DmsLongitudeSeconds, "30");
    host.click(C::ConvertFromDms);
    offers(true, true, "after a conversion");
    host.copy(Copy::RouteCode);
    problems.expect_equal(host.clipboard(), std::string("N45 30 W122 16"), "the route code copied");
    host.copy(Copy::AllNotations);
    problems.expect_equal(without_returns(host.clipboard()),
                          std::string("45°30'15.0\"N 122°15'30.0\"W\n45°30.25'N 122°15.5'W\n"
                                      "45.504167, -122.258333\nN45 30 W122 16\n"),
                          "all notations copied");

    host.type(C::DmsLatitudeSeconds, "16");
    offers(false, false, "after an edit");
    keeps_the_clipboard("after an edit");

    host.click(C::ConvertFromDms);
    offers(true, true, "after converting again");
    host.type(C::DmmLatitudeMinutes, "75");
    host.click(C::ConvertFromDmm);
    problems.expect_equal(host.take_failures().size(), std::size_t{1}, "failures of a refused row");
    offers(false, false, "after a failure");
    keeps_the_clipboard("after a failure");

    host.set_clipboard("47°N 123°W");
    host.paste_position();
    offers(true, true, "after a paste");
    host.click(C::ClearAll);
    offers(false, false, "after Clear all entries");
    return problems;
}

// A failure is told only once the input that caused it is let go: the key,
// and a mouse button pressed while the key is still down. Then it is told
// once, and the field it names has the focus.
inline Problems check_failure_timing(HostDriver& host) {
    Problems problems;
    host.type(C::DmmLatitudeDegrees, "45");
    host.type(C::DmmLongitudeDegrees, "122");
    host.type(C::DmmLatitudeMinutes, "40000");
    host.hold_enter();
    problems.expect_equal(host.take_failures().size(), std::size_t{0}, "failures told while Enter is held");
    problems.expect(!host.visible(C::RouteCode), "the row is refused at once");
    host.hold_mouse(C::DmmLatitudeMinutes);
    host.let_go_of_enter();
    problems.expect_equal(host.take_failures().size(), std::size_t{0}, "failures told while a mouse button is held");
    host.let_go_of_mouse(C::DmmLatitudeMinutes);
    const std::vector<std::string> failures = host.take_failures();
    problems.expect_equal(failures.size(), std::size_t{1}, "failures told once all is let go");
    if (!failures.empty()) {
        problems.expect(failures[0].find("40000") != std::string::npos, "the message names the value: " + failures[0]);
    }
    problems.expect_equal(host.focus(), C::DmmLatitudeMinutes, "the focus once the failure is told");
    problems.expect_equal(host.take_failures().size(), std::size_t{0}, "failures told a second time");

    // Nothing held: told as soon as the click is over.
    host.click(C::ConvertFromDmm);
    problems.expect_equal(host.take_failures().size(), std::size_t{1}, "failures after a click");
    return problems;
}

struct ContractCheck {
    const char* name;
    Problems (*check)(HostDriver&);
};

// Every check of the contract, each to run on a fresh window.
inline constexpr ContractCheck kContractChecks[] = {
    {"FocusOrder", &check_focus_order},
    {"TheFieldLeftIsRewrittenBeforeTheCommandReadsIt", &check_rewrite_before_command},
    {"AClickOnADisabledButtonDoesNothing", &check_disabled_click},
    {"AFailureIsReportedAndTheWindowGoesOn", &check_failure_goes_on},
    {"ARowThatIsNoPositionIsRefusedAtTheFirstStep", &check_refusals},
    {"EnterInAFieldPressesItsRowsConvertButton", &check_enter_presses_the_row_button},
    {"ThePlaceLineShowsAndGoesWithTheRouteCode", &check_place_line},
    {"PastePositionAndCtrlVInAFieldEnterAWholePosition", &check_paste},
    {"TheCopyCommandsAreOfferedOnlyWhileAnAnswerShows", &check_copy},
    {"AFailureIsToldOnlyOnceTheInputIsLetGo", &check_failure_timing},
};

}  // namespace vemlor::testing
