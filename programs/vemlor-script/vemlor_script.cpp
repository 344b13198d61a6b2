// vemlor-script: drives the headless window with a script of user actions
// (see script_runner.hpp), read from the file named as the one argument or
// from standard input; LF or CRLF line ends. A handler's failure prints
// "error: MESSAGE" and the script goes on; a line that is no action, or a
// script that cannot be read, stops it with exit status 2.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "number_text/number_error.hpp"
#include "platform.hpp"
#include "printable_text.hpp"
#include "script_runner.hpp"

namespace {

// How much of a line that is no action the message shows.
constexpr std::size_t kLineShown = 80;

// Reads a script's lines, each without its LF or CRLF.
class ScriptReader {
public:
    explicit ScriptReader(int descriptor) : descriptor_(descriptor) {}

    // The next line; false at the end or on a failure (error() says which).
    bool next(std::string& line) {
        line.clear();
        while (true) {
            while (begin_ < end_) {
                const char c = buffer_[begin_++];
                if (c == '\n') return finished(line);
                line += c;
            }
            const std::ptrdiff_t got = vemlor::platform::read_some(descriptor_, buffer_, sizeof buffer_);
            if (got < 0) error_ = errno;
            if (got <= 0) return !line.empty() && error_ == 0 && finished(line);
            begin_ = 0;
            end_ = static_cast<std::size_t>(got);
        }
    }

    [[nodiscard]] int error() const { return error_; }

private:
    static bool finished(std::string& line) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    }

    int descriptor_;
    char buffer_[4096];
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    int error_ = 0;
};

int run(int descriptor, const std::string& name) {
    ScriptReader script(descriptor);
    vemlor::HeadlessHost host([](const vemlor::NumberError& failure) {
        std::cout << "error: " << failure.what() << '\n';
    });
    std::string line;
    long number = 0;
    while (script.next(line)) {
        ++number;
        switch (vemlor::script::run_line(host, line, std::cout)) {
            case vemlor::script::LineResult::Done:
            case vemlor::script::LineResult::Skipped:
                break;
            case vemlor::script::LineResult::NotTypable:
                std::cerr << "line " << number << ": the field is hidden or read-only; nothing was typed\n";
                break;
            case vemlor::script::LineResult::NotAnAction:
                std::cout.flush();
                std::cerr << "line " << number << ": not an action this script knows: "
                          << vemlor::printable(vemlor::shortened(line, kLineShown)) << '\n';
                return 2;
        }
    }
    if (const int error = script.error(); error != 0) {
        std::cout.flush();
        std::cerr << "vemlor-script: cannot read " << vemlor::printable(name) << ": " << std::strerror(error) << '\n';
        return 2;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    static_cast<void>(vemlor::platform::reopen_closed_standard_streams());
    std::ios::sync_with_stdio(false);
    if (argc > 2) {
        std::cerr << "usage: vemlor-script [SCRIPT]\n";
        return 2;
    }
    if (argc == 1) return run(vemlor::platform::kStandardInput, "standard input");
    int error = vemlor::platform::inspect_input(argv[1]).error;
    const int descriptor = error != 0 ? -1 : vemlor::platform::open_input(argv[1]);
    if (descriptor < 0) {
        if (error == 0) error = errno;
        std::cerr << "vemlor-script: cannot read " << vemlor::printable(argv[1]) << ": " << std::strerror(error)
                  << '\n';
        return 2;
    }
    const int status = run(descriptor, argv[1]);
    vemlor::platform::close_input(descriptor);
    return status;
}
