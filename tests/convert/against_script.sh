#!/usr/bin/env bash
# vemlor-convert writes, for every line, exactly the texts that the window
# shows after "Paste position" of it, as vemlor-script plays it on the
# headless window; a refused line, the same reason. One script plays every
# line, each on an emptied window ("Clear all entries"), as vemlor-convert
# starts every line afresh.
# Usage: against_script.sh VEMLOR_CONVERT VEMLOR_SCRIPT POSITIONS
set -uo pipefail
convert=$1
script=$2
positions=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$convert" -q --format tsv "$positions" 2>/dev/null | tail -n +2 >"$work/rows"
while IFS= read -r position; do
    printf 'click Command4\npaste %s\nprint\n' "$position"
done <"$positions" >"$work/script"
"$script" "$work/script" >"$work/shown"
status=$?
if [ "$status" -ne 0 ]; then
    echo "vemlor-script ended with status $status"
    exit 1
fi

# What the window showed for each line, as vemlor-convert writes it: the
# reason where it refused the line, else the thirteen texts, tab-separated.
# Each line's print ends with its focus= line.
awk 'BEGIN { n = 1 }
    /^error: / { error = substr($0, 8); next }
    /^Text([1-9]|1[0-3])=/ { text[++count] = substr($0, index($0, "=") + 1); next }
    /^focus=/ {
        texts = text[1]
        for (i = 2; i <= count; i++) texts = texts "\t" text[i]
        print n "\t" (error != "" ? "error\t" error : "texts\t" texts)
        n++; error = ""; count = 0
    }
' "$work/shown" >"$work/window"
if [ "$(wc -l <"$work/window")" -ne "$(wc -l <"$positions")" ]; then
    echo "vemlor-script printed $(wc -l <"$work/window") states for $(wc -l <"$positions") lines"
    exit 1
fi

failures=0
number=0
while IFS= read -r position; do
    number=$((number + 1))
    shown=$(awk -F'\t' -v n="$number" '$1 == n' "$work/window")
    if [ "$(printf '%s\n' "$shown" | cut -f2)" = error ]; then
        # The same reason; only vemlor-convert says where in the line it is.
        got=$(awk -F'\t' -v n="$number" '$1 == n { print $16 }' "$work/rows" | sed 's/ (at character [0-9]*)$//')
    else
        got=$(awk -F'\t' -v n="$number" -v OFS='\t' '$1 == n { print $3,$4,$5,$6,$7,$8,$9,$10,$11,$12,$13,$14,$15 }' "$work/rows")
    fi
    expected=$(printf '%s\n' "$shown" | cut -f3-)
    if [ "$expected" = "$got" ]; then
        echo "ok: $position"
    else
        echo "FAILED: $position"; echo "  window:         $expected"; echo "  vemlor-convert: $got"
        failures=$((failures + 1))
    fi
done <"$positions"
exit $((failures > 0))
