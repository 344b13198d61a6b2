#include "qt/window_layout.hpp"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>
#include <algorithm>
#include <string_view>
#include <vector>

#include "sheet/grid_layout.hpp"

namespace vemlor {
namespace {

// The button a line edit draws a trailing action's icon on is this much
// wider than the icon.
constexpr int kActionButtonPadding = 6;

// The fewest characters a field has room for.
constexpr int kNarrowestCharacters = 3;

}  // namespace

int mark_room(const QLineEdit& field) {
    const QStyle& style = *field.style();
    return style.pixelMetric(QStyle::PM_LineEditIconSize, nullptr, &field) + kActionButtonPadding +
           style.pixelMetric(QStyle::PM_LineEditIconMargin, nullptr, &field);
}

int text_room(const QLineEdit& field, bool marked) {
    const int frame = field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &field) : 0;
    return field.width() - 2 * frame - kLineEditMargins - (marked ? mark_room(field) : 0);
}

SizedField::SizedField(std::string_view widest, QWidget* parent)
    : QLineEdit(parent), widest_(QString::fromUtf8(widest.data(), static_cast<qsizetype>(widest.size()))) {}

QSize SizedField::sizeHint() const { return minimumSizeHint(); }

QSize SizedField::minimumSizeHint() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QFontMetrics metrics = fontMetrics();
    // Room for the widest number written here, and at least for three of the
    // font's widest characters, so that a short slip such as 4x5 shows whole
    // beside its mark. The line edit's own margins, and one pixel above and below.
    int widest_character = 0;
    for (const QChar c : QStringLiteral("0123456789")) widest_character = std::max(widest_character, metrics.horizontalAdvance(c));
    const int text_width = std::max(metrics.horizontalAdvance(widest_), kNarrowestCharacters * widest_character);
    const QSize text(text_width + kLineEditMargins + mark_room(*this), metrics.height() + 2);
    const QSize needed = style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, this);
    return {needed.width(), QLineEdit::sizeHint().height()};
}

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void ElidedLabel::set_whole_text(const QString& text) {
    whole_ = text;
    elide();
}

// One line of the font high, and no width of its own.
QSize ElidedLabel::minimumSizeHint() const {
    const QMargins margins = contentsMargins();
    return {margins.left() + margins.right(), fontMetrics().height() + margins.top() + margins.bottom()};
}

QSize ElidedLabel::sizeHint() const { return minimumSizeHint(); }

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) elide();
}

void ElidedLabel::elide() {
    const QString shown = fontMetrics().elidedText(whole_, Qt::ElideRight, contentsRect().width());
    setText(shown);
    setToolTip(shown == whole_ ? QString() : whole_);
    setAccessibleDescription(whole_);
}

// The captions heading the rows take the width the core gives them; the
// widest breaks at a space onto a second line.
void narrow_the_captions(const std::array<QWidget*, kControlCount>& widgets, int margin) {
    std::vector<QLabel*> captions;
    for (const ControlInfo& control : kControls) {
        if (is_row_caption(control)) captions.push_back(static_cast<QLabel*>(widgets[index_of(control.control)]));
    }
    const QFontMetrics metrics = captions.front()->fontMetrics();
    const int width = caption_column_width([&](std::string_view text) {
        return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    });
    for (QLabel* caption : captions) {
        caption->setWordWrap(true);
        caption->setFixedWidth(width + margin + 1);  // a pixel for rounding in the text's own layout
        // The window's smallest height holds the caption's lines.
        caption->setMinimumHeight(caption->heightForWidth(caption->width()));
    }
}

void lay_out(QWidget& window, const std::array<QWidget*, kControlCount>& widgets, QWidget& map) {
    // The rows stay together in a taller window: the room goes above and below them.
    auto* rows = new QVBoxLayout(&window);
    auto* grid = new QGridLayout;
    rows->addStretch(1);
    rows->addLayout(grid);
    rows->addWidget(&map);
    rows->addStretch(1);
    QSizePolicy map_policy = map.sizePolicy();
    map_policy.setRetainSizeWhenHidden(true);
    map.setSizePolicy(map_policy);
    // Closer than the style's spacing between unrelated controls: the
    // fields of one half belong together, and the form stays narrow. The
    // captions heading the rows keep the style's gap before their fields.
    const int spacing = window.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &window);
    grid->setHorizontalSpacing(spacing * 2 / 3);
    for (const ControlInfo& control : kControls) {
        QWidget* widget = widgets[index_of(control.control)];
        const Cell& cell = control.cell;
        grid->addWidget(widget, cell.row, cell.column, cell.row_span, cell.column_span);
        if (is_row_caption(control)) widget->setContentsMargins(0, 0, spacing / 3, 0);
        if (!control.start_visible) {
            QSizePolicy policy = widget->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            widget->setSizePolicy(policy);
        }
    }
    for (int column = 0; column < kGridColumns; ++column) {
        grid->setColumnStretch(column, kColumnStretch[static_cast<std::size_t>(column)]);
    }
    narrow_the_captions(widgets, spacing / 3);
}

}  // namespace vemlor
