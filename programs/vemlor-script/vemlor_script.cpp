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
#include "printable_text.hpp"
#include "script_runner.hpp"

namespace {

// How much of a line that is no action the message shows.
constexpr std::size_t kLineShown = 80;

// Reads one line without its LF or CRLF; false at the end.
bool read_line(std::FILE* file, std::string& line) {
    line.clear();
    int c = 0;
    while ((c = std::getc(file)) != EOF && c != '\n') line += static_cast<char>(c);
    if (c == EOF && line.empty()) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

int run(std::FILE* script, const std::string& name) {
    vemlor::HeadlessHost host([](const vemlor::NumberError& failure) {
        std::cout << "error: " << failure.what() << '\n';
    });
    std::string line;
    long number = 0;
    while (read_line(script, line)) {
        ++number;
        switch (vemlor::script::run_line(host, line, std::cout)) {
            case vemlor::script::LineResult::Done:
            case vemlor::script::LineResult::Skipped:
                break;
            case vemlor::script::LineResult::HiddenField:
                std::cerr << "line " << number << ": the field is hidden; nothing was typed\n";
                break;
            case vemlor::script::LineResult::NotAnAction:
                std::cout.flush();
                std::cerr << "line " << number << ": not an action this script knows: "
                          << vemlor::printable(vemlor::shortened(line, kLineShown)) << '\n';
                return 2;
        }
    }
    if (std::ferror(script) != 0) {
        const int error = errno;
        std::cout.flush();
        std::cerr << "vemlor-script: cannot read " << vemlor::printable(name) << ": " << std::strerror(error) << '\n';
        return 2;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    if (argc > 2) {
        std::cerr << "usage: vemlor-script [SCRIPT]\n";
        return 2;
    }
    if (argc == 1) return run(stdin, "standard input");
    std::FILE* file = std::fopen(argv[1], "rb");
    if (file == nullptr) {
        std::cerr << "vemlor-script: cannot read " << vemlor::printable(argv[1]) << ": " << std::strerror(errno)
                  << '\n';
        return 2;
    }
    const int status = run(file, argv[1]);
    std::fclose(file);
    return status;
}
