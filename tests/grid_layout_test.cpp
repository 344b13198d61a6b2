#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "sheet/grid_layout.hpp"

namespace vemlor {
namespace {

constexpr GridSpacing kSpacing{11, 6};

// Sizes like a window's: wide captions and buttons, narrow fields.
std::array<Size, kControlCount> needed_sizes() {
    std::array<Size, kControlCount> needed{};
    for (const ControlInfo& c : kControls) {
        const int width = c.kind == ControlKind::Label    ? 20 + 7 * static_cast<int>(c.caption.size())
                          : c.kind == ControlKind::Button ? 30 + 6 * static_cast<int>(c.caption.size())
                                                          : 12 + 8 * static_cast<int>(c.widest.size());
        needed[index_of(c.control)] = {width, c.kind == ControlKind::Label ? 15 : 23};
    }
    return needed;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

void expect_every_control_fits_apart(const GridLines& grid, const std::array<Size, kControlCount>& needed) {
    for (const ControlInfo& c : kControls) {
        const Rect r = grid.rect(c.cell);
        EXPECT_GE(r.width, needed[index_of(c.control)].width) << c.name;
        EXPECT_GE(r.height, needed[index_of(c.control)].height) << c.name;
        EXPECT_GE(r.left, kSpacing.margin) << c.name;
        EXPECT_GE(r.top, kSpacing.margin) << c.name;
        EXPECT_LE(r.left + r.width + kSpacing.margin, grid.total.width) << c.name;
        EXPECT_LE(r.top + r.height + kSpacing.margin, grid.total.height) << c.name;
        for (const ControlInfo& other : kControls) {
            if (&other == &c) continue;
            EXPECT_FALSE(overlap(r, grid.rect(other.cell))) << c.name << " and " << other.name;
        }
    }
}

TEST(GridLayout, EveryControlGetsItsSizeInACellOfItsOwn) {
    const auto needed = needed_sizes();
    expect_every_control_fits_apart(smallest_grid(needed, kSpacing), needed);
}

TEST(GridLayout, AControlSpanningColumnsSharesWhatItLacksAmongThem) {
    std::array<Size, kControlCount> needed{};
    needed.fill({10, 10});
    needed[index_of(Control::ClearAll)] = {1003, 10};  // spans all ten columns
    const GridLines grid = smallest_grid(needed, kSpacing);
    EXPECT_EQ(grid.total.width, 1003 + 2 * kSpacing.margin);
    EXPECT_EQ(grid.column_width[0], 95);  // 1003 less nine gaps is 949: 94 each, the first nine one more
    EXPECT_EQ(grid.column_width[9], 94);
    expect_every_control_fits_apart(grid, needed);
}

TEST(GridLayout, ALargerWindowWidensTheFieldsAndKeepsTheRowsTogether) {
    const auto needed = needed_sizes();
    const GridLines smallest = smallest_grid(needed, kSpacing);
    const GridLines wide = stretched(smallest, smallest.total.width + 301, smallest.total.height + 52);
    EXPECT_EQ(wide.total.width, smallest.total.width + 301);
    EXPECT_EQ(wide.total.height, smallest.total.height + 52);
    for (std::size_t n = 0; n < kGridColumns; ++n) {
        if (kColumnStretch[n] == 0) {
            EXPECT_EQ(wide.column_width[n], smallest.column_width[n]) << "column " << n << " keeps its width";
        } else {
            EXPECT_GT(wide.column_width[n], smallest.column_width[n]) << "column " << n << " grows";
        }
    }
    EXPECT_GT(wide.column_width[9] - smallest.column_width[9], wide.column_width[1] - smallest.column_width[1])
        << "the convert buttons' column takes more than a degrees column";
    // The rows stay together, as high as before, the group moved down by half
    // the extra height: 26 above them, 26 below.
    EXPECT_EQ(wide.row_height, smallest.row_height);
    for (std::size_t n = 0; n < kGridRows; ++n) {
        EXPECT_EQ(wide.row_top[n], smallest.row_top[n] + 26) << "row " << n;
    }
    EXPECT_EQ(wide.total.height - (wide.row_top[kGridRows - 1] + wide.row_height[kGridRows - 1]),
              kSpacing.margin + 26);
    expect_every_control_fits_apart(wide, needed);

    // An odd pixel goes below.
    const GridLines taller = stretched(smallest, smallest.total.width, smallest.total.height + 7);
    EXPECT_EQ(taller.total.height, smallest.total.height + 7);
    EXPECT_EQ(taller.row_top[0], smallest.row_top[0] + 3);

    const GridLines narrow = stretched(smallest, smallest.total.width - 50, smallest.total.height - 5);
    EXPECT_EQ(narrow.column_width, smallest.column_width);
    EXPECT_EQ(narrow.row_height, smallest.row_height);
    EXPECT_EQ(narrow.row_top, smallest.row_top);
    EXPECT_EQ(narrow.total.width, smallest.total.width);
    EXPECT_EQ(narrow.total.height, smallest.total.height);
}

// A font of one pixel a character.
int one_pixel_a_character(std::string_view text) { return static_cast<int>(text.size()); }

// The same but for one wider character.
TextWidth one_pixel_a_character_but(char wide, int wide_width) {
    return [=](std::string_view text) {
        int width = 0;
        for (const char c : text) width += c == wide ? wide_width : 1;
        return width;
    };
}

// The captions heading the rows take the width of all but the widest, which
// breaks onto a second line, unless a caption's word is wider still: then
// the column is that word's width, and still only the widest breaks.
TEST(GridLayout, TheCaptionsTakeTheWidthOfAllButTheWidestAndNoWordBreaks) {
    struct Case {
        const char* font;
        TextWidth width;
        int column;
        Control breaking;
    };
    const Case cases[] = {
        // "Degrees Minutes Seconds:" is second widest.
        {"plain", one_pixel_a_character, 24, Control::DmmCaption},
        // "Minutes.decimalminutes" is 40, "Degrees.decimaldegrees:" 32.
        {"a wide m", one_pixel_a_character_but('m', 10), 40, Control::DmmCaption},
        // "Degrees Minutes Seconds:" is 43 and widest; the DMm caption is 30.
        {"a wide S", one_pixel_a_character_but('S', 20), 30, Control::DmsCaption},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(caption_column_width(c.width), c.column) << c.font;
        for (const ControlInfo& control : kControls) {
            if (!is_row_caption(control)) continue;
            EXPECT_EQ(lines_at_width(control.caption, c.column, c.width), control.control == c.breaking ? 2 : 1)
                << c.font << ": " << control.name;
        }
    }
}

TEST(GridLayout, ATextBreaksAtItsSpacesIntoTheLinesItNeeds) {
    struct Case {
        std::string_view text;
        int room;
        int lines;
    };
    const Case cases[] = {
        {"Degrees Minutes.decimalminutes", 30, 1},  // just fits
        {"Degrees Minutes.decimalminutes", 29, 2},
        {"Degrees Minutes.decimalminutes", 7, 2},   // the longer word on a line of its own, too wide
        {"a b c", 3, 2},                            // as many words as fit on each line
        {"a b c", 2, 3},
        {"a b c", 0, 3},
        {"", 10, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lines_at_width(c.text, c.room, one_pixel_a_character), c.lines) << '"' << c.text << "\" in " << c.room;
    }
}

}  // namespace
}  // namespace vemlor
