// Sequences of user actions on the headless window. The input is a script
// (one action a line: type, click, tab, backtab), so the scenario scripts seed
// it. After every action the window's rules must hold: the convert buttons
// follow their degree fields, the route code and its caption show together,
// every failure is a number rule's or a refused row, and after any convert
// command, failed or not, no field of the other rows holds an earlier answer
// and a hidden route code is empty. A convert command shows a route code
// exactly when its row holds a north-west position: never for a position
// outside N 0-90, W 0-180, never from a row holding a text its mark says is
// refused, and always for a row within range with no such mark. No minutes or
// seconds a conversion writes reach 60, and a route code shows only while
// every row reads as the one position it was made from: an edit withdraws it.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string_view>

#include "behaviour/field_marks.hpp"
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
    if (sheet.visible(Control::RouteCode) != sheet.visible(Control::PlaceLine)) fail("route code and place line apart");
    if (!sheet.visible(Control::PlaceLine) && !sheet.text(Control::PlaceLine).empty()) fail("a hidden place line holds text");
    if (!host.can_take_focus(host.focus())) fail("the focus is on a control that cannot hold it");
}

// The latitude and the longitude a row holds, worked out here on their own:
// degrees, minutes / 60 and seconds / 3600 added up, the longitude without
// its sign in the Ddd row. Nothing where a field does not read.
struct Halves {
    double latitude = 0;
    double longitude = 0;
    bool parts_above_zero = false;  // minutes or seconds above 0 in either half
};

std::optional<Halves> halves_of(const SheetModel& sheet, Row row) {
    Halves halves;
    double divisor = 1;
    Half half = Half::None;
    for (Control field : kFields) {
        const ControlInfo& c = info(field);
        if (c.row != row) continue;
        if (c.half != half) divisor = 1;
        half = c.half;
        double value = 0;
        try {
            value = read_number(sheet.text(field));
        } catch (const NumberError&) {
            return std::nullopt;
        }
        if (divisor > 1 && value > 0) halves.parts_above_zero = true;
        if (row == Row::Ddd && half == Half::Longitude) value = -value;
        (half == Half::Latitude ? halves.latitude : halves.longitude) += value / divisor;
        divisor *= 60;
    }
    return halves;
}

bool holds_refused_text(const SheetModel& sheet, Row row) {
    for (Control field : kFields) {
        if (info(field).row != row) continue;
        const auto problem = field_problem(field, sheet.text(field));
        if (problem && problem->refused) return true;
    }
    return false;
}

// A route code's whole degrees and minutes, such as N45 30 W122 16, within
// N 0-90 and W 0-180 with minutes from 00 to 59.
bool route_code_within_range(std::string_view code) {
    int numbers[4] = {};
    const char* p = code.data();
    const char* const end = p + code.size();
    const char* const leads[4] = {"N", " ", " W", " "};
    for (int i = 0; i < 4; ++i) {
        const std::string_view lead = leads[i];
        if (static_cast<std::size_t>(end - p) < lead.size() || std::string_view(p, lead.size()) != lead) return false;
        p += lead.size();
        const auto [next, ec] = std::from_chars(p, end, numbers[i]);
        if (ec != std::errc() || next - p < 2) return false;
        p = next;
    }
    const auto within = [](int degrees, int minutes, int limit) {
        return degrees >= 0 && minutes >= 0 && minutes < 60 && degrees * 60 + minutes <= limit * 60;
    };
    return p == end && within(numbers[0], numbers[1], 90) && within(numbers[2], numbers[3], 180);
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

// The most two rows' readings of one position differ by: half a unit of the
// coarsest last place written (six places of decimal degrees), and a little
// for the arithmetic.
constexpr double kSamePosition = 0.5e-6 + 1e-9;

// While a route code shows, every row holds the position it was made from.
void check_rows_agree(const SheetModel& sheet) {
    if (!sheet.visible(Control::RouteCode) || sheet.text(Control::RouteCode).empty()) return;
    const std::optional<Halves> dmm = halves_of(sheet, Row::Dmm);
    if (!dmm) fail("a route code beside a row that does not read");
    for (Row row : {Row::Dms, Row::Ddd}) {
        const std::optional<Halves> other = halves_of(sheet, row);
        if (!other) fail("a route code beside a row that does not read");
        if (std::abs(other->latitude - dmm->latitude) > kSamePosition ||
            std::abs(other->longitude - dmm->longitude) > kSamePosition) {
            fail("a route code beside rows that hold different positions");
        }
    }
    for (Control field : kFields) {
        if (sheet.earlier(field)) fail("a route code beside a row shown as an earlier result");
    }
}

// No minutes or seconds that a conversion wrote show 60 or more.
void check_no_sixty(const SheetModel& sheet, Row own) {
    for (Control field : kFields) {
        const ControlInfo& c = info(field);
        if (!is_other_row(field, own) || (c.part != Part::Minutes && c.part != Part::Seconds)) continue;
        const std::string& text = sheet.text(field);
        if (text.empty()) continue;
        if (read_number(text) >= 60.0) fail("a conversion wrote 60 or more minutes or seconds");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HeadlessHost host([&](const NumberError& e) {
        if (e.kind() != FailureKind::Overflow && e.kind() != FailureKind::FloatingPoint &&
            e.kind() != FailureKind::NotAPosition) {
            fail("unknown failure");
        }
        if (std::string_view(e.what()).empty()) fail("a failure without a message");
    });
    std::ostringstream ignored;
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    std::size_t at = 0;
    while (at < script.size()) {
        const std::size_t end = std::min(script.find('\n', at), script.size());
        const std::string_view line = script.substr(at, end - at);
        at = end + 1;

        const std::optional<Row> converting = converting_row(host, line);
        if (converting) {
            for (Control field : kFields) {
                if (is_other_row(field, *converting)) host.sheet().write_text(field, kEarlier);
            }
        }
        (void)script::run_line(host, line, ignored);
        if (converting) {
            for (Control field : kFields) {
                if (is_other_row(field, *converting) && host.sheet().text(field) == kEarlier) {
                    fail("a convert command left an earlier answer on show");
                }
            }
            const SheetModel& sheet = host.sheet();
            if (!sheet.visible(Control::RouteCode) && !sheet.text(Control::RouteCode).empty()) {
                fail("a hidden route code holds text after a convert command");
            }
            // The row as the command read it: left, and so rewritten, before
            // the click; a refused row is not changed, a converted one only
            // by turning its Ddd longitude west.
            const bool shown = sheet.visible(Control::RouteCode) && !sheet.text(Control::RouteCode).empty();
            const std::optional<Halves> halves = halves_of(sheet, *converting);
            const bool refused_text = holds_refused_text(sheet, *converting);
            const bool within = halves && halves->latitude >= 0 && halves->longitude >= 0 &&
                                halves->latitude <= 90 && halves->longitude <= 180;
            if (shown) {
                if (refused_text) fail("a route code from a row holding a text its mark says is refused");
                if (!within) fail("a route code for a position outside N 0-90, W 0-180");
                if (!route_code_within_range(sheet.text(Control::RouteCode))) fail("a route code outside N 0-90, W 0-180");
            }
            const bool clearly_within = within && ((halves->latitude < 90 && halves->longitude < 180) || !halves->parts_above_zero);
            if (!refused_text && clearly_within && !shown) fail("a position was not converted");
            if (shown) check_no_sixty(sheet, *converting);
        }
        check_rules(host);
        check_rows_agree(host.sheet());
    }
    return 0;
}
