#!/usr/bin/env bash
# Converts a million positions, a third in each notation, with vemlor-convert,
# with GeographicLib's GeoConvert and with PROJ's cs2cs, each on one core, the
# best of three runs, on the same positions written as each tool reads them,
# and prints lines a second and the ratios; then vemlor-convert's peak memory
# for a thousand lines and for a million.
# Usage: bench/convert_bench.sh VEMLOR_CONVERT
set -euo pipefail
convert=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
lines=${LINES_TO_CONVERT:-1000000}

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

# run NAME COMMAND...: the best of three runs on one core, in seconds, and
# its peak memory; the best, since a shared machine only ever slows a run.
run() {
    local name=$1 best= seconds kib
    shift
    for _ in 1 2 3; do
        /usr/bin/time -f "%e %M" -o "$work/$name.time" taskset -c 0 "$@" >/dev/null 2>"$work/$name.err" || true
        read -r seconds kib <"$work/$name.time"
        if [ -z "$best" ] || [ "$(echo "$seconds < $best" | bc)" = 1 ]; then best=$seconds; fi
    done
    printf '%-32s %8.2f s %12.0f lines/s %8d KiB peak\n' "$name" "$best" "$(echo "$lines / $best" | bc -l)" "$kib"
    eval "${name//-/_}_seconds=$best"
}

echo "$lines positions, one core each:"
run vemlor-convert "$convert" -q "$work/vemlor.txt"
run GeoConvert sh -c "GeoConvert -d < '$work/geoconvert.txt'"
run cs2cs sh -c "cs2cs +proj=longlat +ellps=WGS84 +to +proj=longlat +ellps=WGS84 < '$work/cs2cs.txt'"
printf '%-32s %8.1f (goal 10)\n' "vemlor-convert rate / GeoConvert" "$(echo "$GeoConvert_seconds / $vemlor_convert_seconds" | bc -l)"
printf '%-32s %8.1f\n' "vemlor-convert rate / cs2cs" "$(echo "$cs2cs_seconds / $vemlor_convert_seconds" | bc -l)"

head -n 1000 "$work/vemlor.txt" >"$work/thousand.txt"
/usr/bin/time -f "%M" -o "$work/small.time" "$convert" -q "$work/thousand.txt" >/dev/null
printf '%-32s %8d KiB for 1000 lines, %d KiB for %d\n' "vemlor-convert peak memory" "$(cat "$work/small.time")" \
    "$(cut -d' ' -f2 "$work/vemlor-convert.time")" "$lines"
