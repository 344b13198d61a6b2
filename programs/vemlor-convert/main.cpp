// vemlor-convert: converts files of positions, one a line, with exactly the
// window's rules. See `vemlor-convert --help` and its man page.

#include <getopt.h>

#include <algorithm>
#include <cerrno>
#include <deque>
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
#include "table_cells.hpp"

namespace {

using vemlor::convert::CellFormat;
using vemlor::convert::ColumnChoice;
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
    "reads; blank lines and lines starting with # are passed over. Input is UTF-8,\n"
    "or UTF-16 with its byte order mark; line ends LF, CRLF or CR.\n"
    "\n"
    "Options:\n"
    "  --format csv|tsv   write CSV (RFC 4180, the default) or tab-separated values\n"
    "  --route-only       write the route code alone: one line for every input\n"
    "                     line, empty for a blank, a comment or a line that fails\n"
    "  --columns COLUMNS  read the input as a table (CSV as RFC 4180 writes it, or\n"
    "                     TSV with --format tsv) and the position from COLUMNS:\n"
    "                     one column (3) or two, the latitude's then the\n"
    "                     longitude's (3,4), by number from 1 or by the names in\n"
    "                     its first row (lat,lon); each row is written with its\n"
    "                     own cells first, then the converted columns\n"
    "  --place            add where each position lies, after its route code: the\n"
    "                     first-level division and country on land (\"Oregon,\n"
    "                     United States\"), the distance to the nearest land at sea\n"
    "                     (\"at sea, 420 km (227 NM) from Ireland\"), in a column\n"
    "                     named place, or after a tab with --route-only\n"
    "  --west             read a longitude with neither a sign nor a letter as west,\n"
    "                     as the window's Ddd row does (files written that way);\n"
    "                     without it such a line is refused, since elsewhere it\n"
    "                     means east\n"
    "  -o, --output FILE  write to FILE only once the run has succeeded; an existing\n"
    "                     file is written in place, keeping its mode, owner, ACL,\n"
    "                     attributes and links; a device, FIFO or terminal is\n"
    "                     written directly; an input is refused\n"
    "  -j, --jobs N       convert on N threads (default: one a core); the output is\n"
    "                     the same, in the order of the input, whatever N is\n"
    "  -q, --quiet        show no progress bar\n"
    "  -h, --help         show this help and end\n"
    "  -V, --version      show the version and end\n"
    "\n"
    "Each line's output is written as soon as it is converted where the input is a\n"
    "pipe or a terminal, so that vemlor-convert can follow a growing log.\n"
    "A signal that ends the program leaves no output file changed and no\n"
    "temporary file behind. In the input column, a control character is escaped\n"
    "and a line that starts with = + - @ gets a single quote before it, so that\n"
    "no spreadsheet takes it for a formula.\n"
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
    CellFormat cell_format = CellFormat::Csv;  // of a table read with --columns: as --format says
    std::optional<ColumnChoice> columns;
    bool place = false;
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

// "cannot read NAME: REASON", the name never cut short, so that however long
// it is the reason after it stays whole.
void file_error(const FileError& failure) {
    const std::string name = failure.name.empty() ? "''" : vemlor::printable(failure.name);
    const std::string reason = failure.reason.empty() ? std::strerror(failure.error) : failure.reason;
    std::fputs(("vemlor-convert: cannot " + failure.action + " " + name + ": " + vemlor::printable_message(reason) +
                "\n")
                   .c_str(),
               stderr);
}

// Writes a whole text to standard output and ends: 0, or 2 where it could
// not be written (a full disk, a closed output), as any other output.
[[noreturn]] void print_and_end(std::string_view text) {
    if (!platform::write_all(platform::kStandardOutput, text.data(), text.size())) {
        file_error({"write", "standard output", errno, {}});
        std::exit(2);
    }
    std::exit(0);
}

// The options as users type them: short ones joined (-qj4), a value joined
// or apart (-ofile, -o file, --output=file), long ones cut short where only
// one begins so (--out; no two begin alike), options and files in any
// order, -- before files that start with a hyphen.
constexpr option kLongOptions[] = {
    {"format", required_argument, nullptr, 'f'}, {"route-only", no_argument, nullptr, 'r'},
    {"west", no_argument, nullptr, 'w'},         {"output", required_argument, nullptr, 'o'},
    {"jobs", required_argument, nullptr, 'j'},   {"quiet", no_argument, nullptr, 'q'},
    {"help", no_argument, nullptr, 'h'},         {"version", no_argument, nullptr, 'V'},
    {"place", no_argument, nullptr, 'p'},        {"columns", required_argument, nullptr, 'c'},
    {nullptr, 0, nullptr, 0},
};

// An option getopt_long would not take, as typed.
std::string unknown_option(std::string_view typed, int short_option) {
    if (!typed.starts_with("--")) return std::string("unknown option '-") + static_cast<char>(short_option) + "'";
    const std::size_t value = typed.find('=');
    if (value != std::string_view::npos && short_option != 0) {  // a known option given a value it does not take
        return "option '" + std::string(typed.substr(0, value)) + "' takes no value";
    }
    return "unknown option '" + std::string(typed) + "'";
}

Options parse_options(int argc, char** argv) {
    Options options;
    opterr = 0;  // its messages are ours, in our words
    while (true) {
        const int found = getopt_long(argc, argv, ":o:j:qhV", kLongOptions, nullptr);
        if (found == -1) break;
        const std::string value = optarg != nullptr ? optarg : "";
        switch (found) {
            case 'h':
                print_and_end(kUsage);
            case 'V':
                print_and_end(std::string("vemlor-convert ") + VEMLOR_VERSION + "\n");
            case 'j': {
                unsigned count = 0;
                const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
                if (error != std::errc() || end != value.data() + value.size() || count < 1 || count > kMostJobs) {
                    usage_error("--jobs takes a whole number from 1 to " + std::to_string(kMostJobs) + ", not '" +
                                value + "'");
                }
                options.jobs = count;
                break;
            }
            case 'q': options.quiet = true; break;
            case 'w': options.reading.unsigned_longitude_is_west = true; break;
            case 'r': options.format = Format::RouteOnly; break;
            case 'p': options.place = true; break;
            case 'c':
                try {
                    options.columns = vemlor::convert::parse_column_choice(value);
                } catch (const vemlor::convert::TableError& fault) {
                    usage_error(fault.what());
                }
                break;
            case 'f':
                if (value == "csv") {
                    options.format = Format::Csv;
                    options.cell_format = CellFormat::Csv;
                } else if (value == "tsv") {
                    options.format = Format::Tsv;
                    options.cell_format = CellFormat::Tsv;
                } else {
                    usage_error("unknown format '" + value + "' (csv or tsv)");
                }
                break;
            case 'o':
                if (options.output) usage_error("only one --output may be given: the rows go to one file");
                options.output = value;
                break;
            case ':': {
                const std::string typed = argv[optind - 1];
                if (typed.starts_with("--") && typed.find('=') != std::string::npos) {  // a value where none is taken
                    usage_error(unknown_option(typed, '='));
                }
                usage_error("option " +
                            (typed.starts_with("--") ? typed.substr(0, typed.find('='))
                                                     : std::string("-") + static_cast<char>(optopt)) +
                            " needs a value");
            }
            default:
                usage_error(unknown_option(argv[optind - 1], optopt));
        }
    }
    for (int i = optind; i < argc; ++i) options.files.emplace_back(argv[i]);
    if (options.files.empty()) options.files.emplace_back("-");
    return options;
}

bool passed_over(std::string_view line) {
    for (char c : line) {
        if (c != ' ' && c != '\t') return c == '#';
    }
    return true;
}

// A row of a table holds nothing where it is blanks and separators alone;
// a # starts no comment there, as it may begin an id.
bool empty_row(std::string_view row, CellFormat format) {
    const std::string_view nothing = format == CellFormat::Csv ? " \t," : " \t";
    return row.find_first_not_of(nothing) == std::string_view::npos;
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
            input.info = closed.input ? platform::InputInfo{EBADF, false, 0, {}}
                                      : platform::inspect_descriptor(platform::kStandardInput);
        } else {
            input.info = platform::inspect_input(name);
        }
        if (input.info.error != 0) throw FileError{"read", input.shown, input.info.error, {}};
        inputs.push_back(std::move(input));
    }
    return inputs;
}

// An output that is one of the inputs would overwrite what is still to be
// read (or, appended to, feed itself without end): refused before either is
// touched, as the system's own tools refuse it.
void refuse_input_as_output(const Options& options, const std::vector<Input>& inputs) {
    const platform::FileIdentity output = options.output
                                              ? platform::identity_of(*options.output)
                                              : platform::inspect_descriptor(platform::kStandardOutput).identity;
    if (!output.known) return;
    for (const Input& input : inputs) {
        if (input.info.identity == output) {
            throw FileError{"write", options.output ? *options.output : "standard output", 0,
                            "it is the input " + input.shown + ", which would be lost; write to another file"};
        }
    }
}

int run(const Options& options, const platform::ClosedStandardStreams& closed) {
    using namespace vemlor::convert;
    const std::vector<Input> inputs = inspect_inputs(options, closed);
    refuse_input_as_output(options, inputs);
    std::size_t total_bytes = 0;
    bool size_known = true;
    for (const Input& input : inputs) {
        total_bytes += static_cast<std::size_t>(input.info.size);
        size_known &= input.info.regular;
    }

    Output output(options.output, closed.output);
    // On its own line of a terminal of its own: drawn where the rows go, it
    // would mix with them.
    const bool progress_shown = !options.quiet && platform::is_terminal(platform::kStandardError) &&
                                (options.output || !platform::same_terminal(platform::kStandardOutput,
                                                                            platform::kStandardError));
    Progress progress(progress_shown, size_known ? total_bytes : 0);
    const Columns columns(options.format, options.place, options.columns.has_value());
    // A table's header is known only once its first row is read.
    if (!options.columns) output.rows() = header(columns);
    bool any_failed = false;
    long positions = 0;

    // Blocks of lines are converted on `jobs` threads, this one among them
    // (no other for one job), and delivered in their order, one at a time,
    // by those threads: rows to the output, each message to standard error
    // once the rows before its line are written, so that both sent to one
    // place come in the order of the input, however the blocks fell.
    // Each thread converts with a converter of its own, which keeps its
    // scratch from one block to the next.
    std::vector<LineConverter> converters(options.jobs);
    const auto convert = [&](const LineBlock& block, LineBlock::Result& result, unsigned thread) {
        block.convert(columns, options.reading, result, converters[thread]);
    };
    const auto deliver = [&](const LineBlock& block, LineBlock::Result& result) {
        const std::string_view rows = result.rows;
        std::size_t rows_written = 0;
        std::size_t messages_written = 0;
        for (const auto& place : result.message_places) {
            output.write(rows.substr(rows_written, place.rows_before - rows_written));
            rows_written = place.rows_before;
            progress.clear();
            std::fwrite(result.messages.data() + messages_written, 1, place.message_end - messages_written, stderr);
            messages_written = place.message_end;
        }
        output.write(rows.substr(rows_written));  // a block's rows fill a block of output: written as they stand
        any_failed |= result.any_failed;
        positions += result.positions;
        progress.update(positions, block.bytes_read);
    };
    const unsigned workers = options.jobs - 1;
    InOrder<LineBlock, LineBlock::Result> in_order(workers, std::size_t{options.jobs} + 2, convert, deliver);

    // The rows of what was read go out, then the run ends with the reason.
    const auto stop = [&](const FileError& failure) {
        in_order.finish();
        output.flush();
        progress.clear();
        throw failure;
    };
    std::size_t bytes_before = 0;
    std::deque<Table> tables;               // an input's table, kept while its blocks are in flight
    std::optional<std::vector<std::string>> run_names;  // the first input's row of names, if it has one
    for (const Input& input : inputs) {
        const int descriptor = input.name == "-" ? platform::kStandardInput : platform::open_input(input.name);
        if (descriptor < 0) throw FileError{"read", input.shown, errno, {}};
        Table* table = nullptr;
        if (options.columns) table = &tables.emplace_back(Table{options.cell_format, *options.columns, {}, 0});
        LineBlock* block = &in_order.next();
        block->start(input.name, bytes_before, !input.info.regular, table);
        const auto hand_on = [&] {
            in_order.push();
            block = &in_order.next();
            block->start(input.name, bytes_before, !input.info.regular, table);
        };
        // From a pipe or a terminal, the lines read so far go out before the
        // program waits for the next.
        LineReader reader(descriptor, input.info.regular ? std::function<void()>() : [&] {
            if (!block->empty()) hand_on();
        });
        TableRow row;
        // A table's row, once whole: its first row tells where the position
        // is and may be its names, which are written once, as the header.
        const auto take_row = [&] {
            using Kind = LineBlock::Kind;
            if (!row.too_long && empty_row(row.text, table->format)) {
                block->add(row.first_line, {}, Kind::PassedOver, row.more_lines);
                return;
            }
            if (table->width == 0) {
                try {
                    const std::optional<std::vector<std::string>> names = start_table(*table, row);
                    if (names) {
                        if (!run_names) {
                            run_names = *names;
                            if (columns.format != Format::RouteOnly) {
                                block->add(row.first_line, header(columns, *names), Kind::Header, row.more_lines);
                                return;
                            }
                        } else if (*run_names != *names) {
                            throw TableError("its first row names its columns otherwise than the first input's; "
                                             "convert each on its own");
                        }
                        block->add(row.first_line, {}, Kind::PassedOver, row.more_lines);
                        return;
                    }
                } catch (const TableError& fault) {
                    if (!block->empty()) in_order.push();
                    stop(FileError{"read", input.shown, 0, fault.what()});
                }
            }
            block->add(row.first_line, row.too_long ? std::string_view() : std::string_view(row.text),
                       row.too_long ? Kind::TooLong : Kind::Position, row.more_lines);
        };
        long line_number = 0;
        while (const auto line = reader.next()) {
            ++line_number;
            if (table == nullptr) {
                const LineBlock::Kind kind = line->too_long             ? LineBlock::Kind::TooLong
                                             : passed_over(line->text) ? LineBlock::Kind::PassedOver
                                                                       : LineBlock::Kind::Position;
                block->add(line_number, kind == LineBlock::Kind::Position ? line->text : std::string_view(), kind);
            } else {
                if (!row.add(line_number, line->text, line->too_long, table->format)) continue;  // runs on
                take_row();
            }
            block->bytes_read = bytes_before + reader.bytes_read();
            if (block->full()) hand_on();
        }
        if (row.open) take_row();  // a quote never closed: the row says so
        // The lines read before a failure are written all the same, whatever
        // the number of jobs; then the run ends with the reason.
        if (!block->empty()) in_order.push();
        bytes_before += reader.bytes_read();
        if (descriptor != platform::kStandardInput) platform::close_input(descriptor);
        if (reader.error() != 0) stop(FileError{"read", input.shown, reader.error(), {}});
        if (!reader.foreign_encoding().empty()) {
            stop(FileError{"read", input.shown, 0,
                           "it is not UTF-8 and looks like " + reader.foreign_encoding() +
                               "; save it as UTF-8 (or UTF-16 with a byte order mark) and convert it again"});
        }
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
    } catch (const vemlor::convert::ThreadsNotStarted& failure) {
        message("cannot start " + std::to_string(options.jobs - 1) + " more threads (" + failure.what() +
                "); convert with fewer jobs, as --jobs 1, which starts none");
    } catch (const std::bad_alloc&) {
        message("out of memory; free some, or convert with fewer jobs (--jobs 1)");
    } catch (const std::exception& failure) {  // ended here, so that the output file is cleaned up
        message(failure.what());
    }
    return 2;
}
