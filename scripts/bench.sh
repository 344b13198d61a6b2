#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks and prints each against its
# anchor as a ratio: the number rules and the convert commands against the
# standard library calls they need, the position reader against GeographicLib,
# vemlor-convert against GeoConvert and cs2cs, and the window's start-up
# against a bare Qt window.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh bench
build=build-bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target vemlor_core_bench vemlor_reader_bench vemlor_places_bench vemlor_map_bench vemlor-convert convert_floor time_run startup_probe_window startup_probe_bare startup_bench

"$build/bench/vemlor_core_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_color=false --benchmark_min_time=0.2

echo
"$build/bench/vemlor_reader_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_color=false --benchmark_min_time=0.2

echo
"$build/bench/vemlor_places_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_color=false --benchmark_min_time=0.2

echo
"$build/bench/vemlor_map_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_color=false --benchmark_min_time=0.2

echo
bench/convert_bench.sh "$build/programs/vemlor-convert/vemlor-convert" "$build/bench/convert_floor" "$build/bench/time_run"
echo
bench/shapes_bench.sh "$build/programs/vemlor-convert/vemlor-convert" "$build/bench/time_run"

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
probes=("$build/bench/startup_probe_window" "$build/bench/startup_probe_bare")
echo
echo "On Qt's offscreen platform (the bare window loads no fonts there):"
QT_QPA_PLATFORM=offscreen "$build/bench/startup_bench" "${probes[@]}" 21
source scripts/xvfb-session.sh
trap stop_xvfb EXIT
start_xvfb
echo "On a real X server (Xvfb):"
"$build/bench/startup_bench" "${probes[@]}" 21
