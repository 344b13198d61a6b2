#pragma once

// Texts the programs print that may hold what the user typed: on a terminal
// they must not act as control sequences, and in a CSV file they must stay
// valid UTF-8.

#include <string>
#include <string_view>

namespace vemlor {

// The text with every control character and every byte that is not part of
// valid UTF-8 shown as an escape: \0, \t, \n, \r, \x1b, \xff, \u0085.
[[nodiscard]] std::string printable(std::string_view text);

// A message for the user, safe to print: each text it quotes between “ and ”
// shortened, the whole kept to a sensible length, then made printable.
[[nodiscard]] std::string printable_message(std::string_view message);

// Whether the text is valid UTF-8 (no overlong forms, no surrogates).
[[nodiscard]] bool is_valid_utf8(std::string_view text);

// The text with each byte that is not part of valid UTF-8 replaced by the
// replacement character U+FFFD, and everything else kept.
[[nodiscard]] std::string valid_utf8(std::string_view text);

}  // namespace vemlor
