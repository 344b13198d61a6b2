/*
 * Turns one line of a script into a call on the headless host and tells the caller how it went.
 * The word before the first space picks the actions that take an argument; the rest are compared
 * as whole lines. Nothing is kept here between lines: the state is the host's, and state_text only
 * reads it.
 */
#include "script_runner.hpp"

#include <optional>

namespace vemlor::script {
namespace {

bool is_blank_line(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

// A known control of the wrong kind counts as unknown, so clicking a field or typing into a button
// ends as NotAnAction before the host is called.
std::optional<Control> control_of_kind(std::string_view name, ControlKind kind) {
    const auto control = control_named(name);
    if (!control || info(*control).kind != kind) return std::nullopt;
    return control;
}

}  // namespace

std::string state_text(const HeadlessHost& host) {
    const SheetModel& sheet = host.sheet();
    std::string out;
    for (Control field : kFields) out.append(name_of(field)).append("=").append(sheet.text(field)).append("\n");
    // The one label whose text changes: where the position lies, after the route code.
    out.append(name_of(Control::PlaceLine)).append("=").append(sheet.text(Control::PlaceLine)).append("\n");
    for (Control button : kButtons) {
        out.append(name_of(button)).append(sheet.enabled(button) ? "=enabled\n" : "=disabled\n");
    }
    for (Control shown : {Control::RouteCode, Control::RouteCaption, Control::PlaceLine}) {
        out.append(name_of(shown)).append(sheet.visible(shown) ? ".visible=yes\n" : ".visible=no\n");
    }
    out.append("focus=").append(name_of(host.focus())).append("\n");
    // Shown only where there is any, so that most states read as before.
    std::string earlier;
    for (Control field : kFields) {
        if (sheet.earlier(field)) earlier.append(earlier.empty() ? "" : " ").append(name_of(field));
    }
    if (!earlier.empty()) out.append("earlier=").append(earlier).append("\n");
    // The end is exclusive: from 2 to 5 gives the three bytes at 2, 3 and 4 of the focused
    // control's text. A start past the end of that text would make substr throw.
    if (const auto& part = host.selection()) {
        const std::string& text = sheet.text(host.focus());
        out.append("selected=").append(text.substr(part->from, part->to - part->from)).append("\n");
    }
    return out;
}

LineResult run_line(HeadlessHost& host, std::string_view line, std::ostream& out) {
    // The blank test must come first, since front() may not be called on an empty line. Only a #
    // in the first column marks a comment: " # x" has an empty verb and ends as NotAnAction.
    if (is_blank_line(line) || line.front() == '#') return LineResult::Skipped;
    const std::size_t space = line.find(' ');
    const std::string_view verb = line.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? "" : line.substr(space + 1);

    if (verb == "type") {
        const std::size_t gap = rest.find(' ');
        const std::string_view name = rest.substr(0, gap);
        // Only one space is cut off after the name, so further spaces belong to the text. With no
        // space after the name the text is empty, and the field is given that.
        const std::string_view text = gap == std::string_view::npos ? "" : rest.substr(gap + 1);
        const auto field = control_of_kind(name, ControlKind::Field);
        if (!field) return LineResult::NotAnAction;
        return host.type(*field, text) ? LineResult::Done : LineResult::NotTypable;
    }
    if (verb == "ctrl+v") {
        const std::size_t gap = rest.find(' ');
        const auto field = control_of_kind(rest.substr(0, gap), ControlKind::Field);
        if (!field) return LineResult::NotAnAction;
        const std::string_view text = gap == std::string_view::npos ? "" : rest.substr(gap + 1);
        return host.paste_into(*field, text) ? LineResult::Done : LineResult::NotTypable;
    }
    if (verb == "click") {
        const auto button = control_of_kind(rest, ControlKind::Button);
        if (!button) return LineResult::NotAnAction;
        host.click(*button);
        return LineResult::Done;
    }
    if (verb == "paste") {
        // A refusal is printed as the script's output and still counts as Done, so the caller goes
        // on to the next line.
        if (const auto refusal = host.paste(rest)) out << "error: " << *refusal << '\n';
        return LineResult::Done;
    }
    if (line == "copy route") {
        if (const auto code = host.copy_route_code()) out << "clipboard=" << *code << '\n';
        return LineResult::Done;
    }
    if (line == "copy all") {
        for (const std::string& copied : host.copy_all()) out << "clipboard=" << copied << '\n';
        return LineResult::Done;
    }
    // The whole line must match here, so "tab" with a trailing space is NotAnAction.
    if (line == "tab") {
        host.tab();
    } else if (line == "enter") {
        host.enter();
    } else if (line == "backtab") {
        host.backtab();
    } else if (line == "print") {
        out << state_text(host);
    } else {
        return LineResult::NotAnAction;
    }
    return LineResult::Done;
}

}  // namespace vemlor::script
