#!/usr/bin/env bash
# vemlor-convert writes, for every line, exactly the texts that the window
# shows after "Paste position" of it, as vemlor-script plays it on the
# headless window; a refused line, the same reason.
# Usage: against_script.sh VEMLOR_CONVERT VEMLOR_SCRIPT POSITIONS
set -uo pipefail
convert=$1
script=$2
positions=$3
failures=0
number=0
rows=$("$convert" -q --format tsv "$positions" 2>/dev/null | tail -n +2)
while IFS= read -r position; do
    number=$((number + 1))
    shown=$(printf 'paste %s\nprint\n' "$position" | "$script")
    if error=$(printf '%s\n' "$shown" | grep '^error: '); then
        expected="${error#error: }"
        got=$(printf '%s\n' "$rows" | awk -F'\t' -v n="$number" '$1 == n { print $16 }')
    else
        expected=$(printf '%s\n' "$shown" | grep -E '^Text([1-9]|1[0-3])=' | cut -d= -f2- | paste -sd'\t')
        got=$(printf '%s\n' "$rows" | awk -F'\t' -v n="$number" -v OFS='\t' '$1 == n { print $3,$4,$5,$6,$7,$8,$9,$10,$11,$12,$13,$14,$15 }')
    fi
    if [ "$expected" = "$got" ]; then
        echo "ok: $position"
    else
        echo "FAILED: $position"; echo "  window:         $expected"; echo "  vemlor-convert: $got"
        failures=$((failures + 1))
    fi
done <"$positions"
exit $((failures > 0))
