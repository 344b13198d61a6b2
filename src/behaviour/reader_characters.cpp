// The characters of a pasted text: letters, where a character stands, and how a message quotes a text.

#include "behaviour/reader_parts.hpp"

#include "number_text/number_text.hpp"

namespace vemlor::reading {

bool same_letters(std::string_view word, std::string_view lower_case) {
    if (word.size() != lower_case.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (lower(word[k]) != lower_case[k]) return false;
    }
    return true;
}

bool starts_with_letters(std::string_view text, std::string_view lower_case) {
    return text.size() >= lower_case.size() && same_letters(text.substr(0, lower_case.size()), lower_case);
}

// Characters from the start of the text up to byte k, plus those before it.
std::size_t characters_to(std::string_view text, std::size_t k, std::size_t before) {
    for (std::size_t b = 0; b < k; ++b) before += !is_continuation_byte(text[b]) ? 1U : 0U;
    return before;
}

[[noreturn]] void refuse(std::string message, std::size_t at) { throw Refused{{std::move(message), at}}; }

}  // namespace vemlor::reading
