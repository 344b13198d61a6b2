#pragma once

// The quick path: the three shapes of line that position files hold most,
// converted straight from their digits, without reading the line in every
// way a position may be written and without a window to enter it in.
//
//   75°23'46.98"N 143°54'11.85"W     degrees, minutes and seconds
//   N30 46.277 W99 28.628            degrees and decimal minutes
//   32.515869, -164.645286           decimal degrees, the longitude signed
//
// Each field of the line's row is left as the window leaves it, and the
// row's convert command runs on a light store of field texts (convert_store.hpp),
// so the texts are the ones the window shows after "Paste position". Any other line, and any line of
// these shapes that a limit could touch (a latitude of 90, more than six
// decimal places), is left to the window's path; so is every line with a
// problem to tell. The quick path is held to the window's path, byte for
// byte, by a differential test over millions of generated lines.

#include <array>
#include <string>
#include <string_view>

#include "behaviour/convert_store.hpp"
#include "sheet/controls.hpp"

namespace vemlor::convert {

class QuickLine {
public:
    // Whether the line has one of the shapes and was converted; then text()
    // holds every field and the route code. Else nothing is to be read.
    [[nodiscard]] bool convert(std::string_view line);

    // A field's text, or the route code, as the window would show it; it
    // lives until the next convert, and may point into the line.
    [[nodiscard]] std::string_view text(Control control) const { return store_.text(control); }

    // Every control's text, by its index: empty for labels and buttons.
    [[nodiscard]] const std::array<std::string_view, kControlCount>& texts() const { return store_.texts(); }

private:
    FieldStore store_;
};

}  // namespace vemlor::convert
