#include "qt/clipboard_actions.hpp"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <variant>

#include "behaviour/window_commands.hpp"
#include "qt/failure_notice.hpp"
#include "qt/position_window.hpp"

namespace vemlor {

ClipboardActions::ClipboardActions(PositionWindow& window, FailureNotice& failures)
    : QObject(&window),
      window_(window),
      failures_(failures),
      paste_(new QAction(tr("Paste position"), &window)),
      copy_route_(new QAction(tr("Copy route code"), &window)),
      copy_all_(new QAction(tr("Copy all notations"), &window)) {
    paste_->setObjectName(QStringLiteral("pastePosition"));
    copy_route_->setObjectName(QStringLiteral("copyRouteCode"));
    copy_all_->setObjectName(QStringLiteral("copyAllNotations"));
    paste_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    copy_route_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    for (QAction* action : {paste_, copy_route_, copy_all_}) {
        action->setShortcutContext(Qt::WindowShortcut);
        window.addAction(action);
    }
    copy_route_->setEnabled(false);
    copy_all_->setEnabled(false);
    // After the menu that triggered it has closed and the focus is back.
    connect(paste_, &QAction::triggered, this, &ClipboardActions::paste_position_later);
    connect(copy_route_, &QAction::triggered, this, &ClipboardActions::copy_route_code);
    connect(copy_all_, &QAction::triggered, this, &ClipboardActions::copy_all_notations);
}

void ClipboardActions::paste_position_later() {
    QMetaObject::invokeMethod(this, &ClipboardActions::paste_position, Qt::QueuedConnection);
}

void ClipboardActions::add_to(QMenu& menu, Control field) {
    for (QAction* action : menu.actions()) {
        if (action->objectName() != QStringLiteral("edit-paste")) continue;
        // The field's own Paste, as Ctrl+V: a whole position goes to its row.
        auto* line = static_cast<QLineEdit*>(window_.widget(field));
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, [this, line] {
            if (!paste_into()) line->paste();
        });
    }
    menu.addSeparator();
    menu.addAction(paste_);
    menu.addAction(copy_route_);
    menu.addAction(copy_all_);
}


// A copy command that has nothing to copy is disabled, so that it never
// empties the clipboard.
void ClipboardActions::follow_texts() {
    const CopyOffers offers = copy_offers(window_);
    copy_route_->setEnabled(offers.route_code);
    copy_all_->setEnabled(offers.all_notations);
}

bool ClipboardActions::paste_into() {
    window_.activateWindow();
    return paste_into_field(*this, QGuiApplication::clipboard()->text().toStdString());
}

void ClipboardActions::paste_position() {
    window_.activateWindow();
    if (const auto refusal = vemlor::paste_position(*this, QGuiApplication::clipboard()->text().toStdString())) {
        failures_.add(*refusal);
    }
}

// As a user would: the field takes the focus, so that the field left before
// is rewritten, and its text is replaced, an edit that withdraws any answer on show.
void ClipboardActions::type_into(Control field, std::string_view text) {
    auto* line = static_cast<QLineEdit*>(window_.widget(field));
    line->setFocus(Qt::OtherFocusReason);
    line->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void ClipboardActions::press(Control button) { window_.press(button); }

void ClipboardActions::copy_route_code() {
    if (!copy_route_->isEnabled()) return;
    if (const auto code = route_code_to_copy(window_)) QGuiApplication::clipboard()->setText(QString::fromStdString(*code));
}

void ClipboardActions::copy_all_notations() {
    if (!copy_all_->isEnabled()) return;
    QString lines;
    for (const std::string& line : notations_to_copy(window_)) lines += QString::fromStdString(line) + QLatin1Char('\n');
    QGuiApplication::clipboard()->setText(lines);
}

}  // namespace vemlor
