#include "number_text/number_error.hpp"

#include "notation/characters.hpp"

namespace vemlor {

std::string shortened(std::string_view text, std::size_t shown) {
    if (text.size() <= shown) return std::string(text);
    std::size_t cut = shown;
    // Never split a UTF-8 sequence: back off over continuation bytes.
    while (cut > 0 && is_continuation_byte(text[cut])) --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) +
           " characters)";
}

}  // namespace vemlor
