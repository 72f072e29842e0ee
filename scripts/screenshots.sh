#!/usr/bin/env bash
# Makes the README's pictures of the mixer windows: a temporary machine with four cards metering the demo
# signal (card 1's analog input the test music), each locked to its own rate at the digital input, the
# manager headless on the manual clock, the analog and digital inputs windows opened in turn from the
# control window and widened to show every strip, five (analog) or two (digital) seconds of metering and
# rate polls, then a PNG of each window (by default docs/analog_inputs.png and docs/digital_inputs.png;
# another folder as the first argument).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
dir=$(realpath -m "${1:-$here/docs}")
bin="$("$here/scripts/build.sh" release | tail -n 1)/bin"
ZORV_PREFIX=$(mktemp -d)
export ZORV_PREFIX
trap 'kill "$manager" 2>/dev/null || true; wait "$manager" 2>/dev/null || true; rm -rf "$ZORV_PREFIX"' EXIT
zorvctl() { "$bin/zorvctl" "$@"; }
# Drags the mouse along y from x1 to x2 (a window's right border widens it).
drag() {
    for step in "\"action\":\"down\",\"x\":$2" "\"action\":\"move\",\"x\":$3" "\"action\":\"up\",\"x\":$3"; do
        zorvctl raw "{\"cmd\":\"mouse\",$step,\"y\":$1}" >/dev/null
    done
}

zorvctl machine create --cards 4 >/dev/null
for n in 1 2 3 4; do zorvctl card set "$n.signal.analog_in=demo" "$n.signal.digital_in=demo"; done
# Card 1's analog input plays the test music from 0 on the manual clock, as the manager's clock starts.
ZORV_CLOCK=manual zorvctl card set "1.signal.analog_in=file:$here/virtualcard/test_music.flac"
zorvctl card set 1.rate=48000 2.rate=0 3.rate=44100 4.rate=96000
ZORV_HEADLESS=1 ZORV_CLOCK=manual "$bin/zorv795" &
manager=$!
until zorvctl raw '{"cmd":"tray"}' 2>/dev/null | grep -q '"hwnd"'; do sleep 0.1; done
zorvctl tray dblclick >/dev/null
zorvctl idle >/dev/null
mkdir -p "$dir"
# One window at a time: widened, each covers the control window. The analog inputs window opens at
# 40,60, 193 wide; the digital inputs window at 200,80, 156 wide.
zorvctl click --window MixControlWnd --control chkAnalogInputs >/dev/null
zorvctl idle >/dev/null
zorvctl click --window frmAnalogInp --control btnMuteOut2 >/dev/null
drag 260 231 754
# Five seconds: the music is in a loud passage.
for _ in $(seq 50); do zorvctl raw '{"cmd":"advance","ms":100}' >/dev/null; done
zorvctl screenshot "$dir/analog_inputs.png" --window frmAnalogInp >/dev/null
zorvctl raw '{"cmd":"close","window":"frmAnalogInp"}' >/dev/null
zorvctl idle >/dev/null
zorvctl click --window MixControlWnd --control chkDigitalInputs >/dev/null
zorvctl idle >/dev/null
drag 300 355 779
for _ in $(seq 20); do zorvctl raw '{"cmd":"advance","ms":100}' >/dev/null; done
zorvctl screenshot "$dir/digital_inputs.png" --window frmDigInp >/dev/null
echo "$dir/analog_inputs.png"
echo "$dir/digital_inputs.png"
