#pragma once

// Where a convert command reads and writes its fields. The recipes are
// written once and run on two stores: the window's sheet,
// with its change handling, visibility and place line, and a light store of
// field texts for batch work, which knows the number each text reads as
// without reading it again.

#include <array>
#include <concepts>
#include <string>
#include <string_view>
#include <utility>

#include "number_text/number_text.hpp"
#include "sheet/sheet.hpp"

namespace vemlor {

// A store offers, as SheetStore and FieldStore below do:
//
//   text(field)                  a field's text, good until that field is next written
//   number(field)                the number a field's text reads as; a text that reads
//                                as none fails with the field's refusal (field_marks.hpp)
//   write(field, text)           writes a text into a field
//   write(field, value, pattern) writes a number in a pattern into a field
//   write(field, number_text)    writes a number's text, as number_text made it
//   write_back(field)            writes a field's text back as it stands, as leaving it does
//   copy(from, to)               writes a field's text into another, as it stands
//   show_route_code(code)        the last step of a command: the route code made (empty
//                                where the minutes give none) is shown, with the place
//                                line where the store has one
//
// The recipes are templates on the store, each made for both, so that the
// light store's few instructions a field are not buried under calls.
template <typename Store>
concept ConvertStore = requires(Store& store, const Store& held, Control field, std::string_view text, double value,
                                const Pattern& pattern, std::string code) {
    { held.text(field) } -> std::convertible_to<std::string_view>;
    { held.number(field) } -> std::same_as<double>;
    store.write(field, text);
    store.write(field, value, pattern);
    store.write(field, NumberText{});
    store.write_back(field);
    store.copy(field, field);
    store.show_route_code(std::move(code));
};

// The window's sheet as a command sees it, noting which fields the command
// has written, so that a failing command can empty those it had still to write.
class SheetStore {
public:
    explicit SheetStore(Sheet& sheet) : sheet_(sheet) {}

    [[nodiscard]] std::string_view text(Control field) const { return sheet_.read_text(field); }
    [[nodiscard]] double number(Control field) const;
    void write(Control field, std::string_view text);
    void write(Control field, double value, const Pattern& pattern);
    void write(Control field, const NumberText& number) { write(field, number.view()); }
    // The window's change handling runs, as on every write.
    void write_back(Control field) { write(field, sheet_.read_text(field)); }
    void copy(Control from, Control to) { write(to, sheet_.read_text(from)); }
    // The place line is written first, so that the route code, once
    // written, is told to screen readers with it; then both are shown with
    // the route code's caption.
    void show_route_code(std::string_view code);

    [[nodiscard]] bool written(Control field) const { return written_[index_of(field)]; }

private:
    Sheet& sheet_;
    std::array<bool, kControlCount> written_{};
};

// The light store: each field's text and the number it reads as, held side
// by side, and nothing else: no change handling, no place line. A text put
// in with its number is taken on trust; the caller knows they agree. It
// starts empty, and a field holds what was last put or written in it: a
// conversion writes every field, so it is not emptied between lines.
class FieldStore {
public:
    // A field's text and the number it reads as, known to agree. The text is
    // not copied: it must outlive the store's use of it.
    void put(Control field, std::string_view text, double value) {
        const std::size_t i = index_of(field);
        texts_[i] = text;
        values_[i] = value;
        known_[i] = Known::Value;
    }

    // A field's text, its number not known: read when it is first asked
    // for. The text is not copied.
    void put(Control field, std::string_view text) {
        const std::size_t i = index_of(field);
        texts_[i] = text;
        known_[i] = Known::Unread;
    }

    [[nodiscard]] std::string_view text(Control field) const { return texts_[index_of(field)]; }
    [[nodiscard]] double number(Control field) const {
        const std::size_t i = index_of(field);
        if (known_[i] == Known::Value) return values_[i];
        if (known_[i] == Known::Written) return numbers_[i].read_back();
        return read_unread(field);
    }
    void write(Control field, std::string_view text);
    void write(Control field, double value, const Pattern& pattern) {
        const std::size_t i = index_of(field);
        numbers_[i].assign(value, pattern);
        texts_[i] = numbers_[i].view();
        known_[i] = Known::Written;
    }
    void write(Control field, NumberText number) {
        const std::size_t i = index_of(field);
        numbers_[i] = std::move(number);
        texts_[i] = numbers_[i].view();
        known_[i] = Known::Written;
    }
    // Nothing changes when a text is written back: a light store has no
    // change handling.
    void write_back(Control /*field*/) {}
    void copy(Control from, Control to) {
        const std::size_t i = index_of(from);
        if (known_[i] == Known::Unread) {
            write(to, texts_[i]);
        } else {
            // The source field is not written again by the command that
            // copies it, so its text stays where it is.
            put(to, texts_[i], number(from));
        }
    }
    void show_route_code(std::string code) {
        route_code_ = std::move(code);
        texts_[index_of(Control::RouteCode)] = route_code_;
    }

    // Every control's text, by its index: empty for labels and buttons.
    [[nodiscard]] const ControlTexts& texts() const { return texts_; }

private:
    [[nodiscard]] double read_unread(Control field) const;

    // How a field's number is known: held beside its text, written in its
    // number text, or to be read from its text.
    enum class Known : unsigned char { Value, Written, Unread };

    ControlTexts texts_{};
    std::array<double, kControlCount> values_{};
    std::array<Known, kControlCount> known_{};
    std::array<NumberText, kControlCount> numbers_{};  // numbers written, which texts_ may point into
    std::array<std::string, kControlCount> owned_{};   // other texts written, which texts_ may point into
    std::string route_code_;
};

static_assert(ConvertStore<SheetStore> && ConvertStore<FieldStore>);

}  // namespace vemlor
