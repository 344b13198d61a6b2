#include "number_text/number_error.hpp"

namespace vemlor {

std::string shortened(std::string_view text) {
    constexpr std::size_t kShown = 24;
    if (text.size() <= kShown) return std::string(text);
    std::size_t cut = kShown;
    // Never split a UTF-8 sequence: back off over continuation bytes.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0U) == 0x80U) --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) +
           " characters)";
}

}  // namespace vemlor
