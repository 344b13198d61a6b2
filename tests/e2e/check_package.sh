#!/usr/bin/env bash
# Builds the Debian package, checks what it declares and holds, unpacks it
# into a throwaway folder and starts the unpacked program under Xvfb.
# Usage: check_package.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
source "$(dirname "$0")/../../scripts/xvfb-session.sh"
trap 'stop_vemlor; stop_xvfb; rm -rf "$work"' EXIT

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null)
package=$(ls "$work"/*.deb)
depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
case "$depends" in
    *libqt6widgets6*) ;;
    *) echo "FAILED: the package does not declare Qt 6 Widgets"; exit 1 ;;
esac
[ "$(dpkg-deb -f "$package" Version)" = "$version" ] || { echo "FAILED: version is not $version"; exit 1; }

dpkg -x "$package" "$work/root"
for path in usr/bin/vemlor usr/bin/vemlor-convert usr/share/applications/vemlor.desktop \
            usr/share/metainfo/org.vemlor.Vemlor.metainfo.xml usr/share/man/man1/vemlor.1 \
            usr/share/man/man1/vemlor-convert.1 \
            usr/share/icons/hicolor/16x16/apps/vemlor.png usr/share/icons/hicolor/64x64/apps/vemlor.png \
            usr/share/doc/vemlor/copyright usr/share/doc/vemlor/NOTICE; do
    [ -e "$work/root/$path" ] || { echo "FAILED: the package lacks $path"; exit 1; }
done
# The licence, where Debian and software centres look for it.
grep -q '^License: Expat' "$work/root/usr/share/doc/vemlor/copyright" || { echo "FAILED: the copyright file names no MIT licence"; exit 1; }
grep -q '<project_license>MIT</project_license>' "$work/root/usr/share/metainfo/org.vemlor.Vemlor.metainfo.xml" ||
    { echo "FAILED: the metainfo does not say MIT"; exit 1; }

# Both programs answer --version without a display; the converter converts.
[ "$(DISPLAY= "$work/root/usr/bin/vemlor" --version)" = "vemlor $version" ] || { echo "FAILED: vemlor --version"; exit 1; }
[ "$("$work/root/usr/bin/vemlor-convert" --version)" = "vemlor-convert $version" ] ||
    { echo "FAILED: vemlor-convert --version"; exit 1; }
code=$(printf '45.5, -122.25\n' | "$work/root/usr/bin/vemlor-convert" --route-only)
[ "$code" = "N45 30 W122 15" ] || { echo "FAILED: the unpacked vemlor-convert gave '$code'"; exit 1; }

start_xvfb
export XDG_RUNTIME_DIR=$work
start_vemlor "$work/root/usr/bin/vemlor" || { echo "FAILED: the unpacked program opened no window"; exit 1; }
kill -0 "$VEMLOR_PID" || { echo "FAILED: the unpacked program ended"; exit 1; }
echo "package: $(basename "$package") unpacks and starts"
