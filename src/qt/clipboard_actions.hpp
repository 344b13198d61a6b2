#pragma once

#include <QObject>

class QAction;
class QMenu;

namespace vemlor {

class FailureNotice;
class PositionWindow;

// The window's clipboard commands: "Paste position" (Ctrl+Shift+V) reads a
// position from the clipboard and enters it as a user would type it;
// "Copy route code" (Ctrl+Shift+C) and "Copy all notations" copy the
// window's answers out, each enabled only while it has something to copy.
class ClipboardActions final : public QObject {
    Q_OBJECT

public:
    ClipboardActions(PositionWindow& window, FailureNotice& failures);

    // A field's context menu gets the three commands.
    void add_to(QMenu& menu) const;

    // Follow whether the route code is shown and what the fields hold.
    void set_route_code_shown(bool shown);
    void follow_texts();

private:
    void paste_position();
    void copy_route_code();
    void copy_all_notations();

    PositionWindow& window_;
    FailureNotice& failures_;
    QAction* paste_;
    QAction* copy_route_;
    QAction* copy_all_;
    bool route_code_shown_ = false;
};

}  // namespace vemlor
