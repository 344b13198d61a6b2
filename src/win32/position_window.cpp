#include "win32/position_window.hpp"

#include <commctrl.h>
#include <initguid.h>
#include <oleacc.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "behaviour/field_marks.hpp"
#include "behaviour/field_view.hpp"
#include "behaviour/place_of_row.hpp"
#include "number_text/number_error.hpp"

namespace vemlor::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"VemlorPositionWindow";
constexpr int kFirstControlId = 100;  // clear of IDOK and IDCANCEL, which dialog keys send

int id_of(Control c) { return kFirstControlId + static_cast<int>(index_of(c)); }

std::wstring window_text(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A colour three parts of one to one part of another.
COLORREF blend(COLORREF base, COLORREF tint) {
    auto mix = [](unsigned a, unsigned b) { return static_cast<BYTE>((a * 3 + b) / 4); };
    return RGB(mix(GetRValue(base), GetRValue(tint)), mix(GetGValue(base), GetGValue(tint)),
               mix(GetBValue(base), GetBValue(tint)));
}

}  // namespace

bool key_down(int key) { return (GetKeyState(key) & 0x8000) != 0; }

std::wstring widen(std::string_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::string narrow(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    std::string utf8(
        static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr)),
        '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
    return utf8;
}

PositionWindow::PositionWindow(HINSTANCE instance) : instance_(instance) {
    show_failure_ = [](HWND window, const std::string& message) {
        MessageBoxW(window, widen(message).c_str(), widen(kWindowTitle).c_str(), MB_OK | MB_ICONWARNING);
    };
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = &PositionWindow::window_procedure;
    window_class.hInstance = instance;
    window_class.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                       GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
    window_class.hIconSm = static_cast<HICON>(LoadImageW(
        instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    window_class.lpszClassName = kWindowClass;
    RegisterClassExW(&window_class);  // fails harmlessly for a second window

    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                &accessibility_))) {
        accessibility_ = nullptr;
    }
    mark_brush_ = CreateSolidBrush(blend(GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_HIGHLIGHT)));

    window_ = CreateWindowExW(WS_EX_CONTROLPARENT, kWindowClass, widen(kWindowTitle).c_str(),
                              WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, nullptr, nullptr, instance, this);
    create_controls();
    measure();

    // The window as small as its controls allow, but never larger than the
    // screen it opens on.
    const RECT frame = smallest_frame();
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor);
    const int width = std::min<int>(frame.right - frame.left, monitor.rcWork.right - monitor.rcWork.left);
    const int height = std::min<int>(frame.bottom - frame.top, monitor.rcWork.bottom - monitor.rcWork.top);
    SetWindowPos(window_, nullptr, monitor.rcWork.left + (monitor.rcWork.right - monitor.rcWork.left - width) / 2,
                 monitor.rcWork.top + (monitor.rcWork.bottom - monitor.rcWork.top - height) / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    lay_out();
}

PositionWindow::~PositionWindow() {
    if (window_ != nullptr) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    if (tooltip_ != nullptr) DestroyWindow(tooltip_);
    if (accessibility_ != nullptr) static_cast<IAccPropServices*>(accessibility_)->Release();
    if (font_ != nullptr) DeleteObject(font_);
    if (mark_brush_ != nullptr) DeleteObject(mark_brush_);
}

void PositionWindow::create_controls() {
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                               instance_, nullptr);
    // Created in the table's order, which is the tab order.
    for (const ControlInfo& c : kControls) {
        DWORD style = WS_CHILD | (c.start_visible ? WS_VISIBLE : 0U) | (c.start_enabled ? 0U : WS_DISABLED);
        const wchar_t* window_class = L"STATIC";
        DWORD extended = 0;
        switch (c.kind) {
            case ControlKind::Label:
                // A caption heading a row may break onto a second line; it is
                // as high as its lines and centred in its row by the layout.
                style |= SS_LEFT | SS_NOPREFIX | (is_row_caption(c) ? 0U : static_cast<DWORD>(SS_CENTERIMAGE));
                // The place line is cut short with an ellipsis where it does not fit, and
                // takes the mouse so that its tooltip can hold it whole.
                if (c.control == Control::PlaceLine) style |= SS_ENDELLIPSIS | SS_NOTIFY;
                break;
            case ControlKind::Field:
                window_class = L"EDIT";
                style |= WS_TABSTOP | ES_AUTOHSCROLL | (c.centred ? ES_CENTER : ES_LEFT) |
                         (is_read_only(c.control) ? ES_READONLY : 0U);
                extended = WS_EX_CLIENTEDGE;
                break;
            case ControlKind::Button:
                window_class = L"BUTTON";
                style |= WS_TABSTOP | BS_PUSHBUTTON;
                break;
        }
        HWND child = CreateWindowExW(extended, window_class, widen(c.caption).c_str(), style, 0, 0, 0, 0, window_,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_of(c.control))), instance_,
                                     nullptr);
        controls_[index_of(c.control)] = child;
        if (c.kind == ControlKind::Field) {
            SendMessageW(child, EM_SETLIMITTEXT, 0, 0);  // no length limit
            SetWindowSubclass(child, &PositionWindow::field_procedure, 0, reinterpret_cast<DWORD_PTR>(this));
        }
        if (c.kind == ControlKind::Field || c.control == Control::PlaceLine) {
            TTTOOLINFOW tool{};
            tool.cbSize = sizeof tool;
            tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
            tool.hwnd = window_;
            tool.uId = reinterpret_cast<UINT_PTR>(child);
            tool.lpszText = const_cast<wchar_t*>(L"");
            SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        }
        tell_screen_readers(c.control, nullptr);
    }
    SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, 600);
    // The map after every control: no tab stop, shown with the place line.
    map_ = std::make_unique<MapView>(window_, instance_);
    if (accessibility_ != nullptr) {
        static_cast<IAccPropServices*>(accessibility_)
            ->SetHwndPropStr(map_->handle(), static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                             widen(map::kMapName).c_str());
    }
}

// What a screen reader says of a control: the table's role as its name and,
// for a field, why it is marked or empty as its description (the place line
// is described by its whole text). Set from
// outside the controls, through Active Accessibility, where the system has it.
void PositionWindow::tell_screen_readers(Control c, const std::string* description) {
    if (accessibility_ == nullptr) return;
    auto* services = static_cast<IAccPropServices*>(accessibility_);
    HWND child = control(c);
    const auto object = static_cast<DWORD>(OBJID_CLIENT);
    if (description == nullptr) {
        services->SetHwndPropStr(child, object, CHILDID_SELF, PROPID_ACC_NAME, widen(info(c).role).c_str());
    } else {
        services->SetHwndPropStr(child, object, CHILDID_SELF, PROPID_ACC_DESCRIPTION, widen(*description).c_str());
    }
}

void PositionWindow::show(int how) {
    ShowWindow(window_, how);
    UpdateWindow(window_);
    SetForegroundWindow(window_);
    SetFocus(control(Control::DmsLatitudeDegrees));
}

std::optional<Control> PositionWindow::control_of(HWND child) const {
    const auto at = std::find(controls_.begin(), controls_.end(), child);
    if (at == controls_.end() || child == nullptr) return std::nullopt;
    return static_cast<Control>(at - controls_.begin());
}

bool PositionWindow::owns(HWND window) const { return window == window_ || IsChild(window_, window) != 0; }

const std::string& PositionWindow::read_text(Control field) const { return texts_[index_of(field)]; }

void PositionWindow::write_text(Control field, std::string_view text) {
    if (field == Control::PlaceLine) {
        write_place_line(text);
        return;
    }
    // WM_SETTEXT raises EN_CHANGE, and so the field's Change, before it
    // returns; being the core's write, it is no edit of the user's.
    const bool was_writing = std::exchange(writing_, true);
    SetWindowTextW(control(field), widen(text).c_str());
    writing_ = was_writing;
    SendMessageW(control(field), EM_SETSEL, 0, 0);  // a number is read from its start
    if (field == Control::RouteCode) show_field_state(field);
}

void PositionWindow::write_place_line(std::string_view text) {
    std::string& place = texts_[index_of(Control::PlaceLine)];
    place.assign(text);
    SetWindowTextW(control(Control::PlaceLine), widen(place).c_str());
    tell_screen_readers(Control::PlaceLine, &place);
    // The map shows where the place line names, the position the Ddd row
    // holds, and screen readers hear the place line as its description.
    map_->show_position(place.empty() ? std::nullopt
                                      : position_of_ddd_row(texts_[index_of(Control::DddLatitude)],
                                                            texts_[index_of(Control::DddLongitude)]));
    if (accessibility_ != nullptr) {
        static_cast<IAccPropServices*>(accessibility_)
            ->SetHwndPropStr(map_->handle(), static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                             widen(place).c_str());
    }
    show_place_tip();
    show_field_state(Control::RouteCode);  // whose description tells it
}

// The place line's tooltip holds it whole where it is cut short.
void PositionWindow::show_place_tip() {
    HWND child = control(Control::PlaceLine);
    const std::wstring whole = widen(texts_[index_of(Control::PlaceLine)]);
    RECT inside{};
    GetClientRect(child, &inside);
    set_tooltip(child, text_width(child, whole) <= inside.right - inside.left ? std::wstring() : whole);
}

// How wide a text is drawn in a control, in the window's font.
int PositionWindow::text_width(HWND child, std::wstring_view text) const {
    HDC dc = GetDC(child);
    const HGDIOBJ old_font = SelectObject(dc, font_);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old_font);
    ReleaseDC(child, dc);
    return size.cx;
}

void PositionWindow::set_tooltip(HWND child, const std::wstring& tip) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(child);
    tool.lpszText = const_cast<wchar_t*>(tip.c_str());
    SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void PositionWindow::set_enabled(Control button, bool enabled) {
    HWND child = control(button);
    if (!enabled && GetFocus() == child) {
        // A disabled control holding the focus would take the keyboard with it.
        SetFocus(GetNextDlgTabItem(window_, child, FALSE));
    }
    EnableWindow(child, enabled ? TRUE : FALSE);
}

void PositionWindow::show_as_earlier(Control field, bool earlier) {
    if (earlier_[index_of(field)] == earlier) return;
    earlier_[index_of(field)] = earlier;
    InvalidateRect(control(field), nullptr, TRUE);
    show_field_state(field);
}

void PositionWindow::set_visible(Control c, bool visible) {
    const bool shown_before = IsWindowVisible(control(c)) != 0;
    ShowWindow(control(c), visible ? SW_SHOWNA : SW_HIDE);
    if (c == Control::PlaceLine) ShowWindow(map_->handle(), visible ? SW_SHOWNA : SW_HIDE);
    if (c == Control::RouteCode && visible && !shown_before) {
        // Told to a screen reader without moving the focus.
        NotifyWinEvent(EVENT_SYSTEM_ALERT, control(c), OBJID_CLIENT, CHILDID_SELF);
    }
}

// What a field shows beside its text, as the behaviour decides it: the
// warning sign and a tinted background where the text is not what it will be
// read as, gray text for an earlier result, the tooltip, the description
// screen readers hear, and in the route code field why it is empty.
void PositionWindow::show_field_state(Control field) {
    HWND child = control(field);
    const std::string& text = texts_[index_of(field)];
    const FieldView view = field_view(*this, field, text, earlier_[index_of(field)]);
    RECT inside{};
    SendMessageW(child, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&inside));
    const int shown_width = text_width(child, widen(text.empty() ? view.placeholder : text));
    const std::string tip = field_tooltip(view, text, shown_width <= inside.right - inside.left);
    if (field == Control::RouteCode) {
        SendMessageW(child, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(widen(view.placeholder).c_str()));
    }
    const bool was_marked = marked_[index_of(field)];
    marked_[index_of(field)] = view.mark.has_value();
    if (was_marked != view.mark.has_value()) InvalidateRect(child, nullptr, TRUE);
    if (view.description != descriptions_[index_of(field)]) {
        descriptions_[index_of(field)] = view.description;
        tell_screen_readers(field, &descriptions_[index_of(field)]);
    }
    if (tip != tips_[index_of(field)]) {
        tips_[index_of(field)] = tip;
        set_tooltip(child, widen(tip));
    }
}

// As a click: the button takes the focus, so the field left is rewritten
// first, then, where it is still enabled, it is pressed.
void PositionWindow::press(Control button) {
    HWND child = control(button);
    if (IsWindowEnabled(child) == 0) return;
    SetFocus(child);
    if (IsWindowEnabled(child) != 0) SendMessageW(child, BM_CLICK, 0, 0);
}

// Enter in a field: the field is left as a click would leave it, and the
// row's convert button runs, the focus kept in the field. While the button is
// disabled, Enter does nothing.
void PositionWindow::enter_in_field(Control field, Control button) {
    if (IsWindowEnabled(control(button)) == 0) return;
    deliver(field, Event::LostFocus);
    if (IsWindowEnabled(control(button)) != 0) deliver(button, Event::Click);
}

void PositionWindow::deliver(Control c, Event event) {
    try {
        dispatch(*this, c, event);
    } catch (const NumberError& failure) {
        failures_.add(failure);
        post_failures();
    }
}

bool PositionWindow::pre_translate(MSG& message) {
    if (message.message == WM_KEYDOWN && owns(message.hwnd)) {
        const std::optional<Control> focused = control_of(GetFocus());
        const bool control_shift = key_down(VK_CONTROL) && key_down(VK_SHIFT) && !key_down(VK_MENU);
        if (control_shift && message.wParam == 'V') {
            paste_position();
            return true;
        }
        if (control_shift && message.wParam == 'C') {
            copy_route_code();
            return true;
        }
        if (message.wParam == VK_RETURN && focused) {
            if (const std::optional<Control> button = button_pressed_by_enter(*focused)) {
                if (is_field(*focused)) {
                    enter_in_field(*focused, *button);
                } else {
                    press(*button);
                }
            }
            return true;
        }
        if (message.wParam == VK_ESCAPE) return true;  // nothing to cancel
    }
    return IsDialogMessageW(window_, &message) != 0;
}

LRESULT CALLBACK PositionWindow::window_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<PositionWindow*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<PositionWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(window, message, w, l);
    return self->handle(message, w, l);
}

LRESULT PositionWindow::handle(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_COMMAND: {
            const std::optional<Control> c = control_of(reinterpret_cast<HWND>(l));
            if (!c) break;
            if (HIWORD(w) == EN_CHANGE && is_field(*c)) {
                texts_[index_of(*c)] = narrow(window_text(control(*c)));
                deliver(*c, Event::Change);
                // The user's typing, pasting, cutting, deleting or undoing, after the change.
                if (!writing_) deliver(*c, Event::Edit);
                show_field_state(*c);
            } else if (HIWORD(w) == BN_CLICKED && *c == Control::PastePosition) {
                paste_position();  // the window's clipboard command, not the core's to route
            } else if (HIWORD(w) == BN_CLICKED && is_button(*c) && IsWindowEnabled(control(*c)) != 0) {
                deliver(*c, Event::Click);
            }
            return 0;
        }
        case WM_CTLCOLOREDIT: {
            // A marked text on a tint of the highlight colour; an earlier
            // result in gray text.
            const std::optional<Control> c = control_of(reinterpret_cast<HWND>(l));
            if (!c || (!marked_[index_of(*c)] && !earlier_[index_of(*c)])) break;
            auto* dc = reinterpret_cast<HDC>(w);
            if (earlier_[index_of(*c)]) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
            if (marked_[index_of(*c)]) {
                SetBkColor(dc, blend(GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_HIGHLIGHT)));
                return reinterpret_cast<LRESULT>(mark_brush_);
            }
            SetBkColor(dc, GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        case WM_SIZE:
            if (w != SIZE_MINIMIZED) lay_out();
            return 0;
        case WM_GETMINMAXINFO: {
            // Never smaller than every number whole and the map need.
            const RECT frame = smallest_frame();
            auto* limits = reinterpret_cast<MINMAXINFO*>(l);
            limits->ptMinTrackSize = {frame.right - frame.left, frame.bottom - frame.top};
            return 0;
        }
        case WM_DPICHANGED:
            // Moved to a monitor of another scale: the font and every size
            // anew, at the place the system suggests.
            measure();
            place_at_least_smallest(*reinterpret_cast<const RECT*>(l));
            return 0;
        case WM_SETTINGCHANGE:
            // The user chose another message font or size.
            if (w == SPI_SETNONCLIENTMETRICS) {
                measure();
                RECT frame{};
                GetWindowRect(window_, &frame);
                place_at_least_smallest(frame);
            }
            break;
        case WM_ACTIVATE:
            // The focus goes back where it was when the window is active again.
            if (LOWORD(w) == WA_INACTIVE) {
                focus_before_deactivation_ = GetFocus();
            } else if (focus_before_deactivation_ != nullptr && owns(focus_before_deactivation_)) {
                SetFocus(focus_before_deactivation_);
                return 0;
            }
            break;
        case kShowFailures:
            show_failures();
            return 0;
        case WM_TIMER:
            if (w == kFailureTimer) {
                KillTimer(window_, kFailureTimer);
                show_failures();
                return 0;
            }
            break;
        case WM_DESTROY:
            window_ = nullptr;
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, w, l);
}

LRESULT CALLBACK PositionWindow::field_procedure(HWND field, UINT message, WPARAM w, LPARAM l, UINT_PTR,
                                                 DWORD_PTR self) {
    return reinterpret_cast<PositionWindow*>(self)->handle_field(field, message, w, l);
}

LRESULT PositionWindow::handle_field(HWND field, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_KILLFOCUS: {
            const LRESULT result = DefSubclassProc(field, message, w, l);
            // The focus going to another of the window's controls leaves the
            // field; going to another window, or to none, does not.
            const auto to = reinterpret_cast<HWND>(w);
            if (to != nullptr && owns(to)) {
                if (const std::optional<Control> c = control_of(field)) deliver(*c, Event::LostFocus);
            }
            return result;
        }
        case WM_CONTEXTMENU:
            show_context_menu(field, l);
            return 0;
        case WM_CHAR:
            // Ctrl+V, which the control may paste without a WM_PASTE.
            if (w == 0x16) return SendMessageW(field, WM_PASTE, 0, 0);
            break;
        case WM_KEYDOWN:
            // Shift+Insert, likewise.
            if (w == VK_INSERT && key_down(VK_SHIFT) && !key_down(VK_CONTROL) && !key_down(VK_MENU)) {
                return SendMessageW(field, WM_PASTE, 0, 0);
            }
            break;
        case WM_PASTE:
            if ((GetWindowLongPtrW(field, GWL_STYLE) & ES_READONLY) != 0) break;
            paste_into_field(field);
            return 0;
        case WM_PAINT: {
            const LRESULT result = DefSubclassProc(field, message, w, l);
            const std::optional<Control> c = control_of(field);
            if (c && marked_[index_of(*c)] && mark_icon_ != nullptr) {
                RECT inside{};
                GetClientRect(field, &inside);
                // No taller than the field's inside, which is one line of text high.
                const int icon = std::min<int>(GetSystemMetricsForDpi(SM_CXSMICON, GetDpiForWindow(field)), inside.bottom);
                HDC dc = GetDC(field);
                DrawIconEx(dc, inside.right - icon - 1, (inside.bottom - icon) / 2, mark_icon_, icon, icon, 0,
                           nullptr, DI_NORMAL);
                ReleaseDC(field, dc);
            }
            return result;
        }
        case WM_NCDESTROY:
            RemoveWindowSubclass(field, &PositionWindow::field_procedure, 0);
            break;
        default:
            break;
    }
    return DefSubclassProc(field, message, w, l);
}

int run_message_loop(PositionWindow& window) {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (window.handle() != nullptr && window.pre_translate(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace vemlor::win32