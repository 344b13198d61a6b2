/*
 * Words the messages for range faults: reasons start in lower case to follow other words, and
 * as_sentence capitalises one that stands alone.
 */
#include "notation/limits.hpp"

namespace vemlor {

std::string_view beyond_range(Part part, bool latitude) noexcept {
    // Each branch returns a view of a string literal, so the result outlives the call.
    switch (part) {
        case Part::Minutes: return "minutes stay below 60, as 60 minutes make a degree.";
        case Part::Seconds: return "seconds stay below 60, as 60 seconds make a minute.";
        // Both fall out to the return below, where the half decides the range.
        case Part::Degrees:
        case Part::Whole: break;
    }
    return latitude ? "a latitude lies from 0 to 90 degrees." : "a longitude lies from 0 to 180 degrees.";
}

std::string past_the_limit(bool latitude) {
    return latitude ? "takes the latitude beyond 90 degrees." : "takes the longitude beyond 180 degrees.";
}

std::string zero_at_the_limit(bool latitude, std::string_view verb, bool with_seconds) {
    return std::string(latitude ? "At 90 degrees, " : "At 180 degrees, ") + std::string(verb) +
           (with_seconds ? " 0 minutes and 0 seconds." : " 0 minutes.");
}

std::string as_sentence(std::string_view reason) {
    std::string sentence(reason);
    // Only a to z change; an empty reason or a leading digit stays as is.
    if (!sentence.empty() && sentence[0] >= 'a' && sentence[0] <= 'z') sentence[0] = static_cast<char>(sentence[0] - 'a' + 'A');
    return sentence;
}

}  // namespace vemlor
