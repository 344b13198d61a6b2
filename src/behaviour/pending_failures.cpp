/*
 * Queues failure messages in order of arrival until the host can show them as one notice. The host
 * adds failures, calls look until it answers Tell, then calls take, which resets the queue.
 */
#include "behaviour/pending_failures.hpp"

#include <algorithm>
#include <utility>

namespace vemlor {

void PendingFailures::add(const NumberError& failure) {
    if (const auto* refusal = dynamic_cast<const FieldRefusal*>(&failure); refusal != nullptr && !mend_) {
        mend_ = FieldMend{refusal->field(), refusal->part()};
    }
    add(std::string(failure.what()));
}

void PendingFailures::add(std::string message) {
    if (std::find(messages_.begin(), messages_.end(), message) == messages_.end()) {
        messages_.push_back(std::move(message));
    }
}

PendingFailures::Step PendingFailures::look(bool button_held, bool key_held) {
    if (messages_.empty()) return Step::Nothing;
    // Ten looks wait for a held key and the eleventh tells; a held button waits without limit.
    const bool waiting_for_key = key_held && key_waits_ < kKeyWaits;
    if (button_held || waiting_for_key) {
        if (waiting_for_key) ++key_waits_;
        return Step::Wait;
    }
    return Step::Tell;
}

Notice PendingFailures::take() {
    Notice notice;
    for (const std::string& message : messages_) notice.message += (notice.message.empty() ? "" : "\n\n") + message;
    // A moved-from optional would stay engaged and block the next refusal's field, so it is
    // exchanged for nullopt.
    notice.mend = std::exchange(mend_, std::nullopt);
    messages_.clear();
    key_waits_ = 0;
    return notice;
}

}  // namespace vemlor
