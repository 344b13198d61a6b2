#!/usr/bin/env bash
# The Windows programs write the same bytes as the native ones: vemlor-convert
# on the convert table in every format, from a file with a non-ASCII name and
# by Windows paths,
# from standard input holding CRLF line ends and a Ctrl+Z byte, and over an
# existing output file; names it cannot write refused in the same words, a
# read-only file kept, NUL written directly; vemlor-script on every scenario
# script. (The POSIX output and stream checks, signals among them, run only
# in the native build.)
# Usage: same_as_native.sh NATIVE_CONVERT WINDOWS_CONVERT NATIVE_SCRIPT WINDOWS_SCRIPT POSITIONS SCENARIOS_DIR
set -uo pipefail
native_convert=$1 windows_convert=$2 native_script=$3 windows_script=$4 positions=$5 scenarios=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
same() {  # same WHAT NATIVE_FILE WINDOWS_FILE
    if cmp -s "$2" "$3"; then echo "ok: $1"; else
        echo "FAILED: $1"; diff <(od -c "$2") <(od -c "$3") | head -n 10; failures=$((failures + 1)); fi
}

for format in "--format csv" "--format tsv" "--route-only"; do
    # shellcheck disable=SC2086
    "$native_convert" -q $format "$positions" >"$work/native.out" 2>"$work/native.err"
    echo "status $?" >>"$work/native.err"
    # shellcheck disable=SC2086
    "$windows_convert" -q $format "$positions" >"$work/windows.out" 2>"$work/windows.err"
    echo "status $?" >>"$work/windows.err"
    same "$format: rows" "$work/native.out" "$work/windows.out"
    same "$format: messages and status" "$work/native.err" "$work/windows.err"
done

# A name outside any ANSI code page, as input and as output.
name="$work/пункты позиций.txt"
cp "$positions" "$name"
"$native_convert" -q "$positions" >"$work/native.csv" 2>/dev/null
"$windows_convert" -q -o "$work/вывод.csv" "$name" 2>/dev/null
same "a non-ASCII file name, read and written" "$work/native.csv" "$work/вывод.csv"
"$windows_convert" -q "$work/нет.txt" 2>"$work/windows.err"
printf 'vemlor-convert: cannot read %s: No such file or directory\n' "$work/нет.txt" >"$work/native.err"
same "a missing non-ASCII file named whole" "$work/native.err" "$work/windows.err"

# A Windows path, drive letter and backslashes (wine's Z: is the root).
"$windows_convert" -q -o "Z:$(printf '%s' "$work/windows-path.csv" | tr / '\\')" "Z:$(printf '%s' "$positions" | tr / '\\')" 2>/dev/null
same "Windows paths, read and written" "$work/native.csv" "$work/windows-path.csv"

# Standard input is read and written as bytes.
printf '45.5, -122.25\r\n\032 46.5, -123.25\r\n47.5, -124.25\n' >"$work/input.txt"
"$native_convert" -q <"$work/input.txt" >"$work/native.out" 2>/dev/null
"$windows_convert" -q <"$work/input.txt" >"$work/windows.out" 2>/dev/null
same "standard input with CRLF and a Ctrl+Z byte" "$work/native.out" "$work/windows.out"

# --output replaces a file that is there.
echo old >"$work/replaced.csv"
"$windows_convert" -q -o "$work/replaced.csv" "$positions" 2>/dev/null
same "--output over an existing file" "$work/native.csv" "$work/replaced.csv"
leftovers=$(find "$work" -name '.vemlor-*' | wc -l)
[ "$leftovers" -eq 0 ] && echo "ok: no partial file left" || { echo "FAILED: a partial file was left"; failures=$((failures + 1)); }

# Names that cannot be written are refused at once, in the same words. (A
# standard stream closed by the shell is not: wine gives the program a
# handle of its own in its place.)
mkdir "$work/folder"
for name in "$work/folder" "$work/folder/" "" "$work/missing/out.csv"; do
    "$native_convert" -q -o "$name" "$positions" >/dev/null 2>"$work/native.err"
    echo "status $?" >>"$work/native.err"
    "$windows_convert" -q -o "$name" "$positions" >/dev/null 2>"$work/windows.err"
    echo "status $?" >>"$work/windows.err"
    same "--output '$name' refused" "$work/native.err" "$work/windows.err"
done

# A file its owner made read-only is refused and kept.
echo kept >"$work/read-only.csv"
chmod a-w "$work/read-only.csv"
"$windows_convert" -q -o "$work/read-only.csv" "$positions" 2>"$work/windows.err"
status=$?
printf 'status 2 kept\nvemlor-convert: cannot write %s: Permission denied\n' "$work/read-only.csv" >"$work/expected.err"
{ echo "status $status $(cat "$work/read-only.csv")"; cat "$work/windows.err"; } >"$work/got.err"
same "a read-only file refused and kept" "$work/expected.err" "$work/got.err"

# NUL is written directly: no temporary file beside it.
(cd "$work/folder" && "$windows_convert" -q -o NUL "$positions" 2>/dev/null)
[ $? -eq 1 ] && [ -z "$(ls -A "$work/folder")" ] && echo "ok: NUL written directly" ||
    { echo "FAILED: NUL written directly"; failures=$((failures + 1)); }

for script in "$scenarios"/*.script; do
    "$native_script" "$script" >"$work/native.out" 2>&1
    "$windows_script" "$script" >"$work/windows.out" 2>&1
    same "vemlor-script $(basename "$script")" "$work/native.out" "$work/windows.out"
done

[ "$failures" -eq 0 ] && echo "Windows programs: the same bytes as the native ones"
exit $((failures > 0))
