#!/usr/bin/env bash
# The main job: build, create the default machine when it is missing, start the manager (in a window
# of its own when a display is present, headless otherwise).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=$("$here/scripts/build.sh" release | tail -n 1)
bin="$dir/bin"
export ZORV_PREFIX=${ZORV_PREFIX:-$HOME/.zorv7}

[ -d "$ZORV_PREFIX/drive_c/WINDOWS" ] || "$bin/zorvctl" machine create
if [ -z "${DISPLAY:-}" ] || [ "${ZORV_HEADLESS:-}" = 1 ]; then
    echo "run.sh: no display, so the manager runs headless; see it with $bin/zorvctl screenshot FILE.png," \
         "double-click its tray icon with $bin/zorvctl tray dblclick"
fi
exec "$bin/zorv795"
