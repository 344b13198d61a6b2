#include "qt/failure_notice.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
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

}  // namespace

FailureNotice::FailureNotice(QWidget* window, std::function<void(const FieldMend&)> mend)
    : QObject(window), window_(window), mend_(std::move(mend)) {
    qApp->installEventFilter(this);
}

void FailureNotice::add(const NumberError& failure) {
    pending_.add(failure);
    scheduleShow();
}

void FailureNotice::add(const std::string& message) {
    pending_.add(message);
    scheduleShow();
}

void FailureNotice::scheduleShow(int after_ms) {
    if (scheduled_ || !pending_.pending()) return;
    scheduled_ = true;
    // Once the event being handled has ended.
    QTimer::singleShot(after_ms, this, &FailureNotice::showWhenQuiet);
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
    switch (pending_.look(mouse_held_ != Qt::NoButton, !keys_held_.isEmpty())) {
        case PendingFailures::Step::Nothing:
            return;
        case PendingFailures::Step::Wait:
            scheduleShow(PendingFailures::kRetryMs);
            return;
        case PendingFailures::Step::Tell:
            break;
    }
    keys_held_.clear();  // a key still held by now is one whose release never reached the program
    const Notice notice = pending_.take();
    const QString message = QString::fromStdString(notice.message);
    const QString title = QString::fromUtf8(kWindowTitle.data(), static_cast<qsizetype>(kWindowTitle.size()));
    QMessageBox box(QMessageBox::Warning, title, message, QMessageBox::Ok, window_);
    box.exec();
    window_->activateWindow();
    if (notice.mend) mend_(*notice.mend);
    emit shown(message);
}

}  // namespace vemlor
