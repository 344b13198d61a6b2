// vemlor-convert: converts files of positions, one a line, with exactly the
// window's rules. See `vemlor-convert --help` and its man page.

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "file_error.hpp"
#include "in_order.hpp"
#include "line_blocks.hpp"
#include "line_converter.hpp"
#include "line_reader.hpp"
#include "output.hpp"
#include "platform.hpp"
#include "printable_text.hpp"
#include "progress.hpp"

namespace {

using vemlor::convert::FileError;
using vemlor::convert::Format;
namespace platform = vemlor::platform;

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
    "  --west             read a longitude with neither a sign nor a letter as west,\n"
    "                     as the window's Ddd row does (files written that way);\n"
    "                     without it such a line is refused, since elsewhere it\n"
    "                     means east\n"
    "  -o, --output FILE  write to FILE; a plain file is replaced only once the run\n"
    "                     completes, keeping its mode (a symbolic link is followed);\n"
    "                     a device, FIFO or terminal is written directly\n"
    "  -j, --jobs N       convert on N threads (default: one a core); the output is\n"
    "                     the same, in the order of the input, whatever N is\n"
    "  -q, --quiet        show no progress bar\n"
    "  -h, --help         show this help and end\n"
    "  -V, --version      show the version and end\n"
    "\n"
    "Each line's output is written as soon as it is converted where the input is a\n"
    "pipe or a terminal, so that vemlor-convert can follow a growing log.\n"
    "SIGINT, SIGTERM, SIGHUP and SIGPIPE end the program with no output file\n"
    "changed and no temporary file left behind.\n"
    "\n"
    "Exit status: 0 when every line converted, 1 when a line failed (its reason is\n"
    "in the error column and on standard error as FILE:LINE: MESSAGE), 2 for a\n"
    "usage or file error (a plain file named by -o is then left as it was).\n";

// As many jobs as the machine has cores.
unsigned default_jobs() { return std::max(1U, std::thread::hardware_concurrency()); }

// The most jobs asked for that are taken: more threads than this only cost memory.
constexpr unsigned kMostJobs = 256;

struct Options {
    Format format = Format::Csv;
    unsigned jobs = default_jobs();
    bool quiet = false;
    vemlor::ReadingOptions reading;
    std::optional<std::string> output;
    std::vector<std::string> files;
};

// Every message goes out printable: it may quote what the user typed.
void message(const std::string& text) {
    std::fputs(("vemlor-convert: " + vemlor::printable_message(text) + "\n").c_str(), stderr);
}

[[noreturn]] void usage_error(const std::string& text) {
    message(text);
    std::fputs("Try 'vemlor-convert --help' for more information.\n", stderr);
    std::exit(2);
}

void file_error(const FileError& failure) {
    const std::string name = failure.name.empty() ? "''" : failure.name;
    message("cannot " + failure.action + " " + name + ": " + std::strerror(failure.error));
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
        } else if (arg == "-j" || arg == "--jobs" || arg.starts_with("--jobs=")) {
            const std::string jobs = value(arg == "-j" ? "-j" : "--jobs");
            unsigned count = 0;
            const auto [end, error] = std::from_chars(jobs.data(), jobs.data() + jobs.size(), count);
            if (error != std::errc() || end != jobs.data() + jobs.size() || count < 1 || count > kMostJobs) {
                usage_error("--jobs takes a whole number from 1 to " + std::to_string(kMostJobs) + ", not '" + jobs +
                            "'");
            }
            options.jobs = count;
        } else if (arg == "-q" || arg == "--quiet") {
            options.quiet = true;
        } else if (arg == "--west") {
            options.reading.unsigned_longitude_is_west = true;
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

bool passed_over(std::string_view line) {
    for (char c : line) {
        if (c != ' ' && c != '\t') return c == '#';
    }
    return true;
}

// A file to read, as found before reading starts.
struct Input {
    std::string name;   // as given; "-" for standard input
    std::string shown;  // as messages name it
    platform::InputInfo info;
};

// Every input is looked at before anything is written.
std::vector<Input> inspect_inputs(const Options& options, const platform::ClosedStandardStreams& closed) {
    std::vector<Input> inputs;
    for (const std::string& name : options.files) {
        Input input{name, name == "-" ? "standard input" : name, {}};
        if (name == "-") {
            input.info = closed.input ? platform::InputInfo{EBADF, false, 0}
                                      : platform::inspect_descriptor(platform::kStandardInput);
        } else {
            input.info = platform::inspect_input(name);
        }
        if (input.info.error != 0) throw FileError{"read", input.shown, input.info.error};
        inputs.push_back(std::move(input));
    }
    return inputs;
}

int run(const Options& options, const platform::ClosedStandardStreams& closed) {
    using namespace vemlor::convert;
    const std::vector<Input> inputs = inspect_inputs(options, closed);
    std::size_t total_bytes = 0;
    bool size_known = true;
    for (const Input& input : inputs) {
        total_bytes += static_cast<std::size_t>(input.info.size);
        size_known &= input.info.regular;
    }

    Output output(options.output, closed.output);
    Progress progress(!options.quiet && platform::is_terminal(platform::kStandardError), size_known ? total_bytes : 0);
    output.rows() = header(options.format);
    bool any_failed = false;
    long positions = 0;

    // Blocks of lines are converted on `jobs` threads, this one among them
    // (no other for one job), and delivered in their order, one at a time,
    // by those threads: rows to the output, messages to standard error.
    const auto convert = [&](const LineBlock& block, LineBlock::Result& result) {
        block.convert(options.format, options.reading, result);
    };
    const auto deliver = [&](const LineBlock& block, LineBlock::Result& result) {
        if (!result.messages.empty()) {
            progress.clear();
            std::fputs(result.messages.c_str(), stderr);
        }
        output.write(result.rows);  // a block's rows fill a block of output: written as they stand
        any_failed |= result.any_failed;
        positions += result.positions;
        progress.update(positions, block.bytes_read);
    };
    const unsigned workers = options.jobs - 1;
    InOrder<LineBlock, LineBlock::Result> in_order(workers, std::size_t{options.jobs} + 2, convert, deliver);

    std::size_t bytes_before = 0;
    for (const Input& input : inputs) {
        const int descriptor = input.name == "-" ? platform::kStandardInput : platform::open_input(input.name);
        if (descriptor < 0) throw FileError{"read", input.shown, errno};
        LineBlock* block = &in_order.next();
        block->start(input.name, bytes_before, !input.info.regular);
        const auto hand_on = [&] {
            in_order.push();
            block = &in_order.next();
            block->start(input.name, bytes_before, !input.info.regular);
        };
        // From a pipe or a terminal, the lines read so far go out before the
        // program waits for the next.
        LineReader reader(descriptor, input.info.regular ? std::function<void()>() : [&] {
            if (!block->empty()) hand_on();
        });
        long line_number = 0;
        while (const auto line = reader.next()) {
            ++line_number;
            std::string_view text = line->text;
            if (line_number == 1 && text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte order mark
            if (!line->too_long && passed_over(text)) continue;
            block->add(line_number, text, line->too_long);
            block->bytes_read = bytes_before + reader.bytes_read();
            if (block->full()) hand_on();
        }
        if (reader.error() != 0) throw FileError{"read", input.shown, reader.error()};
        if (!block->empty()) in_order.push();
        bytes_before += reader.bytes_read();
        if (descriptor != platform::kStandardInput) platform::close_input(descriptor);
    }
    in_order.finish();
    output.finish();
    progress.clear();
    return any_failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything is opened: a closed standard descriptor must not be
    // taken by the output file.
    const platform::ClosedStandardStreams closed = platform::reopen_closed_standard_streams();
    const Options options = parse_options(argc, argv);
    try {
        return run(options, closed);
    } catch (const FileError& failure) {
        file_error(failure);
    } catch (const std::bad_alloc&) {
        message("out of memory");
    } catch (const std::exception& failure) {  // ended here, so that the output file is cleaned up
        message(failure.what());
    }
    return 2;
}
