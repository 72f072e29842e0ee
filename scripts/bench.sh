#!/usr/bin/env bash
# Builds the release flavour and runs the benchmarks. Arguments go to every benchmark binary
# (for example --benchmark_filter=PostMessage).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=$("$here/scripts/build.sh" release | tail -n 1)
for b in "$dir"/bench/bench_*; do
    [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    "$b" "$@"
done
