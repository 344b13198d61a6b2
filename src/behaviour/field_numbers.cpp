#include "behaviour/field_numbers.hpp"

namespace vemlor {
namespace {

// A row's caption as the window shows it, without its closing colon.
std::string row_caption(Row row) {
    for (const ControlInfo& c : kControls) {
        if (c.kind == ControlKind::Label && c.row == row) {
            std::string_view caption = c.caption;
            if (caption.ends_with(':')) caption.remove_suffix(1);
            return std::string(caption);
        }
    }
    return {};
}

std::string capitalised(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// What the user can do about a field that cannot be used as it stands.
std::string advice(Control field) {
    const ControlInfo& c = info(field);
    const bool latitude = c.half == Half::Latitude;
    if (c.part == "minutes") return "Enter minutes below 60.";
    if (c.part == "seconds") return "Enter seconds below 60.";
    if (c.part == "degrees") {
        return latitude ? "Enter latitude degrees from 0 to 90." : "Enter longitude degrees from 0 to 180.";
    }
    return latitude ? "Enter a latitude from 0 to 90 degrees." : "Enter a longitude of at most 180 degrees.";
}

constexpr std::string_view kLargest = "beyond about 1.8E+308";

}  // namespace

std::string describe(Control field) {
    const ControlInfo& c = info(field);
    if (c.half == Half::None) return "the route code";
    const std::string half = c.half == Half::Latitude ? "latitude" : "longitude";
    const std::string in_row = " in the " + row_caption(c.row) + " row";
    if (c.part.empty()) return "the " + half + in_row;
    return "the " + std::string(c.part) + " of the " + half + in_row;
}

double read_field(const Sheet& sheet, Control field) {
    const std::string& text = sheet.read_text(field);
    try {
        return read_number(text);
    } catch (const NumberError& e) {
        const char* holds = info(field).part.empty() ? " holds " : " hold ";
        throw NumberError(e.kind(), capitalised(describe(field)) + holds + shortened(text) +
                                        ", a number too large to read (" + std::string(kLargest) + "). " +
                                        advice(field));
    }
}

std::int16_t rounded_minutes(const Sheet& sheet, Control field) {
    const double minutes = read_field(sheet, field);
    try {
        return round_to_int16(minutes);
    } catch (const NumberError& e) {
        throw NumberError(e.kind(), capitalised(describe(field)) + ", " + shortened(sheet.read_text(field)) +
                                        ", " + (minutes > 0 ? "are too large" : "are too far below zero") +
                                        " for a route code: minutes must lie between -32768 and 32767. " +
                                        advice(field));
    }
}

double checked_for(double value, Control field) {
    try {
        return checked(value);
    } catch (const NumberError& e) {
        throw NumberError(e.kind(), "The numbers entered are too large to work out " + describe(field) +
                                        " (the result is " + std::string(kLargest) +
                                        "). Enter degrees up to 180, and minutes and seconds below 60.");
    }
}

bool field_reads_positive(const Sheet& sheet, Control field) {
    return read_field(sheet, field) > 0.0;
}

void write_number(Sheet& sheet, Control field, double value, const Pattern& pattern) {
    sheet.write_text(field, format_number(value, pattern));
}

}  // namespace vemlor
