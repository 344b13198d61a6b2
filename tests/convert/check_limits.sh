#!/usr/bin/env bash
# vemlor-convert under the limits a system sets: where its threads cannot be
# started (too little address space for their stacks; too few processes for
# an unprivileged user), it ends with a message that says what to do and
# exit status 2, the named file kept and no temporary file left; one job
# still converts under the same limit.
# Usage: check_limits.sh VEMLOR_CONVERT
convert=$(realpath "$1")
source "$(dirname "$0")/checks.sh"
cd "$work" || exit 1
printf '45.5, -122.25\n' >in.txt
printf 'old\n' >out.csv
chmod 666 out.csv
chmod 777 "$work"  # another user writes its temporary file here
message="vemlor-convert: cannot start 63 more threads (Resource temporarily unavailable); convert with fewer jobs, as --jobs 1, which starts none"

# Address space for the program but not for 63 more thread stacks.
limit=100000
if { (ulimit -v "$limit" && exec "$convert" -q --jobs 1 in.txt) >/dev/null 2>&1; } 2>/dev/null; then
    for output in out.csv new.csv; do
        (ulimit -v "$limit" && exec "$convert" -q --jobs 64 -o "$output" in.txt) 2>err.txt
        check "ulimit -v, -o $output: status 2 and what to do" "2 $message" "$? $(cat err.txt)"
        check "ulimit -v, -o $output: the file kept, nothing left beside it" "old err.txt in.txt out.csv" \
            "$(cat out.csv) $(ls -A | paste -sd' ')"
    done
    (ulimit -v "$limit" && exec "$convert" -q --jobs 1 --route-only in.txt) >out.txt
    check "ulimit -v: one job converts" "0 N45 30 W122 15" "$? $(cat out.txt)"
else
    echo "skipped: a limit on address space (this build needs more to start, as a sanitizer's does)"
fi

# One process for an unprivileged user: no thread can start.
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
    rm -f out.txt
    # The other user runs a copy of the program, as the build may lie in a
    # folder only its owner enters (such as root's home).
    programs=$(mktemp -d)
    trap 'rm -rf "$work" "$programs"' EXIT
    cp "$convert" "$programs/"
    chmod 755 "$programs" "$programs/$(basename "$convert")"
    convert=$programs/$(basename "$convert")
    # (A sanitizer's leak check starts a thread of its own at the end, which
    # the limit refuses: it is left out here.)
    as_user() {
        ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
            setpriv --reuid=54321 --regid=54321 --clear-groups bash -c "ulimit -u 1 && exec $*"
    }
    as_user "'$convert' -q --jobs 64 -o out.csv in.txt" 2>err.txt
    check "ulimit -u, unprivileged: status 2 and what to do" "2 $message" "$? $(cat err.txt)"
    check "ulimit -u: the file kept, nothing left beside it" "old err.txt in.txt out.csv" "$(cat out.csv) $(ls | paste -sd' ')"
    as_user "'$convert' -q --jobs 1 --route-only in.txt" >out.txt
    check "ulimit -u: one job converts" "0 N45 30 W122 15" "$? $(cat out.txt)"
else
    echo "skipped: a limit on processes (needs root to run as another user, whose processes are few)"
fi

finish "vemlor-convert under limits"
