// Sequences of user actions on the headless window. The input is a script
// (one action a line: type, click, tab, backtab), so the scenario scripts seed
// it. After every action the window's rules must hold: the convert buttons
// follow their degree fields, the route code and its caption show together,
// every failure is a number rule's, and "Convert from Ddd" never fails on a
// latitude and longitude that read within range.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "number_text/number_text.hpp"
#include "script_runner.hpp"

namespace {

using namespace vemlor;

[[noreturn]] void fail(const char* what) {
    std::fputs(what, stderr);
    std::fputc('\n', stderr);
    std::abort();
}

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
        const int failures_before = failures;
        (void)script::run_line(host, line, ignored);
        if (ddd_click && ddd_in_range && failures != failures_before) fail("Convert from Ddd failed within range");
        check_rules(host);
    }
    return 0;
}
