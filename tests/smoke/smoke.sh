#!/usr/bin/env bash
# The whole program as a user has it, on a virtual display and a session bus of its own:
# quorbit installed in a private folder (the program keeps options.ini and its thumbnail
# beside itself), two clips added through Qt's own file dialog, converted to MP3, then to
# MPEG, the end messages answered, a second start handing a file to the window, the window
# closed by its close button. Then: nothing quorbit started left running, four outputs, the
# output folder in options.ini, and the scrambled encoder package back in the system folder.
#
#   smoke.sh BIN_DIR FFMPEG SCREENSHOT LOG
#     BIN_DIR     the build's program folder: quorbit, norcel, norcel.dll
#     FFMPEG      the encoder that makes the clips and takes the screenshot
#     SCREENSHOT  where the picture of the window mid-batch goes (PNG)
#     LOG         what the script did, step by step
#
# Every wait has a deadline; whatever the script started is ended on the way out.
set -eEuo pipefail

[ $# -eq 4 ] || { echo "usage: $0 BIN_DIR FFMPEG SCREENSHOT LOG" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/window_driver.sh"
screenshot=$3
mkdir -p "$(dirname "$screenshot")" || { echo "smoke: FAILED: cannot write $screenshot" >&2; exit 1; }
begin_portable_script smoke "$1" "$2" "$4"

# The output folder the program reads from its options.ini beside it; blanks around '='
# show whether the program wrote the file back at close.
printf '[General]\nDirectory = %s\n' "$out" > "$app/options.ini"

make_clip "$media/first.flv" 3 160x120 440
# Long enough that its MPEG conversion lasts a few seconds: the screenshot is taken then.
make_clip "$media/second.flv" 300 320x240 660
say "made $media/first.flv (3 s) and $media/second.flv (300 s)"

# ---- The display and the session bus ------------------------------------------------------
start_display
start_session_bus "$work/runtime"

# ---- quorbit ------------------------------------------------------------------------------
# The program as the user starts it, in the user's environment: "${run_quorbit[@]}" ARGS...
quorbit_user_env
run_quorbit=("${user_env[@]}")
run_quorbit+=("$app/quorbit")
start_quorbit
[ "$WIDTH" = 712 ] && [ "$HEIGHT" = 527 ] || fail "the window is ${WIDTH}x$HEIGHT, not 712x527"

# convert: Convert FLV files, then the end-of-batch box; calls $1 while waiting, if given.
batch_over() { alive && find_window Message; }
refused() { find_window Warning && fail "the batch ended with a warning"; return 0; }
convert() {
  panel_click $((64 + 88)) $((376 + 16))
  [ -n "${1:-}" ] && "$1"
  until batch_over; do
    refused
    [ "$SECONDS" -ge "$batch_deadline" ] && fail "the batch did not end within 180 s"
    sleep 0.05
  done
  say "seen: the end-of-batch box"
  answer Message
}

# The folder opening at the end of a batch would start a file manager: unticked.
panel_click $((64 + 8)) $((448 + 9))

add "$media/first.flv" 1
add "$media/second.flv" 2

# MP3.
panel_click $((400 + 8)) $((312 + 9))
batch_deadline=$((SECONDS + 180))
convert
for f in first second; do [ -s "$out/$f.mp3" ] || fail "no $out/$f.mp3 after the MP3 batch"; done
say "MP3 outputs: $(stat -c '%n %s' "$out"/*.mp3 | tr '\n' ' ')"

# MPEG, with the picture taken while the second clip converts: the first row done, the
# second one showing its progress.
shoot_mid_batch() {
  # The encoder writes second.mpg under a hidden name until it is whole.
  second_under_way() {
    local t
    t=$({ compgen -G "$out/.second.quorbit-*.mpg" || true; } | head -n 1)
    [ -s "$out/first.mpg" ] && [ -n "$t" ] && [ "$(stat -c %s "$t" 2>/dev/null || echo 0)" -gt 1000000 ]
  }
  wait_for 120 "first.mpg written and second.mpg under way" second_under_way
  batch_over && fail "the batch ended before the screenshot could be taken"
  xdotool mousemove 0 0  # the pointer out of the picture
  "$ffmpeg" -nostdin -v error -y -f x11grab -video_size 712x527 -i "$DISPLAY+$left,$top" \
    -frames:v 1 "$screenshot" || fail "the screenshot could not be taken"
  batch_over && fail "the batch ended while the screenshot was taken"
  say "screenshot mid-batch: $screenshot"
}
panel_click $((240 + 8)) $((312 + 9))
batch_deadline=$((SECONDS + 180))
convert shoot_mid_batch
for f in first second; do [ -s "$out/$f.mpg" ] || fail "no $out/$f.mpg after the MPEG batch"; done
say "MPEG outputs: $(stat -c '%n %s' "$out"/*.mpg | tr '\n' ' ')"

# ---- A second start -----------------------------------------------------------------------
# Started again with a file, the program hands the file to the running window and ends: the
# window lists it as its third row, and the second process has left nothing in the system
# folder.
before=$(ls -A "$work/system" | grep -v '^windows$' | sort | tr '\n' ' ')
second_status=0
"${run_quorbit[@]}" "$media/first.flv" > "$work/second.out" 2>&1 || second_status=$?
[ "$second_status" = 0 ] || fail "the second start exited with $second_status: $(cat "$work/second.out")"
say "the second start ended"
wait_for 60 "the handed-over file listed as row 3" shows_rows "$media/first.flv" 3
[ "$rows" = 3 ] || fail "the list shows $rows rows, not 3"
after=$(ls -A "$work/system" | grep -v '^windows$' | sort | tr '\n' ' ')
[ "$before" = "$after" ] || fail "the second start changed the system folder: $before -> $after"

# ---- Closing ------------------------------------------------------------------------------
close_quorbit

grep -qxF "Directory=$out" "$app/options.ini" ||
  fail "options.ini does not hold the output folder: $(cat "$app/options.ini")"
cmp -s "$work/system/norcel.dll" "$bin/norcel.dll" ||
  fail "the system folder's encoder is not the package again"
cmp -s "$work/system/norcel.dll" "$(command -v "$ffmpeg")" &&
  fail "the runnable encoder outlived the program"
[ -s "$screenshot" ] || fail "no screenshot at $screenshot"
say "passed: 4 outputs, options.ini, the package back, the screenshot"
echo "smoke: passed (log: $log, screenshot: $screenshot)"
