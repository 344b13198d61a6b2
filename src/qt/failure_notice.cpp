#include "qt/failure_notice.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QLineEdit>
#include <QWidget>
#include <utility>

#include "sheet/controls.hpp"

namespace vemlor {
namespace {

// The physical key, the same on press and release: Shift+Tab is pressed as
// Backtab but may be released as Tab. Where the platform gives no scan code,
// the key itself.
int key_of(const QKeyEvent& event) {
    return event.nativeScanCode() != 0 ? static_cast<int>(event.nativeScanCode()) : -event.key();
}

// A key whose release never reached the program must not hold a message back
// for good.
constexpr int kLostReleaseMs = 1000;

}  // namespace

FailureNotice::FailureNotice(QWidget* window) : QObject(window), window_(window) {
    qApp->installEventFilter(this);
}

void FailureNotice::add(const QString& message, std::optional<Mend> mend) {
    if (!pending_.contains(message)) pending_.append(message);
    if (!mend_) mend_ = mend;
    scheduleShow();
}

void FailureNotice::scheduleShow() {
    if (scheduled_ || pending_.isEmpty()) return;
    scheduled_ = true;
    // Once the event being handled has ended.
    QTimer::singleShot(0, this, &FailureNotice::showWhenQuiet);
}

bool FailureNotice::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            mouse_held_ = static_cast<QMouseEvent*>(event)->buttons();
            break;
        case QEvent::MouseButtonRelease:
            mouse_held_ = static_cast<QMouseEvent*>(event)->buttons();
            scheduleShow();
            break;
        case QEvent::KeyPress:
            if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) keys_held_.insert(key_of(*static_cast<QKeyEvent*>(event)));
            break;
        case QEvent::KeyRelease:
            if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
                keys_held_.remove(key_of(*static_cast<QKeyEvent*>(event)));
                scheduleShow();
            }
            break;
        case QEvent::ApplicationDeactivate:
            // Releases outside the program never reach it.
            mouse_held_ = Qt::NoButton;
            keys_held_.clear();
            scheduleShow();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void FailureNotice::showWhenQuiet() {
    scheduled_ = false;
    // A release of what is held schedules the next try.
    if (pending_.isEmpty() || mouse_held_ != Qt::NoButton) return;
    if (!keys_held_.isEmpty()) {
        QTimer::singleShot(kLostReleaseMs, this, [this] {
            keys_held_.clear();
            scheduleShow();
        });
        return;
    }
    const QString message = pending_.join(QStringLiteral("\n\n"));
    pending_.clear();
    const QString title = QString::fromUtf8(kWindowTitle.data(), static_cast<qsizetype>(kWindowTitle.size()));
    QMessageBox box(QMessageBox::Warning, title, message, QMessageBox::Ok, window_);
    box.exec();
    window_->activateWindow();
    if (const std::optional<Mend> mend = std::exchange(mend_, std::nullopt)) {
        mend->field->setFocus(Qt::OtherFocusReason);
        mend->field->setSelection(mend->from, mend->length);
    }
    emit shown(message);
}

}  // namespace vemlor
