#pragma once

// The quick path: the three shapes of line that position files hold most,
// converted straight from their digits, without reading the line in every
// way a position may be written and without a window to enter it in.
//
//   75°23'46.98"N 143°54'11.85"W     degrees, minutes and seconds
//   N30 46.277 W99 28.628            degrees and decimal minutes
//   32.515869, -164.645286           decimal degrees, the longitude signed
//
// Each field is computed with the window's own number rules and arithmetic,
// in the order its convert command computes it, so the texts are the ones
// the window shows after "Paste position". Any other line, and any line of
// these shapes that a limit could touch (a latitude of 90, more than six
// decimal places), is left to the window's path; so is every line with a
// problem to tell. The quick path is held to the window's path, byte for
// byte, by a differential test over millions of generated lines.

#include <array>
#include <string>
#include <string_view>

#include "number_text/number_text.hpp"
#include "sheet/controls.hpp"

namespace vemlor::convert {

class QuickLine {
public:
    // Whether the line has one of the shapes and was converted; then text()
    // holds every field and the route code. Else nothing is to be read.
    [[nodiscard]] bool convert(std::string_view line);

    // A field's text, or the route code, as the window would show it; it
    // lives until the next convert, and may point into the line.
    [[nodiscard]] std::string_view text(Control control) const { return texts_[index_of(control)]; }

    // Every control's text, by its index: empty for labels and buttons.
    [[nodiscard]] const std::array<std::string_view, kControlCount>& texts() const { return texts_; }

private:
    void set(Control field, std::string_view text) { texts_[index_of(field)] = text; }
    void set(Control field, double x, const Pattern& pattern);
    void leave(Control field, std::string_view typed, double value);
    // The number a field computed by set() reads as.
    [[nodiscard]] double number(Control field) const { return numbers_[index_of(field)].read_back(); }

    // The convert commands' steps, given the numbers the source row's fields
    // read as; false where the line is left to the window's path.
    [[nodiscard]] bool convert_dms(double lat_degrees, double lat_minutes, double lat_seconds, double lon_degrees,
                     double lon_minutes, double lon_seconds);
    void convert_dmm(double lat_degrees, double lat_minutes, double lon_degrees, double lon_minutes);
    void convert_ddd(double latitude, double longitude);
    void write_route_code(double lat_degrees, double lat_minutes, double lon_degrees, double lon_minutes);

    std::array<std::string_view, kControlCount> texts_{};
    std::array<NumberText, kControlCount> numbers_{};  // the texts computed, which texts_ point into
    std::string route_code_;
};

}  // namespace vemlor::convert
