#include "platform.hpp"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>

namespace vemlor::platform {

void prepare_standard_streams() {
    // Text mode would write "\r\r\n" for the CRLF the programs write
    // themselves, and end a file read at its first Ctrl+Z byte.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // Messages and rows are UTF-8; a console shows them so. The programs'
    // manifest makes UTF-8 the code page of file names and arguments too.
    SetConsoleOutputCP(CP_UTF8);
    // The progress bar redraws its line with terminal escape sequences,
    // which a console follows only when asked to.
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(error, &mode) != 0) SetConsoleMode(error, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

bool flush_to_disk(std::FILE* file) { return std::fflush(file) == 0 && _commit(_fileno(file)) == 0; }

bool replace_file(const std::string& from, const std::string& to) {
    // rename() refuses a name that is taken.
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) return true;
    switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: errno = ENOENT; break;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION: errno = EACCES; break;
        case ERROR_DISK_FULL: errno = ENOSPC; break;
        default: errno = EIO; break;
    }
    return false;
}

}  // namespace vemlor::platform
