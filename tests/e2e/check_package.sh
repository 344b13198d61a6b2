#!/usr/bin/env bash
# Builds the Debian package, checks what it declares and holds, unpacks it
# into a throwaway folder and starts the unpacked program under Xvfb.
# Usage: check_package.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
source "$(dirname "$0")/../../scripts/xvfb-session.sh"
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    stop_xvfb
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null)
package=$(ls "$work"/*.deb)
depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
case "$depends" in
    *libqt6widgets6*) ;;
    *) echo "FAILED: the package does not declare Qt 6 Widgets"; exit 1 ;;
esac
[ "$(dpkg-deb -f "$package" Version)" = "1.00" ] || { echo "FAILED: version is not 1.00"; exit 1; }

dpkg -x "$package" "$work/root"
for path in usr/bin/vemlor usr/share/applications/vemlor.desktop \
            usr/share/icons/hicolor/16x16/apps/vemlor.png usr/share/icons/hicolor/64x64/apps/vemlor.png; do
    [ -e "$work/root/$path" ] || { echo "FAILED: the package lacks $path"; exit 1; }
done

start_xvfb
export XDG_RUNTIME_DIR=$work
"$work/root/usr/bin/vemlor" &
app=$!
if ! timeout 20 xdotool search --sync --name '^Vemlor$' >/dev/null; then
    echo "FAILED: the unpacked program opened no window"
    exit 1
fi
kill -0 "$app" || { echo "FAILED: the unpacked program ended"; exit 1; }
echo "package: $(basename "$package") unpacks and starts"
