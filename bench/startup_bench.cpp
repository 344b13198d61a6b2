// Start-up of the program's window against a bare Qt window of the same size:
// runs both probes in turn, many times, and reports the median wall time from
// start to first paint and the median peak memory, with their ratios.
// Usage: startup_bench WINDOW_PROBE BARE_PROBE [RUNS]

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Run {
    double milliseconds;
    long peak_kib;
};

bool run_once(const char* program, Run& run) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return false;
    run.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.peak_kib = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

template <typename T>
T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: startup_bench WINDOW_PROBE BARE_PROBE [RUNS]\n", stderr);
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 15;
    std::vector<double> window_ms, bare_ms;
    std::vector<long> window_kib, bare_kib;
    Run run{};
    // One warm-up each, so that both start from a warm file cache.
    if (!run_once(argv[1], run) || !run_once(argv[2], run)) {
        std::fputs("startup_bench: a probe failed to start or to end cleanly\n", stderr);
        return 1;
    }
    for (int i = 0; i < runs; ++i) {
        if (!run_once(argv[1], run)) return 1;
        window_ms.push_back(run.milliseconds);
        window_kib.push_back(run.peak_kib);
        if (!run_once(argv[2], run)) return 1;
        bare_ms.push_back(run.milliseconds);
        bare_kib.push_back(run.peak_kib);
    }
    const double ms_w = median(window_ms), ms_b = median(bare_ms);
    const long kib_w = median(window_kib), kib_b = median(bare_kib);
    std::printf("start-up to first paint: window %.1f ms, bare window %.1f ms, ratio %.2f (goal 1.20)\n", ms_w,
                ms_b, ms_w / ms_b);
    std::printf("peak memory:             window %ld KiB, bare window %ld KiB, ratio %.2f (goal 1.20)\n", kib_w,
                kib_b, static_cast<double>(kib_w) / static_cast<double>(kib_b));
    return 0;
}
