// vemlor-script: drives the headless window with a script of user actions
// (see script_runner.hpp), read from the file named as the one argument or
// from standard input (no argument, or -); read as vemlor-convert reads its
// input (UTF-8 or UTF-16 with its mark; LF, CRLF or CR line ends; lines of
// at most its limit). A handler's failure prints "error: MESSAGE" and the
// script goes on; a line that is no action, a script that cannot be read or
// output that cannot be written stops it with exit status 2.

#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>

#include "line_reader.hpp"
#include "number_text/number_error.hpp"
#include "platform.hpp"
#include "printable_text.hpp"
#include "script_runner.hpp"

namespace {

namespace platform = vemlor::platform;

constexpr std::string_view kUsage =
    "Usage: vemlor-script [SCRIPT]\n"
    "Plays a script of user actions, one a line, on a window without a display,\n"
    "and writes what its print and copy actions show. With no SCRIPT, or where\n"
    "SCRIPT is -, reads standard input.\n";

// How much of a line that is no action the message shows.
constexpr std::size_t kLineShown = 80;

void error_line(const std::string& text) {
    const std::string line = text + "\n";
    static_cast<void>(platform::write_all(platform::kStandardError, line.data(), line.size()));
}

// What the script prints, written out after each action, so that it comes
// before any message about a later line; a failed write ends the run.
class ScriptOutput {
public:
    std::ostream& stream() { return pending_; }

    // Writes what is pending: false, with the reason on standard error, where it cannot.
    bool write() {
        const std::string text = pending_.str();
        pending_.str({});
        if (text.empty() || platform::write_all(platform::kStandardOutput, text.data(), text.size())) return true;
        error_line("vemlor-script: cannot write standard output: " + std::string(std::strerror(errno)));
        return false;
    }

private:
    std::ostringstream pending_;
};

int run(int descriptor, const std::string& name) {
    vemlor::convert::LineReader script(descriptor);
    ScriptOutput output;
    vemlor::HeadlessHost host([&output](const vemlor::NumberError& failure) {
        output.stream() << "error: " << failure.what() << '\n';
    });
    long number = 0;
    while (const auto line = script.next()) {
        ++number;
        const std::string_view text = line->text;
        const auto result = line->too_long ? vemlor::script::LineResult::NotAnAction
                                           : vemlor::script::run_line(host, text, output.stream());
        if (!output.write()) return 2;
        switch (result) {
            case vemlor::script::LineResult::Done:
            case vemlor::script::LineResult::Skipped:
                break;
            case vemlor::script::LineResult::NotTypable:
                error_line("line " + std::to_string(number) + ": the field is hidden or read-only; nothing was typed");
                break;
            case vemlor::script::LineResult::NotAnAction:
                if (line->too_long) {
                    error_line("line " + std::to_string(number) + ": longer than " +
                               std::to_string(vemlor::convert::kLongestLine) +
                               " bytes, which no action is; end each action with a line break");
                } else {
                    error_line("line " + std::to_string(number) + ": not an action this script knows: " +
                               vemlor::printable(vemlor::shortened(text, kLineShown)));
                }
                return 2;
        }
    }
    if (const int error = script.error(); error != 0) {
        error_line("vemlor-script: cannot read " + vemlor::printable(name) + ": " + std::strerror(error));
        return 2;
    }
    if (!script.foreign_encoding().empty()) {
        error_line("vemlor-script: cannot read " + vemlor::printable(name) + ": it is not UTF-8 and looks like " +
                   script.foreign_encoding() + "; save it as UTF-8");
        return 2;
    }
    return 0;
}

int usage_error(const std::string& text) {
    error_line("vemlor-script: " + vemlor::printable(text) + "\nUsage: vemlor-script [SCRIPT]");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const platform::ClosedStandardStreams closed = platform::reopen_closed_standard_streams();
    static constexpr option kLongOptions[] = {{"help", no_argument, nullptr, 'h'}, {nullptr, 0, nullptr, 0}};
    opterr = 0;
    while (true) {
        const int found = getopt_long(argc, argv, "h", kLongOptions, nullptr);
        if (found == -1) break;
        if (found != 'h') return usage_error("unknown option '" + std::string(argv[optind - 1]) + "'");
        if (!platform::write_all(platform::kStandardOutput, kUsage.data(), kUsage.size())) {
            error_line("vemlor-script: cannot write standard output: " + std::string(std::strerror(errno)));
            return 2;
        }
        return 0;
    }
    if (argc - optind > 1) return usage_error("one script at a time");
    const std::string name = optind < argc ? argv[optind] : "-";
    if (name == "-") {
        if (closed.input) {
            error_line("vemlor-script: cannot read standard input: " + std::string(std::strerror(EBADF)));
            return 2;
        }
        return run(platform::kStandardInput, "standard input");
    }
    int error = platform::inspect_input(name).error;
    const int descriptor = error != 0 ? -1 : platform::open_input(name);
    if (descriptor < 0) {
        if (error == 0) error = errno;
        error_line("vemlor-script: cannot read " + vemlor::printable(name) + ": " + std::strerror(error));
        return 2;
    }
    const int status = run(descriptor, name);
    platform::close_input(descriptor);
    return status;
}
