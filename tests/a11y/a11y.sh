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
script_name=a11y
bin=$(cd "$1" 2> /dev/null && pwd) || { echo "a11y: FAILED: no program folder $1" >&2; exit 1; }
ffmpeg=$2
log=$3

mkdir -p "$(dirname "$log")" && : > "$log" || { echo "a11y: FAILED: cannot write $log" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/quorbit-a11y-XXXXXX")
system_dir=$work/system
xvfb_pid=
bus_pid=
a11y_pid=
quorbit_pid=

cleanup() {
  local status=$?
  trap - ERR INT TERM
  set +e
  end_everything
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'fail "interrupted"' INT TERM
trap 'fail "line $LINENO: a command failed"' ERR

# Debian's python3 carries pyatspi, whatever python3 comes first on the PATH.
python=/usr/bin/python3
for tool in Xvfb xdotool dbus-daemon dbus-send "$ffmpeg" "$python"; do
  command -v "$tool" > /dev/null || fail "$tool is not installed"
done
"$python" -c 'import pyatspi' 2> /dev/null || fail "pyatspi is missing: install python3-pyatspi"
for f in quorbit norcel norcel.dll; do
  [ -f "$bin/$f" ] || fail "$bin/$f is missing: build first"
done

app=$work/app out=$work/out media=$work/media
mkdir -p "$app" "$out" "$media" "$work/home" "$work/config" "$work/data" "$work/state" \
  "$work/cache" "$work/runtime"
chmod 700 "$work/runtime"
cp "$bin/quorbit" "$bin/norcel" "$bin/norcel.dll" "$app/"
printf '[General]\nDirectory=%s\n' "$out" > "$app/options.ini"
# Long enough that its conversion lasts a few seconds, while the bar is read.
make_clip "$media/clip.flv" 300 320x240 440
say "made $media/clip.flv (300 s); output folder $out"

start_display
start_session_bus "$work/runtime"
start_accessibility_bus

# Accessibility on as a desktop with a screen reader has it.
env -i PATH="$PATH" LANG=C.UTF-8 DISPLAY="$DISPLAY" HOME="$work/home" \
  XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state" \
  XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime" \
  DBUS_SESSION_BUS_ADDRESS="$bus_address" QUORBIT_SYSTEM_DIR="$system_dir" QT_QPA_PLATFORM=xcb \
  QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  LSAN_OPTIONS="suppressions=$here/../smoke/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
  ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} \
  "$app/quorbit" "$media/clip.flv" > "$work/quorbit.out" 2>&1 &
quorbit_pid=$!
say "started $app/quorbit (pid $quorbit_pid) with $media/clip.flv"

window_shown() { alive && find_window Vexlomar; }
wait_for 30 "the main window" window_shown
eval "$(xdotool getwindowgeometry --shell "$found")"
left=$X top=$Y

reader_status=0
DBUS_SESSION_BUS_ADDRESS="$bus_address" "$python" "$here/read_windows.py" "$media/clip.flv" \
  >> "$log" 2> "$work/reader.err" || reader_status=$?
[ "$reader_status" = 0 ] || fail "the reader: $(cat "$work/reader.err")"
[ -s "$out/clip.avi" ] || fail "no $out/clip.avi after the batch"
say "output: $(stat -c '%n %s' "$out/clip.avi")"

close_quorbit
say "passed"
echo "a11y: passed (log: $log)"
