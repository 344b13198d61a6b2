#include "qt/position_window.hpp"

#include <QEvent>
#include <algorithm>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <memory>
#include <QPushButton>
#include <limits>

#include "number_text/number_error.hpp"
#include "qt/clipboard_actions.hpp"
#include "qt/failure_notice.hpp"
#include "qt/window_icon.hpp"

namespace vemlor {
namespace {

QString to_qstring(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Twips to device-independent pixels, to the nearest pixel: 15 to a pixel at
// 96 dots per inch.
constexpr int kTwipsPerPixel = 15;
constexpr int to_pixels(int twips) noexcept { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

QRect pixel_rect(const Place& place) {
    return {to_pixels(place.left), to_pixels(place.top), to_pixels(place.width), to_pixels(place.height)};
}

// Leaving the window for another one, or opening a field's context menu, is
// not leaving the field.
bool is_leave(const QFocusEvent& event) {
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

}  // namespace

PositionWindow::PositionWindow(QWidget* parent)
    : QWidget(parent), failures_(new FailureNotice(this)), clipboard_(new ClipboardActions(*this, *failures_)) {
    connect(failures_, &FailureNotice::shown, this, &PositionWindow::failureShown);
    setObjectName(to_qstring(kWindowName));
    setWindowTitle(to_qstring(kWindowTitle));
    setWindowIcon(window_icon());
    resize(client_size());

    QWidget* previous_in_chain = nullptr;
    for (const ControlInfo& control : kControls) {
        QWidget* widget = nullptr;
        switch (control.kind) {
            case ControlKind::Label: {
                auto* label = new QLabel(to_qstring(control.caption), this);
                label->setFocusPolicy(Qt::NoFocus);
                widget = label;
                break;
            }
            case ControlKind::Field: {
                auto* field = new QLineEdit(this);
                field->setMaxLength(std::numeric_limits<int>::max());  // no length limit
                field->setAlignment(control.centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
                field->installEventFilter(this);
                const Control c = control.control;
                connect(field, &QLineEdit::textChanged, this, [this, c](const QString& text) {
                    texts_[index_of(c)] = text.toStdString();
                    deliver(c, Event::Change);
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
                connect(button, &QPushButton::clicked, this, [this, c] { deliver(c, Event::Click); });
                widget = button;
                break;
            }
        }
        widget->setObjectName(to_qstring(control.name));
        widget->setAccessibleName(to_qstring(control.role));
        widget->setGeometry(pixel_rect(control.place));
        if (control.kind == ControlKind::Label) {
            // A caption that needs more room than its place gets it.
            widget->resize(std::max(widget->width(), widget->sizeHint().width()), widget->height());
        }
        widget->setEnabled(control.start_enabled);
        widget->setVisible(control.start_visible);
        if (control.kind != ControlKind::Label) {
            if (previous_in_chain != nullptr) setTabOrder(previous_in_chain, widget);
            previous_in_chain = widget;
        }
        widgets_[index_of(control.control)] = widget;
    }
    widget(Control::DmsLatitudeDegrees)->setFocus(Qt::OtherFocusReason);
}

QSize PositionWindow::client_size() { return {to_pixels(kClientWidthTwips), to_pixels(kClientHeightTwips)}; }

const std::string& PositionWindow::read_text(Control field) const { return texts_[index_of(field)]; }

void PositionWindow::write_text(Control field, std::string_view text) {
    // setText raises textChanged, and so the field's Change, before it returns.
    static_cast<QLineEdit*>(widget(field))->setText(to_qstring(text));
}

void PositionWindow::set_enabled(Control button, bool enabled) { widget(button)->setEnabled(enabled); }

void PositionWindow::set_visible(Control control, bool visible) {
    widget(control)->setVisible(visible);
    if (control == Control::RouteCode) clipboard_->set_route_code_shown(visible);
}

bool PositionWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* watched_widget = qobject_cast<QWidget*>(watched);
    const auto at = std::find(widgets_.begin(), widgets_.end(), watched_widget);
    if (at == widgets_.end()) return QWidget::eventFilter(watched, event);
    const auto control = static_cast<Control>(at - widgets_.begin());

    if (event->type() == QEvent::FocusOut && is_field(control) && is_leave(*static_cast<QFocusEvent*>(event))) {
        deliver(control, Event::LostFocus);
    } else if (event->type() == QEvent::ContextMenu && is_field(control)) {
        // The field's own menu, with the window's clipboard commands.
        std::unique_ptr<QMenu> menu(static_cast<QLineEdit*>(watched_widget)->createStandardContextMenu());
        clipboard_->add_to(*menu);
        menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && is_button(control)) {
            static_cast<QPushButton*>(watched_widget)->click();
            return true;
        }
        if ((enter || key == Qt::Key_Escape) && is_field(control)) return true;  // nothing of their own
    }
    return QWidget::eventFilter(watched, event);
}

void PositionWindow::deliver(Control control, Event event) {
    try {
        dispatch(*this, control, event);
    } catch (const NumberError& failure) {
        failures_->add(QString::fromUtf8(failure.what()));
    }
}

}  // namespace vemlor
