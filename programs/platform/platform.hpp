#pragma once

// What the command-line programs need from the operating system beyond
// standard C++, in one place: a POSIX and a Windows implementation, the build
// picking one. Each sets errno where it fails.

#include <cstdio>
#include <string>

namespace vemlor::platform {

// Standard input and output carry bytes unchanged (no line-end translation,
// no stop at a Ctrl+Z byte), and UTF-8 text shows as such on a console.
// Called once, first thing in main.
void prepare_standard_streams();

// Writes a file's buffered data through to the disk; false where it cannot.
[[nodiscard]] bool flush_to_disk(std::FILE* file);

// Gives the file named `from` the name `to` in one step, replacing any file
// that had it; false where it cannot.
[[nodiscard]] bool replace_file(const std::string& from, const std::string& to);

}  // namespace vemlor::platform
