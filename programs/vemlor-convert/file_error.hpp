#pragma once

#include <string>

namespace vemlor::convert {

// A file that cannot be read or written: the run ends with exit status 2
// and "cannot ACTION NAME: REASON".
struct FileError {
    std::string action;  // "read" or "write"
    std::string name;
    int error = 0;       // an errno value, whose text is the reason
    std::string reason;  // the reason where no errno value says it
};

}  // namespace vemlor::convert
