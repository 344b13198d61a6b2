// The map: the time to make its lines from the outlines, once, on the first
// map a run draws, and the time to work out one map, each time the window
// shows a new position or changes size.

#include <benchmark/benchmark.h>

#include "map/map_data.hpp"
#include "map/map_picture.hpp"
#include "places/place_index.hpp"

namespace {

using vemlor::map::MapData;

// Names about seven pixels a character, as the window's font writes them.
vemlor::map::TextSize measure(std::string_view text) { return {7.0 * static_cast<double>(text.size()), 13.0}; }

void BM_MapDataFromOutlines(benchmark::State& state) {
    const vemlor::places::PlaceIndex& index = vemlor::places::PlaceIndex::built_in();
    for (auto _ : state) {
        MapData data(index);
        benchmark::DoNotOptimize(data.runs.data());
    }
}
BENCHMARK(BM_MapDataFromOutlines)->Unit(benchmark::kMillisecond);

// A map the size the window draws it at the default font, 808 by 196 pixels.
void BM_MapPicture(benchmark::State& state, double north, double west) {
    (void)MapData::built_in();  // made once, before timing
    for (auto _ : state) {
        const auto picture = vemlor::map::map_picture(north, west, 808, 196, measure);
        benchmark::DoNotOptimize(picture.land.data());
    }
}
BENCHMARK_CAPTURE(BM_MapPicture, Oregon, 45.5, 122.25)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MapPicture, Iceland, 64.15, 21.94)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MapPicture, North_pole, 90.0, 45.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MapPicture, Mid_Atlantic, 30.0, 40.0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
