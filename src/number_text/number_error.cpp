#include "number_text/number_error.hpp"

namespace vemlor {
namespace {

std::string compose(FailureKind kind, const std::string& subject, const std::string& problem) {
    const char* title = kind == FailureKind::Overflow ? "Overflow" : "Floating-point error";
    return std::string(title) + ": " + subject + " " + problem + ".";
}

}  // namespace

NumberError::NumberError(FailureKind kind, std::string subject, std::string problem)
    : std::runtime_error(compose(kind, subject, problem)),
      kind_(kind),
      subject_(std::move(subject)),
      problem_(std::move(problem)) {}

NumberError NumberError::about(std::string subject) const {
    return NumberError(kind_, std::move(subject), problem_);
}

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
