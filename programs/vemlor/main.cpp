/*
 * Answers the command-line options first, then checks for a display, and only then starts Qt and
 * runs its event loop, whose result is the exit status.
 */
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "command_line.hpp"
#include "qt/position_window.hpp"

namespace {

bool has_display() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // One variable that is set and not empty is enough; whether the display can be reached is not
    // tested.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
#else
    return true;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    // These need no display.
    if (const auto status = vemlor::program::answer_options(argc, argv)) return *status;
    // Must come before QApplication, which aborts the process where it finds no display.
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
