/*
 * Gathers what a field shows beside its text, then words the tooltip from the result. field_view
 * sets the mark, the earlier flag and the spoken description, with special cases for the route
 * code. field_tooltip takes that view and the host's word on whether the text fits, and must be
 * given the same text the view was made from.
 */
#include "behaviour/field_view.hpp"

#include "behaviour/field_marks.hpp"
#include "behaviour/route_code.hpp"
#include "number_text/number_error.hpp"

namespace vemlor {
namespace {

// Joins two texts with a separator where both are there.
std::string joined(std::string_view first, std::string_view separator, std::string_view second) {
    std::string out(first);
    if (!out.empty() && !second.empty()) out += separator;
    out += second;
    return out;
}

}  // namespace

FieldView field_view(const Sheet& sheet, Control field, std::string_view text, bool earlier) {
    FieldView view;
    view.mark = field_mark(field, text);
    view.earlier = earlier;
    view.description = joined(earlier ? kEarlierResult : std::string_view(), " ", view.mark.value_or(""));
    if (field == Control::RouteCode && text.empty()) {
        if (const std::optional<std::string> missing = missing_route_code(sheet)) {
            view.placeholder = *missing;
            // Assigned, not joined: the reason the code is missing replaces the earlier-result
            // sentence in what is heard.
            view.description = *missing;
        }
    } else if (field == Control::RouteCode) {
        // Where the position lies is heard with its route code.
        view.description = joined(view.description, " ", sheet.read_text(Control::PlaceLine));
    }
    return view;
}

std::string field_tooltip(const FieldView& view, std::string_view text, bool shown_text_fits) {
    std::string tip = joined(view.earlier ? kEarlierResult : std::string_view(), "\n", view.mark.value_or(""));
    // An empty field shows its placeholder, so that is what the tooltip repeats when it is cut
    // off.
    if (!shown_text_fits) tip = joined(tip, "\n", shortened(text.empty() ? view.placeholder : text, 200));
    return tip;
}

}  // namespace vemlor
