// The number rules and the convert commands against the standard library
// calls they stand on, measured in one run and reported as ratios.

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "conversions/convert_commands.hpp"
#include "number_text/number_text.hpp"
#include "sheet/event_routing.hpp"
#include "sheet/sheet_model.hpp"

namespace {

using vemlor::Control;

constexpr std::array<double, 10> kNumbers{45.504167, -122.258333, 30.25, 15.5, 7.0,
                                          59.999994, 0.5,         122.123457, 1234.5678, 0.000123};

const std::vector<std::string>& number_texts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        for (double x : kNumbers) out.push_back(vemlor::format_number(x, vemlor::kSixPlaces));
        return out;
    }();
    return texts;
}

void BM_R(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : number_texts()) benchmark::DoNotOptimize(vemlor::read_number(text));
    }
}
BENCHMARK(BM_R);

void BM_from_chars(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : number_texts()) {
            double value = 0;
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

void BM_F(benchmark::State& state, const std::array<double, 10>& numbers) {
    for (auto _ : state) {
        for (double x : numbers) benchmark::DoNotOptimize(vemlor::format_number(x, vemlor::kSixPlaces));
    }
}
BENCHMARK_CAPTURE(BM_F, typed, kNumbers);
BENCHMARK_CAPTURE(BM_F, computed, kComputed);

void BM_to_chars_fixed6(benchmark::State& state, const std::array<double, 10>& numbers) {
    std::array<char, 64> buffer{};
    for (auto _ : state) {
        for (double x : numbers) {
            auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::fixed, 6);
            benchmark::DoNotOptimize(result.ptr);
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
// calls it stands on: as many from_chars of the row's texts and to_chars of
// its results as the command reads and writes numbers.
struct Command {
    const char* name;
    vemlor::Handler handler;
    std::vector<std::pair<Control, std::string>> row;
    int reads;
    int writes;
};

const std::array<Command, 3>& commands() {
    static const std::array<Command, 3> all{{
        {"DMS", &vemlor::Command1_Click,
         {{Control::Text1, "45"}, {Control::Text2, "30"}, {Control::Text3, "15.0"}, {Control::Text4, "122"},
          {Control::Text5, "15"}, {Control::Text6, "30.0"}},
         16, 8},
        {"DMm", &vemlor::Command2_Click,
         {{Control::Text7, "45"}, {Control::Text8, "30.5"}, {Control::Text9, "122"}, {Control::Text10, "15.25"}},
         16, 10},
        {"Ddd", &vemlor::Command3_Click, {{Control::Text11, "45.508333"}, {Control::Text12, "-122.254167"}}, 21, 14},
    }};
    return all;
}

void BM_command(benchmark::State& state) {
    const Command& command = commands()[static_cast<std::size_t>(state.range(0))];
    vemlor::SheetModel sheet;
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
    vemlor::SheetModel sheet;
    for (const auto& [field, text] : command.row) sheet.write_text(field, text);
    command.handler(sheet);  // the texts the command reads and writes
    std::vector<std::string> texts;
    for (std::size_t i = 0; i + 1 < vemlor::kFieldCount; ++i) texts.push_back(sheet.text(vemlor::field_at(i)));
    std::array<char, 64> buffer{};
    for (auto _ : state) {
        double value = 0;
        for (int i = 0; i < command.reads; ++i) {
            const std::string& text = texts[static_cast<std::size_t>(i) % texts.size()];
            std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
            benchmark::DoNotOptimize(value);
        }
        for (int i = 0; i < command.writes; ++i) {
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
        vemlor::SheetModel sheet;
        for (std::size_t i = 0; i < vemlor::kFieldCount; ++i) sheet.write_text(vemlor::field_at(i), huge);
        for (const Command& command : commands()) {
            try {
                command.handler(sheet);
            } catch (const vemlor::NumberError&) {
                // Expected: beyond the range of a double.
            }
        }
        for (std::size_t i = 0; i + 1 < vemlor::kFieldCount; ++i) {
            benchmark::DoNotOptimize(vemlor::format_text(sheet.text(vemlor::field_at(i)), vemlor::kSixPlaces));
        }
    }
}
BENCHMARK(BM_million_digits)->Unit(benchmark::kMillisecond);

// Keeps every run's time so that ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions, the median stands for the benchmark.
        for (const Run& run : runs) {
            std::string name = run.benchmark_name();
            const std::string median = "_median";
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name != "median") continue;
                if (name.size() > median.size() && name.compare(name.size() - median.size(), median.size(), median) == 0) {
                    name.resize(name.size() - median.size());
                }
            }
            times_[name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const {
        std::printf("\n%-50s %8s %8s\n", "ratio", "measured", "goal");
        ratio("F / to_chars (fixed, 6 places), typed values", "BM_F/typed", "BM_to_chars_fixed6/typed", 1.5);
        ratio("F / to_chars (fixed, 6 places), computed", "BM_F/computed", "BM_to_chars_fixed6/computed", 1.5);
        ratio("F / snprintf(\"%.6f\")", "BM_F/typed", "BM_snprintf_6f", 0);
        ratio("R / from_chars", "BM_R", "BM_from_chars", 0);
        const char* names[] = {"DMS", "DMm", "Ddd"};
        for (int i = 0; i < 3; ++i) {
            const std::string label = std::string("Convert from ") + names[i] + " / its raw calls";
            ratio(label.c_str(), "BM_command/" + std::to_string(i), "BM_command_raw_calls/" + std::to_string(i), 2.0);
        }
        const auto huge = times_.find("BM_million_digits");
        if (huge != times_.end()) std::printf("%-50s %6.1f ms\n", "million digits in every field (time)", huge->second);
    }

private:
    void ratio(const char* label, const std::string& measured, const std::string& anchor, double goal) const {
        const auto m = times_.find(measured);
        const auto a = times_.find(anchor);
        if (m == times_.end() || a == times_.end()) return;
        if (goal > 0) {
            std::printf("%-50s %8.2f %8.2f\n", label, m->second / a->second, goal);
        } else {
            std::printf("%-50s %8.2f %8s\n", label, m->second / a->second, "-");
        }
    }

    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
