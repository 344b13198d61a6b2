#include "behaviour/window_commands.hpp"

#include <variant>

#include "number_text/number_text.hpp"

namespace vemlor {

std::variant<PastedPosition, std::string> position_to_paste(std::string_view text) {
    PositionReading reading = read_position(text);
    if (auto* refusal = std::get_if<PositionRefusal>(&reading)) return std::move(refusal->message);
    return std::get<PastedPosition>(std::move(reading));
}

std::optional<std::string> route_code_to_copy(const Sheet& sheet) {
    // A conversion writes the route code; an edit, a failure and "Clear all
    // entries" empty it with the answer.
    const std::string& code = sheet.read_text(Control::RouteCode);
    if (code.empty()) return std::nullopt;
    return code;
}

std::vector<std::string> notations_to_copy(const Sheet& sheet) {
    if (!route_code_to_copy(sheet)) return {};
    return notation_lines(sheet);
}

std::optional<PastedPosition> position_pasted_into_field(std::string_view text) {
    if (is_plain_decimal(text)) return std::nullopt;
    PositionReading reading = read_position(text);
    if (auto* position = std::get_if<PastedPosition>(&reading)) return std::move(*position);
    return std::nullopt;
}

}  // namespace vemlor
