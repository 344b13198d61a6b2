#include "qt/window_layout.hpp"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>

#include "sheet/controls.hpp"

namespace vemlor {
namespace {

constexpr double kTwipsPerPixel = 15.0;  // at 96 dots per inch

QString text_of(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The room a label's caption has: up to the next control to its right on its
// line, or its own width where there is none.
int label_room(const ControlInfo& label) {
    int room = label.place.width;
    bool found = false;
    for (const ControlInfo& other : kControls) {
        const bool same_line = other.place.top < label.place.top + label.place.height &&
                               label.place.top < other.place.top + other.place.height;
        if (&other == &label || !same_line || other.place.left <= label.place.left) continue;
        const int gap = other.place.left - label.place.left;
        room = found ? std::min(room, gap) : gap;
        found = true;
    }
    return room;
}

// The pixels a control needs for its text to show whole.
QSize needed(const ControlInfo& control, const QFontMetrics& metrics, const QStyle& style) {
    switch (control.kind) {
        case ControlKind::Field: {
            QStyleOptionFrame option;
            option.lineWidth = style.pixelMetric(QStyle::PM_DefaultFrameWidth);
            option.fontMetrics = metrics;
            // The line edit's own margins, and one pixel above and below.
            const QSize text(metrics.horizontalAdvance(text_of(control.widest)) + kLineEditMargins,
                             metrics.height() + 2);
            return style.sizeFromContents(QStyle::CT_LineEdit, &option, text);
        }
        case ControlKind::Button: {
            QStyleOptionButton option;
            option.fontMetrics = metrics;
            option.text = text_of(control.caption);
            const QSize text(metrics.horizontalAdvance(option.text), metrics.height());
            return style.sizeFromContents(QStyle::CT_PushButton, &option, text);
        }
        case ControlKind::Label:
            return {metrics.horizontalAdvance(text_of(control.caption)), metrics.height()};
    }
    return {};
}

}  // namespace

WindowLayout::WindowLayout(const QFont& font, const QStyle& style) : scale_(1.0 / kTwipsPerPixel) {
    const QFontMetrics metrics(font);
    for (const ControlInfo& control : kControls) {
        const QSize size = needed(control, metrics, style);
        const int width = control.kind == ControlKind::Label ? label_room(control) : control.place.width;
        scale_ = std::max({scale_, size.width() / static_cast<double>(width),
                           size.height() / static_cast<double>(control.place.height)});
    }
}

int WindowLayout::to_pixels(int twips) const { return static_cast<int>(std::lround(twips * scale_)); }

QRect WindowLayout::pixels(const Place& place) const {
    // Edges rounded, not sizes, so that neighbours never overlap.
    const int left = to_pixels(place.left);
    const int top = to_pixels(place.top);
    return {left, top, to_pixels(place.left + place.width) - left, to_pixels(place.top + place.height) - top};
}

QSize WindowLayout::client_size() const { return {to_pixels(kClientWidthTwips), to_pixels(kClientHeightTwips)}; }

}  // namespace vemlor
