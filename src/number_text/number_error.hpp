#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "notation/characters.hpp"  // shortened and quoted, which messages use

namespace vemlor {

// The ways a conversion can fail: a number rule, or a row refused before
// anything is written. Every failure a user can cause is one of these; the
// window shows its message and goes on.
enum class FailureKind {
    Overflow,       // a number outside the range its rule allows
    FloatingPoint,  // a computed number that is not finite
    NotAPosition,   // a field of the row to convert holds no part of a north-west position
};

// A failed number rule: which kind, and a message. The rules themselves say
// what went wrong with the number; the layer that knows which field it came
// from tells the user in the window's words.
class NumberError : public std::runtime_error {
public:
    NumberError(FailureKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}

    [[nodiscard]] FailureKind kind() const noexcept { return kind_; }

private:
    FailureKind kind_;
};

}  // namespace vemlor
