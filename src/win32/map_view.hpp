#pragma once

// The map of the position converted, as a child window of its own that
// draws with GDI what map/map_picture.hpp works out: land, coasts, borders,
// the largest divisions' names, the marker and an inset of the quadrant.
// The picture is worked out in pixels of 96 dpi and drawn at the window's
// own dpi, into a bitmap first, so that nothing flickers. Its window text,
// "Map", is its name to screen readers.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <optional>
#include <string>

#include "behaviour/place_of_row.hpp"
#include "map/map_picture.hpp"

namespace vemlor::win32 {

class MapView {
public:
    // The lines of the window's font the map is high.
    static constexpr int kLinesHigh = 14;

    // Creates the map's window, hidden, as a child of parent.
    MapView(HWND parent, HINSTANCE instance);
    ~MapView();
    MapView(const MapView&) = delete;
    MapView& operator=(const MapView&) = delete;

    [[nodiscard]] HWND handle() const noexcept { return window_; }

    // The position to show; none shows nothing.
    void show_position(std::optional<QuadrantPosition> position);
    [[nodiscard]] const std::optional<QuadrantPosition>& position() const noexcept { return position_; }

    // The names' font, from the window's font; the dpi the map is drawn at.
    void set_font(const LOGFONTW& window_font, UINT dpi);

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l);
    void paint(HDC dc, int width, int height);

    HWND window_ = nullptr;
    HFONT name_font_ = nullptr;
    UINT dpi_ = 96;
    std::optional<QuadrantPosition> position_;
    std::optional<map::MapPicture> picture_;  // worked out for the size last drawn
    int picture_width_ = 0;
    int picture_height_ = 0;
};

}  // namespace vemlor::win32
