#pragma once

#include <QLabel>
#include <QLineEdit>
#include <array>
#include <string_view>

#include "sheet/controls.hpp"

namespace vemlor {

// A line edit's own horizontal room around its text: two pixels on either
// side, and one for the cursor.
inline constexpr int kLineEditMargins = 5;

// The room a mark (a trailing action) takes at the end of a field, beside its
// text.
[[nodiscard]] int mark_room(const QLineEdit& field);

// The pixels a field has for its text as it stands, with its mark if shown.
[[nodiscard]] int text_room(const QLineEdit& field, bool marked);

// A field never narrower than the widest text the commands write in it with
// the mark beside it, so that every number it is given shows whole. It asks
// for no more; the window gives it more when it grows.
class SizedField final : public QLineEdit {
public:
    SizedField(std::string_view widest, QWidget* parent);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

private:
    QString widest_;
};

// A line of text that takes the width the window gives it and asks for
// none, so that no text of its widens the window: a text too long for it is
// cut short with an ellipsis, and its tooltip holds it whole.
class ElidedLabel final : public QLabel {
public:
    explicit ElidedLabel(QWidget* parent);

    void set_whole_text(const QString& text);
    [[nodiscard]] const QString& whole_text() const noexcept { return whole_; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void elide();

    QString whole_;
};

// Lays the controls out on the window in the grid of the controls table.
// The window opens at the size that shows every text whole, cannot be made
// smaller, and shares the room of a larger size among the columns as the
// table says. The route code's row keeps its room while it is hidden, so
// that the window does not change size when it appears. The map stands
// below the rows, as wide as they are, and keeps its room while hidden too;
// the rows and the map stay together.
void lay_out(QWidget& window, const std::array<QWidget*, kControlCount>& widgets, QWidget& map);

}  // namespace vemlor
