/*
 * Keeps a child window showing the surroundings of one position, or just framed sea when there is
 * none. A new position, font or size drops the cached picture and invalidates the window, and
 * nothing is worked out until the next WM_PAINT. The window procedure then has paint draw into a
 * memory bitmap and copies that to the screen in one go. Painter turns the picture's 96 dpi
 * lengths into device pixels, while the label measurer handed to map_picture goes the other way,
 * so both must use the same scale.
 */
#include "win32/map_view.hpp"

#include "win32/position_window.hpp"  // widen

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vemlor::win32 {
namespace {

constexpr wchar_t kMapClass[] = L"VemlorMap";

// The map's colours, as the Qt window draws them.
constexpr COLORREF kSea = RGB(0xd4, 0xe4, 0xf0);
constexpr COLORREF kLand = RGB(0xf3, 0xf0, 0xe6);
constexpr COLORREF kInsetLand = RGB(0xd9, 0xd6, 0xcd);
constexpr COLORREF kCoast = RGB(0x5f, 0x84, 0x9e);
constexpr COLORREF kCountryBorder = RGB(0x80, 0x62, 0x70);
constexpr COLORREF kDivisionBorder = RGB(0xbc, 0xae, 0xa6);
constexpr COLORREF kName = RGB(0x55, 0x4c, 0x46);
constexpr COLORREF kMarker = RGB(0xd0, 0x30, 0x28);
constexpr COLORREF kMarkerRim = RGB(0x8a, 0x20, 0x1a);
constexpr COLORREF kUnknown = RGB(0xe4, 0xe4, 0xe4);
constexpr COLORREF kUnknownHatch = RGB(0xb8, 0xb8, 0xb8);
// The names are written this much smaller than the window's text.
constexpr double kNameScale = 0.85;

// Draws in device pixels what the picture holds in pixels of 96 dpi.
class Painter {
public:
    // The device context stays the caller's: the methods put back the pen and brush they found
    // there, but fill leaves the polygon fill mode set.
    Painter(HDC dc, double scale) : dc_(dc), scale_(scale) {}

    // Rounds to the nearest pixel: at a scale of 1.5, (10.5, 20) becomes (16, 30).
    [[nodiscard]] POINT at(map::MapPoint p) const {
        return {static_cast<LONG>(std::lround(p.x * scale_)), static_cast<LONG>(std::lround(p.y * scale_))};
    }
    // At least one pixel, so that a thin line never vanishes: 1.4 at a scale of 2 gives 3, and 0.3
    // at a scale of 1 gives 1 instead of 0.
    [[nodiscard]] int pixels(double length) const { return std::max(1, static_cast<int>(std::lround(length * scale_))); }

    // Rings filled together by the even-odd rule, with no outline.
    void fill(const std::vector<map::MapLine>& rings, HBRUSH brush) {
        std::vector<POINT> points;
        std::vector<INT> counts;
        // PolyPolygon takes the rings' points end to end and a count for each ring: rings of 4 and
        // 3 points give 7 points and the counts 4 and 3. It closes each ring itself and needs at
        // least two points in each.
        for (const map::MapLine& ring : rings) {
            for (const map::MapPoint p : ring) points.push_back(at(p));
            counts.push_back(static_cast<INT>(ring.size()));
        }
        if (counts.empty()) return;
        const HGDIOBJ old_pen = SelectObject(dc_, GetStockObject(NULL_PEN));
        const HGDIOBJ old_brush = SelectObject(dc_, brush);
        // By the even-odd rule a ring lying inside another is left open as a hole, whichever way
        // round either runs.
        SetPolyFillMode(dc_, ALTERNATE);
        PolyPolygon(dc_, points.data(), counts.data(), static_cast<int>(counts.size()));
        SelectObject(dc_, old_brush);
        SelectObject(dc_, old_pen);
    }

    void lines(const std::vector<map::MapLine>& lines, COLORREF colour, double width) {
        LOGBRUSH brush{BS_SOLID, colour, 0};
        // A geometric pen, because a cosmetic one is a single pixel wide and takes no round ends
        // or joins.
        HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND,
                                static_cast<DWORD>(pixels(width)), &brush, 0, nullptr);
        const HGDIOBJ old = SelectObject(dc_, pen);
        std::vector<POINT> points;
        for (const map::MapLine& line : lines) {
            // Each line is drawn by its own call, or the end of one would be joined to the start
            // of the next.
            points.clear();
            for (const map::MapPoint p : line) points.push_back(at(p));
            Polyline(dc_, points.data(), static_cast<int>(points.size()));
        }
        // The pen has to leave the device context before it is deleted.
        SelectObject(dc_, old);
        DeleteObject(pen);
    }

    void frame(const map::MapBox& box, COLORREF colour, double width) {
        // Polyline does not close a figure, so the first corner comes again at the end.
        const map::MapPoint corners[] = {{box.left, box.top},
                                         {box.left + box.width, box.top},
                                         {box.left + box.width, box.top + box.height},
                                         {box.left, box.top + box.height},
                                         {box.left, box.top}};
        lines({map::MapLine(std::begin(corners), std::end(corners))}, colour, width);
    }

private:
    HDC dc_;
    double scale_;
};

}  // namespace

// The object's address goes through CreateWindowExW to the window procedure, which already runs
// before that call returns. Until then window_ is still null, so the procedure works with the
// handle it is given.
MapView::MapView(HWND parent, HINSTANCE instance) {
    WNDCLASSEXW map_class{};
    map_class.cbSize = sizeof map_class;
    map_class.lpfnWndProc = &MapView::procedure;
    map_class.hInstance = instance;
    map_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    map_class.lpszClassName = kMapClass;
    RegisterClassExW(&map_class);  // fails harmlessly for a second map
    window_ = CreateWindowExW(0, kMapClass, widen(map::kMapName).c_str(), WS_CHILD, 0, 0, 0, 0, parent, nullptr, instance, this);
}

MapView::~MapView() {
    if (window_ != nullptr) {
        // Cut loose first, so that the messages DestroyWindow sends no longer reach an object
        // being destroyed.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    if (name_font_ != nullptr) DeleteObject(name_font_);
}

void MapView::show_position(std::optional<QuadrantPosition> position) {
    // The values are compared only when both positions exist. An unchanged position keeps the
    // picture and causes no repaint.
    const bool same = position.has_value() == position_.has_value() &&
                      (!position || (position->north == position_->north && position->west == position_->west));
    if (same) return;
    position_ = position;
    picture_.reset();
    InvalidateRect(window_, nullptr, FALSE);
}

void MapView::set_font(const LOGFONTW& window_font, UINT dpi) {
    LOGFONTW names = window_font;
    // Scaling keeps the sign, which tells GDI whether character or cell height is meant: -15
    // becomes -13.
    names.lfHeight = static_cast<LONG>(std::lround(names.lfHeight * kNameScale));
    // The old font can go at once, as it is selected into a device context only while paint runs.
    if (name_font_ != nullptr) DeleteObject(name_font_);
    name_font_ = CreateFontIndirectW(&names);
    dpi_ = dpi;
    // The picture was laid out with names measured in the old font and at the old dpi.
    picture_.reset();
    InvalidateRect(window_, nullptr, FALSE);
}

LRESULT CALLBACK MapView::procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    // The first message to bring the object's address. It still goes on to DefWindowProcW below,
    // whose result lets the creation proceed.
    if (message == WM_NCCREATE) {
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams));
    }
    auto* self = reinterpret_cast<MapView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(window, message, w, l);
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the whole map is drawn at once, from a bitmap
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            // BeginPaint also marks the window as painted, so it is called even for an empty
            // client area; otherwise WM_PAINT would keep coming.
            HDC dc = BeginPaint(window, &paint);
            RECT client{};
            GetClientRect(window, &client);
            if (client.right > 0 && client.bottom > 0) {
                HDC buffer = CreateCompatibleDC(dc);
                // Made to match the window's context, not the memory one, which starts with a
                // monochrome bitmap and would yield another.
                HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
                const HGDIOBJ old = SelectObject(buffer, bitmap);
                self->paint(buffer, client.right, client.bottom);
                BitBlt(dc, 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
                SelectObject(buffer, old);
                DeleteObject(bitmap);
                DeleteDC(buffer);
            }
            EndPaint(window, &paint);
            return 0;
        }
        case WM_SIZE:
            self->picture_.reset();
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, w, l);
}

void MapView::paint(HDC dc, int width, int height) {
    const double scale = dpi_ / 96.0;
    HBRUSH sea = CreateSolidBrush(kSea);
    const RECT whole{0, 0, width, height};
    FillRect(dc, &whole, sea);
    // Selected before the picture is worked out, because the names are measured in this context
    // and must be drawn in the same font.
    const HGDIOBJ old_font = SelectObject(dc, name_font_ != nullptr ? name_font_ : GetStockObject(DEFAULT_GUI_FONT));
    if (position_) {
        if (!picture_ || picture_width_ != width || picture_height_ != height) {
            // The picture is asked for in 96 dpi pixels: at 144 dpi the scale is 1.5, and a client
            // area of 600 by 300 becomes 400 by 200.
            picture_ = map::map_picture(position_->north, position_->west, width / scale, height / scale,
                                        [&](std::string_view text) {
                                            const std::wstring w = widen(text);
                                            SIZE size{};
                                            GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &size);
                                            // Measured in device pixels and handed back in the
                                            // picture's: 90 wide at a scale of 1.5 is 60.
                                            return map::TextSize{size.cx / scale, size.cy / scale};
                                        });
            picture_width_ = width;
            picture_height_ = height;
        }
        const map::MapPicture& picture = *picture_;
        Painter painter(dc, scale);
        HBRUSH land = CreateSolidBrush(kLand);
        // From here on, what is drawn later covers what came before. Each shape is filled by
        // itself, so that overlapping shapes do not cancel out under the even-odd rule.
        for (const map::MapShape& shape : picture.land) painter.fill(shape.rings, land);
        DeleteObject(land);
        // Neither land nor sea is known there: hatched, over whatever outline reaches into it.
        HBRUSH unknown = CreateSolidBrush(kUnknown);
        HBRUSH hatch = CreateHatchBrush(HS_BDIAGONAL, kUnknownHatch);
        for (const map::MapLine& ring : picture.unknown) {
            painter.fill({ring}, unknown);
            // Lets the plain fill show between the hatch lines; in opaque mode the background
            // colour would fill the gaps.
            SetBkMode(dc, TRANSPARENT);
            painter.fill({ring}, hatch);
        }
        DeleteObject(hatch);
        DeleteObject(unknown);
        painter.lines(picture.division_borders, kDivisionBorder, 0.8);
        painter.lines(picture.coasts, kCoast, 1.0);
        painter.lines(picture.country_borders, kCountryBorder, 1.4);

        // Set again because the loop above may not have run.
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, kName);
        for (const map::MapLabel& label : picture.labels) {
            const std::wstring text = widen(label.text);
            RECT box{painter.at({label.centre.x - label.width / 2, label.centre.y - label.height / 2}).x,
                     painter.at({label.centre.x - label.width / 2, label.centre.y - label.height / 2}).y,
                     painter.at({label.centre.x + label.width / 2, label.centre.y + label.height / 2}).x,
                     painter.at({label.centre.x + label.width / 2, label.centre.y + label.height / 2}).y};
            // DT_NOCLIP keeps a name whole where rounding made its box a little too small, and
            // DT_NOPREFIX draws an ampersand as it stands.
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        }

        const map::MapInset& inset = picture.inset;
        // A box without width means no inset. It is drawn after the names and covers any that
        // reach under it.
        if (inset.box.width > 0) {
            HBRUSH inset_sea = CreateSolidBrush(kSea);
            const RECT box{painter.at({inset.box.left, inset.box.top}).x, painter.at({inset.box.left, inset.box.top}).y,
                           painter.at({inset.box.left + inset.box.width, inset.box.top + inset.box.height}).x,
                           painter.at({inset.box.left + inset.box.width, inset.box.top + inset.box.height}).y};
            FillRect(dc, &box, inset_sea);
            DeleteObject(inset_sea);
            HBRUSH inset_land = CreateSolidBrush(kInsetLand);
            for (const map::MapLine& ring : inset.land) painter.fill({ring}, inset_land);
            DeleteObject(inset_land);
            // The region: never smaller than a few pixels, so that it shows.
            constexpr double kSmallest = 4.0;
            map::MapBox region = inset.region;
            const double w = std::max(region.width, kSmallest), h = std::max(region.height, kSmallest);
            // Widened about its centre: a region at 10 with a width of 1 becomes 8.5 to 12.5.
            region = {region.left + region.width / 2 - w / 2, region.top + region.height / 2 - h / 2, w, h};
            // Past the left or top edge of the inset the frame is moved in at full size; past the
            // right or bottom it is cut. In an inset from 0 to 11, 8.5 to 12.5 ends up 2.5 wide.
            region.left = std::max(region.left, inset.box.left);
            region.top = std::max(region.top, inset.box.top);
            region.width = std::min(region.left + region.width, inset.box.left + inset.box.width) - region.left;
            region.height = std::min(region.top + region.height, inset.box.top + inset.box.height) - region.top;
            painter.frame(region, kMarker, 1.2);
            painter.frame(inset.box, kCountryBorder, 1.0);
        }

        // The marker: a red dot in a white ring, rimmed.
        const POINT centre = painter.at(picture.marker);
        // A radius of 6 at a scale of 1.5 gives a dot of 7 pixels, and a ring of 10.
        const int r = painter.pixels(picture.marker_radius * 0.75);
        HPEN rim = CreatePen(PS_SOLID, painter.pixels(1.0), kMarkerRim);
        HBRUSH white = CreateSolidBrush(RGB(0xff, 0xff, 0xff));
        HBRUSH red = CreateSolidBrush(kMarker);
        const HGDIOBJ old_pen = SelectObject(dc, rim);
        const HGDIOBJ old_brush = SelectObject(dc, white);
        const int ring = r + painter.pixels(2.0);
        // Ellipse leaves out the right and bottom edges of its box; the added 1 keeps the ring
        // centred on the marker.
        Ellipse(dc, centre.x - ring, centre.y - ring, centre.x + ring + 1, centre.y + ring + 1);
        // The dot gets no rim of its own.
        SelectObject(dc, GetStockObject(NULL_PEN));
        SelectObject(dc, red);
        Ellipse(dc, centre.x - r, centre.y - r, centre.x + r + 1, centre.y + r + 1);
        SelectObject(dc, old_brush);
        SelectObject(dc, old_pen);
        DeleteObject(red);
        DeleteObject(white);
        DeleteObject(rim);
    }
    SelectObject(dc, old_font);
    // The map's frame.
    HBRUSH edge = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
    // Drawn last and with or without a position, so that the edge stays whole over the map.
    FrameRect(dc, &whole, edge);
    DeleteObject(edge);
    DeleteObject(sea);
}

}  // namespace vemlor::win32
