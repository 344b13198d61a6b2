#pragma once

#include <QObject>

#include "behaviour/window_commands.hpp"

class QAction;
class QMenu;

namespace vemlor {

class FailureNotice;
class PositionWindow;

// The window's clipboard commands: "Paste position" (Ctrl+Shift+V) reads a
// position from the clipboard and enters it as a user would type it;
// "Copy route code" (Ctrl+Shift+C) and "Copy all notations" copy the
// window's answers out, each enabled only while it has something to copy.
class ClipboardActions final : public QObject, private WindowUser {
    Q_OBJECT

public:
    ClipboardActions(PositionWindow& window, FailureNotice& failures);

    // A field's context menu gets the three commands, and its own Paste
    // pastes a whole position as "Paste position" does.
    void add_to(QMenu& menu, Control field);

    // Follow what the fields hold: each copy command is offered only while it has something to copy.
    void follow_texts();

    // Ctrl+V in a field, or its own Paste: where the clipboard holds a whole position, it is
    // entered as "Paste position" enters it, and true; otherwise nothing
    // happens here and the field pastes the text itself.
    bool paste_into();

    // "Paste position", once the event that asked for it is over (a menu
    // closed, a button released).
    void paste_position_later();

private:
    void paste_position();
    void type_into(Control field, std::string_view text) override;
    void press(Control button) override;
    void copy_route_code();
    void copy_all_notations();

    PositionWindow& window_;
    FailureNotice& failures_;
    QAction* paste_;
    QAction* copy_route_;
    QAction* copy_all_;
};

}  // namespace vemlor
