// The window program on Windows: the system's own window over the behaviour.
// The build picks this file there, main.cpp with Qt elsewhere.

#include "win32/position_window.hpp"

#include <commctrl.h>
#include <objbase.h>

#include <cstdio>

#include "command_line.hpp"

namespace {

// A program for the windowed subsystem has no console of its own: --help
// and --version write to the one it was started from, where there is one
// and standard output was not redirected.
void write_to_starting_console() {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out != nullptr && out != INVALID_HANDLE_VALUE) return;
    if (AttachConsole(ATTACH_PARENT_PROCESS) == 0) return;
    std::FILE* ignored = nullptr;
    freopen_s(&ignored, "CONOUT$", "w", stdout);
}

}  // namespace

int main(int argc, char** argv) {
    write_to_starting_console();
    if (const auto status = vemlor::program::answer_options(argc, argv)) return *status;

    const INITCOMMONCONTROLSEX common_controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&common_controls);
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));

    int status = 0;
    {
        vemlor::win32::PositionWindow window(GetModuleHandleW(nullptr));
        window.show(SW_SHOWDEFAULT);
        status = vemlor::win32::run_message_loop(window);
    }
    if (com) CoUninitialize();
    return status;
}
