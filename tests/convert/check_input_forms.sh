#!/usr/bin/env bash
# vemlor-convert on what users have and type: files in the encodings and line
# ends other programs write; options as users type them; an output that is
# an input refused before anything is read; cells a spreadsheet opens as
# text. Runs on the native and the Windows program alike.
# Usage: check_input_forms.sh VEMLOR_CONVERT
convert=$(realpath "$1")
source "$(dirname "$0")/checks.sh"
cd "$work" || exit 1

# One file, in every form it may come in: the same route codes from each.
printf '45°30′15″N 122°15′30″W\n# a comment\n\nN46 30 W123 15\n' >lf.txt
expected=$(printf 'N45 30 W122 16\n\n\nN46 30 W123 15\n.')
printf '\xEF\xBB\xBF' | cat - lf.txt >utf8-mark.txt
sed 's/$/\r/' lf.txt >crlf.txt
tr '\n' '\r' <lf.txt >cr.txt
{ printf '\xFF\xFE'; iconv -f UTF-8 -t UTF-16LE lf.txt; } >utf16le.txt          # PowerShell 5.1's >
{ printf '\xFE\xFF'; iconv -f UTF-8 -t UTF-16BE lf.txt; } >utf16be.txt
{ printf '\xFF\xFE'; sed 's/$/\r/' lf.txt | iconv -f UTF-8 -t UTF-16LE; } >utf16le-crlf.txt
for form in lf utf8-mark crlf cr utf16le utf16be utf16le-crlf; do
    "$convert" -q --route-only "$form.txt" >out.txt 2>err.txt
    check "$form: a route code a line, nothing on standard error" "0 $expected " "$? $(cat out.txt; echo .) $(cat err.txt)"
done
"$convert" -q <utf16le.txt >out.csv
check "UTF-16 from standard input: the input column in UTF-8" "1,45°30′15″N 122°15′30″W,45" "$(sed -n 2p out.csv | cut -d, -f1-3)"

# A CR inside a line of a file with LF line ends is no line end: that line is refused, the rest read.
printf '45.5\r, -122.25\n46.5, -122.25\n' >stray-cr.txt
"$convert" -q --route-only stray-cr.txt >out.txt 2>err.txt
status=$?
check "a stray CR in an LF file" "1 $(printf '\nN46 30 W122 15') stray-cr.txt:1: A position is one line; this text has more than one." \
    "$status $(cat out.txt) $(cat err.txt)"

# Without a mark, another encoding is named once; a stray byte is that line's error.
iconv -f UTF-8 -t UTF-16LE lf.txt >no-mark-utf16.txt
printf '45\xB030'"'"'N 122\xB015'"'"'W\n' >latin1.txt
for case in "no-mark-utf16|UTF-16, little-endian, without a byte order mark" \
    "latin1|Windows-1252 or Latin-1 (a degree sign as the byte 0xB0)"; do
    file=${case%%|*}.txt
    "$convert" -q --route-only "$file" >out.txt 2>err.txt
    check "$file: one message naming the encoding, no line converted" \
        "2 vemlor-convert: cannot read $file: it is not UTF-8 and looks like ${case#*|}; save it as UTF-8 (or UTF-16 with a byte order mark) and convert it again ." \
        "$? $(cat err.txt) $(cat out.txt)."
done
printf '45.5, -122.25\n45.5\xff, -122.25\n' >stray.txt
"$convert" -q --route-only stray.txt >out.txt 2>err.txt
check "a stray byte in UTF-8: that line's error alone" "1 N45 30 W122 15 stray.txt:2: The byte 0xFF (no UTF-8 text) is not part of a position. (at character 5)" \
    "$? $(head -n 1 out.txt) $(cat err.txt)"

# Options as users type them: each line gives the same route codes in the same file.
printf '45.5, -122.25\n' >in.txt
for options in "-qj2 -o joined.txt --route-only" "-q -j 2 -ojoined.txt --route-only" \
    "--quiet --jobs=2 --output=joined.txt --route-only" "--qu --jo 2 --out joined.txt --rou" \
    "--route-only -- -o joined.txt"; do
    rm -f joined.txt -- -o
    # shellcheck disable=SC2086
    "$convert" $options in.txt 2>err.txt >/dev/null
    status=$?
    got=$(cat joined.txt 2>/dev/null || echo "no file")
    [ "$options" = "--route-only -- -o joined.txt" ] && got="$status $(cat err.txt)"
    case $options in
        *--\ -o*) check "'$options': after --, -o is a file name" "2 vemlor-convert: cannot read -o: No such file or directory" "$got" ;;
        *) check "'$options'" "0 N45 30 W122 15 " "$status $got $(cat err.txt)" ;;
    esac
done
for case in "-o a.txt -o b.txt|only one --output may be given: the rows go to one file" \
    "--jobs|option --jobs needs a value" "-qj|option -j needs a value" "--o|option --o needs a value" \
    "-x|unknown option '-x'" "-qx|unknown option '-x'" "--frob|unknown option '--frob'" "--west=yes|option '--west' takes no value" \
    "--format=xml|unknown format 'xml' (csv or tsv)" "--jobs=0|--jobs takes a whole number from 1 to 256, not '0'"; do
    # shellcheck disable=SC2086
    "$convert" ${case%%|*} </dev/null >/dev/null 2>err.txt
    check "'${case%%|*}' refused" "2 vemlor-convert: ${case#*|} Try 'vemlor-convert --help' for more information." \
        "$? $(paste -sd' ' err.txt)"
done
check "no file written by a refused option" "in.txt" "$(ls -- *.txt | grep -v -e '^lf' -e utf -e crlf -e '^cr' -e latin1 -e stray -e err -e out -e joined)"

# An output that is an input: refused before anything is read or written.
# (Standard output appended to an input: in check_output_file.sh, as wine
# does not tell which file a redirected standard output is.)
for name in self.txt ./self.txt; do
    cp in.txt self.txt
    "$convert" -q --route-only -o "$name" self.txt 2>err.txt
    status=$?
    check "-o $name: refused, the input kept" \
        "2 vemlor-convert: cannot write $name: it is the input self.txt, which would be lost; write to another file $(cat in.txt)" \
        "$status $(cat err.txt) $(cat self.txt)"
done
cp in.txt self.txt
if ln -s self.txt link-to-self.txt 2>/dev/null; then
    "$convert" -q -o link-to-self.txt self.txt 2>err.txt
    status=$?
    check "a link to the input: refused" "2 $(cat in.txt)" "$status $(cat self.txt)"
fi

# Cells: the input column never starts a formula, and holds no control character.
printf '=HYPERLINK("http://x")\n+45.5-122.25/\n-45.5, 122.25\n@SUM(1)\n\t45.5, -122.25\n45.5\x1b]0;t\x07, -122.25\n' >cells.txt
"$convert" -q cells.txt >cells.csv 2>/dev/null
check "a formula start gets a single quote, a control character its escape" \
    "'=HYPERLINK(\"\"http://x\"\")|'+45.5-122.25/|'-45.5, 122.25|'@SUM(1)|'\\t45.5, -122.25|45.5\\x1b]0;t\\x07, -122.25" \
    "$(tail -n +2 cells.csv | cut -d, -f2- | sed 's/^"//; s/",.*//; s/,,.*//; s/,45,.*//' | paste -sd'|')"
check "the CSV holds no control character but its line ends" "" "$(tr -d '\r\n' <cells.csv | LC_ALL=C tr -d '[:print:]\200-\377' | od -An -c)"
"$convert" -q --format tsv cells.txt >cells.tsv 2>/dev/null
check "TSV: the same cells" "'\\\\t45.5, -122.25" "$(sed -n 6p cells.tsv | cut -f2)"

finish "vemlor-convert input forms and options"
