#pragma once

// What the command-line programs need of the operating system, in one place:
// one implementation a system (platform_posix.cpp, platform_windows.cpp),
// nothing of it in the programs themselves. Names are UTF-8 on every system.

#include <cstddef>
#include <cstdint>
#include <string>

namespace vemlor::platform {

inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;

// Which standard descriptors were closed when the program started. Each is
// then opened on the null device, so that no file the program opens takes
// its number and gets output or messages meant for another. The standard
// streams then carry bytes unchanged (on Windows: no line-end translation, no
// stop at a Ctrl+Z byte, UTF-8 on the console). Called first thing in main.
struct ClosedStandardStreams {
    bool input = false;
    bool output = false;
    bool error = false;
};
ClosedStandardStreams reopen_closed_standard_streams();

[[nodiscard]] bool is_terminal(int descriptor);

// Whether two descriptors are the same terminal (a progress bar on one would
// mix with the rows on the other).
[[nodiscard]] bool same_terminal(int descriptor, int other);

// Which regular file a name or a descriptor is: its device and its number
// there (inode; volume and file index on Windows), so that an output that is
// an input is known before either is touched. Not `known` for anything else.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    bool known = false;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The regular file a name leads to, links followed; not known where there is none.
[[nodiscard]] FileIdentity identity_of(const std::string& name);

// A file to read, as found before reading it.
struct InputInfo {
    int error = 0;           // why it cannot be read (an errno value), or 0
    bool regular = false;    // a regular file; otherwise a pipe, a terminal or a device, where more may come later
    std::uint64_t size = 0;  // the size of a regular file
    FileIdentity identity;   // a regular file's
};
[[nodiscard]] InputInfo inspect_input(const std::string& name);
[[nodiscard]] InputInfo inspect_descriptor(int descriptor);

// Opens a file to read: its descriptor, or -1 with errno set.
[[nodiscard]] int open_input(const std::string& name);
void close_input(int descriptor);

// Reads at most `size` bytes, waiting only while none are there: the count,
// 0 at the end, or -1 with errno set.
[[nodiscard]] std::ptrdiff_t read_some(int descriptor, char* buffer, std::size_t size);

// Writes all of `size` bytes; false with errno set where it could not.
[[nodiscard]] bool write_all(int descriptor, const char* data, std::size_t size);

// The file an output goes to, written as the system's own tools write one:
// - a regular file is opened at once (so that one that cannot be written is
//   refused before anything is read), the rows go to a file with no name,
//   and only once the run has succeeded are they written over the file's
//   old bytes: the file keeps its inode, and with it its owner, mode, ACL,
//   extended attributes and other names (hard links), and a symbolic link
//   stays; a full disk is found before a byte has changed;
// - a name not yet taken is written to a temporary file beside it, which
//   takes its name only at commit(), with 0666 less the umask; a symbolic
//   link to a name not yet taken makes that file, removed again on failure;
// - anything else that can be written (a device, a FIFO, a terminal, the
//   program's own standard output) is opened and written directly;
// - a name that cannot be written (a folder, an empty name, a missing
//   folder, a read-only, append-only or immutable file, a link the system
//   will not follow) is refused at once.
// Links are followed only by the system itself, so its protections against
// links planted in shared folders apply. No temporary file outlives the
// program: a failure removes it, and so does every signal that ends a
// program, which then ends it as it would have (on Windows: Ctrl+C,
// Ctrl+Break and closing the console), and so does the program's exit. On
// Windows an existing file is replaced by ReplaceFileW, which keeps its
// attributes and permissions, once the data has reached the disk.
class OutputFile {
public:
    explicit OutputFile(const std::string& name);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Why the file cannot be written (an errno value), or 0; and, where the
    // errno value's text would not tell the user what to do, the reason in
    // full (a file flagged append-only or immutable), else empty.
    [[nodiscard]] int error() const { return error_; }
    [[nodiscard]] const std::string& reason() const { return reason_; }
    [[nodiscard]] int descriptor() const { return descriptor_; }

    // Gives the written file its name, or closes the one written directly:
    // 0, or an errno value once the temporary file is gone.
    [[nodiscard]] int commit();

    // Removes the temporary file, leaving the named one as it was.
    void discard();

private:
    void create_new(const std::string& name);

    int descriptor_ = -1;         // where the rows are written
    int target_descriptor_ = -1;  // the file written in place at commit(), or -1
    int error_ = 0;
    std::string reason_;
    std::string target_;     // the name that commit() gives the temporary file
    std::string temporary_;  // its name (or a file made through a link); empty when there is none
};

}  // namespace vemlor::platform
