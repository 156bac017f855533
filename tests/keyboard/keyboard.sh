#!/usr/bin/env bash
# quorbit driven by the keyboard alone, on a virtual display and a session bus of its own:
# Ctrl+O and a path typed into the file dialog (twice), MP3 chosen with the arrow keys, the
# settings dialog opened with Space, a change in it dropped by Escape, opened again, a change
# kept by Return, the open-folder box unticked, Convert with Space, Return on the end box,
# and Delete on a selected row. The outputs show what the keys did: two MP3 files at the
# bitrate chosen after Escape dropped the first choice. Nothing quorbit started is left
# running once it is closed.
#
#   keyboard.sh BIN_DIR FFMPEG LOG
#     BIN_DIR  the build's program folder: quorbit, norcel, norcel.dll
#     FFMPEG   the encoder that makes the clips (its ffprobe reads the outputs)
#     LOG      what the script did, step by step
#
# The only mouse click is the close button at the end. The desktop's part, giving the keyboard
# to a window that opens, is played by xdotool windowfocus, since no window manager runs.
# Every wait has a deadline; whatever the script started is ended on the way out.
set -eEuo pipefail

[ $# -eq 3 ] || { echo "usage: $0 BIN_DIR FFMPEG LOG" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/window_driver.sh"
ffprobe=$(dirname "$(command -v "$2")")/ffprobe
begin_portable_script keyboard "$1" "$2" "$3" "$ffprobe"
make_clip "$media/first.flv" 3 160x120 440
make_clip "$media/second.flv" 4 160x120 660
say "made $media/first.flv and $media/second.flv"

start_display
start_session_bus "$work/runtime"

start_quorbit

# focus TITLE: the desktop gives the keyboard to the window of that title, once it shows.
focus() {
  wait_for 20 "the window \"$1\"" find_window "$1"
  xdotool windowfocus --sync "$found"
}
# keys KEY...: each key pressed and released in turn.
keys() {
  xdotool key --clearmodifiers --delay 20 "$@"
  say "keys: $*"
}

# add_by_keys PATH ROWS: Ctrl+O, the path typed, Return; the list then shows ROWS rows.
add_by_keys() {
  focus Vexlomar
  keys ctrl+o
  focus "Add Source Video"
  xdotool type --delay 5 "$1"
  keys Return
  wait_for 10 "the file dialog closed" no_window "Add Source Video"
  wait_for 60 "$(basename "$1") listed as row $2" shows_rows "$1" "$2"
  [ "$rows" = "$2" ] || fail "the list shows $rows rows, not $2"
}

add_by_keys "$media/first.flv" 1
add_by_keys "$media/second.flv" 2

# The window's focus starts on the first glyph: eight Tabs reach the checked AVI, three
# Rights move on to MP3 and check it. One Tab more is Advanced..., which Space presses.
focus Vexlomar
keys Tab Tab Tab Tab Tab Tab Tab Tab Right Right Right Tab space

# The dialog opens on MP3, where video has nothing to choose: Tab goes to the audio bitrate
# (320 kbps), Up Up picks 224 kbps, Escape drops it.
focus "Output Format Settings"
keys Tab Up Up Escape
wait_for 10 "the settings dialog closed by Escape" no_window "Output Format Settings"
# Again: the bitrate is 320 kbps once more, Up picks 256 kbps, Return keeps it.
focus Vexlomar
keys space
focus "Output Format Settings"
keys Tab Up Return
wait_for 10 "the settings dialog closed by Return" no_window "Output Format Settings"

# From Advanced...: Convert, the overwrite box, the open-folder box (Space unticks it, so
# that no file manager starts), back to Convert, Space.
focus Vexlomar
keys Tab Tab Tab space shift+Tab shift+Tab space
batch_over() {
  alive
  find_window Warning && fail "the batch ended with a warning"
  find_window Message
}
wait_for 120 "the end-of-batch box" batch_over
answer Message

for f in first second; do
  [ -s "$out/$f.mp3" ] || fail "no $out/$f.mp3: the keys did not choose MP3 or did not convert"
  rate=$("$ffprobe" -v error -select_streams a:0 -show_entries stream=bit_rate -of csv=p=0 \
    "$out/$f.mp3")
  say "$f.mp3 at $rate bit/s"
  [ "$rate" = 256000 ] ||
    fail "$f.mp3 is at $rate bit/s, not 256000: Escape did not cancel or Return did not keep"
done

# From Convert, six Tabs go round to the list (the boxes, the two links, the first glyph);
# Space selects its first row and Delete removes it. Tab then takes the focus, and its frame,
# off the list, whose rows are counted off the screen.
focus Vexlomar
keys Tab Tab Tab Tab Tab Tab space Delete Tab
listed_one_row() { alive && listed_rows && [ "$rows" = 1 ]; }
wait_for 10 "one row left after Delete" listed_one_row

close_quorbit
say "passed"
echo "keyboard: passed (log: $log)"
