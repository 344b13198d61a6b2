// Runs a command on the given cores and writes its wall time, from start to
// end, in seconds to the microsecond, and its peak memory in KiB to a file:
// what GNU time's "%e %M" gives, at a precision that a run of a twentieth of
// a second needs, and with no other program started in between.
// Usage: time_run CORES OUTFILE COMMAND [ARGUMENT...]
// CORES: the cores' numbers, separated by commas, as 0,1 or 1.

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
    cpu_set_t set;
    CPU_ZERO(&set);
    int cores = 0;
    for (const char* core = argv[1]; *core != '\0';) {
        char* end = nullptr;
        const long number = std::strtol(core, &end, 10);
        if (end == core || number < 0 || number >= CPU_SETSIZE || (*end != ',' && *end != '\0')) {
            std::fprintf(stderr, "time_run: cores are numbers separated by commas, not '%s'\n", argv[1]);
            return 2;
        }
        CPU_SET(static_cast<std::size_t>(number), &set);
        ++cores;
        core = *end == ',' ? end + 1 : end;
    }
    if (cores == 0 || sched_setaffinity(0, sizeof set, &set) != 0) {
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
