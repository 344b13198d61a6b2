#pragma once

// The one rule for what a position field's text may hold. While the user
// types, the window marks a field whose text is not what it will be read as,
// or whose value no north-west position holds, and says why; a convert
// command refuses, before it writes anything, a row holding such a text. Both
// come from field_problem below, so no mark says a value can't convert while
// a conversion takes it, and no conversion goes ahead on a marked text (but
// for more digits than a number keeps, which is pointed out and read).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "number_text/number_error.hpp"
#include "sheet/sheet.hpp"

namespace vemlor {

// The part of a field's text at fault, as bytes of the text: [from, to).
struct TextPart {
    std::size_t from = 0;
    std::size_t to = 0;
};

// What is wrong with a position field's text.
struct FieldProblem {
    bool refused;         // a conversion from the field's row refuses it; otherwise a mark only
    std::string mark;     // the mark's reason: "Read as 45: a comma is not a decimal mark here. Type 45.5 instead."
    std::string message;  // the refusal, naming the field: "Degrees Minutes Seconds, North, degrees holds ..."
    TextPart part;        // what is at fault, which the window selects once the refusal is told
};

// A convert command's refusal of its row, naming the field at fault: once it
// is told, the window puts the focus into that field and selects the part.
class FieldRefusal final : public NumberError {
public:
    FieldRefusal(Control field, TextPart part, const std::string& message)
        : NumberError(FailureKind::NotAPosition, message), field_(field), part_(part) {}

    [[nodiscard]] Control field() const noexcept { return field_; }
    [[nodiscard]] TextPart part() const noexcept { return part_; }

private:
    Control field_;
    TextPart part_;
};

// Nothing where the text is fine, the empty text among them (it reads as 0).
// The route code field has no problems.
//
// Refused: a text that is not one plain decimal number (letters, a comma,
// digits of other scripts, a blank inside the number, an exponent, a lone
// sign, only blanks), a number beyond the largest a double holds, a minus
// sign anywhere but the Ddd longitude, a plus sign on the Ddd longitude
// (it says east), a fraction in a field of whole numbers (the degrees, the
// DMS minutes), minutes or seconds of 60 or more, a latitude beyond 90 or a
// longitude beyond 180 degrees. Each says what to type instead. The limits are judged
// on the digits as written, so 90.000000000000000000001 lies beyond 90 though
// a double reads it as 90. A mark only: more significant digits than a
// double keeps.
[[nodiscard]] std::optional<FieldProblem> field_problem(Control field, std::string_view text);

// The reason a field's text is marked, such as "Read as 45: a comma is not a
// decimal mark here; use a full stop."; nothing where it is fine.
[[nodiscard]] std::optional<std::string> field_mark(Control field, std::string_view text);

// Why a convert command refuses its row, naming the first field in tab order
// that is refused; nothing where the row holds a north-west position. The
// fields of each half are judged one by one, then the half as a whole: at 90
// degrees of latitude (180 of longitude) the minutes and seconds must be 0,
// since no position lies beyond the pole or the antimeridian. A total that
// rounding carries to 90 00 or 180 00 in the route code (89 59.7) is a
// position and is converted.
[[nodiscard]] std::optional<std::string> row_refusal(const Sheet& sheet, Row row);

// Throws FieldRefusal with the row's refusal, where there is one: on the
// sheet's texts, or on a store's.
void refuse_unless_position(const Sheet& sheet, Row row);
void refuse_unless_position(const ControlTexts& texts, Row row);

// The refusal a field's text meets, as a NumberError of the given kind: what
// a number rule that fails on the field reports, in the same words.
[[nodiscard]] NumberError field_refusal(Control field, std::string_view text, FailureKind kind);

}  // namespace vemlor
