// Reading a pasted position, against GeographicLib's DMS::DecodeLatLon on the
// same positions in the notations that both read, in one run. GeographicLib
// is handed the two halves already split; Vemlor reads the whole line. A
// megabyte of pasted text shows that the time grows linearly with the length,
// and a line of letters 60 KB long costs a byte what one of 1 KB does.

#include <benchmark/benchmark.h>

#include <GeographicLib/DMS.hpp>
#include <array>
#include <string>
#include <utility>

#include "behaviour/position_reader.hpp"
#include "ratio_reporter.hpp"

namespace {

struct Form {
    const char* name;
    std::string line;                           // as pasted into Vemlor
    std::pair<std::string, std::string> halves;  // as handed to GeographicLib
};

const std::array<Form, 4>& forms() {
    static const std::array<Form, 4> all{{
        {"DMS", "45°30'15\"N 122°15'30\"W", {"45°30'15\"N", "122°15'30\"W"}},
        {"DMm", "45°30.25'N 122°15.5'W", {"45°30.25'N", "122°15.5'W"}},
        {"Ddd", "45.504167, -122.258333", {"45.504167", "-122.258333"}},
        {"Ddd with letters", "45.504167N 122.258333W", {"45.504167N", "122.258333W"}},
    }};
    return all;
}

void BM_read_position(benchmark::State& state) {
    const Form& form = forms()[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) benchmark::DoNotOptimize(vemlor::read_position(form.line));
    state.SetLabel(form.name);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(form.line.size()));
}
BENCHMARK(BM_read_position)->DenseRange(0, 3);

void BM_DecodeLatLon(benchmark::State& state) {
    const Form& form = forms()[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        double lat = 0;
        double lon = 0;
        GeographicLib::DMS::DecodeLatLon(form.halves.first, form.halves.second, lat, lon);
        benchmark::DoNotOptimize(lat);
        benchmark::DoNotOptimize(lon);
    }
    state.SetLabel(form.name);
}
BENCHMARK(BM_DecodeLatLon)->DenseRange(0, 3);

// A megabyte of pasted text: a latitude written with a million decimals.
void BM_read_position_megabyte(benchmark::State& state) {
    const std::string line = "45." + std::string(1'000'000, '5') + "N 122.25W";
    for (auto _ : state) benchmark::DoNotOptimize(vemlor::read_position(line));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
}
BENCHMARK(BM_read_position_megabyte)->Unit(benchmark::kMillisecond);

// The same line at its usual length, for time per byte.
void BM_read_position_line(benchmark::State& state) {
    const std::string line = "45.55555N 122.25W";
    for (auto _ : state) benchmark::DoNotOptimize(vemlor::read_position(line));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
}
BENCHMARK(BM_read_position_line);

// A line of hemisphere letters, each a part of the text to the reader, as
// long as the argument in bytes: the cost a byte should not grow with it.
void BM_read_position_letters(benchmark::State& state) {
    const std::string line(static_cast<std::size_t>(state.range(0)), 'N');
    for (auto _ : state) benchmark::DoNotOptimize(vemlor::read_position(line));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_read_position_letters)->Arg(1024)->Arg(60 * 1024);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    vemlor::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_heading();
    for (int i = 0; i < 4; ++i) {
        reporter.print_ratio(std::string("read_position / DecodeLatLon, ") + forms()[static_cast<std::size_t>(i)].name,
                             "BM_read_position/" + std::to_string(i), "BM_DecodeLatLon/" + std::to_string(i), 0.5);
    }
    const auto line = reporter.time("BM_read_position_line");
    const auto megabyte = reporter.time("BM_read_position_megabyte");
    if (line && megabyte) {
        const double line_bytes = 17;
        const double megabyte_bytes = 1'000'000 + 12;
        std::printf("%-56s %8.2f ns\n", "time per byte, a line", *line / line_bytes);
        std::printf("%-56s %8.2f ns\n", "time per byte, a megabyte", *megabyte * 1e6 / megabyte_bytes);
    }
    const auto short_letters = reporter.time("BM_read_position_letters/1024");
    const auto long_letters = reporter.time("BM_read_position_letters/61440");
    if (short_letters && long_letters) {
        std::printf("%-56s %8.2f %8.2f\n", "a byte of 60 KB of letters / a byte of 1 KB",
                    (*long_letters / 61440) / (*short_letters / 1024), 2.0);
    }
    benchmark::Shutdown();
    return 0;
}
