#pragma once

// The 25 controls of the one window, `Form1`, and what every part of the
// system needs to know of them: name, kind, caption and role.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vemlor {

enum class Control : std::uint8_t {
    Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8,
    Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10, Text11, Text12, Text13,
    Command1, Command2, Command3, Command4,
};

inline constexpr std::size_t kControlCount = 25;
inline constexpr std::size_t kFieldCount = 13;
inline constexpr std::size_t kButtonCount = 4;

enum class ControlKind : std::uint8_t { Label, Field, Button };

struct ControlInfo {
    Control control;
    std::string_view name;     // `Text8`
    ControlKind kind;
    std::string_view caption;  // labels and buttons; empty for fields
    std::string_view role;     // what it holds or does, as a screen reader says it
};

// In the order of the enumeration.
inline constexpr std::array<ControlInfo, kControlCount> kControls{{
    {Control::Label1, "Label1", ControlKind::Label, "Degrees Minutes Seconds:", "Degrees Minutes Seconds:"},
    {Control::Label2, "Label2", ControlKind::Label, "Degrees Minutes.decimalminutes", "Degrees Minutes.decimalminutes"},
    {Control::Label3, "Label3", ControlKind::Label, "Degrees.decimaldegrees:", "Degrees.decimaldegrees:"},
    {Control::Label4, "Label4", ControlKind::Label, "North", "North"},
    {Control::Label5, "Label5", ControlKind::Label, "West", "West"},
    {Control::Label6, "Label6", ControlKind::Label, "North", "North"},
    {Control::Label7, "Label7", ControlKind::Label, "West", "West"},
    {Control::Label8, "Label8", ControlKind::Label, "For Tarv Route:", "For Tarv Route:"},
    {Control::Text1, "Text1", ControlKind::Field, "", "DMS latitude degrees"},
    {Control::Text2, "Text2", ControlKind::Field, "", "DMS latitude minutes"},
    {Control::Text3, "Text3", ControlKind::Field, "", "DMS latitude seconds"},
    {Control::Text4, "Text4", ControlKind::Field, "", "DMS longitude degrees"},
    {Control::Text5, "Text5", ControlKind::Field, "", "DMS longitude minutes"},
    {Control::Text6, "Text6", ControlKind::Field, "", "DMS longitude seconds"},
    {Control::Text7, "Text7", ControlKind::Field, "", "DMm latitude degrees"},
    {Control::Text8, "Text8", ControlKind::Field, "", "DMm latitude minutes"},
    {Control::Text9, "Text9", ControlKind::Field, "", "DMm longitude degrees"},
    {Control::Text10, "Text10", ControlKind::Field, "", "DMm longitude minutes"},
    {Control::Text11, "Text11", ControlKind::Field, "", "Ddd latitude"},
    {Control::Text12, "Text12", ControlKind::Field, "", "Ddd longitude"},
    {Control::Text13, "Text13", ControlKind::Field, "", "Route code"},
    {Control::Command1, "Command1", ControlKind::Button, "Convert from DMS", "Convert from DMS"},
    {Control::Command2, "Command2", ControlKind::Button, "Convert from DMm", "Convert from DMm"},
    {Control::Command3, "Command3", ControlKind::Button, "Convert from Ddd", "Convert from Ddd"},
    {Control::Command4, "Command4", ControlKind::Button, "Clear all entries", "Clear all entries"},
}};

[[nodiscard]] constexpr std::size_t index_of(Control c) noexcept { return static_cast<std::size_t>(c); }
[[nodiscard]] constexpr const ControlInfo& info(Control c) noexcept { return kControls[index_of(c)]; }
[[nodiscard]] constexpr std::string_view name_of(Control c) noexcept { return info(c).name; }
[[nodiscard]] constexpr bool is_field(Control c) noexcept { return info(c).kind == ControlKind::Field; }
[[nodiscard]] constexpr bool is_button(Control c) noexcept { return info(c).kind == ControlKind::Button; }

// Position of a field among Text1 to Text13, and of a button among Command1 to Command4.
[[nodiscard]] constexpr std::size_t field_index(Control field) noexcept {
    return index_of(field) - index_of(Control::Text1);
}
[[nodiscard]] constexpr std::size_t button_index(Control button) noexcept {
    return index_of(button) - index_of(Control::Command1);
}
[[nodiscard]] constexpr Control field_at(std::size_t i) noexcept {
    return static_cast<Control>(index_of(Control::Text1) + i);
}
[[nodiscard]] constexpr Control button_at(std::size_t i) noexcept {
    return static_cast<Control>(index_of(Control::Command1) + i);
}

// The control of that exact name, if there is one.
[[nodiscard]] constexpr std::optional<Control> control_named(std::string_view name) noexcept {
    for (const ControlInfo& c : kControls) {
        if (c.name == name) return c.control;
    }
    return std::nullopt;
}

}  // namespace vemlor
