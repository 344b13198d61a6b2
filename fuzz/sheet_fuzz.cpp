// Sequences of user actions on the headless window. The input is a script
// (one action a line: type, click, tab, backtab), so the scenario scripts seed
// it. After every action the window's rules must hold: the convert buttons
// follow their degree fields, the route code and its caption show together,
// every failure is a number rule's, "Convert from Ddd" never fails on a
// latitude and longitude that read within range, and after any convert
// command, failed or not, no field of the other rows holds an earlier answer
// and a hidden route code is empty.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string_view>

#include "fuzz_failure.hpp"
#include "number_text/number_text.hpp"
#include "script_runner.hpp"

namespace {

using namespace vemlor;

using vemlor::fuzz::fail;

void check_rules(const HeadlessHost& host) {
    const SheetModel& sheet = host.sheet();
    auto both = [&](Control a, Control b) { return !sheet.text(a).empty() && !sheet.text(b).empty(); };
    if (sheet.enabled(Control::ConvertFromDms) != both(Control::DmsLatitudeDegrees, Control::DmsLongitudeDegrees) ||
        sheet.enabled(Control::ConvertFromDmm) != both(Control::DmmLatitudeDegrees, Control::DmmLongitudeDegrees) ||
        sheet.enabled(Control::ConvertFromDdd) != both(Control::DddLatitude, Control::DddLongitude) ||
        !sheet.enabled(Control::ClearAll)) {
        fail("a convert button does not follow its degree fields");
    }
    if (sheet.visible(Control::RouteCode) != sheet.visible(Control::RouteCaption)) fail("route code and caption apart");
    if (!host.can_take_focus(host.focus())) fail("the focus is on a control that cannot hold it");
}

bool reads_within_range(const SheetModel& sheet, Control field) {
    try {
        (void)read_number(sheet.text(field));
        return true;
    } catch (const NumberError&) {
        return false;
    }
}

// Stands for an earlier answer in the fields a command is to write; no typed
// text holds a line break, so no command can write it.
constexpr std::string_view kEarlier = "earlier\nanswer";

// The convert button a script line clicks, if it clicks one that is enabled.
std::optional<Row> converting_row(const HeadlessHost& host, std::string_view line) {
    const struct {
        std::string_view line;
        Control button;
        Row row;
    } clicks[] = {{"click Command1", Control::ConvertFromDms, Row::Dms},
                  {"click Command2", Control::ConvertFromDmm, Row::Dmm},
                  {"click Command3", Control::ConvertFromDdd, Row::Ddd}};
    for (const auto& click : clicks) {
        if (line == click.line && host.sheet().enabled(click.button)) return click.row;
    }
    return std::nullopt;
}

bool is_other_row(Control field, Row own) { return info(field).row != Row::None && info(field).row != own; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int failures = 0;
    HeadlessHost host([&](const NumberError& e) {
        if (e.kind() != FailureKind::Overflow && e.kind() != FailureKind::FloatingPoint) fail("unknown failure");
        if (std::string_view(e.what()).empty()) fail("a failure without a message");
        ++failures;
    });
    std::ostringstream ignored;
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    std::size_t at = 0;
    while (at < script.size()) {
        const std::size_t end = std::min(script.find('\n', at), script.size());
        const std::string_view line = script.substr(at, end - at);
        at = end + 1;

        const bool ddd_click = line == "click Command3" && host.sheet().enabled(Control::ConvertFromDdd);
        const bool ddd_in_range = reads_within_range(host.sheet(), Control::DddLatitude) &&
                                  reads_within_range(host.sheet(), Control::DddLongitude);
        const std::optional<Row> converting = converting_row(host, line);
        if (converting) {
            for (Control field : kFields) {
                if (is_other_row(field, *converting)) host.sheet().write_text(field, kEarlier);
            }
        }
        const int failures_before = failures;
        (void)script::run_line(host, line, ignored);
        if (converting) {
            for (Control field : kFields) {
                if (is_other_row(field, *converting) && host.sheet().text(field) == kEarlier) {
                    fail("a convert command left an earlier answer on show");
                }
            }
            if (!host.sheet().visible(Control::RouteCode) && !host.sheet().text(Control::RouteCode).empty()) {
                fail("a hidden route code holds text after a convert command");
            }
        }
        if (ddd_click && ddd_in_range && failures != failures_before) fail("Convert from Ddd failed within range");
        check_rules(host);
    }
    return 0;
}
