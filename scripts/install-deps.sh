#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, where missing.
# Usage: scripts/install-deps.sh [run|test|bench]   (default: test; bench needs the most)
set -euo pipefail

purpose=${1:-test}
packages=(g++ cmake ninja-build qt6-base-dev libgl-dev fonts-dejavu-core)
if [ "$purpose" = test ] || [ "$purpose" = bench ]; then
    packages+=(libgtest-dev libbenchmark-dev clang libclang-rt-dev xvfb xauth xdotool xclip imagemagick openbox x11-utils
               dpkg-dev file desktop-file-utils appstream
               at-spi2-core python3 python3-pyatspi dbus
               # vemlor-convert --output onto files with ACLs, attributes and flags.
               acl attr e2fsprogs
               # The Windows programs: built with mingw-w64, run under 64-bit wine (never wine32,
               # which these machines cannot run), packaged with NSIS; GoogleTest from its sources.
               g++-mingw-w64-x86-64-posix wine64 nsis googletest)
fi
if [ "$purpose" = bench ]; then
    # The tools Vemlor is measured against; nothing else uses them.
    packages+=(libgeographiclib-dev geographiclib-tools proj-bin bc)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
