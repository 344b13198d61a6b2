#include "behaviour/field_numbers.hpp"

namespace vemlor {

std::string describe(Control field) {
    return std::string(info(field).role) + " (" + std::string(name_of(field)) + ")";
}

double read_field(const Sheet& sheet, Control field) {
    const std::string text = sheet.read_text(field);
    try {
        return read_number(text);
    } catch (const NumberError& e) {
        throw e.about(e.subject() + " in " + describe(field));
    }
}

std::int16_t rounded_minutes(const Sheet& sheet, Control field) {
    const double minutes = read_field(sheet, field);
    try {
        return round_to_int16(minutes);
    } catch (const NumberError& e) {
        throw e.about(describe(field) + " of " + shortened(sheet.read_text(field)));
    }
}

double checked_for(double value, Control field) {
    try {
        return checked(value);
    } catch (const NumberError& e) {
        throw e.about("the " + std::string(info(field).role) + " computed for " +
                      std::string(name_of(field)));
    }
}

bool field_reads_positive(const Sheet& sheet, Control field) {
    return read_field(sheet, field) > 0.0;
}

void write_number(Sheet& sheet, Control field, double value, const Pattern& pattern) {
    sheet.write_text(field, format_number(value, pattern));
}

}  // namespace vemlor
