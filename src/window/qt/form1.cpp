/*
 * Builds the window's widgets from kLayout and turns what Qt reports about them into Change,
 * LostFocus and Click events for dispatch. Signals come in through the connections made in the
 * constructor, focus and key events through eventFilter, and both end in deliver. Dispatch gets
 * the form itself, so a handler can read and write fields while the event is still being handled.
 * The array widgets_ ties the two sides together: it is filled by control number and searched to
 * get from a widget back to its control. A NumberError stops in deliver and reaches the user later
 * through showFailures.
 */
#include "window/qt/form1.hpp"

#include <QEvent>
#include <algorithm>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <limits>

#include "number_text/number_error.hpp"
#include "window/layout.hpp"
#include "window/qt/window_icon.hpp"

namespace vemlor {
namespace {

QString to_qstring(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Each measure is rounded by itself: a height of 295 twips becomes (295 + 7) / 15 = 20 pixels, one
// of 285 becomes 19.
QRect pixel_rect(const ControlPlace& place) {
    return {to_pixels(place.left), to_pixels(place.top), to_pixels(place.width), to_pixels(place.height)};
}

// Leaving the window for another one, or opening a field's context menu, is
// not leaving the field.
bool is_leave(const QFocusEvent& event) {
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(to_qstring(kWindowTitle));
    setWindowIcon(window_icon());
    resize(to_pixels(kClientWidthTwips), to_pixels(kClientHeightTwips));

    QWidget* previous_in_chain = nullptr;
    for (const ControlPlace& place : kLayout) {
        const ControlInfo& control = info(place.control);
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
                field->setAlignment(place.centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
                field->installEventFilter(this);
                const Control c = place.control;
                connect(field, &QLineEdit::textChanged, this, [this, c] { deliver(c, Event::Change); });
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
                const Control c = place.control;
                connect(button, &QPushButton::clicked, this, [this, c] { deliver(c, Event::Click); });
                widget = button;
                break;
            }
        }
        widget->setObjectName(to_qstring(control.name));
        widget->setAccessibleName(to_qstring(control.role));
        widget->setGeometry(pixel_rect(place));
        if (control.kind == ControlKind::Label) {
            // A caption that needs more room than its place gets it.
            widget->resize(std::max(widget->width(), widget->sizeHint().width()), widget->height());
        }
        widget->setEnabled(place.start_enabled);
        // A child hidden explicitly stays hidden when the window is shown, so Label8 and Text13
        // wait for set_visible.
        widget->setVisible(place.start_visible);
        if (control.kind != ControlKind::Label) {
            // setTabOrder links just two widgets, so the chain has to be built pair by pair in
            // layout order.
            if (previous_in_chain != nullptr) setTabOrder(previous_in_chain, widget);
            previous_in_chain = widget;
        }
        widgets_[index_of(place.control)] = widget;
    }
    widget(Control::Text1)->setFocus(Qt::OtherFocusReason);
}

// The cast is unchecked: field must name a QLineEdit, and a label or button here would be
// undefined behaviour.
std::string Form1::read_text(Control field) const {
    return static_cast<QLineEdit*>(widget(field))->text().toStdString();
}

// A text equal to the present one raises no Change. Otherwise the Change runs in a nested deliver,
// which catches its own NumberError before it could pass through Qt's signal code.
void Form1::write_text(Control field, std::string_view text) {
    // setText raises textChanged, and so the field's Change, before it returns.
    static_cast<QLineEdit*>(widget(field))->setText(to_qstring(text));
}

void Form1::set_enabled(Control button, bool enabled) { widget(button)->setEnabled(enabled); }

void Form1::set_visible(Control control, bool visible) { widget(control)->setVisible(visible); }

// Returning true keeps the event from the widget. A FocusOut is reported first and then passed on,
// because the line edit still has to handle it itself.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
    auto* watched_widget = qobject_cast<QWidget*>(watched);
    const auto at = std::find(widgets_.begin(), widgets_.end(), watched_widget);
    if (at == widgets_.end()) return QWidget::eventFilter(watched, event);
    const auto control = static_cast<Control>(at - widgets_.begin());

    if (event->type() == QEvent::FocusOut && is_field(control) && is_leave(*static_cast<QFocusEvent*>(event))) {
        deliver(control, Event::LostFocus);
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && is_button(control)) {
            // click() raises clicked and so goes through deliver like a mouse click; on a disabled
            // button it does nothing.
            static_cast<QPushButton*>(watched_widget)->click();
            return true;
        }
        if ((enter || key == Qt::Key_Escape) && is_field(control)) return true;  // nothing of their own
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::deliver(Control control, Event event) {
    try {
        dispatch(*this, control, event);
    } catch (const NumberError& failure) {
        const QString message = QString::fromUtf8(failure.what());
        if (!pending_failures_.contains(message)) pending_failures_.append(message);
        // Shown once the event has been handled, never from inside a focus change.
        if (pending_failures_.size() == 1) QTimer::singleShot(0, this, &Form1::showFailures);
    }
}

void Form1::showFailures() {
    const QString message = pending_failures_.join(QStringLiteral("\n\n"));
    // Emptied before exec, because the box runs its own event loop: a failure queued while it is
    // open would be lost if the list were cleared afterwards.
    pending_failures_.clear();
    QMessageBox box(QMessageBox::Warning, to_qstring(kWindowTitle), message, QMessageBox::Ok, this);
    box.exec();
    activateWindow();
    emit failureShown(message);
}

}  // namespace vemlor
