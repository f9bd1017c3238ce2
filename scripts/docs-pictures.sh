#!/usr/bin/env bash
# Draws the README's pictures in docs/ with quillet-trace, so that they show
# what the tool draws today. Run from anywhere after a build:
#   scripts/docs-pictures.sh [path/to/quillet-trace]
set -euo pipefail
cd "$(dirname "$0")/.."
trace=${1:-build/bin/quillet-trace}
if [ ! -x "$trace" ]; then
    echo "No quillet-trace at $trace: build it first (cmake --build build --target quillet-trace)." >&2
    exit 1
fi

# Stepped as the book's figures are: forward Euler at 0.25 ms. A picture
# alone prints nothing; --fi prints its rows, which are not wanted here.
book=(--method euler --dt 0.25)
"$trace" --preset IB --currents book "${book[@]}" --size 800x600 --plot docs/bursting.png
"$trace" --preset RS --phase "${book[@]}" --size 800x520 --plot docs/phase-plane.png
"$trace" --preset RS --fi 0:400:5 "${book[@]}" --size 800x480 --plot docs/fi-curve.png > /dev/null
echo "Drew docs/bursting.png, docs/phase-plane.png and docs/fi-curve.png."
