#!/usr/bin/env bash
# vemlor-script on the scripts a user may hand it: CRLF line ends read as
# LF; a folder or a missing file refused with the reason and status 2; a
# line that is no action, however long and whatever its bytes, shown cut
# short and escaped.
# Usage: check_script_input.sh VEMLOR_SCRIPT
script=$1
source "$(dirname "$0")/checks.sh"

printf 'type Text1 45\r\ntab\r\ncopy route\r\nprint\r\n' >"$work/crlf.script"
"$script" "$work/crlf.script" >"$work/out.txt" 2>"$work/err.txt"
check "a CRLF script runs to its end" "0 Text1=45 focus=Text2" \
    "$? $(head -n 1 "$work/out.txt") $(grep '^focus=' "$work/out.txt")"
check "a CRLF script: nothing on standard error" "" "$(cat "$work/err.txt")"

"$script" "$work" >"$work/out.txt" 2>"$work/err.txt"
check "a folder is refused" "2 vemlor-script: cannot read $work: Is a directory" "$? $(cat "$work/err.txt")"
"$script" "$work/missing.script" 2>"$work/err.txt"
check "a missing file, with the reason" "2 vemlor-script: cannot read $work/missing.script: No such file or directory" \
    "$? $(cat "$work/err.txt")"

{ printf 'print\n\033[31m'; head -c 1000000 /dev/zero | tr '\0' '\377'; printf '\n'; } >"$work/binary.script"
"$script" "$work/binary.script" >/dev/null 2>"$work/err.txt"
status=$?
message=$(cat "$work/err.txt")
check "a binary line: status 2, cut short and escaped" \
    "2 line 2: not an action this script knows: \\x1b[31m\\xff\\xff" "$status ${message:0:57}"
check "a binary line: the message ends with its length, stays short" "yes... (1000005 characters) yes" \
    "$([ ${#message} -lt 400 ] && echo yes)${message: -24} $(LC_ALL=C grep -qP '[\x00-\x08\x0b-\x1f\x80-\xff]' "$work/err.txt" || echo yes)"

finish "vemlor-script input"
