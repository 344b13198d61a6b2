#pragma once

// The window program's options, the same on every system: --help and
// --version answer and end without opening a window.

#include <cstdio>
#include <optional>
#include <string_view>

namespace vemlor::program {

inline constexpr const char* kUsage =
    "Usage: vemlor [OPTION]\n"
    "Opens the Vemlor window: type a position (latitude north, longitude west) into\n"
    "one row, in degrees-minutes-seconds, degrees and decimal minutes, or decimal\n"
    "degrees, press that row's convert button, and the other rows and the route\n"
    "code are filled. Ctrl+Shift+V pastes a position, Ctrl+Shift+C copies the\n"
    "route code. To convert files of positions, see vemlor-convert --help.\n"
    "\n"
    "  -h, --help     show this help and end\n"
    "  -V, --version  show the version and end\n";

// The exit status where an option has been answered; nothing where the
// window is to open.
[[nodiscard]] inline std::optional<int> answer_options(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "-V" || arg == "--version") {
            std::printf("vemlor %s\n", VEMLOR_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}

}  // namespace vemlor::program
