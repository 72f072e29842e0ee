#!/usr/bin/env bash
# Makes the README's picture of the analog inputs window: a temporary machine with four cards metering
# the demo signal, the manager headless on the manual clock, the window opened from the control window,
# widened to show every strip, two seconds of metering, then a PNG of the window (default docs/analog_inputs.png).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$here/docs/analog_inputs.png}")
bin="$("$here/scripts/build.sh" release | tail -n 1)/bin"
ZORV_PREFIX=$(mktemp -d)
export ZORV_PREFIX
trap 'kill "$manager" 2>/dev/null || true; wait "$manager" 2>/dev/null || true; rm -rf "$ZORV_PREFIX"' EXIT
zorvctl() { "$bin/zorvctl" "$@"; }

zorvctl machine create --cards 4 >/dev/null
for n in 1 2 3 4; do zorvctl card set "$n.signal.analog_in=demo"; done
ZORV_HEADLESS=1 ZORV_CLOCK=manual "$bin/zorv795" &
manager=$!
until zorvctl raw '{"cmd":"tray"}' 2>/dev/null | grep -q '"hwnd"'; do sleep 0.1; done
zorvctl tray dblclick >/dev/null
zorvctl idle >/dev/null
zorvctl click --window MixControlWnd --control chkAnalogInputs >/dev/null
zorvctl click --window frmAnalogInp --control btnMuteOut2 >/dev/null
# Widen the window by its right border (it opens at 40,60, 193 wide) to show all four strips.
for step in '"action":"down","x":231' '"action":"move","x":754' '"action":"up","x":754'; do
    zorvctl raw "{\"cmd\":\"mouse\",$step,\"y\":260}" >/dev/null
done
for _ in $(seq 20); do zorvctl raw '{"cmd":"advance","ms":100}' >/dev/null; done
mkdir -p "$(dirname "$out")"
zorvctl screenshot "$out" --window frmAnalogInp >/dev/null
echo "$out"
