#pragma once

// The 27 controls of the one window and everything the system knows of each:
// its name, kind, caption, role, row, leave pattern, the convert button that
// its text governs, its start state, the widest text it shows and its cell in
// the window's grid. Every other part reads these facts from the one table
// below.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "notation/limits.hpp"
#include "number_text/number_text.hpp"

namespace vemlor {

// In tab order, which is also the order of the table.
enum class Control : std::uint8_t {
    DmsCaption, DmmCaption, DddCaption,
    DmsLatitudeDegrees, DmsLatitudeMinutes, DmsLatitudeSeconds, DmsNorth,
    DmsLongitudeDegrees, DmsLongitudeMinutes, DmsLongitudeSeconds, DmsWest,
    DmmLatitudeDegrees, DmmLatitudeMinutes, DmmNorth,
    DmmLongitudeDegrees, DmmLongitudeMinutes, DmmWest,
    DddLatitude, DddLongitude,
    ConvertFromDms, ConvertFromDmm, ConvertFromDdd, ClearAll,
    RouteCaption, RouteCode, PastePosition, PlaceLine,
};

inline constexpr std::size_t kControlCount = 27;

// A text for every control, by its index, as a store of field texts holds
// them; empty for labels and buttons.
using ControlTexts = std::array<std::string_view, kControlCount>;

enum class ControlKind : std::uint8_t { Label, Field, Button };

// The notation a position field, or the caption heading it, belongs to; the
// route code belongs to none.
enum class Row : std::uint8_t { None, Dms, Dmm, Ddd };


// Where a control stands in the window's arrangement: a grid of rows and
// columns, each control in one cell or spanning several. Every host lays the
// window out from it with sizes taken from its own font, so that each text
// shows whole at any font size.
struct Cell {
    int row;
    int column;
    int row_span;
    int column_span;
};

// The grid: a row for each notation, the route code's row, the place line's
// row and "Clear all entries"; columns for the captions, the three parts and the hemisphere
// label of each half, and the convert buttons.
inline constexpr int kGridRows = 6;
inline constexpr int kGridColumns = 10;

// How the room a larger window gives is shared among the columns: the fields
// and the convert buttons take it, the wider ones more; the captions and the
// hemisphere labels keep the width their text needs. No control grows
// taller: in a taller window the rows stay together, the room going above and below them.
inline constexpr std::array<int, kGridColumns> kColumnStretch{0, 2, 2, 3, 0, 2, 2, 3, 0, 4};

struct ControlInfo {
    Control control;
    std::string_view name;        // `Text8`: scripts, object names and messages use it
    ControlKind kind;
    std::string_view caption;     // labels and buttons; empty for fields and for the place line, which the core writes
    std::string_view role;        // what it holds or does, as a screen reader says it: what stands beside it
    Row row;
    Half half;
    Part part;
    const Pattern* leave_pattern; // how a position field is rewritten when left
    std::optional<Control> governs;  // the convert button that this degree field enables
    bool start_enabled;
    bool start_visible;
    bool centred;                 // text centred in the field
    std::string_view widest;      // the widest text the commands write here for a real position
    std::optional<Control> labels;  // the field a label stands beside, as a screen reader tells it
    Cell cell;                    // where it stands in the window's grid
};

namespace controls_table {
using enum Control;
using enum ControlKind;
inline constexpr std::optional<Control> kNone = std::nullopt;
inline constexpr const Pattern* kKept = nullptr;
inline constexpr const Pattern* kWhole = &kWholeNumber;
inline constexpr const Pattern* kSix = &kUpToSixPlaces;

inline constexpr std::array<ControlInfo, kControlCount> kControls{{
    // control, name, kind, caption, role, row, half, part, leave pattern, governs, enabled, visible, centred, widest, labels, cell
    {DmsCaption, "Label1", Label, "Degrees Minutes Seconds:", "Degrees Minutes Seconds", Row::Dms, Half::None, Part::Whole, kKept, kNone, true, true, false, "", DmsLatitudeDegrees, {0, 0, 1, 1}},
    {DmmCaption, "Label2", Label, "Degrees Minutes.decimalminutes", "Degrees Minutes.decimalminutes", Row::Dmm, Half::None, Part::Whole, kKept, kNone, true, true, false, "", DmmLatitudeDegrees, {1, 0, 1, 1}},
    {DddCaption, "Label3", Label, "Degrees.decimaldegrees:", "Degrees.decimaldegrees", Row::Ddd, Half::None, Part::Whole, kKept, kNone, true, true, false, "", DddLatitude, {2, 0, 1, 1}},
    {DmsLatitudeDegrees, "Text1", Field, "", "Degrees Minutes Seconds, North, degrees", Row::Dms, Half::Latitude, Part::Degrees, kWhole, ConvertFromDms, true, true, false, "90", kNone, {0, 1, 1, 1}},
    {DmsLatitudeMinutes, "Text2", Field, "", "Degrees Minutes Seconds, North, minutes", Row::Dms, Half::Latitude, Part::Minutes, kWhole, kNone, true, true, false, "59", kNone, {0, 2, 1, 1}},
    {DmsLatitudeSeconds, "Text3", Field, "", "Degrees Minutes Seconds, North, seconds", Row::Dms, Half::Latitude, Part::Seconds, kSix, kNone, true, true, false, "59.999999", kNone, {0, 3, 1, 1}},
    {DmsNorth, "Label4", Label, "North", "North", Row::None, Half::None, Part::Whole, kKept, kNone, true, true, false, "", DmsLatitudeSeconds, {0, 4, 1, 1}},
    {DmsLongitudeDegrees, "Text4", Field, "", "Degrees Minutes Seconds, West, degrees", Row::Dms, Half::Longitude, Part::Degrees, kWhole, ConvertFromDms, true, true, false, "180", kNone, {0, 5, 1, 1}},
    {DmsLongitudeMinutes, "Text5", Field, "", "Degrees Minutes Seconds, West, minutes", Row::Dms, Half::Longitude, Part::Minutes, kWhole, kNone, true, true, false, "59", kNone, {0, 6, 1, 1}},
    {DmsLongitudeSeconds, "Text6", Field, "", "Degrees Minutes Seconds, West, seconds", Row::Dms, Half::Longitude, Part::Seconds, kSix, kNone, true, true, false, "59.999999", kNone, {0, 7, 1, 1}},
    {DmsWest, "Label5", Label, "West", "West", Row::None, Half::None, Part::Whole, kKept, kNone, true, true, false, "", DmsLongitudeSeconds, {0, 8, 1, 1}},
    {DmmLatitudeDegrees, "Text7", Field, "", "Degrees Minutes.decimalminutes, North, degrees", Row::Dmm, Half::Latitude, Part::Degrees, kWhole, ConvertFromDmm, true, true, false, "90", kNone, {1, 1, 1, 1}},
    {DmmLatitudeMinutes, "Text8", Field, "", "Degrees Minutes.decimalminutes, North, minutes", Row::Dmm, Half::Latitude, Part::Minutes, kSix, kNone, true, true, false, "59.999999", kNone, {1, 2, 1, 2}},
    {DmmNorth, "Label6", Label, "North", "North", Row::None, Half::None, Part::Whole, kKept, kNone, true, true, false, "", DmmLatitudeMinutes, {1, 4, 1, 1}},
    {DmmLongitudeDegrees, "Text9", Field, "", "Degrees Minutes.decimalminutes, West, degrees", Row::Dmm, Half::Longitude, Part::Degrees, kWhole, ConvertFromDmm, true, true, false, "180", kNone, {1, 5, 1, 1}},
    {DmmLongitudeMinutes, "Text10", Field, "", "Degrees Minutes.decimalminutes, West, minutes", Row::Dmm, Half::Longitude, Part::Minutes, kSix, kNone, true, true, false, "59.999999", kNone, {1, 6, 1, 2}},
    {DmmWest, "Label7", Label, "West", "West", Row::None, Half::None, Part::Whole, kKept, kNone, true, true, false, "", DmmLongitudeMinutes, {1, 8, 1, 1}},
    {DddLatitude, "Text11", Field, "", "Degrees.decimaldegrees, latitude", Row::Ddd, Half::Latitude, Part::Whole, kSix, ConvertFromDdd, true, true, false, "89.999999", kNone, {2, 1, 1, 3}},
    {DddLongitude, "Text12", Field, "", "Degrees.decimaldegrees, longitude, west negative", Row::Ddd, Half::Longitude, Part::Whole, kSix, ConvertFromDdd, true, true, false, "-179.999999", kNone, {2, 5, 1, 3}},
    {ConvertFromDms, "Command1", Button, "Convert from DMS", "Convert from DMS", Row::None, Half::None, Part::Whole, kKept, kNone, false, true, false, "", kNone, {0, 9, 1, 1}},
    {ConvertFromDmm, "Command2", Button, "Convert from DMm", "Convert from DMm", Row::None, Half::None, Part::Whole, kKept, kNone, false, true, false, "", kNone, {1, 9, 1, 1}},
    {ConvertFromDdd, "Command3", Button, "Convert from Ddd", "Convert from Ddd", Row::None, Half::None, Part::Whole, kKept, kNone, false, true, false, "", kNone, {2, 9, 1, 1}},
    {ClearAll, "Command4", Button, "Clear all entries", "Clear all entries", Row::None, Half::None, Part::Whole, kKept, kNone, true, true, false, "", kNone, {5, 0, 1, 10}},
    {RouteCaption, "Label8", Label, "For Tarv Route:", "For Tarv Route", Row::None, Half::None, Part::Whole, kKept, kNone, true, false, false, "", RouteCode, {3, 0, 1, 1}},
    {RouteCode, "Text13", Field, "", "For Tarv Route", Row::None, Half::None, Part::Whole, kKept, kNone, true, false, true, "N90 00 W180 00", kNone, {3, 1, 1, 4}},
    // The window's clipboard command, where a user finds it: the host binds it to "Paste position".
    {PastePosition, "Command5", Button, "Paste position", "Paste position", Row::None, Half::None, Part::Whole, kKept, kNone, true, true, false, "", kNone, {3, 9, 1, 1}},
    // Where on Earth the position converted lies, shown with the route code and withdrawn with it; its
    // text is the core's to write. It takes the width of the fields and asks for none: a long name is
    // cut short where it shows and read whole in its tooltip.
    {PlaceLine, "Label9", Label, "", "Where it is", Row::None, Half::None, Part::Whole, kKept, kNone, true, false, false, "", kNone, {4, 1, 1, 8}},
}};
}  // namespace controls_table

using controls_table::kControls;

// The window itself.
inline constexpr std::string_view kWindowName = "Form1";
inline constexpr std::string_view kWindowTitle = "Vemlor";

[[nodiscard]] constexpr std::size_t index_of(Control c) noexcept { return static_cast<std::size_t>(c); }
[[nodiscard]] constexpr const ControlInfo& info(Control c) noexcept { return kControls[index_of(c)]; }
[[nodiscard]] constexpr std::string_view name_of(Control c) noexcept { return info(c).name; }
[[nodiscard]] constexpr bool is_field(Control c) noexcept { return info(c).kind == ControlKind::Field; }
[[nodiscard]] constexpr bool is_button(Control c) noexcept { return info(c).kind == ControlKind::Button; }
// The captions heading the rows stand in the grid's first column.
[[nodiscard]] constexpr bool is_row_caption(const ControlInfo& c) noexcept {
    return c.kind == ControlKind::Label && c.cell.column == 0;
}

// The route code, the one field of no row, is read-only: only a conversion
// writes it. It still takes the focus, to be selected and copied.
[[nodiscard]] constexpr bool is_read_only(Control c) noexcept { return is_field(c) && info(c).row == Row::None; }

static_assert(
    [] {
        for (std::size_t i = 0; i < kControlCount; ++i) {
            if (index_of(kControls[i].control) != i) return false;
        }
        return true;
    }(),
    "the controls table lists the controls in the order of the enumeration");

static_assert(
    [] {
        for (const ControlInfo& a : kControls) {
            const Cell& c = a.cell;
            if (c.row < 0 || c.column < 0 || c.row_span < 1 || c.column_span < 1 || c.row + c.row_span > kGridRows ||
                c.column + c.column_span > kGridColumns) {
                return false;
            }
            for (const ControlInfo& b : kControls) {
                const Cell& d = b.cell;
                const bool apart = &a == &b || c.row + c.row_span <= d.row || d.row + d.row_span <= c.row ||
                                   c.column + c.column_span <= d.column || d.column + d.column_span <= c.column;
                if (!apart) return false;
            }
        }
        return true;
    }(),
    "every control has a cell of its own inside the grid");

// The controls of one kind, in table order: the fields run from `Text1` to
// `Text13`, the buttons from `Command1` to `Command5`.
template <ControlKind Kind>
inline constexpr auto kAllOfKind = [] {
    constexpr std::size_t count = [] {
        std::size_t n = 0;
        for (const ControlInfo& c : kControls) n += c.kind == Kind ? 1 : 0;
        return n;
    }();
    std::array<Control, count> all{};
    std::size_t n = 0;
    for (const ControlInfo& c : kControls) {
        if (c.kind == Kind) all[n++] = c.control;
    }
    return all;
}();

inline constexpr auto& kFields = kAllOfKind<ControlKind::Field>;
inline constexpr auto& kButtons = kAllOfKind<ControlKind::Button>;

// The control of that exact name, if there is one.
[[nodiscard]] constexpr std::optional<Control> control_named(std::string_view name) noexcept {
    for (const ControlInfo& c : kControls) {
        if (c.name == name) return c.control;
    }
    return std::nullopt;
}

}  // namespace vemlor
