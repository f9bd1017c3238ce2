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
    # The tests that need an X display start a virtual one each
    # (tests/common/on-own-display.sh), so they leave the desktop alone.
    ctest --test-dir "$1" --output-on-failure --parallel "$(nproc)"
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
