#!/usr/bin/env bash
# Builds and runs every test. --sanitize uses the AddressSanitizer + UBSan build (as CI does).
# Extra arguments go to ctest (for example -L unit or -R Registry).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
flavour=release
if [ "${1:-}" = "--sanitize" ]; then flavour=asan; shift; fi
"$here/scripts/deps.sh" build test
dir=$("$here/scripts/build.sh" "$flavour" | tail -n 1)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$dir"
ctest --output-on-failure -j "$(nproc)" --timeout 300 "$@"
