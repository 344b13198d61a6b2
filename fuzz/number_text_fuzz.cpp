// Any bytes, taken as a field's text, through the number rules:
// - reading it gives a finite number, or fails with Overflow for a number beyond a double;
// - writing the text in a pattern never fails, and writing what it wrote gives it back unchanged;
// - for the double x in the first eight bytes, reading x written in a pattern gives x rounded to the
//   pattern's places.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "fuzz_failure.hpp"
#include "number_text/number_text.hpp"

namespace {

using namespace vemlor;

constexpr const Pattern* kPatterns[] = {&kWholeNumber, &kWholeNumber, &kUpToSixPlaces, &kUpToSixPlaces,
                                        &kUpToFivePlaces};

using vemlor::fuzz::fail;

// The whole part of the number that R takes from the text has more digits
// than the largest double: only then may R overflow.
bool whole_part_beyond_double(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && is_blank_byte(text[i])) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < text.size() && text[i] == '0') ++i;
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    return digits >= 309;
}

void check_text(std::string_view text) {
    try {
        const double value = read_number(text);
        if (!std::isfinite(value)) fail("reading gave a number that is not finite");
    } catch (const NumberError& e) {
        if (e.kind() != FailureKind::Overflow || !whole_part_beyond_double(text)) fail("reading failed on a number within range");
    }
    for (const Pattern* pattern : kPatterns) {
        const std::string once = format_text(text, *pattern);
        if (format_text(once, *pattern) != once) fail("writing a written text again changed it");
    }
}

void check_number(double x) {
    if (!std::isfinite(x)) return;
    for (const Pattern* pattern : kPatterns) {
        const std::string written = format_number(x, *pattern);
        const double back = read_number(written);
        // Half a unit in the pattern's last place, and the rounding of the read itself.
        const double half_unit = 0.5 * std::pow(10.0, -pattern->max_places);
        const double tolerance = half_unit * (1 + 1e-9) + std::fabs(x) * 4e-16;
        if (std::fabs(back - x) > tolerance) fail("x written and read back is not x rounded to the pattern");
        if (format_number(back, *pattern) != written) fail("x written, read back and written again differs from x written");
        if (written.size() < 2) fail("fewer than two digits written");
        const auto quick = detail::format_small(x, *pattern);
        if (quick && *quick != detail::format_shortest(x, *pattern)) fail("the quick way of writing disagrees");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check_text(std::string_view(reinterpret_cast<const char*>(data), size));
    if (size >= sizeof(double)) {
        double x = 0;
        std::memcpy(&x, data, sizeof x);
        check_number(x);
    }
    return 0;
}
