#!/usr/bin/env bash
# Builds the program if needed (no tests) and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/scripts/build.sh" quillet
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting Quillet in a virtual one (xvfb-run)." >&2
    exec xvfb-run -a -s "-screen 0 1920x1200x24" "$root/build/bin/quillet" "$@"
fi
exec "$root/build/bin/quillet" "$@"
