#!/usr/bin/env bash
# Configures and builds one flavour: release (default) or asan (AddressSanitizer + UBSan).
# Prints the build folder on the last line.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-release}
case "$flavour" in
release) opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
asan) opts=(-DCMAKE_BUILD_TYPE=Debug -DZORV_SANITIZE=ON) ;;
*) echo "build.sh: unknown flavour '$flavour'" >&2; exit 2 ;;
esac
dir="$here/build/$flavour"
"$here/scripts/deps.sh" build >&2
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$here" -B "$dir" -G Ninja "${opts[@]}" >&2
fi
cmake --build "$dir" -j "$(nproc)" >&2
echo "$dir"
