#!/usr/bin/env bash
# vemlor-convert on several threads writes exactly what it writes on one:
# the same rows in the same order, the same messages on standard error in the
# same order, the same exit status, from files and from a pipe, in every
# format, with and without the places (worked out by block). The input mixes
# the convert tables' positions, refused lines, comments, blank lines, a line
# too long to read and a byte order mark, and is long enough to make many
# blocks.
# Usage: check_jobs.sh VEMLOR_CONVERT POSITIONS_FILE
convert=$1
positions=$2
source "$(dirname "$0")/checks.sh"

{
    printf '\xEF\xBB\xBF45.5, -122.25\n'
    for round in $(seq 1 60); do
        cat "$positions"
        printf '# round %d\n\n45°75'"'"'N 122°15'"'"'W\n45.5, 122.25\nN45 30.25 W122 15.5\r\n4x5 30 122 15\n' "$round"
        printf '%d.25, -%d.5\n' "$((round % 90))" "$((round + 100))"
    done
    head -c 70000 /dev/zero | tr '\0' '7'
    printf '\n453015N1221530W\n'
} >"$work/many.txt"
printf '45°30'"'"'15"N 122°15'"'"'30"W\nnot a position\n' >"$work/short.txt"

for format in csv tsv route-only csv--place route-only--place; do
    case "$format" in
        route-only) option=(--route-only) ;;
        csv--place) option=(--place) ;;
        route-only--place) option=(--route-only --place) ;;
        *) option=(--format "$format") ;;
    esac
    "$convert" -q --jobs 1 "${option[@]}" "$work/many.txt" "$work/short.txt" >"$work/one.out" 2>"$work/one.err"
    one_status=$?
    "$convert" -q --jobs 4 "${option[@]}" "$work/many.txt" "$work/short.txt" >"$work/four.out" 2>"$work/four.err"
    check "$format from files: the same exit status" "$one_status" $?
    check "$format from files: the same output" "$(md5sum <"$work/one.out")" "$(md5sum <"$work/four.out")"
    check "$format from files: the same messages" "$(md5sum <"$work/one.err")" "$(md5sum <"$work/four.err")"

    cat "$work/many.txt" | "$convert" -q --jobs 1 "${option[@]}" >"$work/one.out" 2>"$work/one.err"
    one_status=$?
    cat "$work/many.txt" | "$convert" -q --jobs 4 "${option[@]}" >"$work/four.out" 2>"$work/four.err"
    check "$format from a pipe: the same exit status" "$one_status" $?
    check "$format from a pipe: the same output" "$(md5sum <"$work/one.out")" "$(md5sum <"$work/four.out")"
    check "$format from a pipe: the same messages" "$(md5sum <"$work/one.err")" "$(md5sum <"$work/four.err")"
done
check "the input made many blocks and refused lines" 1 "$(( $(wc -l <"$work/many.txt") > 2000 && $(wc -l <"$work/one.err") > 200 ))"

"$convert" --jobs 0 "$work/short.txt" >/dev/null 2>"$work/usage.err"
check "--jobs 0 is a usage error" 2 $?
check "and says what --jobs takes" "vemlor-convert: --jobs takes a whole number from 1 to 256, not '0'" \
    "$(head -n 1 "$work/usage.err")"
finish check_jobs
