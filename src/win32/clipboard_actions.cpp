#include "win32/position_window.hpp"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <optional>
#include <variant>

#include "behaviour/window_commands.hpp"

// The clipboard commands: "Paste position", the field's own Paste of a whole
// position, "Copy route code", "Copy all notations", and a field's context
// menu offering them. The core says what they copy and when.

namespace vemlor::win32 {
namespace {

// The clipboard commands, as menu items.
enum MenuCommand : UINT {
    kUndo = 1, kCut, kCopy, kPaste, kDelete, kSelectAll, kPastePosition, kCopyRouteCode, kCopyAllNotations,
};

// Puts UTF-16 text on the clipboard as the system's Unicode text.
void set_clipboard_text(HWND owner, const std::wstring& text) {
    if (OpenClipboard(owner) == 0) return;
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
        GlobalUnlock(memory);
        if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
    }
    CloseClipboard();
}

std::wstring clipboard_text(HWND owner) {
    std::wstring text;
    if (OpenClipboard(owner) == 0) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

}  // namespace

void PositionWindow::paste_position() {
    if (const auto refusal = vemlor::paste_position(*this, narrow(clipboard_text(window_)))) report(*refusal);
}

// As a user would: the field takes the focus, so that the field left before
// is rewritten, and is edited to the text, which withdraws any answer on show.
void PositionWindow::type_into(Control field, std::string_view text) {
    SetFocus(control(field));
    write_text(field, text);
    deliver(field, Event::Edit);
}

// The field's own Paste (Ctrl+V, Shift+Insert, its menu's Paste): a whole
// position is entered as "Paste position" enters it; any other text is
// pasted by the field itself.
void PositionWindow::paste_into_field(HWND field) {
    if (!vemlor::paste_into_field(*this, narrow(clipboard_text(window_)))) DefSubclassProc(field, WM_PASTE, 0, 0);
}

CopyOffers PositionWindow::copy_offers() const { return vemlor::copy_offers(*this); }

void PositionWindow::copy_route_code() {
    // Disabled while there is nothing to copy, so that it never empties the clipboard.
    if (const std::optional<std::string> code = route_code_to_copy(*this)) set_clipboard_text(window_, widen(*code));
}

void PositionWindow::copy_all_notations() {
    std::string lines;
    for (const std::string& line : notations_to_copy(*this)) lines += line + "\r\n";
    if (!lines.empty()) set_clipboard_text(window_, widen(lines));
}

void PositionWindow::show_context_menu(HWND field, LPARAM where) {
    POINT at{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
    if (where == -1) {  // from the keyboard: at the field
        RECT r{};
        GetWindowRect(field, &r);
        at = {r.left + 4, r.bottom};
    }
    SetFocus(field);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const bool selected = start != end;
    const bool has_text = GetWindowTextLengthW(field) > 0;
    const bool writable = (GetWindowLongPtrW(field, GWL_STYLE) & ES_READONLY) == 0;
    HMENU menu = CreatePopupMenu();
    auto add = [&](UINT command, const wchar_t* text, bool enabled) {
        AppendMenuW(menu, static_cast<UINT>(MF_STRING | (enabled ? MF_ENABLED : MF_GRAYED)), command, text);
    };
    add(kUndo, L"&Undo", writable && SendMessageW(field, EM_CANUNDO, 0, 0) != 0);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    add(kCut, L"Cu&t", writable && selected);
    add(kCopy, L"&Copy", selected);
    add(kPaste, L"&Paste", writable && IsClipboardFormatAvailable(CF_UNICODETEXT) != 0);
    add(kDelete, L"&Delete", writable && selected);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    add(kSelectAll, L"Select &All", has_text);
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    add(kPastePosition, L"Paste p&osition\tCtrl+Shift+V", IsClipboardFormatAvailable(CF_UNICODETEXT) != 0);
    const CopyOffers offers = copy_offers();
    add(kCopyRouteCode, L"Copy &route code\tCtrl+Shift+C", offers.route_code);
    add(kCopyAllNotations, L"Copy all &notations", offers.all_notations);
    const BOOL command =
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, window_, nullptr);
    DestroyMenu(menu);
    switch (command) {
        case kUndo: SendMessageW(field, EM_UNDO, 0, 0); break;
        case kCut: SendMessageW(field, WM_CUT, 0, 0); break;
        case kCopy: SendMessageW(field, WM_COPY, 0, 0); break;
        case kPaste: SendMessageW(field, WM_PASTE, 0, 0); break;
        case kDelete: SendMessageW(field, WM_CLEAR, 0, 0); break;
        case kSelectAll: SendMessageW(field, EM_SETSEL, 0, -1); break;
        case kPastePosition: paste_position(); break;
        case kCopyRouteCode: copy_route_code(); break;
        case kCopyAllNotations: copy_all_notations(); break;
        default: break;
    }
}

}  // namespace vemlor::win32
