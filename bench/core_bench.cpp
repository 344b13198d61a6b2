// The number rules and the convert commands against the standard library
// calls they stand on, measured in one run and reported as ratios.

#include <benchmark/benchmark.h>

#include "ratio_reporter.hpp"

#include <array>
#include <charconv>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "behaviour/convert_commands.hpp"
#include "number_text/number_text.hpp"
#include "behaviour/event_routing.hpp"
#include "sheet/sheet_model.hpp"

namespace {

using vemlor::Control;

// Each value has at most six decimals, so formatting to six places rounds away nothing that was
// typed.
constexpr std::array<double, 10> kNumbers{45.504167, -122.258333, 30.25, 15.5, 7.0,
                                          59.999994, 0.5,         122.123457, 1234.5678, 0.000123};

// Built on the first call and kept for the run, so callers may hold the reference. The texts come
// from format_number itself, which gives read_number and its from_chars anchor the same strings to
// parse.
const std::vector<std::string>& number_texts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        for (double x : kNumbers) out.push_back(vemlor::format_number(x, vemlor::kUpToSixPlaces));
        return out;
    }();
    return texts;
}

// One iteration reads all ten texts. The anchor does the same, so the ratio needs no division by
// the count.
void BM_read_number(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : number_texts()) benchmark::DoNotOptimize(vemlor::read_number(text));
    }
}
BENCHMARK(BM_read_number);

void BM_from_chars(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : number_texts()) {
            double value = 0;
            // The error code is not looked at. On a failed parse from_chars leaves its output
            // alone, and value stays at the 0 set above.
            std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
            benchmark::DoNotOptimize(value);
        }
    }
}
BENCHMARK(BM_from_chars);

// Results of arithmetic, such as a conversion writes, beside values as typed.
constexpr std::array<double, 10> kComputed{45.0 + 30.25 / 60,   -(122.0 + 15.5 / 60), 59.0 + 29.99999 / 60,
                                           12.3456789,          (45.508333 - 45) * 60, 0.1 + 0.2,
                                           -(9.0 + 8.1 / 60),   30.9999999999,        7.0 + 5.05 / 60,
                                           711.0 + 2.0 / 3};

void BM_format_number(benchmark::State& state, const std::array<double, 10>& numbers) {
    for (auto _ : state) {
        for (double x : numbers) benchmark::DoNotOptimize(vemlor::format_number(x, vemlor::kUpToSixPlaces));
    }
}
// The capture's second argument becomes part of the registered name, here BM_format_number/typed,
// which print_ratios looks up letter for letter.
BENCHMARK_CAPTURE(BM_format_number, typed, kNumbers);
BENCHMARK_CAPTURE(BM_format_number, computed, kComputed);

// Unlike a format of up to six places, this one writes all six: 7.0 gives 7.000000.
void BM_to_chars_fixed6(benchmark::State& state, const std::array<double, 10>& numbers) {
    std::array<char, 64> buffer{};
    for (auto _ : state) {
        for (double x : numbers) {
            auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::fixed, 6);
            benchmark::DoNotOptimize(result.ptr);
            // Letting the pointer escape makes the compiler treat the characters as used, so it
            // cannot drop the writes to the buffer.
            benchmark::DoNotOptimize(buffer.data());
        }
    }
}
BENCHMARK_CAPTURE(BM_to_chars_fixed6, typed, kNumbers);
BENCHMARK_CAPTURE(BM_to_chars_fixed6, computed, kComputed);

void BM_snprintf_6f(benchmark::State& state) {
    std::array<char, 64> buffer{};
    for (auto _ : state) {
        for (double x : kNumbers) {
            benchmark::DoNotOptimize(std::snprintf(buffer.data(), buffer.size(), "%.6f", x));
            benchmark::DoNotOptimize(buffer.data());
        }
    }
}
BENCHMARK(BM_snprintf_6f);

// A convert command end to end on the headless sheet, and the raw number
// calls it stands on: one from_chars for every text the command reads and one
// to_chars for every text it writes, as a counting sheet finds them.
struct Command {
    const char* name;
    void (*handler)(vemlor::Sheet&);
    // Texts put in the fields before the handler runs, which is given nothing but the sheet.
    std::vector<std::pair<Control, std::string>> row;
};

// Counts the reads and writes a command makes through the Sheet interface and passes every call on
// to a real model, so the command behaves as it would on that model. Calls made directly on inner
// bypass the counters, which lets a benchmark fill and inspect the sheet without disturbing them.
class CountingSheet final : public vemlor::Sheet {
public:
    [[nodiscard]] const std::string& read_text(Control field) const override {
        ++reads;
        return inner.read_text(field);
    }
    void write_text(Control field, std::string_view text) override {
        ++writes;
        inner.write_text(field, text);
    }
    void set_enabled(Control button, bool enabled) override { inner.set_enabled(button, enabled); }
    void set_visible(Control control, bool visible) override { inner.set_visible(control, visible); }
    void show_as_earlier(Control field, bool earlier) override { inner.show_as_earlier(field, earlier); }
    [[nodiscard]] bool wants_place_line() const override { return inner.wants_place_line(); }

    vemlor::SheetModel inner{&vemlor::on_change};
    // Mutable because read_text is const but still has to count.
    mutable int reads = 0;
    int writes = 0;
};

// The position here is the benchmark argument: BM_command/1 runs DMm. The ranges registered with
// DenseRange and the names in print_ratios follow the same order and length, so a new command has
// to be added in all of them.
const std::array<Command, 3>& commands() {
    static const std::array<Command, 3> all{{
        {"DMS", &vemlor::convert_from_dms,
         {{Control::DmsLatitudeDegrees, "45"}, {Control::DmsLatitudeMinutes, "30"}, {Control::DmsLatitudeSeconds, "15.0"}, {Control::DmsLongitudeDegrees, "122"},
          {Control::DmsLongitudeMinutes, "15"}, {Control::DmsLongitudeSeconds, "30.0"}}},
        {"DMm", &vemlor::convert_from_dmm,
         {{Control::DmmLatitudeDegrees, "45"}, {Control::DmmLatitudeMinutes, "30.5"}, {Control::DmmLongitudeDegrees, "122"}, {Control::DmmLongitudeMinutes, "15.25"}}},
        {"Ddd", &vemlor::convert_from_ddd, {{Control::DddLatitude, "45.508333"}, {Control::DddLongitude, "-122.254167"}}},
    }};
    return all;
}

void BM_command(benchmark::State& state) {
    const Command& command = commands()[static_cast<std::size_t>(state.range(0))];
    vemlor::SheetModel sheet{&vemlor::on_change};
    // The row is written once, outside the timing. From the second iteration on, the handler meets
    // the sheet as its own previous run left it.
    for (const auto& [field, text] : command.row) sheet.write_text(field, text);
    for (auto _ : state) {
        command.handler(sheet);
        benchmark::ClobberMemory();
    }
    state.SetLabel(command.name);
}
BENCHMARK(BM_command)->DenseRange(0, 2);

void BM_command_raw_calls(benchmark::State& state) {
    const Command& command = commands()[static_cast<std::size_t>(state.range(0))];
    CountingSheet sheet;
    // Written through inner, so that filling the row does not count as writes of the command.
    for (const auto& [field, text] : command.row) sheet.inner.write_text(field, text);
    command.handler(sheet);  // the texts the command reads and writes
    const int reads = sheet.reads;
    const int writes = sheet.writes;
    std::vector<std::string> texts;
    for (Control field : vemlor::kFields) {
        // The route code is left out because it is not a plain number that from_chars could parse.
        // The other texts are taken after the command has run, so they include what it wrote.
        if (field != Control::RouteCode) texts.push_back(sheet.inner.text(field));
    }
    std::array<char, 64> buffer{};
    for (auto _ : state) {
        double value = 0;
        for (int i = 0; i < reads; ++i) {
            // The remainder wraps round when the command reads more often than there are texts:
            // with ten texts, read 10 would take text 0 again.
            const std::string& text = texts[static_cast<std::size_t>(i) % texts.size()];
            std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
            benchmark::DoNotOptimize(value);
        }
        for (int i = 0; i < writes; ++i) {
            // Adding i gives each write a different number: if the last parse left 15, three
            // writes format 15, 16 and 17.
            auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value + i,
                                        std::chars_format::fixed, 6);
            benchmark::DoNotOptimize(result.ptr);
        }
    }
    state.SetLabel(command.name);
}
BENCHMARK(BM_command_raw_calls)->DenseRange(0, 2);

// A text of a million digits in every field: each command and a leave of
// every field, as a user pasting one could cause.
void BM_million_digits(benchmark::State& state) {
    const std::string huge(1'000'000, '7');
    for (auto _ : state) {
        // A fresh sheet each time, since the commands may change the fields; making and filling it
        // is part of the measured time.
        vemlor::SheetModel sheet{&vemlor::on_change};
        for (Control field : vemlor::kFields) sheet.write_text(field, huge);
        for (const Command& command : commands()) {
            // The try encloses a single command, so one that throws does not keep the next from
            // running.
            try {
                command.handler(sheet);
            } catch (const vemlor::NumberError&) {
                // Expected: beyond the range of a double.
            }
        }
        // This loop stands outside the try and relies on format_text returning, not throwing, for
        // such a text.
        for (Control field : vemlor::kFields) {
            benchmark::DoNotOptimize(vemlor::format_text(sheet.text(field), vemlor::kUpToSixPlaces));
        }
    }
}
BENCHMARK(BM_million_digits)->Unit(benchmark::kMillisecond);

// Looks up times by registered name; a pair with either side absent, as after a filtered run, is
// left out without a message. Both sides of a ratio must be registered with the same time unit, as
// the stored times are divided as they are.
void print_ratios(const vemlor::bench::RatioReporter& reporter) {
    reporter.print_heading();
    reporter.print_ratio("format_number / to_chars (fixed, 6 places), typed values", "BM_format_number/typed",
                         "BM_to_chars_fixed6/typed", 1.5);
    reporter.print_ratio("format_number / to_chars (fixed, 6 places), computed", "BM_format_number/computed",
                         "BM_to_chars_fixed6/computed", 1.5);
    reporter.print_ratio("format_number / snprintf(\"%.6f\")", "BM_format_number/typed", "BM_snprintf_6f", 0);
    reporter.print_ratio("read_number / from_chars", "BM_read_number", "BM_from_chars", 0);
    const char* names[] = {"DMS", "DMm", "Ddd"};
    for (int i = 0; i < 3; ++i) {
        reporter.print_ratio(std::string("Convert from ") + names[i] + " / its raw calls",
                             "BM_command/" + std::to_string(i), "BM_command_raw_calls/" + std::to_string(i), 2.0);
    }
    // The stored time is in the benchmark's own unit, so the "ms" printed here holds only while
    // BM_million_digits is registered in milliseconds.
    if (const auto huge = reporter.time("BM_million_digits")) {
        std::printf("%-56s %6.1f ms\n", "million digits in every field (time)", *huge);
    }
}

}  // namespace

// Initialize comes first, as it takes the library's own flags out of the arguments. The reporter
// gathers its times while the benchmarks run, so the ratios can only be printed afterwards.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    vemlor::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    print_ratios(reporter);
    benchmark::Shutdown();
    return 0;
}
