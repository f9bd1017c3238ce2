#!/usr/bin/env bash
# Builds Quillet with its tests and runs every test in the normal build.
#   ./test.sh          the normal build (build/)
#   ./test.sh --full   then once more built with AddressSanitizer and
#                      UndefinedBehaviorSanitizer (build-sanitize/), as CI does
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

full=false
case "${1:-}" in
"") ;;
--full) full=true ;;
*)
    echo "usage: ./test.sh [--full]" >&2
    exit 2 ;;
esac

run_ctest() {
    # The window tests need an X display; xvfb-run gives them one when there is none.
    if [ -z "${DISPLAY:-}" ]; then
        xvfb-run -a -s "-screen 0 1920x1200x24" ctest --test-dir "$1" --output-on-failure --parallel "$(nproc)"
    else
        ctest --test-dir "$1" --output-on-failure --parallel "$(nproc)"
    fi
}

"$root/scripts/build.sh" --tests
echo "== Tests =="
run_ctest "$root/build"
$full || exit 0

"$root/scripts/build.sh" --sanitize
echo "== Tests with AddressSanitizer and UndefinedBehaviorSanitizer =="
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
run_ctest "$root/build-sanitize"
