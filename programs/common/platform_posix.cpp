// The command-line programs' operating system on Linux and other POSIX
// systems.

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>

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

struct Destination {
    enum class Kind { Refused, Replace, Direct } kind = Kind::Refused;
    int error = 0;
    std::string path;  // the regular file to replace, or the name to create
    bool exists = false;
    struct stat info {};
};

Destination refused(int error) { return {Destination::Kind::Refused, error, {}, false, {}}; }

std::string real_folder(const std::string& folder, int& error) {
    char* real = realpath(folder.c_str(), nullptr);
    if (real == nullptr) {
        error = errno;
        return {};
    }
    std::string result(real);
    std::free(real);
    return result;
}

// Follows symbolic links one at a time, so that a link to a name not yet
// taken leads to that name, and sorts out what the name ends on.
Destination resolve(const std::string& name) {
    if (name.empty()) return refused(ENOENT);
    std::string path = name;
    for (int links = 0; links < 40; ++links) {
        const std::size_t slash = path.rfind('/');
        const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
        if (base.empty() || base == "." || base == "..") {  // a folder's name
            struct stat info {};
            if (stat(path.c_str(), &info) != 0) return refused(errno);
            return refused(S_ISDIR(info.st_mode) ? EISDIR : ENOTDIR);
        }
        const std::string folder_name = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
        int error = 0;
        const std::string folder = real_folder(folder_name, error);
        if (folder.empty()) return refused(error);
        // The process's own descriptors, as /dev/stdout and /dev/fd/N lead
        // to: written directly, whatever they are.
        if (folder == "/proc" || folder.starts_with("/proc/")) {
            if (folder.ends_with("/fd") && base.size() == 1 && base[0] >= '0' && base[0] <= '2' &&
                g_closed_at_start[base[0] - '0']) {
                return refused(EBADF);
            }
            return {Destination::Kind::Direct, 0, name, true, {}};
        }
        path = (folder == "/" ? std::string() : folder) + "/" + base;

        Destination found;
        found.path = path;
        if (lstat(path.c_str(), &found.info) != 0) {
            if (errno != ENOENT) return refused(errno);
            found.kind = Destination::Kind::Replace;  // a new file
            return found;
        }
        found.exists = true;
        if (S_ISLNK(found.info.st_mode)) {
            std::string target(static_cast<std::size_t>(found.info.st_size) + 1, '\0');
            const ssize_t length = readlink(path.c_str(), target.data(), target.size());
            if (length < 0) return refused(errno);
            target.resize(static_cast<std::size_t>(length));
            path = target.starts_with('/') ? target : folder + "/" + target;
            continue;
        }
        if (S_ISDIR(found.info.st_mode)) return refused(EISDIR);
        if (!S_ISREG(found.info.st_mode)) {
            found.kind = Destination::Kind::Direct;
            found.path = name;
            return found;
        }
        if (access(path.c_str(), W_OK) != 0) return refused(errno);  // a file its owner made read-only
        found.kind = Destination::Kind::Replace;
        return found;
    }
    return refused(ELOOP);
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
    if (destination.kind == Destination::Kind::Refused) {
        error_ = destination.error;
        return;
    }
    if (destination.kind == Destination::Kind::Direct) {
        // As the shell's > opens it.
        do {
            descriptor_ = open(destination.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        } while (descriptor_ < 0 && errno == EINTR);
        if (descriptor_ < 0) error_ = errno;
        return;
    }

    target_ = destination.path;
    const mode_t mode = destination.exists ? destination.info.st_mode & 07777 : 0666 & ~current_umask();
    install_cleanup_once();
    {
        const SignalsHeld held;
        std::string temporary = target_ + ".partial-XXXXXX";
        descriptor_ = mkostemp(temporary.data(), O_CLOEXEC);
        if (descriptor_ < 0) {
            error_ = errno;
            return;
        }
        temporary_ = temporary;
        g_temporary_storage = temporary;
        g_temporary = g_temporary_storage.c_str();
    }
    if (destination.exists && fchown(descriptor_, destination.info.st_uid, destination.info.st_gid) != 0) {
        // Not the owner's to give: keep at least the group, where it may be.
        [[maybe_unused]] const int ignored = fchown(descriptor_, static_cast<uid_t>(-1), destination.info.st_gid);
    }
    if (fchmod(descriptor_, mode) != 0) {
        error_ = errno;
        discard();
    }
}

OutputFile::~OutputFile() {
    if (!temporary_.empty()) {
        discard();
    } else if (descriptor_ >= 0) {
        close(descriptor_);
    }
}

int OutputFile::commit() {
    if (temporary_.empty()) {
        const int descriptor = descriptor_;
        descriptor_ = -1;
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
    if (temporary_.empty()) return;
    const SignalsHeld held;
    unlink(temporary_.c_str());
    g_temporary = nullptr;
    temporary_.clear();
}

}  // namespace vemlor::platform
