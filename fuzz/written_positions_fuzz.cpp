// Known positions written in every notation the reader claims, disturbed as
// real lines are, with the position and the disturbance taken from the
// input: each line is read as the position written or refused, never as
// another, with --west and without.

#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_failure.hpp"
#include "written_positions.hpp"

namespace {

using namespace vemlor;
using namespace vemlor::written;

// A number as logs write one beside a position, from the input's bytes.
std::string number_from(const std::uint8_t* data, std::size_t size) {
    std::string digits;
    for (std::size_t k = 0; k < size && digits.size() < 12; ++k) {
        const std::uint8_t byte = data[k];
        digits += byte % 13 < 10 ? static_cast<char>('0' + byte % 13) : byte % 13 == 10 ? ':' : byte % 13 == 11 ? '.' : '-';
    }
    return digits;
}

void check(const Line& line) {
    for (const bool west : {false, true}) {
        const std::string wrong = misread(line, {.unsigned_longitude_is_west = west});
        if (!wrong.empty()) fuzz::fail((line.text + ": " + wrong).c_str());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 11) return 0;
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::memcpy(&a, data, 4);
    std::memcpy(&b, data + 4, 4);
    const std::vector<Line> lines = renderings(known_from(a, b));
    const Line& line = lines[data[8] % lines.size()];
    const Line& other = lines[data[9] % lines.size()];
    const std::vector<Line> around = disturbed(line, other);
    check(line);
    check(around[data[10] % around.size()]);
    // A number of the input's making before or after it, with a joint.
    const std::string number = number_from(data + 11, size - 11);
    if (number.empty()) return 0;
    static constexpr const char* kJoints[] = {" ", ". ", ": ", ", ", "; ", " / ", ") ", "\t"};
    const std::string joint = kJoints[data[10] % 8];
    check({number + joint + line.text, line.latitude, line.longitude});
    check({line.text + joint + number, line.latitude, line.longitude});
    return 0;
}
