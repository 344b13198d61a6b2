// vemlor-script: drives the headless window with a script of user actions
// (see script_runner.hpp), read from the file named as the one argument or
// from standard input. A handler's failure prints "error: MESSAGE" and the
// script goes on; a line that is no action stops it with exit status 2.

#include <fstream>
#include <iostream>
#include <string>

#include "platform.hpp"
#include "script_runner.hpp"

namespace {

int run(std::istream& script) {
    vemlor::HeadlessHost host([](const vemlor::NumberError& failure) {
        std::cout << "error: " << failure.what() << '\n';
    });
    std::string line;
    long number = 0;
    while (std::getline(script, line)) {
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
                std::cerr << "line " << number << ": not an action this script knows: " << line << '\n';
                return 2;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    vemlor::platform::prepare_standard_streams();
    std::ios::sync_with_stdio(false);
    if (argc > 2) {
        std::cerr << "usage: vemlor-script [SCRIPT]\n";
        return 2;
    }
    if (argc == 2) {
        std::ifstream file(argv[1], std::ios::binary);
        if (!file) {
            std::cerr << "vemlor-script: cannot read " << argv[1] << '\n';
            return 2;
        }
        return run(file);
    }
    return run(std::cin);
}
