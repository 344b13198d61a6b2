#!/usr/bin/env bash
# vemlor-convert --place on a table of known positions (places.tsv): each
# position's place line, as --route-only writes it after the route code.
# Runs on the native and the Windows program alike.
# Usage: check_places.sh VEMLOR_CONVERT PLACES_TSV
convert=$(realpath "$1")
table=$(realpath "$2")
source "$(dirname "$0")/checks.sh"
cd "$work" || exit 1

grep -v '^#' "$table" | cut -f1 >positions.txt
grep -v '^#' "$table" | cut -f2 >expected.txt
"$convert" -q --route-only --place positions.txt >out.txt 2>err.txt
check "every position converts, nothing on standard error" "0 " "$? $(cat err.txt)"
cut -f2 out.txt | tr -d '\r' >places.txt
while IFS=$'\t' read -r position place; do
    IFS= read -r got <&3
    check "$position" "$place" "$got"
done < <(grep -v '^#' "$table") 3<places.txt

# The place column of a table, after the route code; a refused line leaves it empty.
printf '45.5N 122.6W\nnot a position\n' >two.txt
"$convert" -q --place two.txt >out.csv 2>/dev/null
check "CSV: the header names the place column after the route code" "route_code,place,error" \
    "$(head -1 out.csv | tr -d '\r' | cut -d, -f15-)"
check "CSV: the place quoted, for its comma" '"Oregon, United States",' "$(sed -n 2p out.csv | tr -d '\r' | cut -d, -f16-)"
check "CSV: a refused line has no place" "" "$(sed -n 3p out.csv | cut -d, -f16)"
"$convert" -q --place --format tsv two.txt >out.tsv 2>/dev/null
check "TSV: the place after the route code" "N45 30 W122 36	Oregon, United States	" "$(sed -n 2p out.tsv | cut -f15-)"
"$convert" -q --route-only --place two.txt >out.txt 2>/dev/null
check "--route-only: a refused line stays an empty line" "$(printf 'N45 30 W122 36\tOregon, United States\n\n.')" \
    "$(tr -d '\r' <out.txt; echo .)"
finish check_places
