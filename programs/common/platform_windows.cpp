// The command-line programs' operating system on Windows. Descriptors are the
// C runtime's, over handles opened with the wide (UTF-16) calls, so that any
// UTF-8 name reaches the file system whole.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform.hpp"

namespace vemlor::platform {
namespace {

// errno for a system error code, as the messages name it.
int errno_from(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_PATHNAME:
        case ERROR_DIRECTORY: return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT: return EACCES;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return ENOSPC;
        case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA: return EPIPE;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY: return ENOMEM;
        default: return EIO;
    }
}

int last_errno() { return errno_from(GetLastError()); }

// A UTF-8 name in UTF-16; bytes that are no UTF-8 are read in the active
// code page, as the narrow calls would.
std::wstring wide(const std::string& text) {
    for (UINT code_page : {UINT{CP_UTF8}, UINT{CP_ACP}}) {
        const DWORD flags = code_page == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
        const int length =
            MultiByteToWideChar(code_page, flags, text.data(), static_cast<int>(text.size()), nullptr, 0);
        if (length <= 0 && !text.empty()) continue;
        std::wstring result(static_cast<std::size_t>(length), L'\0');
        MultiByteToWideChar(code_page, flags, text.data(), static_cast<int>(text.size()), result.data(), length);
        return result;
    }
    return {};
}

std::string narrow(const std::wstring& text) {
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) {
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), length, nullptr,
                            nullptr);
    }
    return result;
}

HANDLE handle_of(int descriptor) { return reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)); }

// ---- The one temporary file a program may have, removed whatever ends it.

CRITICAL_SECTION g_temporary_lock;
std::wstring g_temporary;  // empty when there is none

void forget_temporary(bool remove) {
    EnterCriticalSection(&g_temporary_lock);
    if (remove && !g_temporary.empty()) DeleteFileW(g_temporary.c_str());
    g_temporary.clear();
    LeaveCriticalSection(&g_temporary_lock);
}

// Ctrl+C, Ctrl+Break, closing the console, logging off: the temporary file
// goes (it is open with FILE_SHARE_DELETE, so it goes at the latest as the
// process ends), then the system's own handling ends the program.
BOOL WINAPI remove_temporary_on_console_event(DWORD) {
    forget_temporary(true);
    return FALSE;
}

// At the program's exit. After a console event has ended the program
// mid-commit, the lock may belong to a thread that is gone: the event's
// handler has removed the file already, so it is then left be.
extern "C" void remove_temporary_at_exit() {
    if (TryEnterCriticalSection(&g_temporary_lock) == 0) return;
    if (!g_temporary.empty()) DeleteFileW(g_temporary.c_str());
    g_temporary.clear();
    LeaveCriticalSection(&g_temporary_lock);
}

void install_cleanup_once() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    InitializeCriticalSection(&g_temporary_lock);
    std::atexit(remove_temporary_at_exit);
    SetConsoleCtrlHandler(remove_temporary_on_console_event, TRUE);
}

// ---- Where an output name leads.

struct Destination {
    enum class Kind { Refused, Replace, Direct } kind = Kind::Refused;
    int error = 0;
    std::wstring path;  // the file to replace or create, or the device to write
};

Destination refused(int error) { return {Destination::Kind::Refused, error, {}}; }

bool ends_with_separator(const std::wstring& path) {
    return !path.empty() && (path.back() == L'\\' || path.back() == L'/' || path.back() == L':');
}

// The file a link leads to, by the system's own resolution; the name itself
// where it is no link.
std::wstring followed(const std::wstring& path, DWORD attributes) {
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return path;
    const HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return path;
    std::wstring target(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(file, target.data(), static_cast<DWORD>(target.size()), VOLUME_NAME_DOS);
    if (length >= target.size()) {
        target.resize(length + 1);
        length = GetFinalPathNameByHandleW(file, target.data(), static_cast<DWORD>(target.size()), VOLUME_NAME_DOS);
    }
    CloseHandle(file);
    if (length == 0 || length >= target.size()) return path;
    target.resize(length);
    return target;
}

Destination resolve(const std::string& name) {
    if (name.empty()) return refused(ENOENT);
    const std::wstring path = wide(name);
    if (ends_with_separator(path)) {  // a folder's name
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) return refused(last_errno());
        return refused((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EISDIR : ENOTDIR);
    }
    // A console, NUL, a pipe or another device: written directly. (Asked for
    // write access, as a console opens only so.)
    const HANDLE existing =
        CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (existing != INVALID_HANDLE_VALUE) {
        const DWORD type = GetFileType(existing);
        CloseHandle(existing);
        if (type != FILE_TYPE_DISK) return {Destination::Kind::Direct, 0, path};
    }
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        // A new file, in a folder that is there.
        if (error == ERROR_FILE_NOT_FOUND) return {Destination::Kind::Replace, 0, path};
        return refused(errno_from(error));
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return refused(EISDIR);
    const std::wstring target = followed(path, attributes);
    const DWORD target_attributes = target == path ? attributes : GetFileAttributesW(target.c_str());
    if (target_attributes != INVALID_FILE_ATTRIBUTES) {
        if ((target_attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return refused(EISDIR);
        if ((target_attributes & FILE_ATTRIBUTE_READONLY) != 0) return refused(EACCES);  // made read-only by its owner
    }
    return {Destination::Kind::Replace, 0, target};
}

// A name beside `target` that no file has, short, so that any name that fits
// the folder fits it: created, opened to write.
HANDLE create_temporary(const std::wstring& target, std::wstring& name) {
    static unsigned counter = 0;
    const std::size_t separator = target.find_last_of(L"\\/:");
    const std::wstring folder = separator == std::wstring::npos ? std::wstring() : target.substr(0, separator + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const unsigned long long tag = (static_cast<unsigned long long>(GetCurrentProcessId()) << 20) ^
                                       (GetTickCount64() << 8) ^ (counter++ * 2654435761u);
        wchar_t suffix[32];
        swprintf(suffix, 32, L".vemlor-%06llx", tag & 0xFFFFFFull);
        name = folder + suffix;
        const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
}

// A handle the program was given: not none (-1, or -2 where a program has no
// console), and one that the system knows.
bool is_open(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE || handle == reinterpret_cast<HANDLE>(-2) || handle == nullptr) return false;
    SetLastError(NO_ERROR);
    return GetFileType(handle) != FILE_TYPE_UNKNOWN || GetLastError() == NO_ERROR;
}

}  // namespace

ClosedStandardStreams reopen_closed_standard_streams() {
    bool closed[3] = {false, false, false};
    for (int descriptor = 0; descriptor < 3; ++descriptor) {
        if (is_open(handle_of(descriptor))) continue;
        closed[descriptor] = true;
        const int opened = _wopen(L"NUL", (descriptor == 0 ? _O_RDONLY : _O_WRONLY) | _O_BINARY);
        if (opened >= 0 && opened != descriptor) {
            _dup2(opened, descriptor);
            _close(opened);
        }
    }
    // Text mode would write "\r\r\n" for the CRLF the programs write
    // themselves, and end an input at its first Ctrl+Z byte.
    for (int descriptor = 0; descriptor < 3; ++descriptor) _setmode(descriptor, _O_BINARY);
    // Messages and rows are UTF-8; a console shows them so. The programs'
    // manifest makes UTF-8 the code page of file names and arguments too.
    SetConsoleOutputCP(CP_UTF8);
    // The progress bar redraws its line with terminal escape sequences,
    // which a console follows only when asked to.
    DWORD mode = 0;
    const HANDLE error = handle_of(kStandardError);
    if (GetConsoleMode(error, &mode) != 0) SetConsoleMode(error, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
    return {closed[0], closed[1], closed[2]};
}

// A console, not merely a character device (NUL is one too).
bool is_terminal(int descriptor) {
    DWORD mode = 0;
    return GetConsoleMode(handle_of(descriptor), &mode) != 0;
}

// A program has one console: two descriptors on consoles are on it.
bool same_terminal(int descriptor, int other) { return is_terminal(descriptor) && is_terminal(other); }

namespace {

FileIdentity identity_from(const BY_HANDLE_FILE_INFORMATION& info) {
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return {};
    return {info.dwVolumeSerialNumber, (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow,
            true};
}

}  // namespace

FileIdentity identity_of(const std::string& name) {
    if (name.empty()) return {};
    const HANDLE file = CreateFileW(wide(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    BY_HANDLE_FILE_INFORMATION info{};
    const bool disk_file = GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) != 0;
    CloseHandle(file);
    return disk_file ? identity_from(info) : FileIdentity{};
}

InputInfo inspect_descriptor(int descriptor) {
    const HANDLE handle = handle_of(descriptor);
    if (handle == INVALID_HANDLE_VALUE) return {EBADF, false, 0, {}};
    if (GetFileType(handle) != FILE_TYPE_DISK) return {0, false, 0, {}};
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(handle, &info) != 0;
    if (known && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return {EISDIR, false, 0, {}};
    // A handle given to read or write only may not read its attributes
    // (wine's for a redirected file): its size is then all it tells, and the
    // file's name the rest.
    LARGE_INTEGER size{};
    if (GetFileSizeEx(handle, &size) == 0) return {0, false, 0, {}};  // read as a stream, which it may still be
    FileIdentity identity = known ? identity_from(info) : FileIdentity{};
    if (!known) {
        std::wstring path(MAX_PATH, L'\0');
        DWORD length = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), VOLUME_NAME_DOS);
        if (length >= path.size()) {
            path.resize(length + 1);
            length = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), VOLUME_NAME_DOS);
        }
        if (length > 0 && length < path.size()) {
            path.resize(length);
            identity = identity_of(narrow(path));
        }
    }
    return {0, true, static_cast<std::uint64_t>(size.QuadPart), identity};
}

InputInfo inspect_input(const std::string& name) {
    if (name.empty()) return {ENOENT, false, 0, {}};
    // Opened as it will be read, so that a file that cannot be read says so
    // here; a folder opens only with backup semantics, and then says what it is.
    const HANDLE file = CreateFileW(wide(name).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {last_errno(), false, 0, {}};
    InputInfo result{0, false, 0, {}};
    if (GetFileType(file) == FILE_TYPE_DISK) {
        BY_HANDLE_FILE_INFORMATION info{};
        if (GetFileInformationByHandle(file, &info) == 0) {
            result.error = last_errno();
        } else if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            result.error = EISDIR;
        } else {
            result.regular = true;
            result.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
            result.identity = identity_from(info);
        }
    }
    CloseHandle(file);
    return result;
}

int open_input(const std::string& name) {
    return _wopen(wide(name).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

void close_input(int descriptor) { _close(descriptor); }

std::ptrdiff_t read_some(int descriptor, char* buffer, std::size_t size) {
    const unsigned count = size > INT_MAX ? INT_MAX : static_cast<unsigned>(size);
    return _read(descriptor, buffer, count);
}

bool write_all(int descriptor, const char* data, std::size_t size) {
    while (size > 0) {
        const unsigned count = size > INT_MAX ? INT_MAX : static_cast<unsigned>(size);
        const int written = _write(descriptor, data, count);
        if (written < 0) return false;
        if (written == 0) {  // a full disk, which _write does not always name
            errno = ENOSPC;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

OutputFile::OutputFile(const std::string& name) {
    const Destination destination = resolve(name);
    if (destination.kind == Destination::Kind::Refused) {
        error_ = destination.error;
        return;
    }
    if (destination.kind == Destination::Kind::Direct) {
        descriptor_ = _wopen(destination.path.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
        if (descriptor_ < 0) error_ = errno;
        return;
    }

    install_cleanup_once();
    std::wstring temporary;
    EnterCriticalSection(&g_temporary_lock);
    const HANDLE file = create_temporary(destination.path, temporary);
    const int error = file == INVALID_HANDLE_VALUE ? last_errno() : 0;
    if (file != INVALID_HANDLE_VALUE) g_temporary = temporary;
    LeaveCriticalSection(&g_temporary_lock);
    if (file == INVALID_HANDLE_VALUE) {
        error_ = error;
        return;
    }
    descriptor_ = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
    if (descriptor_ < 0) {
        error_ = errno;
        CloseHandle(file);
        forget_temporary(true);
        return;
    }
    target_ = narrow(destination.path);
    temporary_ = narrow(temporary);
}

OutputFile::~OutputFile() {
    if (!temporary_.empty()) {
        discard();
    } else if (descriptor_ >= 0) {
        _close(descriptor_);
    }
}

int OutputFile::commit() {
    if (temporary_.empty()) {
        const int descriptor = std::exchange(descriptor_, -1);
        return _close(descriptor) == 0 ? 0 : errno;
    }
    // _commit is FlushFileBuffers: the data on the disk before the name.
    if (_commit(descriptor_) != 0 || _close(std::exchange(descriptor_, -1)) != 0) {
        const int error = errno;
        discard();
        return error;
    }
    EnterCriticalSection(&g_temporary_lock);
    // An existing file is replaced by ReplaceFileW, which keeps its
    // attributes, its permissions and its other streams; a new name, or a
    // file it cannot replace so, is taken by a move (rename() would refuse a
    // name that is taken).
    const std::wstring temporary = wide(temporary_);
    const std::wstring target = wide(target_);
    const bool moved =
        (GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES &&
         ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                      REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr) != 0) ||
        MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    const int error = moved ? 0 : last_errno();
    if (!moved) DeleteFileW(temporary.c_str());
    g_temporary.clear();
    LeaveCriticalSection(&g_temporary_lock);
    temporary_.clear();
    return error;
}

void OutputFile::discard() {
    if (descriptor_ >= 0) _close(std::exchange(descriptor_, -1));
    if (temporary_.empty()) return;
    forget_temporary(true);
    temporary_.clear();
}

}  // namespace vemlor::platform
