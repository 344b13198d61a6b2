// Any bytes, taken as a pasted position:
// - reading never crashes, and what it accepts is one plain decimal number in
//   every field of one row;
// - pasted into the headless window and copied back out, each notation line
//   that reads reads back to the texts of the row it was copied from.
// Time linear in the length: libFuzzer's -timeout flags a slow input.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "fuzz_failure.hpp"
#include "behaviour/position_reader.hpp"
#include "headless/headless_host.hpp"
#include "number_text/number_text.hpp"

namespace {

using namespace vemlor;

using vemlor::fuzz::fail;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const PositionReading reading = read_position(text);
    const auto* position = std::get_if<PastedPosition>(&reading);
    if (position == nullptr) {
        if (std::get<PositionRefusal>(reading).message.empty()) fail("a refusal without a reason");
        return 0;
    }
    for (const auto& [field, field_text] : position->fields) {
        if (info(field).row != position->row) fail("a field of another row");
        if (!is_plain_decimal(field_text)) fail("a field text that is no plain decimal");
    }

    HeadlessHost host;
    if (host.paste(text)) fail("the window refused what the reader accepted");
    const std::vector<std::string> lines = host.copy_all();
    for (std::size_t n = 0; n + 1 < lines.size(); ++n) {  // the last line is the route code
        const PositionReading back = read_position(lines[n]);
        const auto* copied = std::get_if<PastedPosition>(&back);
        if (copied == nullptr) continue;  // seconds rounded to 60.0, say
        for (const auto& [field, field_text] : copied->fields) {
            if (host.sheet().text(field) != field_text) fail("a copied line reads back to other texts");
        }
    }
    return 0;
}
