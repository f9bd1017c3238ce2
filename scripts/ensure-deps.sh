#!/usr/bin/env bash
# Installs the Debian packages Quillet needs to build, test and run, if any
# are missing. Runs apt-get as root, or through sudo for other users.
set -euo pipefail

packages=(
    g++ cmake ninja-build mold
    # the sources' layout (.clang-format; scripts/check-format.sh, a test)
    clang-format
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev
    # the translations: Qt Linguist's tools (lrelease, CMake's LinguistTools),
    # Qt's own translations for its dialogs
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    libbenchmark-dev libboost-dev
    libx11-dev libxtst-dev xvfb xauth openbox icewm fonts-liberation
    locales help2man appstream strace poppler-utils
    # an SVG viewer with DejaVu Sans alone, for the figures' text
    librsvg2-bin fonts-dejavu-core fontconfig
    # the window under Wayland: a compositor (headless or nested in X) and
    # Qt's Wayland platform (their test)
    weston qt6-wayland
    # the window through AT-SPI, as a screen reader meets it (its test)
    at-spi2-core python3-pyatspi dbus
    # the package: its library dependencies (dpkg-shlibdeps), Debian's
    # flags (dpkg-buildflags), its checks (lintian; hardening-check)
    dpkg-dev lintian devscripts
    python3-dev pybind11-dev python3-numpy python3-pytest
    python3-nbconvert python3-ipykernel python3-matplotlib
    # pip's build of the package in a virtualenv, offline (setuptools, wheel)
    python3-venv python3-setuptools python3-wheel
    # the Brian2 export's test runs the scripts it writes
    python3-brian
    # the package's types, as mypy reads them
    mypy
    # the page: its WebAssembly build, its engine's tests under node, the
    # page's in a headless browser
    emscripten nodejs chromium chromium-driver python3-selenium
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null; then
    as_root=(sudo)
else
    echo "These packages are missing and this user cannot install them: ${missing[*]}" >&2
    echo "Install them as root (apt-get install ${missing[*]}) and run again." >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
