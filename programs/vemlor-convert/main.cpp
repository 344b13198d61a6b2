// vemlor-convert: converts files of positions, one a line, with exactly the
// window's rules. See `vemlor-convert --help` and its man page.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "line_converter.hpp"
#include "platform.hpp"

namespace {

using vemlor::convert::Format;

constexpr std::string_view kUsage =
    "Usage: vemlor-convert [OPTIONS] [FILE...]\n"
    "Converts positions, one a line, between degrees-minutes-seconds, degrees and\n"
    "decimal minutes, and decimal degrees, and writes each with its route code.\n"
    "With no FILE, or where FILE is -, reads standard input.\n"
    "\n"
    "Each line holds one position in any form that the window's \"Paste position\"\n"
    "reads; blank lines and lines starting with # are passed over.\n"
    "\n"
    "Options:\n"
    "  --format csv|tsv   write CSV (RFC 4180, the default) or tab-separated values\n"
    "  --route-only       write the route code alone, one a line (empty for a line\n"
    "                     that fails)\n"
    "  -o, --output FILE  write to FILE, only once every line has been read\n"
    "  -q, --quiet        show no progress bar\n"
    "  -h, --help         show this help and end\n"
    "  -V, --version      show the version and end\n"
    "\n"
    "Exit status: 0 when every line converted, 1 when a line failed (its reason is\n"
    "in the error column and on standard error as FILE:LINE: MESSAGE), 2 for a\n"
    "usage or file error.\n";

// Output is written in pieces of this size, so that memory stays flat.
constexpr std::size_t kFlushBytes = 64 * 1024;

// The longest line read; a longer one is refused without being read whole.
constexpr std::size_t kLongestLine = 64 * 1024;

struct Options {
    Format format = Format::Csv;
    bool quiet = false;
    std::optional<std::string> output;
    std::vector<std::string> files;
};

[[noreturn]] void usage_error(const std::string& message) {
    std::fprintf(stderr, "vemlor-convert: %s\nTry 'vemlor-convert --help' for more information.\n", message.c_str());
    std::exit(2);
}

[[noreturn]] void file_error(const std::string& what, const std::string& file, int error) {
    std::fprintf(stderr, "vemlor-convert: %s %s: %s\n", what.c_str(), file.c_str(), std::strerror(error));
    std::exit(2);
}

Options parse_options(int argc, char** argv) {
    Options options;
    bool only_files = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto value = [&](std::string_view name) -> std::string {
            if (arg.size() > name.size() && arg[name.size()] == '=') return std::string(arg.substr(name.size() + 1));
            if (i + 1 >= argc) usage_error("option " + std::string(name) + " needs a value");
            return argv[++i];
        };
        if (only_files || arg == "-" || arg.empty() || arg[0] != '-') {
            options.files.emplace_back(arg);
        } else if (arg == "--") {
            only_files = true;
        } else if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage.data(), stdout);
            std::exit(0);
        } else if (arg == "-V" || arg == "--version") {
            std::printf("vemlor-convert %s\n", VEMLOR_VERSION);
            std::exit(0);
        } else if (arg == "-q" || arg == "--quiet") {
            options.quiet = true;
        } else if (arg == "--route-only") {
            options.format = Format::RouteOnly;
        } else if (arg == "--format" || arg.starts_with("--format=")) {
            const std::string format = value("--format");
            if (format == "csv") {
                options.format = Format::Csv;
            } else if (format == "tsv") {
                options.format = Format::Tsv;
            } else {
                usage_error("unknown format '" + format + "' (csv or tsv)");
            }
        } else if (arg == "-o" || arg == "--output" || arg.starts_with("--output=")) {
            options.output = value(arg == "-o" ? "-o" : "--output");
        } else {
            usage_error("unknown option '" + std::string(arg) + "'");
        }
    }
    if (options.files.empty()) options.files.emplace_back("-");
    return options;
}

// Reads lines of at most kLongestLine bytes through one fixed buffer, so that
// memory stays flat whatever the input; a longer line is passed over to its
// end and reported as too long.
class LineReader {
public:
    explicit LineReader(std::FILE* file) : file_(file), buffer_(kLongestLine + 1) {}

    struct Line {
        std::string_view text;
        bool too_long = false;
    };

    std::optional<Line> next() {
        while (true) {
            const char* start = buffer_.data() + begin_;
            if (const void* newline = std::memchr(start, '\n', end_ - begin_)) {
                const auto length = static_cast<std::size_t>(static_cast<const char*>(newline) - start);
                begin_ += length + 1;
                return Line{trim_cr({start, length})};
            }
            if (eof_) {
                if (begin_ == end_) return std::nullopt;
                const std::string_view rest(start, end_ - begin_);
                begin_ = end_;
                return Line{trim_cr(rest)};
            }
            if (end_ - begin_ == buffer_.size()) return skip_long_line();
            fill();
        }
    }

    [[nodiscard]] bool failed() const { return std::ferror(file_) != 0; }
    [[nodiscard]] std::size_t bytes_read() const { return bytes_read_; }

private:
    static std::string_view trim_cr(std::string_view line) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    }

    void fill() {
        if (begin_ > 0) {
            std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
            end_ -= begin_;
            begin_ = 0;
        }
        const std::size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
        bytes_read_ += got;
        end_ += got;
        if (got == 0) eof_ = true;
    }

    Line skip_long_line() {
        while (true) {
            begin_ = end_ = 0;
            fill();
            if (const void* newline = std::memchr(buffer_.data(), '\n', end_)) {
                begin_ = static_cast<std::size_t>(static_cast<const char*>(newline) - buffer_.data()) + 1;
                break;
            }
            if (eof_) break;
        }
        return Line{{}, true};
    }

    std::FILE* file_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::size_t bytes_read_ = 0;
    bool eof_ = false;
};

// Where the rows go: standard output, or a file that takes its name only
// once everything has been written, so that a failed run leaves no part of it.
class Output {
public:
    explicit Output(const std::optional<std::string>& path) : path_(path) {
        if (!path_) {
            file_ = stdout;
            return;
        }
        temporary_ = *path_ + ".partial-XXXXXX";
        const int fd = mkstemp(temporary_.data());
        if (fd < 0) file_error("cannot write", *path_, errno);
        file_ = fdopen(fd, "wb");
    }

    void write(std::string& pending, bool force) {
        if (pending.size() < kFlushBytes && !force) return;
        if (std::fwrite(pending.data(), 1, pending.size(), file_) != pending.size()) fail(errno);
        pending.clear();
    }

    void finish() {
        if (std::fflush(file_) != 0) fail(errno);
        if (!path_) return;
        if (!vemlor::platform::flush_to_disk(file_) || std::fclose(file_) != 0) fail(errno);
        file_ = nullptr;
        if (!vemlor::platform::replace_file(temporary_, *path_)) fail(errno);
    }

    // An error elsewhere: the partial file goes.
    void abandon() {
        if (path_ && file_ != nullptr) {
            std::fclose(file_);
            std::remove(temporary_.c_str());
            file_ = nullptr;
        }
    }

private:
    [[noreturn]] void fail(int error) {
        abandon();
        file_error("cannot write", path_ ? *path_ : "standard output", error);
    }

    std::optional<std::string> path_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
};

// A progress bar on standard error, only where it is a terminal.
class Progress {
public:
    Progress(bool shown, std::size_t total_bytes) : shown_(shown), total_(total_bytes) {}

    void update(long positions, std::size_t bytes) {
        if (!shown_ || (positions & 0x3FFF) != 0) return;
        const auto now = std::chrono::steady_clock::now();
        if (now - last_ < std::chrono::milliseconds(200)) return;
        last_ = now;
        const double seconds = std::chrono::duration<double>(now - start_).count();
        const double rate = seconds > 0 ? static_cast<double>(positions) / seconds : 0;
        if (total_ > 0) {
            const double share = static_cast<double>(bytes) / static_cast<double>(total_);
            const int filled = static_cast<int>(share * 30);
            std::fprintf(stderr, "\r[%-30.*s] %3.0f%%  %.0f positions/s", filled, "##############################",
                         share * 100, rate);
        } else {
            std::fprintf(stderr, "\r%ld positions, %.0f positions/s", positions, rate);
        }
        drawn_ = true;
    }

    void clear() const {
        if (drawn_) std::fputs("\r\033[K", stderr);
    }

private:
    bool shown_;
    std::size_t total_;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point last_ = start_;
};

bool passed_over(std::string_view line) {
    for (char c : line) {
        if (c != ' ' && c != '\t') return c == '#';
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    vemlor::platform::prepare_standard_streams();
    const Options options = parse_options(argc, argv);

    // Every file is checked before anything is written.
    std::size_t total_bytes = 0;
    for (const std::string& name : options.files) {
        if (name == "-") continue;
        struct stat info {};
        if (stat(name.c_str(), &info) != 0) file_error("cannot read", name, errno);
        if (S_ISDIR(info.st_mode)) file_error("cannot read", name, EISDIR);
        if (access(name.c_str(), R_OK) != 0) file_error("cannot read", name, errno);
        if (S_ISREG(info.st_mode)) total_bytes += static_cast<std::size_t>(info.st_size);
    }
    const bool stdin_read = std::find(options.files.begin(), options.files.end(), "-") != options.files.end();

    Output output(options.output);
    Progress progress(!options.quiet && isatty(STDERR_FILENO) != 0, stdin_read ? 0 : total_bytes);
    std::string pending = vemlor::convert::header(options.format);
    bool any_failed = false;
    long positions = 0;
    std::size_t bytes_before = 0;
    for (const std::string& name : options.files) {
        std::FILE* file = name == "-" ? stdin : std::fopen(name.c_str(), "rb");
        if (file == nullptr) {
            output.abandon();
            file_error("cannot read", name, errno);
        }
        const std::string shown_name = name == "-" ? "-" : name;
        LineReader reader(file);
        long line_number = 0;
        while (const auto line = reader.next()) {
            ++line_number;
            std::string_view text = line->text;
            if (line_number == 1 && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte order mark
            std::string reason;
            if (line->too_long) {
                reason = "The line is longer than " + std::to_string(kLongestLine) + " bytes.";
                vemlor::convert::append_refused(pending, options.format, line_number, reason);
            } else if (passed_over(text)) {
                continue;
            } else {
                reason = vemlor::convert::convert_line(pending, options.format, line_number, text);
            }
            ++positions;
            if (!reason.empty()) {
                any_failed = true;
                progress.clear();
                std::fprintf(stderr, "%s:%ld: %s\n", shown_name.c_str(), line_number, reason.c_str());
            }
            output.write(pending, false);
            progress.update(positions, bytes_before + reader.bytes_read());
        }
        if (reader.failed()) {
            output.abandon();
            file_error("cannot read", name, errno);
        }
        bytes_before += reader.bytes_read();
        if (file != stdin) std::fclose(file);
    }
    output.write(pending, true);
    output.finish();
    progress.clear();
    return any_failed ? 1 : 0;
}
