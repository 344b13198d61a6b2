#include "qt/position_window.hpp"

#include <QEvent>
#include <algorithm>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QStyle>
#include <QLineEdit>
#include <QMenu>
#include <memory>
#include <optional>
#include <QPushButton>
#include <limits>
#include <utility>

#include "behaviour/field_marks.hpp"
#include "behaviour/field_view.hpp"
#include "behaviour/place_of_row.hpp"
#include "number_text/number_error.hpp"
#include "qt/clipboard_actions.hpp"
#include "qt/failure_notice.hpp"
#include "qt/map_view.hpp"
#include "qt/window_icon.hpp"
#include "qt/window_layout.hpp"

namespace vemlor {
namespace {

QString to_qstring(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Leaving the window for another one, or opening a field's context menu, is
// not leaving the field.
bool is_leave(const QFocusEvent& event) {
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

}  // namespace

PositionWindow::PositionWindow(QWidget* parent)
    : QWidget(parent),
      failures_(new FailureNotice(this, [this](const FieldMend& field) { mend(field); })),
      clipboard_(new ClipboardActions(*this, *failures_)),
      relay_(new QObject(this)),
      map_(new MapView(this)) {
    connect(failures_, &FailureNotice::shown, this, &PositionWindow::failureShown);
    setObjectName(to_qstring(kWindowName));
    setWindowTitle(to_qstring(kWindowTitle));
    setWindowIcon(window_icon());

    QWidget* previous_in_chain = nullptr;
    for (const ControlInfo& control : kControls) {
        QWidget* widget = nullptr;
        switch (control.kind) {
            case ControlKind::Label: {
                // The place line's text is the core's, and may be longer than the window is wide.
                QLabel* label = control.control == Control::PlaceLine ? new ElidedLabel(this)
                                                                      : new QLabel(to_qstring(control.caption), this);
                label->setFocusPolicy(Qt::NoFocus);
                widget = label;
                break;
            }
            case ControlKind::Field: {
                auto* field = new SizedField(control.widest, this);
                field->setMaxLength(std::numeric_limits<int>::max());  // no length limit
                field->setAlignment(control.centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
                field->setReadOnly(is_read_only(control.control));
                field->installEventFilter(this);
                const Control c = control.control;
                // Connected through a relay, not the window, so that no field
                // appears to a screen reader as controlling the window.
                connect(field, &QLineEdit::textChanged, relay_, [this, c](const QString& text) {
                    texts_[index_of(c)] = text.toStdString();
                    deliver(c, Event::Change);
                    // Any change but the system's own writes is the user's
                    // edit: typing, pasting, a screen reader setting the text.
                    if (!writing_) deliver(c, Event::Edit);
                    show_field_state(c);
                    clipboard_->follow_texts();
                });

                widget = field;
                break;
            }
            case ControlKind::Button: {
                auto* button = new QPushButton(to_qstring(control.caption), this);
                // A click must take the focus, so that the field left is
                // rewritten before the button's command reads it.
                button->setFocusPolicy(Qt::StrongFocus);
                button->setAutoDefault(false);
                button->setDefault(false);
                button->installEventFilter(this);
                const Control c = control.control;
                if (c == Control::PastePosition) {
                    connect(button, &QPushButton::clicked, clipboard_, &ClipboardActions::paste_position_later);
                } else {
                    connect(button, &QPushButton::clicked, relay_, [this, c] { deliver(c, Event::Click); });
                }
                widget = button;
                break;
            }
        }
        widget->setObjectName(to_qstring(control.name));
        widget->setAccessibleName(to_qstring(control.role));
        widget->setEnabled(control.start_enabled);
        widget->setVisible(control.start_visible);
        if (control.kind != ControlKind::Label) {
            if (previous_in_chain != nullptr) setTabOrder(previous_in_chain, widget);
            previous_in_chain = widget;
        }
        widgets_[index_of(control.control)] = widget;
    }
    for (const ControlInfo& control : kControls) {
        if (control.labels) static_cast<QLabel*>(widget(control.control))->setBuddy(widget(*control.labels));
    }
    map_->setObjectName(QStringLiteral("Map"));
    map_->setVisible(info(Control::PlaceLine).start_visible);  // shown and withdrawn with the place line
    lay_out(*this, widgets_, *map_);
    widget(Control::DmsLatitudeDegrees)->setFocus(Qt::OtherFocusReason);
}

const std::string& PositionWindow::read_text(Control field) const { return texts_[index_of(field)]; }

void PositionWindow::write_text(Control field, std::string_view text) {
    if (field == Control::PlaceLine) {
        texts_[index_of(field)].assign(text);
        static_cast<ElidedLabel*>(widget(field))->set_whole_text(to_qstring(text));
        // The map shows where the place line names, the position the Ddd row holds.
        map_->show_position(text.empty() ? std::nullopt
                                         : position_of_ddd_row(texts_[index_of(Control::DddLatitude)],
                                                               texts_[index_of(Control::DddLongitude)]),
                            to_qstring(text));
        show_field_state(Control::RouteCode);  // whose description tells it
        return;
    }
    // setText raises textChanged, and so the field's Change, before it returns.
    auto* line = static_cast<QLineEdit*>(widget(field));
    const bool outer = !std::exchange(writing_, true);
    line->setText(to_qstring(text));
    if (outer) writing_ = false;
    line->setCursorPosition(0);  // a number is read from its start
    if (field == Control::RouteCode) show_field_state(field);
}

// What a field shows beside its text, as the behaviour decides it: the mark,
// the dimming of an earlier result, the description, and in the route code
// field the placeholder that says why it is empty.
void PositionWindow::show_field_state(Control field) {
    auto* line = static_cast<QLineEdit*>(widget(field));
    FieldView& view = views_[index_of(field)];
    view = field_view(*this, field, texts_[index_of(field)], earlier_[index_of(field)]);
    QAction*& shown_mark = marks_[index_of(field)];
    if (view.mark && shown_mark == nullptr) {
        // Made the first time a field is marked, so that opening the window costs nothing.
        shown_mark = line->addAction(style()->standardIcon(QStyle::SP_MessageBoxWarning), QLineEdit::TrailingPosition);
    }
    if (shown_mark != nullptr) shown_mark->setVisible(view.mark.has_value());
    QPalette palette = this->palette();
    if (view.earlier) {
        // An earlier result is dimmed as disabled text is, yet can be edited.
        palette.setColor(QPalette::Text, palette.color(QPalette::Disabled, QPalette::Text));
    }
    if (view.mark) {
        // Marked in the window's own colours: the highlight blended into the base.
        const QColor base = palette.color(QPalette::Base);
        const QColor highlight = palette.color(QPalette::Highlight);
        palette.setColor(QPalette::Base, QColor((base.red() * 3 + highlight.red()) / 4,
                                                (base.green() * 3 + highlight.green()) / 4,
                                                (base.blue() * 3 + highlight.blue()) / 4));
    }
    line->setPalette(palette);
    if (field == Control::RouteCode) line->setPlaceholderText(QString::fromStdString(view.placeholder));
    line->setAccessibleDescription(QString::fromStdString(view.description));
    show_tooltip(field);
}

// A field's tooltip, which depends on whether the text shown fits the field.
void PositionWindow::show_tooltip(Control field) {
    auto* line = static_cast<QLineEdit*>(widget(field));
    const FieldView& view = views_[index_of(field)];
    const QString shown = line->text().isEmpty() ? line->placeholderText() : line->text();
    const bool fits = line->fontMetrics().horizontalAdvance(shown) <= text_room(*line, view.mark.has_value());
    line->setToolTip(QString::fromStdString(field_tooltip(view, texts_[index_of(field)], fits)));
}

void PositionWindow::set_enabled(Control button, bool enabled) { widget(button)->setEnabled(enabled); }

void PositionWindow::show_as_earlier(Control field, bool earlier) {
    if (earlier_[index_of(field)] == earlier) return;
    earlier_[index_of(field)] = earlier;
    show_field_state(field);
}

void PositionWindow::set_visible(Control control, bool visible) {
    const bool shown_before = widget(control)->isVisible();
    widget(control)->setVisible(visible);
    if (control == Control::PlaceLine) map_->setVisible(visible);
    if (control != Control::RouteCode) return;
    clipboard_->follow_texts();
    if (visible && !shown_before) {
        // Told to a screen reader without moving the focus.
        QAccessibleEvent shown(widget(control), QAccessible::Alert);
        QAccessible::updateAccessibility(&shown);
    }
}

bool PositionWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* watched_widget = qobject_cast<QWidget*>(watched);
    const auto at = std::find(widgets_.begin(), widgets_.end(), watched_widget);
    if (at == widgets_.end()) return QWidget::eventFilter(watched, event);
    const auto control = static_cast<Control>(at - widgets_.begin());

    if (event->type() == QEvent::FocusOut && is_field(control) && is_leave(*static_cast<QFocusEvent*>(event))) {
        deliver(control, Event::LostFocus);
    } else if (event->type() == QEvent::Resize && is_field(control)) {
        show_tooltip(control);
    } else if (event->type() == QEvent::ContextMenu && is_field(control)) {
        // The field's own menu, with the window's clipboard commands.
        std::unique_ptr<QMenu> menu(static_cast<QLineEdit*>(watched_widget)->createStandardContextMenu());
        clipboard_->add_to(*menu, control);
        menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (is_field(control)) {
                convert_from(control);
            } else if (const std::optional<Control> button = button_pressed_by_enter(control);
                       button && widget(*button)->isEnabled()) {
                press(*button);
            }
            return true;
        }
        if (is_field(control) && !is_read_only(control) && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) &&
            clipboard_->paste_into()) {
            return true;  // a whole position, entered as "Paste position" enters it
        }
        if (key == Qt::Key_Escape && is_field(control)) return true;  // nothing of its own
    }
    return QWidget::eventFilter(watched, event);
}

void PositionWindow::press(Control button) {
    // As a click: the focus moves to the button, so that the field left is
    // rewritten first.
    widget(button)->setFocus(Qt::OtherFocusReason);
    static_cast<QPushButton*>(widget(button))->click();
}

void PositionWindow::convert_from(Control field) {
    const std::optional<Control> button = button_pressed_by_enter(field);
    if (!button || !widget(*button)->isEnabled()) return;
    deliver(field, Event::LostFocus);
    if (widget(*button)->isEnabled()) deliver(*button, Event::Click);
}

void PositionWindow::deliver(Control control, Event event) {
    try {
        dispatch(*this, control, event);
    } catch (const NumberError& failure) {
        failures_->add(failure);
    }
}

// A refused field takes the focus once its message is dismissed, with the
// part at fault selected, counted in the field's own characters.
void PositionWindow::mend(const FieldMend& mend) {
    auto* line = static_cast<QLineEdit*>(widget(mend.field));
    const std::string_view text = texts_[index_of(mend.field)];
    const TextPart part{std::min(mend.part.from, text.size()), std::min(mend.part.to, text.size())};
    line->setFocus(Qt::OtherFocusReason);
    line->setSelection(static_cast<int>(to_qstring(text.substr(0, part.from)).size()),
                       static_cast<int>(to_qstring(text.substr(part.from, part.to - part.from)).size()));
}


}  // namespace vemlor
