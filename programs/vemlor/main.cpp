#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "qt/position_window.hpp"

namespace {

bool has_display() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
#else
    return true;
#endif
}

constexpr const char* kUsage =
    "Usage: vemlor [OPTION]\n"
    "Opens the Vemlor window: type a position (latitude north, longitude west) into\n"
    "one row, in degrees-minutes-seconds, degrees and decimal minutes, or decimal\n"
    "degrees, press that row's convert button, and the other rows and the route\n"
    "code are filled. Ctrl+Shift+V pastes a position, Ctrl+Shift+C copies the\n"
    "route code. To convert files of positions, see vemlor-convert(1).\n"
    "\n"
    "  -h, --help     show this help and end\n"
    "  -V, --version  show the version and end\n";

}  // namespace

int main(int argc, char** argv) {
    // These need no display.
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
    if (!has_display()) {
        std::fputs("vemlor: needs a graphical session (no DISPLAY or WAYLAND_DISPLAY is set); "
                   "without a screen, run it under Xvfb: xvfb-run vemlor\n",
                   stderr);
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vemlor"));
    QApplication::setApplicationVersion(QStringLiteral(VEMLOR_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("vemlor"));

    vemlor::PositionWindow window;
    window.show();
    return QApplication::exec();
}
