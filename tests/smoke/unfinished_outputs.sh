#!/usr/bin/env bash
# A conversion cut short is never taken for a finished one, in a later run of the program
# either: quorbit and its runner killed (SIGKILL) in the middle of an MPEG conversion, then
# quorbit started again with "overwrite" unticked converts the half-written output again
# instead of skipping it; the same after Stop and closing the window.
#
#   unfinished_outputs.sh BIN_DIR FFMPEG LOG
set -eEuo pipefail

[ $# -eq 3 ] || { echo "usage: $0 BIN_DIR FFMPEG LOG" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/window_driver.sh"
begin_portable_script unfinished "$1" "$2" "$3"
# Long enough that its conversion is still under way when it is cut short.
make_clip "$media/long.flv" 300 320x240 440
output=$out/long.mpg
say "made $media/long.flv (300 s), output $output"

start_display
start_session_bus "$work/runtime"

# A new quorbit with the clip listed, MPEG chosen, and no file manager at the end of a batch.
start_with_the_clip() {
  start_quorbit
  panel_click $((64 + 8)) $((448 + 9))
  panel_click $((240 + 8)) $((312 + 9))
  add "$media/long.flv" 1
}
# The overwrite check box, ticked in a new window; each click turns it over.
toggle_overwrite() { panel_click $((64 + 8)) $((424 + 9)); }
press_convert() { panel_click $((64 + 88)) $((376 + 16)); }
under_way() { alive && [ "$(stat -c %s "$output" 2> /dev/null || echo 0)" -gt 1000000 ]; }
# How long the output lasts, as the encoder reads it (hh:mm:ss), in $length.
length_of_output() {
  # Without an output file of its own ffmpeg only describes its input, and ends with 1.
  length=$({ "$ffmpeg" -nostdin -i "$output" 2>&1 || true; } |
    sed -n 's/.*Duration: \([0-9:]*\).*/\1/p')
}
# cut_short: the output left is shorter than the clip: half written.
cut_short() {
  length_of_output
  [ -n "$length" ] && [ "$length" != "00:05:00" ] ||
    fail "the output left lasts \"$length\": not cut short"
  say "cut short: $output lasts $length ($(stat -c %s "$output") bytes)"
}
# converts_again: a batch with overwrite unticked converts the half-written output to the
# end, instead of skipping it as finished: the end box, and an output of the clip's length.
converts_again() {
  press_convert
  batch_over() { alive && find_window Message; }
  wait_for 180 "the end-of-batch box" batch_over
  answer Message
  length_of_output
  [ "$length" = "00:05:00" ] ||
    fail "the half-written output was taken as finished: it lasts \"$length\", not 00:05:00"
  say "converted again: $output lasts $length"
}
no_encoder() {
  local pid exe
  for pid in $(ours); do
    exe=$(readlink "/proc/$pid/exe" 2> /dev/null) || continue
    [ "${exe% (deleted)}" = "$system_dir/norcel.dll" ] && return 1
  done
  return 0
}

# ---- Killed in the middle -----------------------------------------------------------------
start_with_the_clip
press_convert
wait_for 120 "the conversion under way" under_way
kill -9 "$quorbit_pid"
wait "$quorbit_pid" 2> /dev/null || true
quorbit_pid=
for pid in $(ours); do kill -9 "$pid" 2> /dev/null || true; done
nothing_left() { [ -z "$(ours)" ]; }
wait_for 20 "quorbit, its runner and its encoder killed" nothing_left
cut_short

start_with_the_clip
toggle_overwrite
converts_again

# ---- Stopped, then the window closed -------------------------------------------------------
# Overwrite ticked again: the finished output is replaced, and stopped.
toggle_overwrite
finished=$(stat -c %s "$output")
press_convert
# Made new, and growing again: under way, and not yet the finished file's size.
restarted() { under_way && [ "$(stat -c %s "$output")" -lt "$finished" ]; }
wait_for 120 "the conversion under way again" restarted
press_convert  # Stop
wait_for 20 "the encoder stopped" no_encoder
cut_short
close_quorbit

start_with_the_clip
toggle_overwrite
converts_again
close_quorbit
say "PASSED"
