#!/usr/bin/env bash
# quorbit killed (SIGKILL) in the middle of an MPEG conversion takes the conversion with it:
# its runner stops the encoder and ends at once, instead of converting to the end of the file
# for nobody; and a quorbit started afterwards lists a new file at once, instead of its probe
# waiting behind that runner. Logs how long each took.
#
#   killed_window.sh BIN_DIR FFMPEG LOG
set -eEuo pipefail

[ $# -eq 3 ] || { echo "usage: $0 BIN_DIR FFMPEG LOG" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/window_driver.sh"
begin_portable_script killed_window "$1" "$2" "$3"
# Half an hour: its MPEG conversion lasts a minute or more, so an encoder left running would
# still be at work long after every deadline below. Thirty copies of one minute, joined
# without encoding, which takes moments.
make_clip "$work/minute.flv" 60 320x240 440
for _ in $(seq 30); do echo "file '$work/minute.flv'"; done > "$work/minutes.txt"
"$ffmpeg" -nostdin -v error -f concat -safe 0 -i "$work/minutes.txt" -c copy "$media/long.flv" ||
  fail "cannot make long.flv"
make_clip "$media/short.flv" 4 160x120 660
say "made $media/long.flv (30 min) and $media/short.flv (4 s)"

start_display
start_session_bus "$work/runtime"

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# The pids among ours that run the runner, in $runner, and the encoder, in $encoder; fails
# when no encoder runs.
runner='' encoder=''
find_run() {
  local pid exe
  runner='' encoder=''
  for pid in $(ours); do
    exe=$(readlink "/proc/$pid/exe" 2> /dev/null) || continue
    case ${exe% (deleted)} in
      "$app/norcel") runner="$runner $pid" ;;
      "$system_dir/norcel.dll") encoder="$encoder $pid" ;;
    esac
  done
  [ -n "$encoder" ]
}
# Bytes in the output folder, whatever the names of its files.
output_bytes() { find "$out" -type f -printf '%s\n' | awk '{ n += $1 } END { print n + 0 }'; }

# ---- quorbit converting, killed --------------------------------------------------------------
start_quorbit
panel_click $((64 + 8)) $((448 + 9))   # the format box
panel_click $((240 + 8)) $((312 + 9))  # MPEG
add "$media/long.flv" 1
panel_click $((64 + 88)) $((376 + 16))  # Convert FLV files

# Under way: the encoder runs and the output folder keeps growing past what it first held.
first_bytes=
under_way() {
  alive
  find_run || return 1
  local bytes
  bytes=$(output_bytes)
  [ "$bytes" -gt 0 ] || return 1
  [ -n "$first_bytes" ] || { first_bytes=$bytes; return 1; }
  [ "$bytes" -gt "$first_bytes" ]
}
wait_for 120 "the conversion under way (the encoder running, the output growing)" under_way
[ -n "$runner" ] || fail "no runner while the encoder runs"
say "runner:$runner, encoder:$encoder, $(output_bytes) bytes written"

# Ended: gone, or a zombie that whoever adopted it has not reaped. Looked at by pid, which
# is quick, so that the figure below is the runner's and not the look's.
ended() {
  local stat
  stat=$(cat "/proc/$1/stat" 2> /dev/null) || return 0
  stat=${stat##*) }
  [ "${stat%% *}" = Z ]
}
run_ended() {
  local pid
  for pid in $runner $encoder; do ended "$pid" || return 1; done
}
killed=$(now_ms)
kill -9 "$quorbit_pid"
wait "$quorbit_pid" 2> /dev/null || true
quorbit_pid=
# Five times what the runner promises, for a loaded machine; the figure is logged.
wait_for 10 "the killed run's runner and encoder ended" run_ended
say "measured: the killed run's runner and encoder ended $(($(now_ms) - killed)) ms after" \
  "the kill ($(output_bytes) bytes in the output folder)"
# With quorbit gone, ours is whatever runs its runner, its encoder or another quorbit.
left_over=$(ours)
[ -z "$left_over" ] || fail "left running after the killed run ended: $left_over"

# ---- A new quorbit lists a file ----------------------------------------------------------------
start_quorbit
asked=$(now_ms)
add "$media/short.flv" 1
say "measured: the new file listed $(($(now_ms) - asked)) ms after Add... was clicked"
close_quorbit
say "PASSED"
