/*
 * Sends rows through one descriptor, to standard output or a named file, and throws a FileError
 * when opening, writing or committing fails.
 */
#include "output.hpp"

#include <cerrno>

#include "file_error.hpp"

namespace vemlor::convert {

Output::Output(const std::optional<std::string>& path, bool standard_output_closed) {
    if (!path) {
        name_ = "standard output";
        if (standard_output_closed) throw FileError{"write", name_, EBADF, {}};
        return;
    }
    name_ = *path;
    file_.emplace(*path);
    if (file_->error() != 0) throw FileError{"write", name_, file_->error(), file_->reason()};
    descriptor_ = file_->descriptor();
}

void Output::flush() {
    if (pending_.empty()) return;
    if (!platform::write_all(descriptor_, pending_.data(), pending_.size())) fail(errno);
    pending_.clear();
}

void Output::write(std::string_view rows) {
    // Rows appended through rows(), such as a header, go out first, so the order holds.
    flush();
    if (!rows.empty() && !platform::write_all(descriptor_, rows.data(), rows.size())) fail(errno);
}

void Output::finish() {
    flush();
    if (!file_) return;
    if (const int error = file_->commit(); error != 0) throw FileError{"write", name_, error, {}};
}

void Output::fail(int error) {
    // Discarded before the throw, so that a partly written file is not committed later.
    if (file_) file_->discard();
    throw FileError{"write", name_, error, {}};
}

}  // namespace vemlor::convert
