/*
 * Turns clipboard texts into field entries and sheet contents into texts to copy. Both copy
 * commands depend on the route code field, so an empty one withholds the rows as well. Pasted text
 * goes through read_position, and a position found there is typed and converted through
 * WindowUser.
 */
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

CopyOffers copy_offers(const Sheet& sheet) {
    return {route_code_to_copy(sheet).has_value(), !notations_to_copy(sheet).empty()};
}

std::optional<PastedPosition> position_pasted_into_field(std::string_view text) {
    // A lone number such as 45.5 is turned away before read_position sees it, so it pastes as
    // ordinary text.
    if (is_plain_decimal(text)) return std::nullopt;
    PositionReading reading = read_position(text);
    if (auto* position = std::get_if<PastedPosition>(&reading)) return std::move(*position);
    return std::nullopt;
}

void enter_position(WindowUser& user, const PastedPosition& position) {
    // The fields must be filled before the button is pressed, since the conversion works from
    // their texts.
    for (const auto& [field, text] : position.fields) user.type_into(field, text);
    user.press(convert_button_of(position.row));
}

std::optional<std::string> paste_position(WindowUser& user, std::string_view clipboard_text) {
    auto pasted = position_to_paste(clipboard_text);
    // The string alternative means refusal, so returning here leaves every field untouched and
    // presses nothing.
    if (auto* refusal = std::get_if<std::string>(&pasted)) return std::move(*refusal);
    enter_position(user, std::get<PastedPosition>(pasted));
    return std::nullopt;
}

bool paste_into_field(WindowUser& user, std::string_view clipboard_text) {
    const std::optional<PastedPosition> position = position_pasted_into_field(clipboard_text);
    if (position) enter_position(user, *position);
    return position.has_value();
}

}  // namespace vemlor
