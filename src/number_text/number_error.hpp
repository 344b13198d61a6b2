#pragma once

#include <stdexcept>
#include <string>

namespace vemlor {

// The two ways a number rule can fail. Every failure a user can cause is one
// of these; the window shows its message and goes on.
enum class FailureKind {
    Overflow,       // a number outside the range its rule allows
    FloatingPoint,  // a computed number that is not finite
};

// A failed number rule: which kind, what it was about ("DMm latitude minutes
// (Text8)") and what went wrong ("round to 40000, outside ...").
class NumberError : public std::runtime_error {
public:
    NumberError(FailureKind kind, std::string subject, std::string problem);

    [[nodiscard]] FailureKind kind() const noexcept { return kind_; }
    [[nodiscard]] const std::string& subject() const noexcept { return subject_; }
    [[nodiscard]] const std::string& problem() const noexcept { return problem_; }

    // The same failure, told about a named subject.
    [[nodiscard]] NumberError about(std::string subject) const;

private:
    FailureKind kind_;
    std::string subject_;
    std::string problem_;
};

// A long text shortened for a message: its first characters and an ellipsis.
[[nodiscard]] std::string shortened(std::string_view text);

}  // namespace vemlor
