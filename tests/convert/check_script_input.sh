#!/usr/bin/env bash
# vemlor-script on the scripts a user may hand it: CRLF, CR-only and UTF-16
# scripts read as LF ones; - and no argument read standard input; --help; a
# folder, a missing file or a closed input refused with the reason and
# status 2; a line that is no action, whatever its bytes, shown cut short and
# escaped; a line beyond the converter's limit refused without reading on
# (an endless one included); output that cannot be written is an error.
# Usage: check_script_input.sh VEMLOR_SCRIPT
script=$1
source "$(dirname "$0")/checks.sh"

# The same script in the forms it may come in: each runs to its end.
plain='type Text1 45\ntab\ncopy route\nprint\n'
printf "$plain" >"$work/lf.script"
printf "$plain" | sed 's/$/\r/' >"$work/crlf.script"
printf "$plain" | tr '\n' '\r' >"$work/cr.script"
printf '\xEF\xBB\xBF'"$plain" >"$work/utf8-mark.script"
{ printf '\xFF\xFE'; printf "$plain" | iconv -f UTF-8 -t UTF-16LE; } >"$work/utf16le.script"
{ printf '\xFE\xFF'; printf "$plain" | iconv -f UTF-8 -t UTF-16BE; } >"$work/utf16be.script"
"$script" "$work/lf.script" >"$work/expected.txt"
for form in crlf cr utf8-mark utf16le utf16be; do
    "$script" "$work/$form.script" >"$work/out.txt" 2>"$work/err.txt"
    check "a $form script runs as the LF one" "0 $(cat "$work/expected.txt") " "$? $(cat "$work/out.txt") $(cat "$work/err.txt")"
done
check "the script typed into Text1 and tabbed on" "Text1=45 focus=Text2" \
    "$(head -n 1 "$work/expected.txt") $(grep '^focus=' "$work/expected.txt")"
check "- reads standard input" "$(cat "$work/expected.txt")" "$("$script" - <"$work/cr.script")"
check "no argument reads standard input" "$(cat "$work/expected.txt")" "$("$script" <"$work/crlf.script")"
"$script" --help >"$work/out.txt"
check "--help shows the usage" "0 Usage: vemlor-script [SCRIPT]" "$? $(head -n 1 "$work/out.txt")"
"$script" - <&- 2>"$work/err.txt"
# (Under wine the program is given a handle of wine's own in its place, which says another reason.)
check "a closed standard input is refused" "2 vemlor-script: cannot read standard input:" "$? $(cut -d: -f1-2 "$work/err.txt"):"
for arguments in "--help" "$work/lf.script"; do
    # shellcheck disable=SC2086
    "$script" $arguments >/dev/full 2>"$work/err.txt"
    check "$arguments to a full disk: an error" "2 vemlor-script: cannot write standard output: No space left on device" \
        "$? $(cat "$work/err.txt")"
done

# A line longer than vemlor-convert's limit: refused at once, even one that never ends.
"$script" /dev/zero >"$work/out.txt" 2>"$work/err.txt"
check "an endless line: status 2, refused by its length" \
    "2 line 1: longer than 65536 bytes, which no action is; end each action with a line break" "$? $(cat "$work/err.txt")"
{ printf 'print\n'; head -c 70000 /dev/zero | tr '\0' 'x'; printf '\nprint\n'; } | "$script" >"$work/out.txt" 2>"$work/err.txt"
check "a long line stops the script after what came before" "2 23 line 2: longer than 65536 bytes, which no action is; end each action with a line break" \
    "$? $(wc -l <"$work/out.txt") $(cat "$work/err.txt")"

"$script" "$work" >"$work/out.txt" 2>"$work/err.txt"
check "a folder is refused" "2 vemlor-script: cannot read $work: Is a directory" "$? $(cat "$work/err.txt")"
"$script" "$work/missing.script" 2>"$work/err.txt"
check "a missing file, with the reason" "2 vemlor-script: cannot read $work/missing.script: No such file or directory" \
    "$? $(cat "$work/err.txt")"

{ printf 'print\n\033[31m'; head -c 60000 /dev/zero | tr '\0' '\377'; printf '\n'; } >"$work/binary.script"
"$script" "$work/binary.script" >/dev/null 2>"$work/err.txt"
status=$?
message=$(cat "$work/err.txt")
check "a binary line: status 2, cut short and escaped" \
    "2 line 2: not an action this script knows: \\x1b[31m\\xff\\xff" "$status ${message:0:57}"
check "a binary line: the message ends with its length, stays short" "yes... (60005 characters) yes" \
    "$([ ${#message} -lt 400 ] && echo yes)${message: -22} $(LC_ALL=C grep -qP '[\x00-\x08\x0b-\x1f\x80-\xff]' "$work/err.txt" || echo yes)"

finish "vemlor-script input"
