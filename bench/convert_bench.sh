#!/usr/bin/env bash
# Converts a million positions, a third in each notation, with vemlor-convert
# on every core (with --place too) and with --jobs 1 on one core, with
# GeographicLib's GeoConvert
# and with PROJ's cs2cs (each on one core: they are single-threaded), and with
# the floor (convert_floor: the same lines read and rows of sixteen fixed
# fields written, no position read), each the best of five runs, on the same
# positions written as each tool reads them; prints lines a second and the
# ratios, then vemlor-convert's peak memory for a thousand lines and for a
# million. Each run is timed by time_run, to the microsecond: the floor takes
# a twentieth of a second.
# Usage: bench/convert_bench.sh VEMLOR_CONVERT CONVERT_FLOOR TIME_RUN
set -euo pipefail
convert=$1
floor=$2
time_run=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
lines=${LINES_TO_CONVERT:-1000000}
cores=$(nproc)

# The same positions three ways: as Vemlor reads them (each notation in its
# usual form), as GeoConvert reads them (latitude first, d ' " marks) and as
# cs2cs reads them (longitude first).
awk -v n="$lines" -v dir="$work" 'BEGIN {
    srand(1)
    for (i = 0; i < n; ++i) {
        la = int(rand() * 90); lm = int(rand() * 60); ls = int(rand() * 6000) / 100
        lo = int(rand() * 180); om = int(rand() * 60); os = int(rand() * 6000) / 100
        lat = sprintf("%dd%02d\x27%05.2f\"N", la, lm, ls); lon = sprintf("%dd%02d\x27%05.2f\"W", lo, om, os)
        if (i % 3 == 0) {
            printf "%d°%02d\x27%05.2f\"N %d°%02d\x27%05.2f\"W\n", la, lm, ls, lo, om, os > dir "/vemlor.txt"
        } else if (i % 3 == 1) {
            lmt = lm * 1000 + int(ls / 60 * 1000); omt = om * 1000 + int(os / 60 * 1000)
            printf "N%d %d.%03d W%d %d.%03d\n", la, int(lmt / 1000), lmt % 1000, lo, int(omt / 1000), omt % 1000 > dir "/vemlor.txt"
            lat = sprintf("%dd%d.%03d\x27N", la, int(lmt / 1000), lmt % 1000); lon = sprintf("%dd%d.%03d\x27W", lo, int(omt / 1000), omt % 1000)
        } else {
            d = la + lm / 60 + ls / 3600; e = lo + om / 60 + os / 3600
            printf "%.6f, -%.6f\n", d, e > dir "/vemlor.txt"
            lat = sprintf("%.6f", d); lon = sprintf("%.6f", -e)
        }
        print lat, lon > dir "/geoconvert.txt"
        print lon, lat > dir "/cs2cs.txt"
    }
}'

# run NAME CORES COMMAND...: the best of five runs on CORES cores, in
# seconds, and its peak memory; the best, since a shared machine only ever
# slows a run. A run on one core takes each core in turn, so that where the
# machine's host keeps one core busy, every program also runs on the other.
run() {
    local name=$1 cpus=$2 best= seconds kib on
    shift 2
    for round in 0 1 2 3 4; do
        if [ "$cpus" = 1 ]; then on=$((round % cores)); else on=$(seq -s, 0 $((cpus - 1))); fi
        "$time_run" "$on" "$work/$name.time" "$@" >/dev/null 2>"$work/$name.err" || true
        read -r seconds kib <"$work/$name.time"
        if [ -z "$best" ] || [ "$(echo "$seconds < $best" | bc)" = 1 ]; then best=$seconds; fi
    done
    printf '%-36s %2d core(s) %8.3f s %12.0f lines/s %8d KiB peak\n' "$name" "$cpus" "$best" \
        "$(echo "$lines / $best" | bc -l)" "$kib"
    eval "${name//-/_}_seconds=$best"
}

ratio() { echo "$1 / $2" | bc -l; }

echo "$lines positions:"
run vemlor-convert "$cores" "$convert" -q "$work/vemlor.txt"
run vemlor-convert--jobs-1 1 "$convert" -q --jobs 1 "$work/vemlor.txt"
run vemlor-convert--place "$cores" "$convert" -q --place "$work/vemlor.txt"
run GeoConvert 1 sh -c "GeoConvert -d < '$work/geoconvert.txt'"
run cs2cs 1 sh -c "cs2cs +proj=longlat +ellps=WGS84 +to +proj=longlat +ellps=WGS84 < '$work/cs2cs.txt'"
run floor 1 "$floor" "$work/vemlor.txt"
echo
printf '%-48s %8s %8s\n' "ratio" "measured" "goal"
printf '%-48s %8.1f %8s\n' "rate, all cores / GeoConvert" "$(ratio "$GeoConvert_seconds" "$vemlor_convert_seconds")" "20"
printf '%-48s %8.1f %8s\n' "rate, --jobs 1 / GeoConvert" "$(ratio "$GeoConvert_seconds" "$vemlor_convert__jobs_1_seconds")" "12"
printf '%-48s %8.1f %8s\n' "rate, all cores / cs2cs" "$(ratio "$cs2cs_seconds" "$vemlor_convert_seconds")" "-"
printf '%-48s %8.1f %8s\n' "rate, --jobs 1 / cs2cs" "$(ratio "$cs2cs_seconds" "$vemlor_convert__jobs_1_seconds")" "-"
printf '%-48s %8.2f %8s\n' "rate, --place / without it, all cores" "$(ratio "$vemlor_convert_seconds" "$vemlor_convert__place_seconds")" "0.5"
printf '%-48s %8.2f %8s\n' "time, all cores / floor" "$(ratio "$vemlor_convert_seconds" "$floor_seconds")" "3"
printf '%-48s %8.2f %8s\n' "time, --jobs 1 / floor" "$(ratio "$vemlor_convert__jobs_1_seconds" "$floor_seconds")" "-"

head -n 1000 "$work/vemlor.txt" >"$work/thousand.txt"
"$time_run" "$(seq -s, 0 $((cores - 1)))" "$work/small.time" "$convert" -q "$work/thousand.txt" >/dev/null
small=$(cut -d' ' -f2 "$work/small.time")
large=$(cut -d' ' -f2 "$work/vemlor-convert.time")
printf '%-48s %8.2f %8s   (%d KiB for 1000 lines, %d KiB for %d)\n' "peak memory, a million / a thousand lines" \
    "$(ratio "$large" "$small")" "1.1" "$small" "$large" "$lines"
