// The command-line programs' operating system on Linux and other POSIX
// systems.

#include <fcntl.h>
#if __has_include(<linux/fs.h>)
#include <linux/fs.h>
#endif
#include <sys/ioctl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform.hpp"

namespace vemlor::platform {
namespace {

// ---- The one temporary file a program may have, removed whatever ends it.

// Every signal whose default action ends the program and that a handler may
// catch; the faults (SIGSEGV and the like) are left to whatever reports them.
constexpr int kCleanedSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGPIPE, SIGQUIT, SIGALRM,
                                   SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGXFSZ, SIGXCPU};

// The signals above and the real-time ones, which end a program too.
sigset_t cleaned_signals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal_number : kCleanedSignals) sigaddset(&set, signal_number);
#ifdef SIGRTMIN
    for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) sigaddset(&set, signal_number);
#endif
    return set;
}

// Read by the signal handler: set only while those signals are held back.
const char* volatile g_temporary = nullptr;
std::string g_temporary_storage;

extern "C" void remove_temporary_and_end(int signal_number) {
    if (const char* path = g_temporary) unlink(path);
    // Then end as the signal would have: it is held back while this runs
    // and is delivered, with its default action, as this returns.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal_number, &fallback, nullptr);
    raise(signal_number);
}

extern "C" void remove_temporary_at_exit() {
    if (const char* path = g_temporary) unlink(path);
}

void install_cleanup_once() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    std::atexit(remove_temporary_at_exit);
    const sigset_t cleaned = cleaned_signals();
    for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
        if (sigismember(&cleaned, signal_number) != 1) continue;
        struct sigaction current {};
        sigaction(signal_number, nullptr, &current);
        if (current.sa_handler == SIG_IGN) continue;  // ignored by whoever started us (nohup): it stays so
        struct sigaction handler {};
        handler.sa_handler = remove_temporary_and_end;
        sigfillset(&handler.sa_mask);
        sigaction(signal_number, &handler, nullptr);
    }
}

// Holds the cleaned signals back while the temporary file's name changes.
class SignalsHeld {
public:
    SignalsHeld() {
        const sigset_t held = cleaned_signals();
        pthread_sigmask(SIG_BLOCK, &held, &before_);
    }
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_{};
};

// The standard descriptors that were closed at the start, now on the null
// device: /dev/stdout or /dev/fd/1 then leads nowhere the user meant.
bool g_closed_at_start[3] = {false, false, false};

// ---- Where an output name leads.

// How a name is written: refused; written directly, as the shell's > writes
// it (a device, a FIFO, a terminal, the program's own descriptors); a
// regular file written in place once the run has succeeded; or a new one.
enum class Way { Refused, Direct, InPlace, New };

struct Destination {
    Way way = Way::Refused;
    int error = 0;
    bool through_dangling_link = false;  // a new file, made where a link leads
};

// The folder a name is in, as given.
std::string folder_of(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
}

constexpr int kNotOwn = -2;

// Whether a name leads into /proc, as /dev/stdout leads to /proc/self/fd/1:
// the number of the descriptor it names (-1 for another /proc name), or
// kNotOwn. The links are read only to tell this; the file is opened by the
// kernel's own following of them.
int own_descriptor(std::string path) {
    for (int links = 0; links < 40; ++links) {
        char* real = realpath(folder_of(path).c_str(), nullptr);
        if (real == nullptr) return kNotOwn;
        const std::string folder(real);
        std::free(real);
        const std::size_t slash = path.rfind('/');
        const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
        if (folder == "/proc" || folder.starts_with("/proc/")) {
            const bool standard = folder.ends_with("/fd") && base.size() == 1 && base[0] >= '0' && base[0] <= '2';
            return standard ? base[0] - '0' : -1;
        }
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return kNotOwn;
        std::string target(static_cast<std::size_t>(info.st_size) + 1, '\0');
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0) return kNotOwn;
        target.resize(static_cast<std::size_t>(length));
        path = target.starts_with('/') ? target : folder + "/" + target;
    }
    return kNotOwn;
}

// Sorts out what a name is, following links only as the kernel follows them
// (stat, open), so that its protections against links planted in shared
// folders apply.
Destination resolve(const std::string& name) {
    if (name.empty()) return {Way::Refused, ENOENT, false};
    const std::size_t slash = name.rfind('/');
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    struct stat info {};
    if (base.empty() || base == "." || base == "..") {  // a folder's name
        if (stat(name.c_str(), &info) != 0) return {Way::Refused, errno, false};
        return {Way::Refused, S_ISDIR(info.st_mode) ? EISDIR : ENOTDIR, false};
    }
    // The process's own descriptors, as /dev/stdout and /dev/fd/N lead to:
    // written directly, whatever they are; one closed at the start leads
    // nowhere the user meant.
    if (const int own = own_descriptor(name); own != kNotOwn) {
        if (own >= 0 && own <= 2 && g_closed_at_start[own]) return {Way::Refused, EBADF, false};
        return {Way::Direct, 0, false};
    }
    if (stat(name.c_str(), &info) != 0) {
        if (errno != ENOENT) return {Way::Refused, errno, false};
        struct stat link {};
        const bool dangling = lstat(name.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
        return {Way::New, 0, dangling};
    }
    if (S_ISDIR(info.st_mode)) return {Way::Refused, EISDIR, false};
    return {S_ISREG(info.st_mode) ? Way::InPlace : Way::Direct, 0, false};
}

// Why a file that its mode lets be written cannot be: the flags that say so
// (where the system has them), with what to do; else empty.
std::string flags_refusing_writes(const std::string& name) {
#ifdef FS_IOC_GETFLAGS
    const int descriptor = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) return {};
    int flags = 0;
    const bool known = ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    close(descriptor);
    if (known && (flags & FS_IMMUTABLE_FL) != 0) {
        return "it is flagged immutable; remove the flag (chattr -i) or write to another file";
    }
    if (known && (flags & FS_APPEND_FL) != 0) {
        return "it is flagged append-only, so it cannot be replaced; remove the flag (chattr -a) or write to "
               "another file";
    }
#else
    static_cast<void>(name);
#endif
    return {};
}

int open_retrying(const char* path, int flags, mode_t mode = 0) {
    int descriptor = -1;
    do {
        descriptor = open(path, flags | O_CLOEXEC | O_NOCTTY, mode);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

// A file with no name, for the rows until the run has succeeded: in the
// output's folder where it may be written (the same disk), else in the
// temporary folder. Gone, whatever ends the program.
int unnamed_file(const std::string& near) {
    const char* temporary_folder = std::getenv("TMPDIR");
    if (temporary_folder == nullptr || *temporary_folder == '\0') temporary_folder = "/tmp";
    for (const std::string& folder : {folder_of(near), std::string(temporary_folder)}) {
#ifdef O_TMPFILE
        const int descriptor = open_retrying(folder.c_str(), O_RDWR | O_TMPFILE, 0600);
        if (descriptor >= 0) return descriptor;
#endif
        std::string name = folder + "/.vemlor-XXXXXX";
        const int named = mkostemp(name.data(), O_CLOEXEC);
        if (named >= 0) {
            unlink(name.c_str());
            return named;
        }
    }
    return -1;
}

// The path of an open file, as the kernel knows it.
std::string path_of(int descriptor) {
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    std::string path(4096, '\0');
    const ssize_t length = readlink(link.c_str(), path.data(), path.size());
    if (length <= 0) return {};
    path.resize(static_cast<std::size_t>(length));
    return path;
}

// Copies `size` bytes of `from` over the start of `to`, then cuts `to` to
// that size: 0 or an errno value. Room for the whole is asked for first, so
// that a full disk is found before a byte of `to` has changed.
int copy_over(int from, int to, off_t size) {
    const int reserved = posix_fallocate(to, 0, size);
    if (reserved == ENOSPC || reserved == EFBIG || reserved == EDQUOT) return reserved;
    std::vector<char> buffer(256 * 1024);
    for (off_t at = 0; at < size;) {
        const ssize_t got = pread(from, buffer.data(), buffer.size(), at);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return got < 0 ? errno : EIO;
        for (ssize_t put = 0; put < got;) {
            const ssize_t written = pwrite(to, buffer.data() + put, static_cast<std::size_t>(got - put), at + put);
            if (written < 0 && errno == EINTR) continue;
            if (written < 0) return errno;
            put += written;
        }
        at += got;
    }
    if (ftruncate(to, size) != 0 || fsync(to) != 0) return errno;
    return 0;
}

mode_t current_umask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

}  // namespace

ClosedStandardStreams reopen_closed_standard_streams() {
    bool closed[3] = {false, false, false};
    for (int descriptor = 0; descriptor < 3; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
        closed[descriptor] = true;
        const int opened = open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != descriptor) {
            dup2(opened, descriptor);
            close(opened);
        }
    }
    for (int descriptor = 0; descriptor < 3; ++descriptor) g_closed_at_start[descriptor] = closed[descriptor];
    return {closed[0], closed[1], closed[2]};
}

bool is_terminal(int descriptor) { return isatty(descriptor) != 0; }

bool same_terminal(int descriptor, int other) {
    struct stat first {};
    struct stat second {};
    return isatty(descriptor) != 0 && isatty(other) != 0 && fstat(descriptor, &first) == 0 &&
           fstat(other, &second) == 0 && first.st_rdev == second.st_rdev;
}

namespace {

FileIdentity identity_from(const struct stat& info) {
    if (!S_ISREG(info.st_mode)) return {};
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino), true};
}

}  // namespace

FileIdentity identity_of(const std::string& name) {
    struct stat info {};
    if (stat(name.c_str(), &info) != 0) return {};
    return identity_from(info);
}

InputInfo inspect_descriptor(int descriptor) {
    struct stat info {};
    if (fstat(descriptor, &info) != 0) return {errno, false, 0, {}};
    if (S_ISDIR(info.st_mode)) return {EISDIR, false, 0, {}};
    const bool regular = S_ISREG(info.st_mode);
    return {0, regular, regular ? static_cast<std::uint64_t>(info.st_size) : 0, identity_from(info)};
}

InputInfo inspect_input(const std::string& name) {
    struct stat info {};
    if (stat(name.c_str(), &info) != 0) return {errno, false, 0, {}};
    if (S_ISDIR(info.st_mode)) return {EISDIR, false, 0, {}};
    if (access(name.c_str(), R_OK) != 0) return {errno, false, 0, {}};
    const bool regular = S_ISREG(info.st_mode);
    return {0, regular, regular ? static_cast<std::uint64_t>(info.st_size) : 0, identity_from(info)};
}

int open_input(const std::string& name) {
    int descriptor = -1;
    do {
        descriptor = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

void close_input(int descriptor) { close(descriptor); }

std::ptrdiff_t read_some(int descriptor, char* buffer, std::size_t size) {
    while (true) {
        const ssize_t got = read(descriptor, buffer, size);
        if (got >= 0 || errno != EINTR) return got;
    }
}

bool write_all(int descriptor, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(descriptor, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

OutputFile::OutputFile(const std::string& name) {
    const Destination destination = resolve(name);
    switch (destination.way) {
        case Way::Refused:
            error_ = destination.error;
            return;
        case Way::Direct:  // as the shell's > opens it
            descriptor_ = open_retrying(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            if (descriptor_ < 0) error_ = errno;
            return;
        case Way::InPlace:
            // Opened now, so that a file that cannot be written (read-only,
            // append-only, immutable, a link the kernel will not follow) is
            // refused before anything is read; kept open, so that it is the
            // file written at the end whatever its name then leads to.
            target_descriptor_ = open_retrying(name.c_str(), O_WRONLY);
            break;
        case Way::New:
            if (destination.through_dangling_link) {
                // Made where the link leads, by the kernel's following of
                // it; removed again if the run fails.
                install_cleanup_once();
                const SignalsHeld held;
                target_descriptor_ = open_retrying(name.c_str(), O_WRONLY | O_CREAT, 0666);
                if (target_descriptor_ >= 0) {
                    temporary_ = path_of(target_descriptor_);
                    g_temporary_storage = temporary_;
                    g_temporary = g_temporary_storage.c_str();
                }
                break;
            }
            create_new(name);
            return;
    }
    if (target_descriptor_ < 0) {
        error_ = errno;
        if (error_ == EPERM) reason_ = flags_refusing_writes(name);
        return;
    }
    descriptor_ = unnamed_file(name);
    if (descriptor_ < 0) {
        error_ = errno;
        discard();
    }
}

// A name not yet taken: a temporary file beside it, short-named so that any
// name that fits the folder fits it, takes the name at commit(); 0666 less
// the umask, as a new file gets.
void OutputFile::create_new(const std::string& name) {
    install_cleanup_once();
    const SignalsHeld held;
    std::string temporary = folder_of(name) + "/.vemlor-XXXXXX";
    descriptor_ = mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor_ < 0) {
        error_ = errno;
        return;
    }
    target_ = name;
    temporary_ = temporary;
    g_temporary_storage = temporary;
    g_temporary = g_temporary_storage.c_str();
    if (fchmod(descriptor_, 0666 & ~current_umask()) != 0) {
        error_ = errno;
        discard();
    }
}

OutputFile::~OutputFile() {
    if (!temporary_.empty() || target_descriptor_ >= 0) {
        discard();
    } else if (descriptor_ >= 0) {
        close(descriptor_);
    }
}

int OutputFile::commit() {
    if (target_descriptor_ >= 0) {  // in place: the rows over the file's old bytes, its inode and all it carries kept
        const off_t size = lseek(descriptor_, 0, SEEK_CUR);
        int error = size < 0 ? errno : 0;
        {
            const SignalsHeld held;  // an interrupted copy would leave the file half written
            if (error == 0) error = copy_over(descriptor_, target_descriptor_, size);
            if (close(std::exchange(target_descriptor_, -1)) != 0 && error == 0) error = errno;
            if (error == 0) {
                g_temporary = nullptr;  // a file made through a link is now the output
                temporary_.clear();
            }
        }
        discard();
        return error;
    }
    if (temporary_.empty()) {
        const int descriptor = std::exchange(descriptor_, -1);
        return close(descriptor) == 0 ? 0 : errno;
    }
    if (fsync(descriptor_) != 0 || close(std::exchange(descriptor_, -1)) != 0) {
        const int error = errno;
        discard();
        return error;
    }
    const SignalsHeld held;
    const int error = std::rename(temporary_.c_str(), target_.c_str()) == 0 ? 0 : errno;
    if (error != 0) unlink(temporary_.c_str());
    g_temporary = nullptr;
    temporary_.clear();
    return error;
}

void OutputFile::discard() {
    if (descriptor_ >= 0) close(std::exchange(descriptor_, -1));
    if (target_descriptor_ >= 0) close(std::exchange(target_descriptor_, -1));
    if (temporary_.empty()) return;
    const SignalsHeld held;
    unlink(temporary_.c_str());
    g_temporary = nullptr;
    temporary_.clear();
}

}  // namespace vemlor::platform
