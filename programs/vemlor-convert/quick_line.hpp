#pragma once

// The quick path: the shapes of line that position files hold most,
// converted straight from their digits, without reading the line in every
// way a position may be written and without a window to enter it in.
//
//   75°23'46.98"N 143°54'11.85"W     degrees, minutes and seconds
//   75°23′46.98″N 143°54′11.85″W
//   75° 23' 46.98" N 143° 54' 11.85" W
//   N 75° 23' 46.98" W 143° 54' 11.85"
//   75:23:46.98N 143:54:11.85W
//   75 23 46.98 N 143 54 11.85 W
//   N75 23 46.98 W143 54 11.85
//   752346N1435411W                  a compact code, whole seconds
//   N30 46.277 W99 28.628            degrees and decimal minutes
//   N 30° 46.277 W 099° 28.628
//   30°46.277'N 99°28.628'W
//   N30°46.277' W99°28.628'
//   N 30°46.277' W 99°28.628'
//   32.515869, -164.645286           decimal degrees, the longitude signed
//   (32.515869, -164.645286)
//   32.515869N 164.645286W
//   32.515869°N 164.645286°W
//   32.515869° N, 164.645286° W
//   32.515869 N, 164.645286 W
//   Lat: 32.515869 Lon: -164.645286
//   Latitude: 32.515869, Longitude: -164.645286
//   geo:32.515869,-164.645286
//   https://www.openstreetmap.org/?mlat=32.515869&mlon=-164.645286#map=12/32.5159/-164.6453
//
// The halves stand apart by a blank, a comma or a semicolon with or without
// a blank after it, or a tab, but those of a compact code, a geo URI, a map
// link and the letters-first shapes without marks, which the line keeps as
// shown.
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

    // Whether the line converted holds a tab between its halves: the one
    // character of a line taken here that is not printed as it stands.
    [[nodiscard]] bool holds_tab() const { return holds_tab_; }

    // Every control's text, by its index: empty for labels and buttons.
    [[nodiscard]] const std::array<std::string_view, kControlCount>& texts() const { return store_.texts(); }

    // The light store the line was converted in, which knows the number each
    // field's text reads as.
    [[nodiscard]] const FieldStore& store() const { return store_; }

private:
    FieldStore store_;
    std::string west_;  // a longitude written with letters, as its field writes it: west negative
    bool holds_tab_ = false;
};

}  // namespace vemlor::convert
