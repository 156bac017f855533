#!/usr/bin/env bash
# quorbit as a screen reader meets it: the real program on a virtual display, a session bus
# and an accessibility bus of its own, read through AT-SPI by read_windows.py beside this
# file (the roles and names of both windows, the progress bar's value during a batch, Convert
# pressed through its action, the row reaching "Done"). Then: the output written and nothing
# quorbit started left running once it is closed.
#
#   a11y.sh BIN_DIR FFMPEG LOG
#     BIN_DIR  the build's program folder: quorbit, norcel, norcel.dll
#     FFMPEG   the encoder that makes the clip
#     LOG      what the script did, step by step, and the controls as they were read
#
# Every wait has a deadline; whatever the script started is ended on the way out.
set -eEuo pipefail

[ $# -eq 3 ] || { echo "usage: $0 BIN_DIR FFMPEG LOG" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/window_driver.sh"
# Debian's python3 carries pyatspi, whatever python3 comes first on the PATH.
python=/usr/bin/python3
begin_portable_script a11y "$1" "$2" "$3" dbus-send "$python"
"$python" -c 'import pyatspi' 2> /dev/null || fail "pyatspi is missing: install python3-pyatspi"
# Long enough that its conversion lasts a few seconds, while the bar is read.
make_clip "$media/clip.flv" 300 320x240 440
say "made $media/clip.flv (300 s)"

start_display
start_session_bus "$work/runtime"
start_accessibility_bus

# Accessibility on as a desktop with a screen reader has it.
start_quorbit QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 -- "$media/clip.flv"

reader_status=0
DBUS_SESSION_BUS_ADDRESS="$bus_address" "$python" "$here/read_windows.py" "$media/clip.flv" \
  >> "$log" 2> "$work/reader.err" || reader_status=$?
[ "$reader_status" = 0 ] || fail "the reader: $(cat "$work/reader.err")"
[ -s "$out/clip.avi" ] || fail "no $out/clip.avi after the batch"
say "output: $(stat -c '%n %s' "$out/clip.avi")"

close_quorbit
say "passed"
echo "a11y: passed (log: $log)"
