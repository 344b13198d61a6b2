#pragma once

// Checks of the window's arrangement that hold at every font size, shared by
// the tests on the offscreen platform and under a real X server. Each returns
// what is wrong, or an empty text.

#include <QLineEdit>
#include <QString>
#include <QToolButton>
#include <string>

#include "qt/position_window.hpp"

namespace vemlor::testing {

inline QString name_of_control(Control c) { return QString::fromUtf8(name_of(c).data(), static_cast<qsizetype>(name_of(c).size())); }

// The widest text the commands write in a field, with every digit a nine:
// as wide in a font of even digits, and marked (a value no position holds),
// so that the field shows its mark beside it. The route code is never marked.
inline std::string widest_marked_text(Control field) {
    std::string text(info(field).widest);
    if (field == Control::RouteCode) return text;
    for (char& c : text) {
        if (c >= '0' && c <= '9') c = '9';
    }
    return text;
}

// Writes the field's widest text and looks whether it shows whole: from its
// start to its end without scrolling, and clear of the mark.
inline QString widest_text_misfit(PositionWindow& window, Control field) {
    auto* line = static_cast<QLineEdit*>(window.widget(field));
    const std::string text = widest_marked_text(field);
    const QString shown = QString::fromStdString(text);
    const QString widest = QString::fromUtf8(info(field).widest.data(), static_cast<qsizetype>(info(field).widest.size()));
    const QString where = name_of_control(field) + QStringLiteral(" holding ") + shown + QStringLiteral(": ");
    if (line->fontMetrics().horizontalAdvance(widest) > line->fontMetrics().horizontalAdvance(shown)) {
        return where + QStringLiteral("nines are narrower than ") + widest + QStringLiteral(" in this font");
    }
    window.write_text(field, text);
    const QToolButton* mark = nullptr;
    for (const QToolButton* button : line->findChildren<QToolButton*>()) {
        if (button->isVisibleTo(line)) mark = button;
    }
    if (field != Control::RouteCode && mark == nullptr) return where + QStringLiteral("no mark shown");
    // Where the cursor stands, as the line edit tells an input method.
    const auto cursor = [line] { return line->inputMethodQuery(Qt::ImCursorRectangle).toRect(); };
    line->setCursorPosition(0);
    const int start = cursor().center().x();
    line->setCursorPosition(static_cast<int>(shown.size()));
    const QRect end = cursor();
    const int advance = line->fontMetrics().horizontalAdvance(shown);
    if (end.center().x() - start < advance - 1) {
        return where + QStringLiteral("scrolled, %1 px of text in a field %2 px wide").arg(advance).arg(line->width());
    }
    if (mark != nullptr) {
        if (!line->rect().contains(mark->geometry())) return where + QStringLiteral("the mark is outside the field");
        if (end.center().x() >= mark->geometry().left()) {
            return where + QStringLiteral("the text reaches the mark (text ends at %1, mark starts at %2)")
                               .arg(end.center().x())
                               .arg(mark->geometry().left());
        }
    }
    window.write_text(field, "");
    return {};
}

// The first two shown controls that overlap, or whose row or column order
// differs from their cells'.
inline QString arrangement_fault(const PositionWindow& window) {
    for (const ControlInfo& a : kControls) {
        const QRect ra = window.widget(a.control)->geometry();
        for (const ControlInfo& b : kControls) {
            if (&a == &b) continue;
            const QRect rb = window.widget(b.control)->geometry();
            const QString pair = name_of_control(a.control) + QStringLiteral(" and ") + name_of_control(b.control);
            if (ra.intersects(rb)) return pair + QStringLiteral(" overlap");
            if (a.cell.row == b.cell.row && a.cell.column < b.cell.column && ra.right() >= rb.left()) {
                return pair + QStringLiteral(" are out of order in their row");
            }
            if (a.cell.row < b.cell.row && ra.bottom() >= rb.top()) return pair + QStringLiteral(" are out of order in height");
            if (a.cell.column == b.cell.column && ra.left() != rb.left()) {
                return pair + QStringLiteral(" start their column at different places");
            }
            if (a.cell.column + a.cell.column_span == b.cell.column + b.cell.column_span && ra.right() != rb.right()) {
                return pair + QStringLiteral(" end their column at different places");
            }
        }
    }
    return {};
}

}  // namespace vemlor::testing
