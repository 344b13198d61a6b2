/*
 * Routes each window event to its handler. The table lists the pairs of control and event that
 * have one; the first lookup turns it into an array indexed by both, which later lookups read
 * directly. dispatch goes through handler_for and calls what it finds with the sheet, so a null
 * entry means nothing runs.
 */
#include "sheet/event_routing.hpp"

#include "conversions/convert_commands.hpp"
#include "window/field_events.hpp"

namespace vemlor {

// A row left out would still compile: the array fills up with zeroed rows whose null handler the
// index copies like any other.
const std::array<EventRoute, 22> kEventRoutes{{
    {"Command1_Click", Control::Command1, Event::Click, &Command1_Click},
    {"Command2_Click", Control::Command2, Event::Click, &Command2_Click},
    {"Command3_Click", Control::Command3, Event::Click, &Command3_Click},
    {"Command4_Click", Control::Command4, Event::Click, &Command4_Click},
    {"Text1_Change", Control::Text1, Event::Change, &Text1_Change},
    {"Text4_Change", Control::Text4, Event::Change, &Text4_Change},
    {"Text7_Change", Control::Text7, Event::Change, &Text7_Change},
    {"Text9_Change", Control::Text9, Event::Change, &Text9_Change},
    {"Text11_Change", Control::Text11, Event::Change, &Text11_Change},
    {"Text12_Change", Control::Text12, Event::Change, &Text12_Change},
    {"Text1_LostFocus", Control::Text1, Event::LostFocus, &Text1_LostFocus},
    {"Text2_LostFocus", Control::Text2, Event::LostFocus, &Text2_LostFocus},
    {"Text3_LostFocus", Control::Text3, Event::LostFocus, &Text3_LostFocus},
    {"Text4_LostFocus", Control::Text4, Event::LostFocus, &Text4_LostFocus},
    {"Text5_LostFocus", Control::Text5, Event::LostFocus, &Text5_LostFocus},
    {"Text6_LostFocus", Control::Text6, Event::LostFocus, &Text6_LostFocus},
    {"Text7_LostFocus", Control::Text7, Event::LostFocus, &Text7_LostFocus},
    {"Text8_LostFocus", Control::Text8, Event::LostFocus, &Text8_LostFocus},
    {"Text9_LostFocus", Control::Text9, Event::LostFocus, &Text9_LostFocus},
    {"Text10_LostFocus", Control::Text10, Event::LostFocus, &Text10_LostFocus},
    {"Text11_LostFocus", Control::Text11, Event::LostFocus, &Text11_LostFocus},
    {"Text12_LostFocus", Control::Text12, Event::LostFocus, &Text12_LostFocus},
}};

namespace {

// The table above, indexed by control and event for a lookup without search.
struct RouteIndex {
    // The 3 is the number of Event values, which serve as column numbers: Click 0, Change 1,
    // LostFocus 2. The braces null every entry, so a pair without a row, such as Command1 with
    // Change, yields nullptr.
    std::array<std::array<Handler, 3>, kControlCount> handlers{};

    RouteIndex() {
        for (const EventRoute& route : kEventRoutes) {
            // Two rows for the same pair would not clash visibly; the later one wins.
            handlers[index_of(route.control)][static_cast<std::size_t>(route.event)] = route.handler;
        }
    }
};

const RouteIndex& route_index() {
    // Built once, on the first call, even when threads race to it.
    static const RouteIndex index;
    return index;
}

}  // namespace

Handler handler_for(Control control, Event event) noexcept {
    return route_index().handlers[index_of(control)][static_cast<std::size_t>(event)];
}

void dispatch(Sheet& sheet, Control control, Event event) {
    if (Handler handler = handler_for(control, event)) handler(sheet);
}

}  // namespace vemlor
