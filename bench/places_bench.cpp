// The place line of a position: its time against the goal of 2 µs a position
// on one core, over the whole quadrant and for each kind of place: inland,
// on and near borders, on and off coasts, and far at sea; and, as
// vemlor-convert --place writes them, a block at a time, for points in no
// order that fall anywhere in the quadrant or in a few small boxes of it,
// which tells waiting for the index apart from working out the place.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "places/place_line.hpp"
#include "ratio_reporter.hpp"

namespace {

struct Position {
    double north, west;
};

// Positions spread evenly over the north-west quadrant: a lattice of 10,000,
// each step a little off a round degree so that none sits on a grid line of
// the index. About a third lie on land, as the quadrant does.
const std::vector<Position>& quadrant() {
    static const std::vector<Position> all = [] {
        std::vector<Position> out;
        for (int i = 0; i < 100; ++i)
            for (int j = 0; j < 100; ++j) out.push_back({0.37 + i * 0.8977, 0.53 + j * 1.7959});
        return out;
    }();
    return all;
}

// Cities inland, and points in open ocean, the farthest from land to search.
const std::vector<Position> kLand{{44.94, 123.03}, {41.88, 87.63}, {39.74, 104.99}, {19.43, 99.13},
                                  {51.04, 114.07}, {40.42, 3.70},  {12.64, 8.00},   {4.71, 74.07}};
// Within a few kilometres of a border, where every edge near is measured,
// and a little way inside one.
const std::vector<Position> kBorders{{46.0, 116.95}, {49.0, 100.0}, {49.5, 110.0}, {41.95, 120.0},
                                     {10.4806, 66.9036}, {36.1408, 5.3536}, {49.05, 97.0}, {44.95, 110.0}};
// On a coast, and at sea a few to a few tens of kilometres off one, where the
// nearest land is near but the coast is busy.
const std::vector<Position> kCoasts{{47.6062, 122.3321}, {55.9533, 3.1883}, {45.5017, 73.5673}, {21.3069, 157.8583},
                                    {48.3, 123.9},       {43.5, 70.0},      {29.0, 89.0},       {36.0, 6.5},
                                    {24.5, 81.0},        {59.5, 2.0},       {25.3, 77.0},       {18.6, 66.5}};
const std::vector<Position> kSea{{35.0, 140.0}, {30.0, 40.0}, {10.0, 120.0}, {50.0, 25.0},
                                 {5.0, 25.0},   {20.0, 50.0}, {45.0, 160.0}, {60.0, 30.0}};

void run(benchmark::State& state, const std::vector<Position>& positions) {
    (void)vemlor::place_line(45, 122);  // the index is made once, before timing
    for (auto _ : state) {
        for (const Position& p : positions) benchmark::DoNotOptimize(vemlor::place_line(p.north, p.west));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(positions.size()));
}

// 200,000 points in no order: anywhere in the quadrant (no boxes), or each
// in one of a number of boxes of 0.4 degree spread over the quadrant, the
// boxes taken in no order, so that the points share what they read of the
// index with those in the same box.
constexpr std::size_t kScattered = 200000;
const std::vector<vemlor::PlacePoint>& scattered(int box_count) {
    static std::map<int, std::vector<vemlor::PlacePoint>> made;
    std::vector<vemlor::PlacePoint>& points = made[box_count];
    if (!points.empty()) return points;
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<vemlor::PlacePoint> boxes;
    for (int i = 0; i < box_count; ++i) boxes.push_back({unit(random) * 89.5, unit(random) * 179.5});
    for (std::size_t i = 0; i < kScattered; ++i) {
        if (box_count == 0) {
            points.push_back({unit(random) * 90, unit(random) * 180});
        } else {
            const auto pick = std::min(static_cast<std::size_t>(unit(random) * box_count), boxes.size() - 1);
            const vemlor::PlacePoint& box = boxes[pick];
            points.push_back({box.north + unit(random) * 0.4, box.west + unit(random) * 0.4});
        }
    }
    return points;
}

// As vemlor-convert --place: blocks of 256 points, one writer for all.
void run_blocks(benchmark::State& state, const std::vector<vemlor::PlacePoint>& points) {
    vemlor::PlaceLineWriter writer;
    std::string texts;
    std::vector<std::size_t> ends;
    constexpr std::size_t kBlock = 256;
    for (auto _ : state) {
        for (std::size_t at = 0; at < points.size(); at += kBlock) {
            texts.clear();
            ends.clear();
            writer.write_all(std::span(points).subspan(at, std::min(kBlock, points.size() - at)), texts, ends);
            benchmark::DoNotOptimize(texts.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}

void BM_place_quadrant(benchmark::State& state) { run(state, quadrant()); }
BENCHMARK(BM_place_quadrant)->Unit(benchmark::kMillisecond);
void BM_place_land(benchmark::State& state) { run(state, kLand); }
BENCHMARK(BM_place_land);
void BM_place_borders(benchmark::State& state) { run(state, kBorders); }
BENCHMARK(BM_place_borders);
void BM_place_coasts(benchmark::State& state) { run(state, kCoasts); }
BENCHMARK(BM_place_coasts);
void BM_place_sea(benchmark::State& state) { run(state, kSea); }
BENCHMARK(BM_place_sea);
void BM_place_in_no_order(benchmark::State& state) { run_blocks(state, scattered(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_place_in_no_order)->Arg(0)->Arg(4096)->Arg(256)->Arg(16)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    vemlor::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-56s %8s %8s\n", "the place of a position", "µs", "goal");
    const auto print = [&](const char* label, const char* name, double count, double per_unit_us) {
        if (const auto t = reporter.time(name)) std::printf("%-56s %8.2f %8.2f\n", label, *t * per_unit_us / count, 2.0);
    };
    print("over the quadrant (10,000 positions, a third on land)", "BM_place_quadrant", 10000, 1000);
    print("on land, cities", "BM_place_land", static_cast<double>(kLand.size()), 1e-3);
    print("on and near borders", "BM_place_borders", static_cast<double>(kBorders.size()), 1e-3);
    print("on and off coasts", "BM_place_coasts", static_cast<double>(kCoasts.size()), 1e-3);
    print("at sea, far from land", "BM_place_sea", static_cast<double>(kSea.size()), 1e-3);
    print("in no order, a block at a time: anywhere", "BM_place_in_no_order/0", kScattered, 1000);
    print("  in 4,096 boxes of 0.4 degree", "BM_place_in_no_order/4096", kScattered, 1000);
    print("  in 256 boxes", "BM_place_in_no_order/256", kScattered, 1000);
    print("  in 16 boxes", "BM_place_in_no_order/16", kScattered, 1000);
    print("  in one box", "BM_place_in_no_order/1", kScattered, 1000);
    benchmark::Shutdown();
    return 0;
}
