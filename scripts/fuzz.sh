#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer), replays the kept regression inputs, then fuzzes
# each target, starting from its seeds in fuzz/seeds/NAME (the target
# NAME_fuzz; the scenario scripts where it has none) and its regression inputs.
#   scripts/fuzz.sh            about a minute each, from the corpus kept in fuzz-build/corpus
#   scripts/fuzz.sh 14400      four hours each
#   scripts/fuzz.sh --check    the test run's stage: a set number of runs of each
#                              target (about a minute here), from its seeds alone,
#                              with a random seed taken from the commit, so that
#                              a commit's check tries the same inputs on every
#                              machine and a failure in it is found before it lands
# A crash input is left in fuzz-build/findings/; keep it in
# fuzz/regressions/TARGET/ once it is fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
check=false
seconds=60
case ${1:-} in
    --check) check=true ;;
    "") ;;
    *) seconds=$1 ;;
esac

cmake -S . -B fuzz-build -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVEMLOR_BUILD_WINDOW=OFF -DVEMLOR_BUILD_TESTS=OFF -DVEMLOR_BUILD_FUZZERS=ON \
    -DVEMLOR_SANITIZE=address,undefined -DVEMLOR_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build fuzz-build --parallel "$(nproc)"

targets=(number_text_fuzz sheet_fuzz position_reader_fuzz written_positions_fuzz table_cells_fuzz quick_line_fuzz)
# The runs of each target in a check: about a minute's worth on a machine of two cores.
declare -A check_runs=([number_text_fuzz]=1500000 [sheet_fuzz]=120000 [position_reader_fuzz]=800000
                       [written_positions_fuzz]=250000 [table_cells_fuzz]=240000 [quick_line_fuzz]=400000)
# The commit's first eight hex digits as the random seed (1 outside a clone).
commit_seed=1
if commit=$(git rev-parse HEAD 2>/dev/null); then commit_seed=$(( (16#${commit:0:8} % 2147483646) + 1 )); fi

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
    if $check; then corpus=fuzz-build/check-corpus/$target; rm -rf "$corpus"; fi
    mkdir -p "$corpus" "$findings"
    seeds=(tests/scenarios)
    [ -d "fuzz/seeds/${target%_fuzz}" ] && seeds=("fuzz/seeds/${target%_fuzz}")
    [ -d "fuzz/regressions/$target" ] && seeds+=("fuzz/regressions/$target")
    echo "== $target: seeds from ${seeds[*]}"
    options=(-timeout=10 -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$findings/")
    inputs=("$corpus" "${seeds[@]}")
    if $check; then
        # The seeds as a list in a fixed order, as a folder lists its files
        # in an order of its file system's own.
        find "${seeds[@]}" -type f | LC_ALL=C sort | paste -sd, - >"fuzz-build/check-corpus/$target.seeds"
        # Mutations taken from the comparisons the target made would differ
        # with where memory lies, and a corpus read again with the clock.
        options+=(-runs="${check_runs[$target]}" -seed="$commit_seed" -seed_inputs=@"fuzz-build/check-corpus/$target.seeds"
                  -use_cmp=0 -use_memmem=0 -reload=0)
        inputs=("$corpus")
    else
        options+=(-max_total_time="$seconds")
    fi
    [ "$target" = sheet_fuzz ] && options+=(-dict=fuzz/sheet.dict -max_len=8192)
    if [ -d "fuzz/regressions/$target" ]; then
        echo "== $target: replaying kept regression inputs"
        find "fuzz/regressions/$target" -type f -print0 | xargs -0 -r "fuzz-build/fuzz/$target"
    fi
    if $check; then echo "== $target: ${check_runs[$target]} runs, seed $commit_seed"; else echo "== $target: fuzzing for ${seconds}s"; fi
    log=fuzz-build/$target.log
    status=0
    "fuzz-build/fuzz/$target" "${options[@]}" "${inputs[@]}" >"$log" 2>&1 || status=$?
    grep -E '^(Done|stat::number_of_executed_units)' "$log" || true
    if [ "$status" -ne 0 ]; then
        tail -n 40 "$log"
        echo "$target found a failure (exit $status); the input is in $findings"
        exit 1
    fi
done
echo "fuzzing: no findings"
