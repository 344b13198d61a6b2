#!/usr/bin/env bash
# Installs what is missing, builds the program and opens its window.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh run
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEMLOR_BUILD_TESTS=OFF
cmake --build build-run --parallel "$(nproc)"
exec build-run/programs/vemlor/vemlor "$@"
