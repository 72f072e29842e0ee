#!/usr/bin/env bash
# The main job: build, create the default machine when it is missing, start the manager.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=$("$here/scripts/build.sh" release | tail -n 1)
bin="$dir/bin"
prefix=${ZORV_PREFIX:-$HOME/.zorv7}
export ZORV_PREFIX=$prefix

if [ -x "$bin/zorvctl" ] && "$bin/zorvctl" machine --help >/dev/null 2>&1; then
    [ -d "$prefix/drive_c/WINDOWS" ] || "$bin/zorvctl" machine create
else
    echo "run.sh: this build has no 'zorvctl machine create' yet; no machine was created."
fi

if [ -x "$bin/zorv795" ]; then
    exec "$bin/zorv795"
fi
echo "run.sh: built $bin; the manager (zorv795) is not part of this build yet, so nothing was started."
echo "run.sh: what exists: $(ls "$bin" | tr '\n' ' ')"
