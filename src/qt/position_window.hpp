#pragma once

#include <QWidget>
#include <array>

#include "behaviour/event_routing.hpp"
#include "behaviour/field_view.hpp"
#include "behaviour/pending_failures.hpp"
#include "sheet/sheet.hpp"

class QLabel;
class QLineEdit;
class QAction;
class QPushButton;

namespace vemlor {
class ClipboardActions;
class FailureNotice;
class MapView;
}

namespace vemlor {

// The one window. It lays out the 27 controls in the grid of the controls table,
// implements the sheet operations over them and routes their events to the
// behaviour; it holds no logic of its own. A failure is shown in a message box
// once the event that caused it has been handled.
class PositionWindow final : public QWidget, public Sheet {
    Q_OBJECT

public:
    explicit PositionWindow(QWidget* parent = nullptr);

    [[nodiscard]] const std::string& read_text(Control field) const override;
    void write_text(Control field, std::string_view text) override;
    void set_enabled(Control button, bool enabled) override;
    void set_visible(Control control, bool visible) override;
    void show_as_earlier(Control field, bool earlier) override;
    [[nodiscard]] bool wants_place_line() const override { return true; }  // every window shows it

    // The widget of a control, for tests and accessibility.
    [[nodiscard]] QWidget* widget(Control control) const { return widgets_[index_of(control)]; }

    // The map of the position converted, below the rows: shown and withdrawn
    // with the place line.
    [[nodiscard]] MapView* map() const { return map_; }

    // Presses a button as a click does: the focus moves to it, and so the
    // field left is rewritten, then it is clicked, if still enabled.
    void press(Control button);

    // Enter in a field: the field is left, and so rewritten, and its row's
    // convert button runs while enabled; the focus stays in the field.
    void convert_from(Control field);

signals:
    // A failure has been shown to the user (after the message box closed).
    void failureShown(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void deliver(Control control, Event event);
    void mend(const FieldMend& mend);
    void show_field_state(Control field);
    void show_tooltip(Control field);

    std::array<QWidget*, kControlCount> widgets_{};
    std::array<std::string, kControlCount> texts_;  // each field's text and the place line's, kept as they change
    std::array<QAction*, kControlCount> marks_{};  // each field's mark, shown where its text misleads
    std::array<bool, kControlCount> earlier_{};    // each field shown as an earlier result
    std::array<FieldView, kControlCount> views_;   // what each field shows beside its text
    bool writing_ = false;                         // a write of the system's own is under way
    FailureNotice* failures_;
    ClipboardActions* clipboard_;
    QObject* relay_;
    MapView* map_;
};

}  // namespace vemlor
