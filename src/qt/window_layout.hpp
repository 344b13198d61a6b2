#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

class QStyle;

namespace vemlor {

struct Place;

// A line edit's own horizontal room around its text: two pixels on either
// side, and one for the cursor.
inline constexpr int kLineEditMargins = 5;

// The window's places are in twips. They become pixels at a scale taken from
// the font, as dialog units are: 15 twips a pixel where the font allows it,
// and larger where it does not, so that every control's text shows whole (the
// widest text the commands write in a field, a caption on its button or
// before the next control), and every place keeps its proportions.
class WindowLayout {
public:
    WindowLayout(const QFont& font, const QStyle& style);

    [[nodiscard]] double pixels_per_twip() const noexcept { return scale_; }
    [[nodiscard]] QRect pixels(const Place& place) const;
    [[nodiscard]] QSize client_size() const;

private:
    [[nodiscard]] int to_pixels(int twips) const;

    double scale_;
};

}  // namespace vemlor
