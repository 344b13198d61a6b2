// Any bytes, taken as one line given to vemlor-convert: the quick path
// either leaves the line to the window's path or writes the very row, and
// the very reason, that the window's path writes, in every format and with
// --west and without.

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_failure.hpp"
#include "line_converter.hpp"

namespace {

using namespace vemlor::convert;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte chooses the format and the option; the rest is the line,
    // which holds no line break, as a line read from a file never does.
    const std::uint8_t choice = data[0];
    const std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1);
    if (line.find_first_of("\r\n") != std::string_view::npos) return 0;
    const Format format = choice % 3 == 0 ? Format::Csv : choice % 3 == 1 ? Format::Tsv : Format::RouteOnly;
    const vemlor::ReadingOptions options{.unsigned_longitude_is_west = (choice & 4) != 0};
    std::string quick;
    std::string window;
    const std::string quick_reason = convert_line(quick, format, 1, line, options);
    const std::string window_reason = convert_line_through_the_window(window, format, 1, line, options);
    if (quick != window || quick_reason != window_reason) {
        vemlor::fuzz::fail(("the quick path wrote\n" + quick + quick_reason + "\nthe window's path wrote\n" + window +
                            window_reason)
                               .c_str());
    }
    return 0;
}
