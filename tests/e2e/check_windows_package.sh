#!/usr/bin/env bash
# Builds the Windows installer and .zip, installs the installer silently in
# a wine prefix of its own, checks the files, the Start-menu entry and the
# programs' --version, uninstalls it silently and checks that nothing of it
# is left; checks what the .zip holds (the programs, the readme, the licence
# and the notice, no test tool) and runs a program from it; the texts have
# Windows line ends; the installer shows the licence, and its last page
# offers to start Vemlor.
# Usage: check_windows_package.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
export VEMLOR_WINEPREFIX=$work/wine
wine_run=$(cd "$(dirname "$0")/../.." && pwd)/scripts/wine-run.sh
trap 'WINEPREFIX=$VEMLOR_WINEPREFIX /usr/lib/wine/wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
failures=0
pass() { echo "ok: $1"; }
fail() { echo "FAILED: $1"; failures=$((failures + 1)); }

(cd "$work" && cpack -G "NSIS;ZIP" --config "$build/CPackConfig.cmake" >/dev/null)
installer=$work/vemlor-$version-windows-x86_64.exe
zip=$work/vemlor-$version-windows-x86_64.zip
[ -f "$installer" ] && [ -f "$zip" ] || { echo "FAILED: cpack made no installer or no .zip"; ls "$work"; exit 1; }
# The installer shows the MIT licence on a page of its own.
nsi=$(find "$work/_CPack_Packages" -name project.nsi | head -n 1)
if [ -z "$nsi" ]; then fail "no NSIS script made"; elif grep -q 'MUI_PAGE_LICENSE.*LICENSE.txt' "$nsi"; then
    pass "the installer shows the licence"; else fail "the installer has no licence page"; fi
if [ -n "$nsi" ] && grep -q 'MUI_FINISHPAGE_RUN.*bin\\vemlor.exe' "$nsi"; then pass "the last page offers to start Vemlor"; else
    fail "the last page does not offer to start Vemlor"; fi

# Whatever of Vemlor the prefix holds, outside the installer itself.
traces() {
    find "$VEMLOR_WINEPREFIX/drive_c" -iname '*vemlor*' 2>/dev/null | sort
    local key
    for key in 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vemlor' 'HKLM\Software\Vemlor'; do
        "$wine_run" reg query "$key" >/dev/null 2>&1 && echo "the registry key $key"
    done
    return 0
}
"$wine_run" wineboot --init >/dev/null 2>&1
[ -z "$(traces)" ] || { echo "FAILED: the new prefix already holds Vemlor"; exit 1; }

# Where a user installs it: the default folder.
"$wine_run" "$installer" /S
folder="$VEMLOR_WINEPREFIX/drive_c/Program Files/Vemlor"
for file in bin/vemlor.exe bin/vemlor-convert.exe README.txt LICENSE.txt NOTICE.txt Uninstall.exe; do
    if [ -f "$folder/$file" ]; then pass "installed: $file"; else fail "not installed: $file"; fi
done
if [ ! -e "$folder/bin/vemlor-script.exe" ]; then pass "no test tool installed"; else fail "vemlor-script.exe installed"; fi
links=$(find "$VEMLOR_WINEPREFIX/drive_c" -ipath '*start menu*' -iname 'vemlor.lnk' | wc -l)
if [ "$links" -ge 1 ]; then pass "a Start-menu entry"; else fail "no Start-menu entry"; fi
for program in vemlor vemlor-convert; do
    got=$("$wine_run" "$folder/bin/$program.exe" --version | tr -d '\r')
    if [ "$got" = "$program $version" ]; then pass "installed $program --version"; else
        fail "installed $program --version gives '$got'"; fi
done

# The uninstaller copies itself away and returns at once: wait for its end.
"$wine_run" "$folder/Uninstall.exe" /S
for _ in $(seq 100); do
    [ -z "$(traces)" ] && break
    sleep 0.2
done
left=$(traces)
if [ -z "$left" ]; then pass "nothing left after uninstalling"; else fail "left after uninstalling: $left"; fi

# The .zip: the same files, and a program that runs from where it is unpacked.
mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
top=$work/unpacked/vemlor-$version-windows-x86_64
for file in bin/vemlor.exe bin/vemlor-convert.exe README.txt LICENSE.txt NOTICE.txt; do
    if [ -f "$top/$file" ]; then pass "in the .zip: $file"; else fail "not in the .zip: $file"; fi
done
others=$(cd "$top" && ls -A | grep -vx -e bin -e README.txt -e LICENSE.txt -e NOTICE.txt || true
         cd bin && ls -A | grep -vx -e vemlor.exe -e vemlor-convert.exe || true)
if [ -z "$others" ]; then pass "the .zip holds the programs and their texts, nothing else"; else
    fail "also in the .zip: $others"; fi
for text in README.txt LICENSE.txt NOTICE.txt; do
    lines=$(wc -l <"$top/$text")
    if [ "$lines" -gt 0 ] && [ "$(grep -c $'\r$' "$top/$text")" -eq "$lines" ]; then pass "$text ends its lines with CRLF"; else
        fail "$text has lines without CRLF"; fi
done
grep -q '^MIT License' "$top/LICENSE.txt" && pass "the licence is MIT's" || fail "LICENSE.txt is not the MIT licence"
got=$("$wine_run" "$top/bin/vemlor-convert.exe" --version | tr -d '\r')
if [ "$got" = "vemlor-convert $version" ]; then pass "vemlor-convert --version from the .zip"; else
    fail "vemlor-convert --version from the .zip gives '$got'"; fi

[ "$failures" -eq 0 ] && echo "Windows package: installed, run and uninstalled"
exit $((failures > 0))
