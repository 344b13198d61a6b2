# What the shell checks share; source it, then call check, then finish.
#   work      a fresh folder, removed at the end
#   check WHAT EXPECTED ACTUAL
#   finish NAME    says whether all passed and exits with the status
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() {
    if [ "$2" = "$3" ]; then echo "ok: $1"; else
        echo "FAILED: $1"; echo "  expected: $2"; echo "  got:      $3"; failures=$((failures + 1)); fi
}
finish() {
    [ "$failures" -eq 0 ] && echo "$1: all checks passed"
    exit $((failures > 0))
}
