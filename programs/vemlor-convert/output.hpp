#pragma once

// Where the rows go: standard output, or the file named by --output, which
// takes its name only once the run has completed (see platform::OutputFile).

#include <optional>
#include <string>
#include <string_view>

#include "platform.hpp"

namespace vemlor::convert {

class Output {
public:
    // Standard output, or the named file, refused at once (FileError) where
    // it cannot be written. `standard_output_closed`: the program started
    // with it closed, so rows meant for it have nowhere to go.
    Output(const std::optional<std::string>& path, bool standard_output_closed);

    // The rows not yet written; append to them.
    std::string& rows() { return pending_; }

    // Writes every row now.
    void flush();

    // Writes the rows not yet written, then `rows`, now.
    void write(std::string_view rows);

    // Writes the rest, then gives the file its name.
    void finish();

private:
    [[noreturn]] void fail(int error);

    std::string name_;
    std::optional<platform::OutputFile> file_;
    int descriptor_ = platform::kStandardOutput;
    std::string pending_;
};

}  // namespace vemlor::convert
