#!/usr/bin/env bash
# vemlor-convert as a user runs it: files in each notation with bad lines
# among good ones, every output format, the exit statuses, standard error,
# and no partial output file after a failure.
# Usage: check_convert.sh VEMLOR_CONVERT
convert=$1
source "$(dirname "$0")/checks.sh"

# One file a notation, each with a refused line, a comment and a blank line;
# CRLF line ends in one of them.
printf '# DMS\n45°30'"'"'15"N 122°15'"'"'30"W\n\n45°75'"'"'N 122°15'"'"'W\n453015N1221530W\n' >"$work/dms.txt"
printf 'N45 30.25 W122 15.5\r\n4530.5N12216.25W\r\nN45 30 W122 16 and more\r\n' >"$work/dmm.txt"
printf '45.504167, -122.258333\n45,5; -122,25\n-45.5, 122.25\ngeo:45.5,-122.25\n' >"$work/ddd.txt"

"$convert" -q "$work/dms.txt" "$work/dmm.txt" "$work/ddd.txt" >"$work/out.csv" 2>"$work/err.txt"
check "exit status 1 when a line failed" 1 $?
check "a header and one row a position" 11 "$(wc -l <"$work/out.csv")"
check "header" "line,input,dms_latitude_degrees,dms_latitude_minutes,dms_latitude_seconds,dms_longitude_degrees,dms_longitude_minutes,dms_longitude_seconds,dmm_latitude_degrees,dmm_latitude_minutes,dmm_longitude_degrees,dmm_longitude_minutes,ddd_latitude,ddd_longitude,route_code,error" \
    "$(head -n 1 "$work/out.csv" | tr -d '\r')"
check "a DMS row, quoted where it holds a quote" \
    "2,\"45°30'15\"\"N 122°15'30\"\"W\",45,30,15.0,122,15,30.0,45,30.25,122,15.5,45.504167,-122.258333,N45 30 W122 16," \
    "$(sed -n 2p "$work/out.csv" | tr -d '\r')"
check "a refused line keeps its place, with its reason" \
    "4,45°75'N 122°15'W,,,,,,,,,,,,,,\"75 minutes: minutes stay below 60, as 60 minutes make a degree. (at character 4)\"" \
    "$(sed -n 3p "$work/out.csv" | tr -d '\r')"
check "a flight plan code" "5,453015N1221530W,45,30,15.0,122,15,30.0,45,30.25,122,15.5,45.504167,-122.258333,N45 30 W122 16," \
    "$(sed -n 4p "$work/out.csv" | tr -d '\r')"
check "CRLF input, DMm row" "1,N45 30.25 W122 15.5,45,30,15.0,122,15,30.0,45,30.25,122,15.5,45.504167,-122.258333,N45 30 W122 16," \
    "$(sed -n 5p "$work/out.csv" | tr -d '\r')"
check "a decimal comma, where it can be read one way" "2,\"45,5; -122,25\",45,30,00.0,122,15,00.0,45,30.0,122,15.0,45.5,-122.25,N45 30 W122 15," \
    "$(sed -n 9p "$work/out.csv" | tr -d '\r')"
check "errors on standard error as FILE:LINE: MESSAGE" \
    "$work/dms.txt:4: 75 minutes: minutes stay below 60, as 60 minutes make a degree. (at character 4)
$work/dmm.txt:3: “and” is not part of a position. (at character 16)
$work/ddd.txt:3: Vemlor works with positions north and west; this one is south. (at character 1)" "$(cat "$work/err.txt")"
check "CSV lines end in CRLF" "$(wc -l <"$work/out.csv")" "$(grep -c $'\r$' "$work/out.csv")"

printf '45.5, -122.25\n' | "$convert" --format tsv >"$work/out.tsv"
check "exit status 0 when every line converted" 0 $?
check "TSV" "1	45.5, -122.25	45	30	00.0	122	15	00.0	45	30.0	122	15.0	45.5	-122.25	N45 30 W122 15	" \
    "$(sed -n 2p "$work/out.tsv")"
"$convert" --route-only "$work/dms.txt" >"$work/codes.txt" 2>/dev/null
check "route codes alone: a line for every input line, empty for a comment, a blank or a refused line" \
    "$(printf '\nN45 30 W122 16\n\n\nN45 30 W122 16\n.')" "$(cat "$work/codes.txt"; echo .)"
check "route codes alone: as many lines as the input" "$(wc -l <"$work/dms.txt")" "$(wc -l <"$work/codes.txt")"

# Usage and file errors: status 2, a clear message, no partial output file.
"$convert" --format xml </dev/null >/dev/null 2>"$work/err.txt"
check "an unknown format is a usage error" "2 vemlor-convert: unknown format 'xml' (csv or tsv)" "$? $(head -n 1 "$work/err.txt")"
"$convert" -o "$work/result.csv" "$work/dms.txt" "$work/missing.txt" 2>"$work/err.txt"
check "a missing file is a file error" "2 vemlor-convert: cannot read $work/missing.txt: No such file or directory" "$? $(cat "$work/err.txt")"
check "no output file after a file error" "" "$(ls "$work" | grep result)"
long_name="$work/$(printf 'd%.0s' $(seq 1 200))/$(printf 'e%.0s' $(seq 1 250)).txt"
"$convert" -q "$long_name" 2>"$work/err.txt"
check "a long name is named whole, with the reason" "2 vemlor-convert: cannot read $long_name: No such file or directory" \
    "$? $(cat "$work/err.txt")"
"$convert" -q "$work/ddd.txt" >/dev/full 2>"$work/err.txt"
check "a full disk is a file error" "2 vemlor-convert: cannot write standard output: No space left on device" "$? $(tail -n 1 "$work/err.txt")"
"$convert" -q -o "$work/result.csv" "$work/ddd.txt" 2>/dev/null
check "--output writes the file" "5 $(ls "$work" | grep -c result)" "$(wc -l <"$work/result.csv") 1"

# An absurdly long line is that line's error, and the run goes on.
{ printf '45.5, -122.25\n'; head -c 200000 /dev/zero | tr '\0' '7'; printf '\n46.5, -123.25\n'; } >"$work/long.txt"
"$convert" --route-only "$work/long.txt" >"$work/out.txt" 2>"$work/err.txt"
check "a long line is refused, the lines around it convert" "N45 30 W122 15

N46 30 W123 15" "$(cat "$work/out.txt")"
check "the long line's reason" "$work/long.txt:2: The line is longer than 65536 bytes." "$(cat "$work/err.txt")"

# A longitude with neither a sign nor a letter: refused, since elsewhere it
# means east; read west with --west, for files written the window's way.
printf '45.5 122.25\n45:30:15 122:15:30\n45.5 +122.25\n' >"$work/unsigned.txt"
"$convert" --route-only "$work/unsigned.txt" >"$work/out.txt" 2>"$work/err.txt"
check "an unsigned longitude is refused" "1 $work/unsigned.txt:1: Which way is the longitude? Write W or a minus sign for west. (at character 6)" \
    "$? $(head -n 1 "$work/err.txt")"
"$convert" --west --route-only "$work/unsigned.txt" >"$work/out.txt" 2>"$work/err.txt"
check "--west reads it west; a plus sign stays east" "N45 30 W122 15
N45 30 W122 16

." "$(cat "$work/out.txt"; echo .)"
check "--west: the east one's reason" "$work/unsigned.txt:3: Vemlor works with positions north and west; this one is east. (at character 6)" \
    "$(cat "$work/err.txt")"
"$convert" --help | grep -q -- '--west'
check "--help names --west" 0 $?

check "--version" "vemlor-convert 1.00" "$("$convert" --version)"
"$convert" --help | grep -q '^Usage: vemlor-convert'
check "--help" 0 $?

finish "vemlor-convert"
