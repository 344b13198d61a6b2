#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test, fastest first,
# stopping at the first failure:
#  1. the build, warnings as errors;
#  2. the unit tests and the scenario scripts;
#  3. the window: offscreen, under Xvfb, installed and packaged;
#  4. the headless tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer;
#  5. the Windows programs, cross-built with mingw-w64 and run under wine64: the
#     unit tests and scenarios, the same bytes as the native programs, the
#     window on Xvfb, and the installer installed and uninstalled;
#  6. each fuzz target for about a minute, on inputs chosen by the commit.
# The benchmarks have their own command, scripts/bench.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test
jobs=$(nproc)
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
run_tests() { ctest --test-dir "$1" --output-on-failure --stop-on-failure --parallel "$jobs" --timeout 600 "${@:2}"; }

echo "== build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEMLOR_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build --parallel "$jobs"

echo "== unit tests and scenarios"
run_tests build -L fast

echo "== window tests"
run_tests build -L window

echo "== headless tests with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEMLOR_WARNINGS_AS_ERRORS=ON \
    -DVEMLOR_BUILD_WINDOW=OFF -DVEMLOR_SANITIZE=address,undefined >/dev/null
cmake --build build-sanitize --parallel "$jobs"
run_tests build-sanitize

echo "== Windows programs under wine64"
export VEMLOR_WINEPREFIX=${VEMLOR_WINEPREFIX:-$PWD/build-windows/wine}
cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEMLOR_WARNINGS_AS_ERRORS=ON -DVEMLOR_NATIVE_BUILD="$PWD/build" >/dev/null
cmake --build build-windows --parallel "$jobs"
stop_wine() { WINEPREFIX=$VEMLOR_WINEPREFIX /usr/lib/wine/wineserver -k 2>/dev/null || true; WINEPREFIX=$VEMLOR_WINEPREFIX /usr/lib/wine/wineserver -w 2>/dev/null || true; }
trap stop_wine EXIT  # no wine server outlives a failed run
# A new prefix is made first, under a server of its own, which writes the
# prefix's registry as it quits.
warm_wine() { scripts/wine-run.sh cmd.exe /c exit 0 </dev/null >/dev/null 2>&1; }
warm_wine
WINEPREFIX=$VEMLOR_WINEPREFIX /usr/lib/wine/wineserver -w
# Then one server for the whole stage, kept until it is stopped: by itself a
# server quits a moment after its last program ends, and a program starting
# just then has lost its server mid-start ("recvmsg: Connection reset by
# peer", seen once in CI). The services it starts with its first program
# stay as long as it does, holding that program's output open: started here,
# on nothing, they hold no test's output. Each test is still run once more
# before it counts as failed, as below; a real fault fails twice.
WINEPREFIX=$VEMLOR_WINEPREFIX /usr/lib/wine/wineserver -p
warm_wine
run_tests build-windows -L fast --repeat until-pass:2
# A wine server started without a display makes no windows: a new one for
# the window tests, which run one at a time, as wine's clipboard belongs to
# the display its first window opened on.
stop_wine
# A window program under wine has, rarely, ended at start with nothing
# written (seen once in a fresh root, never here in many runs): each such
# test is run once more before it counts as failed; a real fault fails twice.
run_tests build-windows -L window --parallel 1 --repeat until-pass:2
stop_wine

echo "== fuzzing"
scripts/fuzz.sh --check
