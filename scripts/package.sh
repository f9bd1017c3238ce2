#!/usr/bin/env bash
# Builds Quillet's Debian package into build/package/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh"
# dpkg-shlibdeps (dpkg-dev) works out the package's library dependencies.
if ! command -v dpkg-shlibdeps >/dev/null; then
    if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends dpkg-dev
fi
cd "$root/build"
cpack -B "$root/build/package"
ls "$root"/build/package/*.deb
