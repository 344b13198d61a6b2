#include "win32/position_window.hpp"

#include <algorithm>
#include <string_view>

// How the window is sized and laid out: from the message font at its DPI,
// over the controls table's grid.

namespace vemlor::win32 {

// Sizes from the message font at the window's DPI, in the units of the
// system's dialog guidelines: a field as wide as the widest number it holds
// plus its frame, margins and the room for its mark, one line of text high;
// buttons 14 dialog units high, 5 either side of their text; 7 around the
// window and 3 between controls, as between a label and its control: the
// fields of a row belong together as closely, and the window fits a
// 1280-pixel screen at 144 dpi.
void PositionWindow::measure() {
    const UINT dpi = GetDpiForWindow(window_);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    if (font_ != nullptr) DeleteObject(font_);
    font_ = CreateFontIndirectW(&metrics.lfMessageFont);

    HDC dc = GetDC(window_);
    const HGDIOBJ old_font = SelectObject(dc, font_);
    TEXTMETRICW text_metrics{};
    GetTextMetricsW(dc, &text_metrics);
    auto text_width = [&](std::string_view text) {
        const std::wstring wide = widen(text);
        SIZE size{};
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
        return static_cast<int>(size.cx);
    };
    const std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const int unit_x = (text_width(alphabet) / 26 + 1) / 2;  // average character width
    const int unit_y = static_cast<int>(text_metrics.tmHeight);
    auto dlu_x = [&](int n) { return MulDiv(n, unit_x, 4); };
    auto dlu_y = [&](int n) { return MulDiv(n, unit_y, 8); };

    const int edge = GetSystemMetricsForDpi(SM_CXEDGE, dpi);
    const int icon = GetSystemMetricsForDpi(SM_CXSMICON, dpi);
    mark_room_ = icon + dlu_x(1);
    mark_icon_ = static_cast<HICON>(LoadImageW(nullptr, MAKEINTRESOURCEW(32515), IMAGE_ICON, icon, icon, LR_SHARED));  // the warning sign
    const int left_margin = dlu_x(2);
    const int line_height = std::max(dlu_y(14), unit_y + 4 * edge);
    // A field as high as the system sizes an edit control to its font: the
    // text line, a pixel above and below it and the frame, so that the text
    // sits in the middle, level with the captions, at any dpi.
    const int field_height = unit_y + 2 + 2 * GetSystemMetricsForDpi(SM_CYEDGE, dpi);
    // Room for three of the widest characters a number is written with, so
    // that a short slip (`4x5`, `-45`, `45,`) shows whole even in a degrees
    // field; a letter wider still shows whole in the field's tooltip.
    int widest_character = 0;
    for (const char character : std::string_view("0123456789.,-+")) {
        widest_character = std::max(widest_character, text_width(std::string_view(&character, 1)));
    }

    // The captions heading the rows as wide as the core says, each as high
    // as the lines it breaks into there.
    const int caption_width = caption_column_width(text_width);

    std::array<Size, kControlCount> needed{};
    for (const ControlInfo& c : kControls) {
        HWND child = control(c.control);
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        switch (c.kind) {
            case ControlKind::Label:
                needed[index_of(c.control)] =
                    is_row_caption(c) ? Size{caption_width, lines_at_width(c.caption, caption_width, text_width) * unit_y}
                                      : Size{text_width(c.caption), unit_y};
                break;
            case ControlKind::Field:
                SendMessageW(child, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                             MAKELPARAM(left_margin, left_margin + mark_room_));
                // One pixel more than the text, for the caret at its end.
                needed[index_of(c.control)] = {
                    std::max(text_width(c.widest), 3 * widest_character) + 1 + 2 * left_margin + mark_room_ + 4 * edge,
                    field_height};
                break;
            case ControlKind::Button:
                needed[index_of(c.control)] = {std::max(dlu_x(50), text_width(c.caption) + dlu_x(10)), line_height};
                break;
        }
    }
    SelectObject(dc, old_font);
    ReleaseDC(window_, dc);
    smallest_ = smallest_grid(needed, {dlu_x(7), dlu_x(3)});
    needed_ = needed;
    // The map below the rows, some fourteen lines of the font high.
    map_height_ = MapView::kLinesHigh * unit_y;
    map_gap_ = dlu_y(4);
    map_->set_font(metrics.lfMessageFont, dpi);
}

RECT PositionWindow::smallest_frame() const {
    RECT frame{0, 0, smallest_.total.width, smallest_.total.height + map_gap_ + map_height_};
    AdjustWindowRectExForDpi(&frame, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CONTROLPARENT, GetDpiForWindow(window_));
    return frame;
}

// Every control in its cell of the grid, the grid as large as the window's
// inside; each control at its own height, centred in its cell, so that the
// texts of a row share one line and no control grows taller.
void PositionWindow::lay_out() {
    if (font_ == nullptr) return;  // sized while being created, before the controls are measured
    RECT client{};
    GetClientRect(window_, &client);
    // The rows and the map below them stay together, the room going above and below them.
    grid_ = stretched(smallest_, client.right, client.bottom - map_gap_ - map_height_);
    HDWP positions = BeginDeferWindowPos(static_cast<int>(kControlCount) + 1);
    for (const ControlInfo& c : kControls) {
        Rect r = grid_.rect(c.cell);
        const int height = std::min(r.height, needed_[index_of(c.control)].height);
        r.top += (r.height - height) / 2;
        r.height = height;
        positions = DeferWindowPos(positions, control(c.control), nullptr, r.left, r.top, r.width, r.height,
                                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const Rect last_row = grid_.rect(info(Control::ClearAll).cell);
    positions = DeferWindowPos(positions, map_->handle(), nullptr, last_row.left, last_row.top + last_row.height + map_gap_,
                               last_row.width, map_height_, SWP_NOZORDER | SWP_NOACTIVATE);
    EndDeferWindowPos(positions);
    // A caption draws on the window's background: where captions moved, the
    // background is drawn anew under them.
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    for (Control field : kFields) show_field_state(field);
    show_place_tip();
}

// The window at the given place, grown where needed to what every number
// whole needs, and laid out.
void PositionWindow::place_at_least_smallest(const RECT& proposed) {
    const RECT smallest = smallest_frame();
    const int width = std::max<int>(proposed.right - proposed.left, smallest.right - smallest.left);
    const int height = std::max<int>(proposed.bottom - proposed.top, smallest.bottom - smallest.top);
    SetWindowPos(window_, nullptr, proposed.left, proposed.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    lay_out();
}

}  // namespace vemlor::win32
