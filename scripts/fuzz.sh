#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer), replays the kept regression inputs, then fuzzes
# each target for the given number of seconds (default 60), starting from its
# seeds in fuzz/seeds/NAME (the target NAME_fuzz; the scenario scripts where
# it has none) and its regression inputs.
#   scripts/fuzz.sh            about a minute each, as CI does
#   scripts/fuzz.sh 14400      four hours each
# A crash input is left in fuzz-build/findings/; keep it in
# fuzz/regressions/TARGET/ once it is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

cmake -S . -B fuzz-build -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVEMLOR_BUILD_WINDOW=OFF -DVEMLOR_BUILD_TESTS=OFF -DVEMLOR_BUILD_FUZZERS=ON \
    -DVEMLOR_SANITIZE=address,undefined -DVEMLOR_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build fuzz-build --parallel "$(nproc)"

targets=(number_text_fuzz sheet_fuzz position_reader_fuzz written_positions_fuzz table_cells_fuzz quick_line_fuzz)

# Every seed folder, fuzz/seeds/NAME, belongs to the target NAME_fuzz.
for folder in fuzz/seeds/*/; do
    [ -d "$folder" ] || continue
    name=$(basename "$folder")
    if [[ " ${targets[*]} " != *" ${name}_fuzz "* ]]; then
        echo "fuzz/seeds/$name belongs to no fuzz target (${targets[*]})"
        exit 1
    fi
done

for target in "${targets[@]}"; do
    corpus=fuzz-build/corpus/$target
    findings=fuzz-build/findings/$target
    mkdir -p "$corpus" "$findings"
    seeds=(tests/scenarios)
    [ -d "fuzz/seeds/${target%_fuzz}" ] && seeds=("fuzz/seeds/${target%_fuzz}")
    [ -d "fuzz/regressions/$target" ] && seeds+=("fuzz/regressions/$target")
    echo "== $target: seeds from ${seeds[*]}"
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1
             -artifact_prefix="$findings/")
    [ "$target" = sheet_fuzz ] && options+=(-dict=fuzz/sheet.dict -max_len=8192)
    if [ -d "fuzz/regressions/$target" ]; then
        echo "== $target: replaying kept regression inputs"
        find "fuzz/regressions/$target" -type f -print0 | xargs -0 -r "fuzz-build/fuzz/$target"
    fi
    echo "== $target: fuzzing for ${seconds}s"
    log=fuzz-build/$target.log
    status=0
    "fuzz-build/fuzz/$target" "${options[@]}" "$corpus" "${seeds[@]}" >"$log" 2>&1 || status=$?
    grep -E '^(Done|stat::number_of_executed_units)' "$log" || true
    if [ "$status" -ne 0 ]; then
        tail -n 40 "$log"
        echo "$target found a failure (exit $status); the input is in $findings"
        exit 1
    fi
done
echo "fuzzing: no findings"
