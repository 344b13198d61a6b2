#pragma once

#include <QWidget>
#include <optional>

#include "behaviour/place_of_row.hpp"
#include "map/map_picture.hpp"

namespace vemlor {

// The map of the region around the position converted: land, coasts,
// borders, the largest divisions' names, the marker and an inset of the
// quadrant, as map/map_picture.hpp works them out. Drawn as vectors at the
// screen's own resolution, so it is crisp at every dpi. Screen readers know
// it as "Map", described by the place line.
class MapView final : public QWidget {
public:
    // The lines of the desktop's font the map is high.
    static constexpr int kLinesHigh = 14;

    explicit MapView(QWidget* parent);

    // The position to show and the place line that names it; none shows nothing.
    void show_position(std::optional<QuadrantPosition> position, const QString& place_line);

    [[nodiscard]] const std::optional<QuadrantPosition>& position() const noexcept { return position_; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::optional<QuadrantPosition> position_;
    std::optional<map::MapPicture> picture_;  // worked out when first drawn at this size
};

}  // namespace vemlor
