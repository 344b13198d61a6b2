#pragma once

// The window's grid arrangement worked out without a toolkit: given the size
// each control needs, the width of every column and the height of every row,
// so that every control gets at least its size and the cells line up. A host
// that has no layout engine of its own lays the window out with it.

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "sheet/controls.hpp"

namespace vemlor {

struct Size {
    int width;
    int height;
};

struct Rect {
    int left;
    int top;
    int width;
    int height;
};

// The columns and rows of the grid, in pixels: each one's start from the
// window's edge and its extent.
struct GridLines {
    std::array<int, kGridColumns> column_left;
    std::array<int, kGridColumns> column_width;
    std::array<int, kGridRows> row_top;
    std::array<int, kGridRows> row_height;
    Size total;  // margins included

    // Where a control in this cell stands.
    [[nodiscard]] Rect rect(const Cell& cell) const;
};

struct GridSpacing {
    int margin;  // around the grid
    int gap;     // between columns and between rows
};

// The smallest grid in which every control has at least its size: needed[i]
// is the size of kControls[i]; a control hidden at the start still has room.
// Where a control spans several columns or rows and they fall short, the
// shortfall is shared out evenly among them.
[[nodiscard]] GridLines smallest_grid(const std::array<Size, kControlCount>& needed, GridSpacing spacing);

// The grid stretched to a larger window: the extra width shared among the
// columns as kColumnStretch says; the rows keep their heights and stay
// together, the extra height going half above and half below them. A size no
// larger than the grid's changes nothing.
[[nodiscard]] GridLines stretched(GridLines grid, int width, int height);

// How wide a text is drawn in the window's font, in pixels: the host's own
// measure.
using TextWidth = std::function<int(std::string_view)>;

// The width of the captions heading the rows (the labels of the grid's first
// column): that of all but the widest, which breaks at a space onto a second
// line, so that the fields keep room for a slip beside its mark and the
// window still fits a 1280-pixel screen at 144 dpi. Never narrower than any
// caption's longest word, which no line breaks.
[[nodiscard]] int caption_column_width(const TextWidth& width);

// The lines a text takes in `room` pixels, broken at its spaces: each line
// takes as many whole words as fit, and a word wider than the room has a
// line of its own. A text with no words takes one line.
[[nodiscard]] int lines_at_width(std::string_view text, int room, const TextWidth& width);

}  // namespace vemlor
