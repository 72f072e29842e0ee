#!/usr/bin/env bash
# The manager's running costs, each figure beside its goal: idle in the tray and with all four mixer
# windows metering four cards that play the test music, headless and drawn on Xvfb (20 s each unless
# the first argument says otherwise). Release build.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh" test
dir=$("$here/scripts/build.sh" release | tail -n 1)
seconds=${1:-20}
music="file:$here/virtualcard/test_music.flac"
load() { "$dir/bench/manager_load" --seconds "$seconds" --signal "$music" "$@"; }
load --idle
load --idle --drawn
load
load --drawn
