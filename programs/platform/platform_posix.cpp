/*
 * Does the platform work with POSIX calls; fflush comes before fsync, which sees only what has
 * left stdio's buffer.
 */
#include "platform.hpp"

#include <unistd.h>

namespace vemlor::platform {

void prepare_standard_streams() {}

bool flush_to_disk(std::FILE* file) { return std::fflush(file) == 0 && fsync(fileno(file)) == 0; }

bool replace_file(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

}  // namespace vemlor::platform
