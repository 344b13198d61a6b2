#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>

#include <optional>

class QLineEdit;
class QWidget;

namespace vemlor {

// Collects the failures that the user's actions cause and shows them in one
// message box once the action is over: never from inside a focus change, and
// never while a mouse button or a key is still held, so that the release that
// completes a click still reaches its button. The same message twice is shown
// once.
class FailureNotice final : public QObject {
    Q_OBJECT

public:
    explicit FailureNotice(QWidget* window);

    // Where the user mends a refused field: once the message is dismissed,
    // the focus goes into the field and the part at fault is selected.
    struct Mend {
        QLineEdit* field;
        int from;
        int length;
    };

    void add(const QString& message, std::optional<Mend> mend = std::nullopt);

signals:
    // A failure has been shown to the user (after the message box closed).
    void shown(const QString& message);

protected:
    // Watches every input event of the application for what is held.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showWhenQuiet();
    void scheduleShow();

    QWidget* window_;
    QStringList pending_;
    std::optional<Mend> mend_;  // the first refusal's field, among those pending
    Qt::MouseButtons mouse_held_;
    QSet<int> keys_held_;
    bool scheduled_ = false;
};

}  // namespace vemlor
