#include "sheet/grid_layout.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vemlor {
namespace {

// Each line (column or row) as wide as its widest single control; then every
// control that spans several lines gets the room it still lacks, shared out
// over its lines, the first ones taking the remainder.
template <std::size_t Lines>
std::array<int, Lines> line_extents(const std::array<Size, kControlCount>& needed, int gap, bool columns) {
    std::array<int, Lines> extent{};
    auto start = [&](const Cell& c) { return columns ? c.column : c.row; };
    auto span = [&](const Cell& c) { return columns ? c.column_span : c.row_span; };
    auto size = [&](const Size& s) { return columns ? s.width : s.height; };
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const Cell& cell = kControls[i].cell;
        if (span(cell) == 1) {
            int& line = extent[static_cast<std::size_t>(start(cell))];
            line = std::max(line, size(needed[i]));
        }
    }
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const Cell& cell = kControls[i].cell;
        if (span(cell) == 1) continue;
        int room = gap * (span(cell) - 1);
        for (int n = 0; n < span(cell); ++n) room += extent[static_cast<std::size_t>(start(cell) + n)];
        const int lacking = size(needed[i]) - room;
        if (lacking <= 0) continue;
        for (int n = 0; n < span(cell); ++n) {
            extent[static_cast<std::size_t>(start(cell) + n)] +=
                lacking / span(cell) + (n < lacking % span(cell) ? 1 : 0);
        }
    }
    return extent;
}

// Positions from extents: the margin, then each line and a gap.
template <std::size_t Lines>
int place_lines(const std::array<int, Lines>& extent, std::array<int, Lines>& start, GridSpacing spacing) {
    int at = spacing.margin;
    for (std::size_t n = 0; n < Lines; ++n) {
        start[n] = at;
        at += extent[n] + (n + 1 < Lines ? spacing.gap : 0);
    }
    return at + spacing.margin;
}

// The margin and gap recovered from a laid-out grid.
GridSpacing spacing_of(const GridLines& grid) {
    const int margin = grid.column_left[0];
    return {margin, grid.column_left[1] - grid.column_left[0] - grid.column_width[0]};
}

}  // namespace

Rect GridLines::rect(const Cell& cell) const {
    const auto first_column = static_cast<std::size_t>(cell.column);
    const auto last_column = static_cast<std::size_t>(cell.column + cell.column_span - 1);
    const auto first_row = static_cast<std::size_t>(cell.row);
    const auto last_row = static_cast<std::size_t>(cell.row + cell.row_span - 1);
    return {column_left[first_column], row_top[first_row],
            column_left[last_column] + column_width[last_column] - column_left[first_column],
            row_top[last_row] + row_height[last_row] - row_top[first_row]};
}

GridLines smallest_grid(const std::array<Size, kControlCount>& needed, GridSpacing spacing) {
    GridLines grid{};
    grid.column_width = line_extents<kGridColumns>(needed, spacing.gap, true);
    grid.row_height = line_extents<kGridRows>(needed, spacing.gap, false);
    grid.total.width = place_lines(grid.column_width, grid.column_left, spacing);
    grid.total.height = place_lines(grid.row_height, grid.row_top, spacing);
    return grid;
}

namespace {

// `extra` pixels shared among the lines in proportion to their weights, the
// pixels left over by rounding one each to the first that take any.
template <std::size_t N>
void share_out(std::array<int, N>& extents, const std::array<int, N>& weights, int extra) {
    int total_weight = 0;
    for (int weight : weights) total_weight += weight;
    if (extra <= 0 || total_weight == 0) return;
    int given = 0;
    for (std::size_t n = 0; n < N; ++n) {
        const int share = extra * weights[n] / total_weight;
        extents[n] += share;
        given += share;
    }
    for (std::size_t n = 0; n < N && given < extra; ++n) {
        if (weights[n] == 0) continue;
        ++extents[n];
        ++given;
    }
}

}  // namespace

GridLines stretched(GridLines grid, int width, int height) {
    const GridSpacing spacing = spacing_of(grid);
    share_out(grid.column_width, kColumnStretch, width - grid.total.width);
    grid.total.width = place_lines(grid.column_width, grid.column_left, spacing);
    // The rows keep their heights and stay together, the extra height shared
    // above and below them, the odd pixel below.
    const int extra_height = std::max(0, height - grid.total.height);
    place_lines(grid.row_height, grid.row_top, {spacing.margin + extra_height / 2, spacing.gap});
    grid.total.height += extra_height;
    return grid;
}

namespace {

// The words of a text, as it breaks at its spaces.
std::vector<std::string_view> words_of(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start) words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

}  // namespace

int caption_column_width(const TextWidth& width) {
    std::vector<int> whole;
    int longest_word = 0;
    for (const ControlInfo& c : kControls) {
        if (!is_row_caption(c)) continue;
        whole.push_back(width(c.caption));
        for (const std::string_view word : words_of(c.caption)) longest_word = std::max(longest_word, width(word));
    }
    std::sort(whole.begin(), whole.end());
    const int all_but_the_widest = whole.size() > 1 ? whole[whole.size() - 2] : whole.empty() ? 0 : whole.back();
    return std::max(longest_word, all_but_the_widest);
}

int lines_at_width(std::string_view text, int room, const TextWidth& width) {
    const std::vector<std::string_view> words = words_of(text);
    int lines = 1;
    // The line being filled, from the start of its first word to the end of its last.
    std::string_view line;
    for (const std::string_view word : words) {
        if (line.empty()) {
            line = word;
            continue;
        }
        const std::string_view longer(line.data(), static_cast<std::size_t>(word.data() + word.size() - line.data()));
        if (width(longer) <= room) {
            line = longer;
        } else {
            ++lines;
            line = word;
        }
    }
    return lines;
}

}  // namespace vemlor
