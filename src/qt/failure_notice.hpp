#pragma once

#include <QObject>
#include <QSet>

#include <functional>
#include <string>

#include "behaviour/pending_failures.hpp"

class QWidget;

namespace vemlor {

// Shows the failures that the user's actions cause in one message box at the
// time the behaviour's PendingFailures says: it watches every input event of
// the application for what is held, and looks again on each release and,
// while something is held, every little while.
class FailureNotice final : public QObject {
    Q_OBJECT

public:
    // `mend` puts the focus into a refused field once the message is dismissed.
    FailureNotice(QWidget* window, std::function<void(const FieldMend&)> mend);

    void add(const NumberError& failure);
    void add(const std::string& message);

signals:
    // A failure has been shown to the user (after the message box closed).
    void shown(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showWhenQuiet();
    void scheduleShow(int after_ms = 0);

    QWidget* window_;
    std::function<void(const FieldMend&)> mend_;
    PendingFailures pending_;
    Qt::MouseButtons mouse_held_;
    QSet<int> keys_held_;
    bool scheduled_ = false;
};

}  // namespace vemlor
