// Runs a command on the first CORES cores and writes its wall time, from
// start to end, in seconds to the microsecond, and its peak memory in KiB to
// a file: what GNU time's "%e %M" gives, at a precision that a run of a
// twentieth of a second needs, and with no other program started in between.
// Usage: time_run CORES OUTFILE COMMAND [ARGUMENT...]

#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: time_run CORES OUTFILE COMMAND [ARGUMENT...]\n", stderr);
        return 2;
    }
    const int cores = std::atoi(argv[1]);
    cpu_set_t set;
    CPU_ZERO(&set);
    for (std::size_t core = 0; core < static_cast<std::size_t>(cores > 0 ? cores : 0); ++core) CPU_SET(core, &set);
    if (cores < 1 || sched_setaffinity(0, sizeof set, &set) != 0) {
        std::perror("time_run: cores");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("time_run: fork");
        return 2;
    }
    if (child == 0) {
        execvp(argv[3], argv + 3);
        std::perror(argv[3]);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        std::perror("time_run: wait");
        return 2;
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::FILE* out = std::fopen(argv[2], "w");
    if (out == nullptr) {
        std::perror(argv[2]);
        return 2;
    }
    std::fprintf(out, "%.6f %ld\n", seconds.count(), usage.ru_maxrss);
    std::fclose(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
