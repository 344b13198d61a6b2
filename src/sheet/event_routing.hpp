#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "sheet/controls.hpp"
#include "sheet/sheet.hpp"

namespace vemlor {

enum class Event : std::uint8_t { Click, Change, LostFocus };

using Handler = void (*)(Sheet&);

// One row of the routing table: the handler that answers one event of one
// control, named after both.
struct EventRoute {
    std::string_view handler_name;
    Control control;
    Event event;
    Handler handler;
};

// The 22 handlers of the system. Every event not listed here does nothing.
extern const std::array<EventRoute, 22> kEventRoutes;

// The handler of an event, or nullptr where the event has none.
[[nodiscard]] Handler handler_for(Control control, Event event) noexcept;

// Runs the handler of an event, if it has one. A handler's failure
// (NumberError) passes through to the caller.
void dispatch(Sheet& sheet, Control control, Event event);

}  // namespace vemlor
