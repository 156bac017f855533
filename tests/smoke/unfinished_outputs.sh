#!/usr/bin/env bash
# A conversion cut short is never taken for a finished one, in a later run of the program
# either: quorbit killed (SIGKILL) in the middle of an MPEG conversion leaves nothing at the
# output's name, only its hidden temporary, which the next batch removes; quorbit started again
# with "overwrite" unticked converts the clip to its end. After Stop and closing the window, what
# was written is kept as long.partial.mpg, and again the next run converts the clip.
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
# The encoder's hidden temporary beside the output, while it converts.
temporary() { { compgen -G "$out/.long.quorbit-*.mpg" || true; } | head -n 1; }
under_way() {
  local t
  t=$(temporary) && alive && [ "$(stat -c %s "$t" 2> /dev/null || echo 0)" -gt 1000000 ]
}
# How long a file lasts, as the encoder reads it (hh:mm:ss), in $length.
length_of() {
  # Without an output file of its own ffmpeg only describes its input, and ends with 1.
  length=$({ "$ffmpeg" -nostdin -i "$1" 2>&1 || true; } |
    sed -n 's/.*Duration: \([0-9:]*\).*/\1/p')
}
length_of_output() { length_of "$output"; }
# cut_short FILE: FILE holds less than the clip, and nothing stands at the output's name.
cut_short() {
  [ ! -e "$output" ] || fail "a file stands at the output's name after the conversion was cut short"
  length_of "$1"
  [ -n "$length" ] && [ "$length" != "00:05:00" ] ||
    fail "$1 lasts \"$length\": not cut short"
  say "cut short: $1 lasts $length ($(stat -c %s "$1") bytes), no $output"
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
left=$(temporary)
cut_short "$left"
# Untouched for long enough that no program can still be writing it: the next batch's.
touch -d '2 minutes ago' "$left"

start_with_the_clip
toggle_overwrite
converts_again
[ ! -e "$left" ] || fail "the temporary $left of the killed quorbit is still there"
[ -z "$(temporary)" ] || fail "a temporary $(temporary) is left after the batch"

# ---- Stopped, then the window closed -------------------------------------------------------
rm "$output"
press_convert
wait_for 120 "the conversion under way again" under_way
press_convert  # Stop
wait_for 20 "the encoder stopped" no_encoder
partial=$out/long.partial.mpg
wait_for 10 "what was written kept as $partial" test -s "$partial"
cut_short "$partial"
close_quorbit

start_with_the_clip
toggle_overwrite
converts_again
[ "$(stat -c %s "$partial")" -gt 0 ] || fail "$partial is gone"
close_quorbit
say "PASSED"
