#!/usr/bin/env bash
# Builds Quillet's Debian package into build/package/ (the build's Debian
# packages, dpkg-dev among them, come with scripts/build.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh"
# One package in the folder: apt install ./build/package/quillet_*.deb takes them all.
rm -f "$root"/build/package/*.deb
cd "$root/build"
cpack -B "$root/build/package"
ls "$root"/build/package/*.deb
