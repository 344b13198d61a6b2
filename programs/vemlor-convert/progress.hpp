#pragma once

// A progress bar on standard error, drawn only where it is a terminal of
// its own (not the one the rows go to): percent and positions a second, or
// the count where the size is unknown; redrawn a few times a second.

#include <chrono>
#include <cstddef>

namespace vemlor::convert {

class Progress {
public:
    // `total_bytes`: the input's size, 0 where it is unknown (a pipe).
    Progress(bool shown, std::size_t total_bytes) : shown_(shown), total_(total_bytes) {}

    // Redraws the bar where it was last drawn long enough ago, after
    // `positions` lines and `bytes` read.
    void update(long positions, std::size_t bytes);

    // Takes the bar off the line, before a message or at the end.
    void clear() const;

private:
    bool shown_;
    std::size_t total_;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point last_ = start_;
};

}  // namespace vemlor::convert
