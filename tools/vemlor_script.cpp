// vemlor-script: drives the headless window with a script of user actions,
// one a line, read from the file named as the one argument or from standard
// input. Actions:
//   type FIELD TEXT   focus into FIELD and replace its whole text with TEXT
//   click BUTTON      a mouse click on Command1 to Command4
//   tab, backtab      Tab and Shift+Tab
//   print             the whole state, 20 lines
// Blank lines and lines starting with # are skipped. A handler's failure
// prints "error: MESSAGE" and the script goes on; a malformed line stops it
// with exit status 2.

#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "window/headless_host.hpp"

namespace {

using vemlor::Control;

void print_state(const vemlor::HeadlessHost& host) {
    const vemlor::SheetModel& sheet = host.sheet();
    std::string out;
    for (std::size_t i = 0; i < vemlor::kFieldCount; ++i) {
        const Control field = vemlor::field_at(i);
        out.append(vemlor::name_of(field)).append("=").append(sheet.text(field)).append("\n");
    }
    for (std::size_t i = 0; i < vemlor::kButtonCount; ++i) {
        const Control button = vemlor::button_at(i);
        out.append(vemlor::name_of(button))
            .append(sheet.enabled(button) ? "=enabled\n" : "=disabled\n");
    }
    out.append("Text13.visible=").append(sheet.route_code_visible() ? "yes\n" : "no\n");
    out.append("Label8.visible=").append(sheet.route_label_visible() ? "yes\n" : "no\n");
    out.append("focus=").append(vemlor::name_of(host.focus())).append("\n");
    std::cout << out;
}

bool is_blank_line(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

std::optional<Control> control_of_kind(std::string_view name, vemlor::ControlKind kind) {
    const auto control = vemlor::control_named(name);
    if (!control || vemlor::info(*control).kind != kind) return std::nullopt;
    return control;
}

// Runs one line; false when the line is no action or names no such control.
bool run_line(vemlor::HeadlessHost& host, std::string_view line, long number) {
    const std::size_t space = line.find(' ');
    const std::string_view verb = line.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? "" : line.substr(space + 1);

    if (verb == "type") {
        const std::size_t gap = rest.find(' ');
        const std::string_view name = rest.substr(0, gap);
        const std::string_view text = gap == std::string_view::npos ? "" : rest.substr(gap + 1);
        const auto field = control_of_kind(name, vemlor::ControlKind::Field);
        if (!field) return false;
        if (!host.type(*field, text)) {
            std::cerr << "line " << number << ": " << name << " is hidden; nothing was typed\n";
        }
        return true;
    }
    if (verb == "click") {
        const auto button = control_of_kind(rest, vemlor::ControlKind::Button);
        if (!button) return false;
        host.click(*button);
        return true;
    }
    if (line == "tab") {
        host.tab();
        return true;
    }
    if (line == "backtab") {
        host.backtab();
        return true;
    }
    if (line == "print") {
        print_state(host);
        return true;
    }
    return false;
}

int run(std::istream& script) {
    vemlor::HeadlessHost host([](const vemlor::NumberError& failure) {
        std::cout << "error: " << failure.what() << '\n';
    });
    std::string line;
    long number = 0;
    while (std::getline(script, line)) {
        ++number;
        if (is_blank_line(line) || line.front() == '#') continue;
        if (!run_line(host, line, number)) {
            std::cout.flush();
            std::cerr << "line " << number << ": not an action this script knows: " << line << '\n';
            return 2;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    if (argc > 2) {
        std::cerr << "usage: vemlor-script [SCRIPT]\n";
        return 2;
    }
    if (argc == 2) {
        std::ifstream file(argv[1], std::ios::binary);
        if (!file) {
            std::cerr << "vemlor-script: cannot read " << argv[1] << '\n';
            return 2;
        }
        return run(file);
    }
    return run(std::cin);
}
