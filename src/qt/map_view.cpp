/*
 * Draws a small map around one position and keeps the computed picture between paints. A new
 * position, a resize or a font change drops that picture, and the next paint builds it again
 * through map::map_picture from the position, the widget's size and a function that measures text.
 * The paint then lays the parts over each other from back to front, so the order of the drawing
 * calls decides what hides what. Without a position only the sea and the frame are drawn. The
 * drawing helpers leave their own pen and brush on the painter, so whatever is drawn after them
 * sets its own.
 */
#include "qt/map_view.hpp"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>

namespace vemlor {
namespace {

// The map's colours: a pale sea, paler land, lines in quieter shades of the
// marker's ink, so that the marker stands out.
const QColor kSea(0xd4, 0xe4, 0xf0);
const QColor kLand(0xf3, 0xf0, 0xe6);
const QColor kCoast(0x5f, 0x84, 0x9e);
const QColor kCountryBorder(0x80, 0x62, 0x70);
const QColor kDivisionBorder(0xbc, 0xae, 0xa6);
const QColor kName(0x55, 0x4c, 0x46);
const QColor kMarker(0xd0, 0x30, 0x28);
const QColor kUnknown(0xe4, 0xe4, 0xe4);
const QColor kUnknownHatch(0xb8, 0xb8, 0xb8);
// The names are written this much smaller than the window's text.
constexpr double kNameScale = 0.85;

// Serves open and closed lines alike: drawPolyline leaves the ends apart, while drawPolygon joins
// the last point to the first.
QPolygonF polygon(const map::MapLine& line) {
    QPolygonF out;
    out.reserve(static_cast<qsizetype>(line.size()));
    for (const map::MapPoint p : line) out.append(QPointF(p.x, p.y));
    return out;
}

QFont name_font(const QFont& window_font) {
    QFont font = window_font;
    font.setPointSizeF(font.pointSizeF() * kNameScale);
    return font;
}

void draw_lines(QPainter& painter, const std::vector<map::MapLine>& lines, const QPen& pen) {
    painter.setPen(pen);
    for (const map::MapLine& line : lines) painter.drawPolyline(polygon(line));
}

void draw_inset(QPainter& painter, const map::MapInset& inset) {
    const QRectF box(inset.box.left, inset.box.top, inset.box.width, inset.box.height);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSea);
    painter.drawRect(box);
    painter.setBrush(kLand.darker(112));
    for (const map::MapLine& ring : inset.land) painter.drawPolygon(polygon(ring));
    // The region: never smaller than a few pixels, so that it shows.
    constexpr double kSmallest = 4.0;
    QRectF region(inset.region.left, inset.region.top, inset.region.width, inset.region.height);
    // Grown about its centre, each side on its own: a region of 1 by 10 becomes 4 by 10.
    region = QRectF(region.center() - QPointF(std::max(region.width(), kSmallest) / 2, std::max(region.height(), kSmallest) / 2),
                    QSizeF(std::max(region.width(), kSmallest), std::max(region.height(), kSmallest)));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kMarker, 1.2));
    // Cut to the box, since a region grown at the edge could reach outside it.
    painter.drawRect(region.intersected(box));
    painter.setPen(QPen(kCountryBorder, 1.0));
    painter.drawRect(box);
}

void draw_marker(QPainter& painter, const map::MapPicture& picture) {
    const QPointF at(picture.marker.x, picture.marker.y);
    // With a marker_radius of 8, r is 6: the white ring covers 5 to 7 from the centre, and the
    // dark ring, drawn at 7, covers 6.5 to 7.5.
    const double r = picture.marker_radius * 0.75;
    painter.setPen(QPen(Qt::white, 2.0));
    painter.setBrush(kMarker);
    painter.drawEllipse(at, r, r);
    painter.setPen(QPen(kMarker.darker(150), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(at, r + 1.0, r + 1.0);
}

}  // namespace

MapView::MapView(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QString::fromUtf8(map::kMapName.data(), static_cast<qsizetype>(map::kMapName.size())));
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void MapView::show_position(std::optional<QuadrantPosition> position, const QString& place_line) {
    // Set before the early return, so that a changed text is taken even where the position stays
    // the same.
    setAccessibleDescription(place_line);
    // Whether both are set is compared first, so position_ is read only when it holds a value.
    const bool same = position.has_value() == position_.has_value() &&
                      (!position || (position->north == position_->north && position->west == position_->west));
    if (same) return;
    position_ = position;
    picture_.reset();
    update();
}

// As wide as the window makes it, asking for no width of its own; some
// fourteen lines of the desktop's font high.
QSize MapView::minimumSizeHint() const { return {0, fontMetrics().height() * kLinesHigh}; }

QSize MapView::sizeHint() const { return minimumSizeHint(); }

void MapView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    picture_.reset();
}

void MapView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The names were measured in the old font, and the height asked for depends on it too, so
        // the layout must also ask again.
        picture_.reset();
        updateGeometry();
    }
}

void MapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF whole(rect());
    painter.fillRect(whole, kSea);
    if (position_) {
        const QFont font = name_font(this->font());
        if (!picture_) {
            const QFontMetricsF metrics(font);
            // The measuring function refers to metrics, which lives only in this block, so it must
            // not be kept beyond the call.
            picture_ = map::map_picture(position_->north, position_->west, width(), height(), [&](std::string_view text) {
                return map::TextSize{metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))),
                                     metrics.height()};
            });
        }
        const map::MapPicture& picture = *picture_;
        painter.setPen(Qt::NoPen);
        painter.setBrush(kLand);
        for (const map::MapShape& shape : picture.land) {
            QPainterPath path;
            // The rings of one shape share a path, so a ring within another is left unfilled as a
            // hole, whichever way either runs.
            path.setFillRule(Qt::OddEvenFill);
            for (const map::MapLine& ring : shape.rings) path.addPolygon(polygon(ring));
            painter.drawPath(path);
        }
        // Neither land nor sea is known there: hatched, over whatever outline reaches into it.
        for (const map::MapLine& ring : picture.unknown) {
            painter.setBrush(kUnknown);
            painter.drawPolygon(polygon(ring));
            // A pattern brush paints only its strokes, so the plain fill goes under it first.
            painter.setBrush(QBrush(kUnknownHatch, Qt::BDiagPattern));
            painter.drawPolygon(polygon(ring));
        }
        painter.setBrush(Qt::NoBrush);
        // Country borders come last, so they cover the fainter lines where these coincide.
        draw_lines(painter, picture.division_borders, QPen(kDivisionBorder, 0.8));
        draw_lines(painter, picture.coasts, QPen(kCoast, 1.0));
        draw_lines(painter, picture.country_borders, QPen(kCountryBorder, 1.4));
        painter.setFont(font);
        painter.setPen(kName);
        for (const map::MapLabel& label : picture.labels) {
            const QRectF box(label.centre.x - label.width / 2, label.centre.y - label.height / 2, label.width, label.height);
            painter.drawText(box, Qt::AlignCenter | Qt::TextDontClip,
                             QString::fromUtf8(label.text.data(), static_cast<qsizetype>(label.text.size())));
        }
        if (picture.inset.box.width > 0) draw_inset(painter, picture.inset);
        // After the names and the inset, so that neither hides it.
        draw_marker(painter, picture);
    }
    painter.setPen(QPen(palette().color(QPalette::Mid), 1.0));
    painter.setBrush(Qt::NoBrush);
    // Half a pixel in, the line fills whole pixels: at a width of 200 its right side runs at
    // 199.5, within the last column.
    painter.drawRect(whole.adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace vemlor
