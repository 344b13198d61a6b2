#!/usr/bin/env bash
# vemlor-convert --output as the system's own tools write a file: a plain
# file written whole, keeping its inode, mode, owner, ACL, attributes and
# other names; a new one 0666 less the umask; a symbolic link followed; a
# FIFO, a device node and standard output written directly; a name that
# cannot be written (append-only, immutable, another user's file in a
# sticky folder) refused before any input is read, one that can (in a
# read-only folder, a long name) written; nothing changed or left behind
# after a failure; closed standard descriptors. Every file and device is the
# test's own, in a fresh folder.
# Usage: check_output_file.sh VEMLOR_CONVERT
convert=$(realpath "$1")
source "$(dirname "$0")/checks.sh"
cd "$work" || exit 1  # whatever a faulty run leaves in its folder goes with it
mode() { stat -c %a "$1"; }
# What is in a folder besides the input, so that a stray temporary file shows.
left_in() { (cd "$1" && ls -A | grep -v '^in\.txt$' | paste -sd' '); }

printf '45.5, -122.25\nN46 30 W123 15\n' >"$work/in.txt"
"$convert" -q "$work/in.txt" >"$work/expected.csv"
expected=$(cat "$work/expected.csv")

# Modes: a new file gets 0666 less the umask; a replaced file keeps its own.
for mask in 022 077; do
    dir=$work/umask$mask
    mkdir "$dir" && cp "$work/in.txt" "$dir/"
    printf 'old\n' >"$dir/kept.csv" && chmod 640 "$dir/kept.csv"
    printf 'old\n' >"$dir/open.csv" && chmod 666 "$dir/open.csv"
    (umask "$mask" && "$convert" -q -o "$dir/new.csv" "$dir/in.txt" && "$convert" -q -o "$dir/kept.csv" "$dir/in.txt" &&
        "$convert" -q -o "$dir/open.csv" "$dir/in.txt")
    check "umask $mask: written" "0 $expected" "$? $(cat "$dir/kept.csv")"
    new_mode=644
    [ "$mask" = 077 ] && new_mode=600
    check "umask $mask: new file, kept 0640 and 0666 files" "$new_mode 640 666" \
        "$(mode "$dir/new.csv") $(mode "$dir/kept.csv") $(mode "$dir/open.csv")"
    check "umask $mask: no temporary file left" "kept.csv new.csv open.csv" "$(left_in "$dir")"
done

if [ "$(id -u)" -eq 0 ]; then
    printf 'old\n' >"$work/theirs.csv" && chmod 604 "$work/theirs.csv" && chown 65534:65534 "$work/theirs.csv"
    "$convert" -q -o "$work/theirs.csv" "$work/in.txt"
    check "another user's file keeps its owner, group and mode" "65534:65534 604 $expected" \
        "$(stat -c %u:%g "$work/theirs.csv") $(mode "$work/theirs.csv") $(cat "$work/theirs.csv")"
else
    echo "skipped: another user's file (needs root to give it away)"
fi

# What the file carries is kept, as it is written in place: its inode (so its
# other names see the rows), its ACL and its extended attributes.
printf 'old\n' >"$work/carried.csv" && ln "$work/carried.csv" "$work/other-name.csv"
inode=$(stat -c %i "$work/carried.csv")
acl=no attribute=no
setfacl -m u:54321:rw "$work/carried.csv" 2>/dev/null && acl=yes
setfattr -n user.note -v kept "$work/carried.csv" 2>/dev/null && attribute=yes
"$convert" -q -o "$work/carried.csv" "$work/in.txt"
check "written in place: the inode, and the other name sees the rows" "0 $inode $expected" \
    "$? $(stat -c %i "$work/carried.csv") $(cat "$work/other-name.csv")"
if [ "$acl" = yes ]; then
    check "its ACL kept: the named user, the mask" "user:54321:rw- mask::rw-" \
        "$(getfacl -cp "$work/carried.csv" 2>/dev/null | grep -e '^user:54321' -e '^mask' | paste -sd' ')"
else
    echo "skipped: an ACL (the file system takes none here)"
fi
if [ "$attribute" = yes ]; then
    check "its extended attribute kept" "kept" "$(getfattr --only-values -n user.note "$work/carried.csv" 2>/dev/null)"
else
    echo "skipped: an extended attribute (the file system takes none here)"
fi

# A name as long as the folder takes is written: the temporary file's name is short.
long_name=$work/$(printf 'n%.0s' $(seq 1 251)).csv
"$convert" -q -o "$long_name" "$work/in.txt" 2>"$work/err.txt"
check "a 255-byte name: written" "0 $expected" "$? $(cat "$long_name")"
rm -f "$long_name"

# A file that cannot be replaced is refused before any input is read:
# append-only and immutable (where the file system has the flags).
for case in "a|flagged append-only, so it cannot be replaced; remove the flag (chattr -a)" \
    "i|flagged immutable; remove the flag (chattr -i)"; do
    flag=${case%%|*}
    printf 'old\n' >"$work/flagged.csv"
    if chattr "+$flag" "$work/flagged.csv" 2>/dev/null; then
        { "$convert" -q -o "$work/flagged.csv" 2>"$work/err.txt"; echo "status $?"; cat; } <"$work/in.txt" >"$work/after.txt"
        chattr "-$flag" "$work/flagged.csv"
        check "chattr +$flag: refused before reading, the file kept" \
            "status 2 $(paste -sd' ' "$work/in.txt") vemlor-convert: cannot write $work/flagged.csv: it is ${case#*|} or write to another file old" \
            "$(cat "$work/after.txt" "$work/err.txt" "$work/flagged.csv" | paste -sd' ')"
    else
        echo "skipped: chattr +$flag (needs root and a file system with the flag)"
    fi
done

# As another user: a file that user may write in a folder it may not is
# written in place; another user's file in a sticky folder, which it may not
# write, is refused before reading; a link planted there by another user is
# not followed where the system protects such links.
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
    as_user() { setpriv --reuid=54321 --regid=54321 --clear-groups "$@"; }
    mkdir -m 755 "$work/locked" "$work/shared" && chmod 1777 "$work/shared" && chmod 755 "$work"
    cp "$work/in.txt" "$work/shared/in.txt" && chmod 644 "$work/shared/in.txt"
    printf 'old\n' >"$work/locked/mine.csv" && chown 54321 "$work/locked/mine.csv"
    as_user "$convert" -q -o "$work/locked/mine.csv" "$work/shared/in.txt" 2>"$work/err.txt"
    check "a writable file in a read-only folder: written" "0 $expected" "$? $(cat "$work/locked/mine.csv")"
    printf 'old\n' >"$work/shared/theirs.csv" && chmod 644 "$work/shared/theirs.csv"
    { as_user "$convert" -q -o "$work/shared/theirs.csv" 2>"$work/err.txt"; echo "status $?"; cat; } <"$work/in.txt" >"$work/after.txt"
    check "another user's file in a sticky folder: refused before reading, kept" \
        "status 2 $(paste -sd' ' "$work/in.txt") vemlor-convert: cannot write $work/shared/theirs.csv: Permission denied old" \
        "$(cat "$work/after.txt" "$work/err.txt" "$work/shared/theirs.csv" | paste -sd' ')"
    if [ "$(cat /proc/sys/fs/protected_symlinks 2>/dev/null)" = 1 ]; then
        printf 'old\n' >"$work/locked/victim.csv" && chown 54321 "$work/locked/victim.csv"
        ln -s "$work/locked/victim.csv" "$work/shared/planted.csv"
        as_user "$convert" -q -o "$work/shared/planted.csv" "$work/shared/in.txt" 2>"$work/err.txt"
        check "a link planted by another user in a sticky folder: not followed" "2 old" "$? $(cat "$work/locked/victim.csv")"
    else
        echo "skipped: a planted link (the system does not protect links here: fs.protected_symlinks is 0)"
    fi
else
    echo "skipped: folders and files of another user (needs root and setpriv)"
fi

# A symbolic link is followed: the file it points to is replaced, the link
# stays; one that points to a name not yet taken creates that file.
mkdir "$work/data" "$work/links"
printf 'old\n' >"$work/data/target.csv" && chmod 640 "$work/data/target.csv"
ln -s ../data/target.csv "$work/links/to_target.csv"
ln -s ../data/later.csv "$work/links/to_later.csv"
"$convert" -q -o "$work/links/to_target.csv" "$work/in.txt" && "$convert" -q -o "$work/links/to_later.csv" "$work/in.txt"
check "a link to a file: the file replaced, its mode kept" "0 640 $expected" \
    "$? $(mode "$work/data/target.csv") $(cat "$work/data/target.csv")"
check "a link to a new name: that file written" "$expected" "$(cat "$work/data/later.csv")"
ln -s ../data/never.csv "$work/links/to_never.csv"
"$convert" -q -o "$work/links/to_never.csv" "$work/in.txt" /proc/self/mem 2>/dev/null
check "a link to a new name, the run failed: no file made" "2 no" "$? $([ -e "$work/data/never.csv" ] && echo yes || echo no)"
rm "$work/links/to_never.csv"
check "the links stay links" "../data/target.csv ../data/later.csv" \
    "$(readlink "$work/links/to_target.csv") $(readlink "$work/links/to_later.csv")"
check "nothing else beside the links or the files" "to_later.csv to_target.csv later.csv target.csv" \
    "$(left_in "$work/links") $(left_in "$work/data")"

# A FIFO is written directly, as > would, and stays a FIFO.
mkfifo "$work/out.fifo"
cat "$work/out.fifo" >"$work/from_fifo.csv" &
reader=$!
"$convert" -q -o "$work/out.fifo" "$work/in.txt"
status=$?
[ -p "$work/out.fifo" ] || kill "$reader"  # replaced: nothing will ever open it for writing
wait "$reader"
check "a FIFO gets the rows" "0 $expected" "$status $(cat "$work/from_fifo.csv")"
check "the FIFO is still a FIFO" "yes" "$([ -p "$work/out.fifo" ] && echo yes)"

# Standard output by a name, whatever it is: a pipe or a file. The name is
# a link of the test's own made as /dev/stdout is, or /dev/fd/1 as >(...)
# gives, so that a faulty program replaces nothing of the system's.
ln -s /proc/self/fd/1 "$work/stdout"
for name in "$work/stdout" /dev/fd/1; do
    check "$name into a pipe" "$expected" "$("$convert" -q -o "$name" "$work/in.txt" | cat)"
    "$convert" -q -o "$name" "$work/in.txt" >"$work/stdout.csv"
    check "$name onto a file" "$expected" "$(cat "$work/stdout.csv")"
done
check "the link stays" "/proc/self/fd/1" "$(readlink "$work/stdout")"

# Device nodes of the test's own: written directly, never replaced.
if [ "$(id -u)" -eq 0 ] && mknod "$work/null" c 1 3 2>/dev/null && mknod "$work/full" c 1 7 &&
    printf 'x' >"$work/null" 2>/dev/null; then
    "$convert" -q -o "$work/null" "$work/in.txt"
    check "a device node is written, and stays a device" "0 yes" "$? $([ -c "$work/null" ] && echo yes)"
    "$convert" -q -o "$work/full" "$work/in.txt" 2>"$work/err.txt"
    check "a full device is a file error" "2 vemlor-convert: cannot write $work/full: No space left on device yes" \
        "$? $(cat "$work/err.txt") $([ -c "$work/full" ] && echo yes)"
else
    echo "skipped: device nodes (needs root and a folder that allows them)"
fi

# A name that cannot be written is refused before any input is read: the
# input that follows on the same descriptor is still all there.
mkdir "$work/refused" && printf 'old\n' >"$work/refused/kept.csv"
for name in "$work/refused" "" "$work/missing/out.csv" "$work/refused/kept.csv/x.csv"; do
    { "$convert" -q -o "$name" 2>"$work/err.txt"; echo "status $?"; cat; } <"$work/in.txt" >"$work/after.txt"
    check "'$name' refused before reading" "status 2
$(cat "$work/in.txt")" "$(cat "$work/after.txt")"
done
check "a folder: the reason" "vemlor-convert: cannot write $work/refused/kept.csv/x.csv: Not a directory" "$(cat "$work/err.txt")"
"$convert" -q -o "$work/refused" "$work/in.txt" 2>"$work/err.txt"
check "a folder's reason" "vemlor-convert: cannot write $work/refused: Is a directory" "$(cat "$work/err.txt")"
"$convert" -q --output= "$work/in.txt" 2>"$work/err.txt"
check "an empty name's reason" "vemlor-convert: cannot write '': No such file or directory" "$(cat "$work/err.txt")"
check "nothing written into the folder" "kept.csv" "$(left_in "$work/refused")"

# A failure once writing has begun (a read error in the second input):
# the named file stays as it was, and no temporary file is left.
"$convert" -q -o "$work/refused/kept.csv" "$work/in.txt" /proc/self/mem 2>"$work/err.txt"
check "a read error midway" "2 vemlor-convert: cannot read /proc/self/mem: Input/output error" "$? $(cat "$work/err.txt")"
check "the named file untouched, nothing left beside it" "old kept.csv" \
    "$(cat "$work/refused/kept.csv") $(left_in "$work/refused")"
# To standard output, the rows read before it are all written, whatever the
# number of jobs: many blocks' worth, then the error.
for round in $(seq 1 3000); do printf '45.5, -122.25\nnot a position\n# %d\n' "$round"; done >"$work/many.txt"
for jobs in 1 2 5; do
    "$convert" -q --jobs "$jobs" --route-only "$work/many.txt" /proc/self/mem >"$work/rows.$jobs" 2>"$work/err.$jobs"
    check "--jobs $jobs: a read error after 9000 lines: every one written, status 2" "2 9000 3001" \
        "$? $(wc -l <"$work/rows.$jobs") $(wc -l <"$work/err.$jobs")"
    check "--jobs $jobs: the same rows and messages as one job" "$(cat "$work/rows.1" "$work/err.1" | md5sum)" \
        "$(cat "$work/rows.$jobs" "$work/err.$jobs" | md5sum)"
done

# Closed standard descriptors: no message lands in the output file, and a
# closed input or output is a file error.
printf '45.5, -122.25\nnot a position\n' >"$work/bad.txt"
"$convert" -q -o "$work/closed.csv" "$work/bad.txt" 2>&-
check "2>&-: the file starts with its header" "1 line,input" "$? $(head -n 1 "$work/closed.csv" | cut -d, -f1,2)"
check "2>&-: a header and two rows" "3" "$(wc -l <"$work/closed.csv")"
"$convert" -q <&- >"$work/out.txt" 2>"$work/err.txt"
check "<&-: a file error, nothing written" "2 vemlor-convert: cannot read standard input: Bad file descriptor " \
    "$? $(cat "$work/err.txt") $(cat "$work/out.txt")"
"$convert" -q "$work/in.txt" >&- 2>"$work/err.txt"
check ">&-: a file error" "2 vemlor-convert: cannot write standard output: Bad file descriptor" "$? $(cat "$work/err.txt")"
"$convert" -q -o "$work/closed_out.csv" "$work/in.txt" >&-
check ">&- with --output" "0 $expected" "$? $(cat "$work/closed_out.csv")"
for name in /dev/stdout /dev/fd/1; do
    "$convert" -q -o "$name" "$work/in.txt" >&- 2>"$work/err.txt"
    check ">&- with --output $name: a file error, not rows lost" "2 vemlor-convert: cannot write $name: Bad file descriptor" \
        "$? $(cat "$work/err.txt")"
done

# Standard output onto an input: refused before anything is read or written,
# whether appended to or emptied by the shell first, as the system's own tools refuse it.
printf '45.5, -122.25\n' >"$work/self.txt"
"$convert" -q --route-only "$work/self.txt" >>"$work/self.txt" 2>"$work/err.txt"
check ">> an input: refused, the input kept" \
    "2 vemlor-convert: cannot write standard output: it is the input $work/self.txt, which would be lost; write to another file 45.5, -122.25" \
    "$? $(cat "$work/err.txt") $(cat "$work/self.txt")"
"$convert" -q --route-only "$work/in.txt" "$work/self.txt" >"$work/self.txt" 2>"$work/err.txt"
check "> an input: refused, nothing written" \
    "2 vemlor-convert: cannot write standard output: it is the input $work/self.txt, which would be lost; write to another file " \
    "$? $(cat "$work/err.txt") $(cat "$work/self.txt")"

# Write errors are errors, the help and the version included.
for option in --help --version; do
    "$convert" "$option" >/dev/full 2>"$work/err.txt"
    check "$option to a full disk" "2 vemlor-convert: cannot write standard output: No space left on device" \
        "$? $(cat "$work/err.txt")"
done

finish "vemlor-convert --output"
