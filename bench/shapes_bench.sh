#!/usr/bin/env bash
# vemlor-convert on each common shape of line, not only the three its quick
# path takes: the same positions written thirty-six ways that the quick path
# takes and two that only the reader does, each converted on every core and
# with --jobs 1 on one core, against GeographicLib's GeoConvert on those
# positions (one core: it is single-threaded), each the best of three runs;
# prints each shape's ratios.
# Usage: bench/shapes_bench.sh VEMLOR_CONVERT TIME_RUN
set -euo pipefail
convert=$1
time_run=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
lines=${LINES_PER_SHAPE:-200000}
cores=$(nproc)
shapes=(dms-marks dmm-letter-first decimal-comma dms-colons dms-letters-after dms-letters-first dmm-marks
        compact-code decimal-letters decimal-tab map-link dms-primes dmm-spaced decimal-marks geo-uri
        dms-spaced-marks dms-marks-letters-first decimal-comma-tight decimal-spaced-marks decimal-spaced-letters
        dmm-marks-letters-first dmm-spaced-marks-letters-first labels word-labels decimal-semicolon
        decimal-parentheses dms-slash dms-d-marks dms-letter-marks dms-marks-letters-first-tight dms-curly-quotes
        dms-ordinal-sign dmm-spaced-marks dmm-letters-after decimal-letters-first decimal-signed-marks)
# Shapes the quick path leaves to the reader, for what such a line costs.
reader_shapes=(dms-blanks-letters-attached dmm-marks-note)

awk -v n="$lines" -v dir="$work" 'BEGIN {
    srand(2)
    for (i = 0; i < n; ++i) {
        la = int(rand() * 90); lm = int(rand() * 60); ls = int(rand() * 6000) / 100
        lo = int(rand() * 180); om = int(rand() * 60); os = int(rand() * 6000) / 100
        lmd = (lm * 1000 + int(ls / 60 * 1000)) / 1000; omd = (om * 1000 + int(os / 60 * 1000)) / 1000
        d = la + lmd / 60; e = lo + omd / 60
        printf "%d°%02d\x27%05.2f\"N %d°%02d\x27%05.2f\"W\n", la, lm, ls, lo, om, os > dir "/dms-marks.txt"
        printf "N%d %06.3f W%d %06.3f\n", la, lmd, lo, omd > dir "/dmm-letter-first.txt"
        printf "%.6f, -%.6f\n", d, e > dir "/decimal-comma.txt"
        printf "%d:%02d:%05.2fN %d:%02d:%05.2fW\n", la, lm, ls, lo, om, os > dir "/dms-colons.txt"
        printf "%d %02d %05.2f N %d %02d %05.2f W\n", la, lm, ls, lo, om, os > dir "/dms-letters-after.txt"
        printf "N%d %02d %05.2f W%d %02d %05.2f\n", la, lm, ls, lo, om, os > dir "/dms-letters-first.txt"
        printf "%d°%06.3f\x27N %d°%06.3f\x27W\n", la, lmd, lo, omd > dir "/dmm-marks.txt"
        printf "%02d%02d%02dN%03d%02d%02dW\n", la, lm, int(ls), lo, om, int(os) > dir "/compact-code.txt"
        printf "%.6fN %.6fW\n", d, e > dir "/decimal-letters.txt"
        printf "%.6f\t-%.6f\n", d, e > dir "/decimal-tab.txt"
        printf "https://www.openstreetmap.org/?mlat=%.6f&mlon=-%.6f#map=12/%.4f/-%.4f\n", d, e, d, e > dir "/map-link.txt"
        printf "%d°%02d′%05.2f″N %d°%02d′%05.2f″W\n", la, lm, ls, lo, om, os > dir "/dms-primes.txt"
        printf "N %02d° %06.3f W %03d° %06.3f\n", la, lmd, lo, omd > dir "/dmm-spaced.txt"
        printf "%.6f°N, %.6f°W\n", d, e > dir "/decimal-marks.txt"
        printf "geo:%.6f,-%.6f\n", d, e > dir "/geo-uri.txt"
        printf "%d° %02d\x27 %05.2f\" N %d° %02d\x27 %05.2f\" W\n", la, lm, ls, lo, om, os > dir "/dms-spaced-marks.txt"
        printf "N %d° %02d\x27 %05.2f\", W %d° %02d\x27 %05.2f\"\n", la, lm, ls, lo, om, os > dir "/dms-marks-letters-first.txt"
        printf "%.6f,-%.6f\n", d, e > dir "/decimal-comma-tight.txt"
        printf "%.6f° N, %.6f° W\n", d, e > dir "/decimal-spaced-marks.txt"
        printf "%.6f N, %.6f W\n", d, e > dir "/decimal-spaced-letters.txt"
        printf "N%d°%06.3f\x27 W%d°%06.3f\x27\n", la, lmd, lo, omd > dir "/dmm-marks-letters-first.txt"
        printf "N %02d°%06.3f\x27 W %03d°%06.3f\x27\n", la, lmd, lo, omd > dir "/dmm-spaced-marks-letters-first.txt"
        printf "Lat: %.6f Lon: -%.6f\n", d, e > dir "/labels.txt"
        printf "Latitude: %.6f, Longitude: -%.6f\n", d, e > dir "/word-labels.txt"
        printf "%d°%02d\x27%05.2f\"N / %d°%02d\x27%05.2f\"W\n", la, lm, ls, lo, om, os > dir "/dms-slash.txt"
        printf "%.6f; -%.6f\n", d, e > dir "/decimal-semicolon.txt"
        printf "(%.6f, -%.6f)\n", d, e > dir "/decimal-parentheses.txt"
        printf "%d°%06.3f\x27N, %d°%06.3f\x27W (home)\n", la, lmd, lo, omd > dir "/dmm-marks-note.txt"
        printf "%dd%02dm%05.2fsN %dd%02dm%05.2fsW\n", la, lm, ls, lo, om, os > dir "/dms-letter-marks.txt"
        printf "N%d°%02d\x27%05.2f\" W%d°%02d\x27%05.2f\"\n", la, lm, ls, lo, om, os > dir "/dms-marks-letters-first-tight.txt"
        printf "%d°%02d’%05.2f”N %d°%02d’%05.2f”W\n", la, lm, ls, lo, om, os > dir "/dms-curly-quotes.txt"
        printf "%dº%02d\x27%05.2f\"N %dº%02d\x27%05.2f\"W\n", la, lm, ls, lo, om, os > dir "/dms-ordinal-sign.txt"
        printf "%d° %06.3f\x27 N %d° %06.3f\x27 W\n", la, lmd, lo, omd > dir "/dmm-spaced-marks.txt"
        printf "%d %06.3f N %d %06.3f W\n", la, lmd, lo, omd > dir "/dmm-letters-after.txt"
        printf "N%.6f W%.6f\n", d, e > dir "/decimal-letters-first.txt"
        printf "%.6f°, -%.6f°\n", d, e > dir "/decimal-signed-marks.txt"
        printf "%d %02d %05.2fN %d %02d %05.2fW\n", la, lm, ls, lo, om, os > dir "/dms-blanks-letters-attached.txt"
        printf "%dd%02d\x27%05.2f\"N %dd%02d\x27%05.2f\"W\n", la, lm, ls, lo, om, os > dir "/geoconvert.txt"
    }
}'
# GeoConvert's own input is one of the shapes: vemlor-convert reads the same file.
cp "$work/geoconvert.txt" "$work/dms-d-marks.txt"

# best CORES COMMAND...: the best of three runs on CORES cores, in seconds.
best() {
    local cpus=$1 best= seconds kib on
    shift
    for round in 0 1 2; do
        if [ "$cpus" = 1 ]; then on=$((round % cores)); else on=$(seq -s, 0 $((cpus - 1))); fi
        "$time_run" "$on" "$work/run.time" "$@" >/dev/null 2>"$work/run.err" || true
        read -r seconds kib <"$work/run.time"
        if [ -z "$best" ] || [ "$(echo "$seconds < $best" | bc)" = 1 ]; then best=$seconds; fi
    done
    echo "$best"
}

geoconvert=$(best 1 sh -c "GeoConvert -d < '$work/geoconvert.txt'")
printf '%d positions a shape; GeoConvert -d, one core: %.3f s\n' "$lines" "$geoconvert"
printf '%-30s %-44s %9s %9s\n' "shape" "line" "all cores" "one core"
measure() {
    local shape=$1 failed all one
    # Every line converts: a shape that fails is no measure of speed.
    failed=$("$convert" -q --route-only "$work/$shape.txt" 2>&1 >/dev/null | head -n 1 || true)
    [ -z "$failed" ] || { echo "$shape: $failed"; exit 1; }
    all=$(best "$cores" "$convert" -q "$work/$shape.txt")
    one=$(best 1 "$convert" -q --jobs 1 "$work/$shape.txt")
    printf '%-30s %-44s %8.1fx %8.1fx\n' "$shape" "$(head -n 1 "$work/$shape.txt" | tr '\t' ' ' | cut -c1-44)" \
        "$(echo "$geoconvert / $all" | bc -l)" "$(echo "$geoconvert / $one" | bc -l)"
}
for shape in "${shapes[@]}"; do measure "$shape"; done
echo "goal: each shape at least 20x on all cores and 12x on one core"
echo "through the reader (no goal):"
for shape in "${reader_shapes[@]}"; do measure "$shape"; done
