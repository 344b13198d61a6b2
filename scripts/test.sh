#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test:
#  1. everything, warnings as errors;
#  2. the headless tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer;
#  3. each fuzz target for about a minute;
#  4. the benchmarks, which print ratios against their anchors (not pass/fail);
#  5. every test of the full build: unit, scenario, window, end-to-end, package.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test
jobs=$(nproc)
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

echo "== build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEMLOR_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build --parallel "$jobs"

echo "== headless tests with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEMLOR_WARNINGS_AS_ERRORS=ON \
    -DVEMLOR_BUILD_WINDOW=OFF -DVEMLOR_SANITIZE=address,undefined >/dev/null
cmake --build build-sanitize --parallel "$jobs"
ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs" --timeout 600

echo "== fuzzing"
scripts/fuzz.sh 60

echo "== benchmarks"
scripts/bench.sh build

echo "== all tests"
ctest --test-dir build --output-on-failure --parallel "$jobs" --timeout 600
