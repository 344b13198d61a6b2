/*
 * Carries a convert command's writes either through to the sheet, marking each field written, or
 * into strings the light store owns, whose numbers are read only when asked for.
 */
#include "behaviour/convert_store.hpp"

#include "behaviour/field_marks.hpp"
#include "behaviour/field_numbers.hpp"
#include "behaviour/place_of_row.hpp"

namespace vemlor {

double SheetStore::number(Control field) const { return read_field(sheet_, field); }

void SheetStore::write(Control field, std::string_view text) {
    written_[index_of(field)] = true;
    sheet_.write_text(field, text);
}

void SheetStore::write(Control field, double value, const Pattern& pattern) {
    // The number's text is made first: if that throws, the field stays unmarked and run_command
    // empties it.
    write(field, number_text(value, pattern).view());
}

void SheetStore::show_route_code(std::string_view code) {
    // Reads both Ddd texts back from the sheet, so they must be written before this step.
    sheet_.write_text(Control::PlaceLine, sheet_.wants_place_line()
                                              ? place_of_ddd_row(sheet_.read_text(Control::DddLatitude),
                                                                 sheet_.read_text(Control::DddLongitude))
                                              : std::string());
    sheet_.write_text(Control::RouteCode, code);
    sheet_.set_visible(Control::RouteCode, true);
    sheet_.set_visible(Control::RouteCaption, true);
    sheet_.set_visible(Control::PlaceLine, true);
}

double FieldStore::read_unread(Control field) const {
    const std::size_t i = index_of(field);
    try {
        // The result is not kept: the field stays Unread and each call parses again.
        return read_number(texts_[i]);
    } catch (const NumberError& e) {
        throw field_refusal(field, texts_[i], e.kind());
    }
}

void FieldStore::write(Control field, std::string_view text) {
    const std::size_t i = index_of(field);
    owned_[i].assign(text);
    // Taken after the assign, which may move the string's buffer.
    texts_[i] = owned_[i];
    known_[i] = Known::Unread;
}

}  // namespace vemlor
