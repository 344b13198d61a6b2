/*
 * Redraws one status line on standard error: a bar where the total size is known, a running count
 * where it is 0.
 */
#include "progress.hpp"

#include <cstdio>

namespace vemlor::convert {

void Progress::update(long positions, std::size_t bytes) {
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    // Calls within 200 ms of the last drawing are dropped, so the final figures may not appear.
    if (now - last_ < std::chrono::milliseconds(200)) return;
    last_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const double rate = seconds > 0 ? static_cast<double>(positions) / seconds : 0;
    if (total_ > 0) {
        const double share = static_cast<double>(bytes) / static_cast<double>(total_);
        // With 50 of 200 bytes read, share is 0.25 and 7 marks are drawn, padded to 30 columns.
        const int filled = static_cast<int>(share * 30);
        std::fprintf(stderr, "\r[%-30.*s] %3.0f%%  %.0f positions/s", filled, "##############################",
                     share * 100, rate);
    } else {
        std::fprintf(stderr, "\r%ld positions, %.0f positions/s", positions, rate);
    }
    drawn_ = true;
}

void Progress::clear() const {
    if (drawn_) std::fputs("\r\033[K", stderr);
}

}  // namespace vemlor::convert
