#pragma once

// The window as the user sees it, in twips (1440 to the inch, 15 to a pixel at
// 96 dots per inch), independent of any toolkit.

#include <array>

#include "sheet/controls.hpp"

namespace vemlor {

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kClientWidthTwips = 12645;
inline constexpr int kClientHeightTwips = 3885;
inline constexpr std::string_view kWindowTitle = "Vemlor";

struct ControlPlace {
    Control control;
    int left;
    int top;
    int width;
    int height;
    bool start_enabled = true;
    bool start_visible = true;
    bool centred = false;
};

// Every control, in tab order.
inline constexpr std::array<ControlPlace, kControlCount> kLayout{{
    {Control::Label1, 120, 840, 2055, 255},
    {Control::Label2, 120, 1320, 2655, 255},
    {Control::Label3, 120, 1800, 2055, 255},
    {Control::Text1, 3360, 810, 495, 285},
    {Control::Text2, 3960, 810, 495, 285},
    {Control::Text3, 4560, 810, 735, 285},
    {Control::Label4, 5400, 840, 495, 255},
    {Control::Text4, 6480, 810, 495, 285},
    {Control::Text5, 7080, 810, 495, 285},
    {Control::Text6, 7680, 810, 735, 285},
    {Control::Label5, 8520, 840, 495, 255},
    {Control::Text7, 3360, 1290, 495, 285},
    {Control::Text8, 3960, 1290, 1215, 285},
    {Control::Label6, 5400, 1320, 615, 255},
    {Control::Text9, 6480, 1290, 495, 285},
    {Control::Text10, 7080, 1290, 1215, 285},
    {Control::Label7, 8520, 1320, 495, 255},
    {Control::Text11, 3360, 1800, 1935, 285},
    {Control::Text12, 6480, 1800, 1935, 285},
    {Control::Command1, 9360, 810, 2655, 285, false},
    {Control::Command2, 9360, 1290, 2655, 285, false},
    {Control::Command3, 9360, 1800, 2655, 295, false},
    {Control::Command4, 120, 3120, 11895, 375},
    {Control::Label8, 120, 2280, 1335, 255, true, false},
    {Control::Text13, 3360, 2280, 2895, 285, true, false, true},
}};

// Twips to device-independent pixels, to the nearest pixel.
[[nodiscard]] constexpr int to_pixels(int twips) noexcept {
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

// The controls that can hold the focus, in tab order: fields and buttons.
[[nodiscard]] constexpr std::array<Control, kFieldCount + kButtonCount> focus_chain() noexcept {
    std::array<Control, kFieldCount + kButtonCount> chain{};
    std::size_t n = 0;
    for (const ControlPlace& place : kLayout) {
        if (info(place.control).kind != ControlKind::Label) chain[n++] = place.control;
    }
    return chain;
}

}  // namespace vemlor
