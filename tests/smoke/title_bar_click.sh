#!/usr/bin/env bash
# quorbit under a real window manager (Debian's openbox) on a virtual display of its own:
#   - quick clicks (instant, 80 ms and 150 ms from press to release) on the title bar and on
#     the panel's background leave the window where it is, also while the pointer moves on
#     with no button held afterwards, every time;
#   - a real drag from the title bar (pressed, moved past the drag distance, released) moves
#     the window with the pointer, and it stays where it was dropped;
#   - "Advanced..." hides the window while the settings dialog shows, and closing the dialog
#     brings it back at its place;
#   - the window's class is the StartupWMClass of the desktop entry, so a dock that matches
#     launchers by class finds the window.
#
#   title_bar_click.sh BIN_DIR FFMPEG LOG
#
# Installs what it needs from Debian (openbox, xprop, python3-xlib) when missing. Every look
# at the window's place comes after round trips through quorbit and openbox (x_sync.py), so
# whatever the click set off has happened by then.
set -eEuo pipefail

[ $# -eq 3 ] || { echo "usage: $0 BIN_DIR FFMPEG LOG" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tools/install_missing.sh"
install_missing openbox x11-utils python3-xlib > /dev/null
source "$here/../support/window_driver.sh"
python=/usr/bin/python3
entry=$here/../../packaging/org.quorbit.quorbit.desktop
begin_portable_script title_bar_click "$1" "$2" "$3" openbox xprop "$python"
"$python" -c 'import Xlib' 2> /dev/null || fail "python3-xlib is missing"

wm_pid=
# On the way out openbox ends too; then what begin_portable_script cleans, with the status.
end_with_openbox() {
  local status=$?
  trap - ERR
  set +e
  [ -n "$wm_pid" ] && kill "$wm_pid" 2> /dev/null
  (exit "$status")
  portable_cleanup
}
trap end_with_openbox EXIT

start_display
start_session_bus "$work/runtime"

# openbox with Debian's own configuration, its per-user folders under $work.
env -i PATH="$PATH" DISPLAY="$DISPLAY" DBUS_SESSION_BUS_ADDRESS="$bus_address" HOME="$work/home" \
  XDG_CONFIG_HOME="$work/config" \
  XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime" \
  openbox --sm-disable > "$work/openbox.out" 2>&1 &
wm_pid=$!
wm_running() {
  kill -0 "$wm_pid" 2> /dev/null || fail "openbox ended: $(cat "$work/openbox.out")"
  xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q "window id"
}
wait_for 20 "openbox managing the display" wm_running
say "openbox $(openbox --version | sed -n 1p) (pid $wm_pid)"

start_quorbit
window=$found
say "main window $window at $left,$top"

# The class the window manager and the docks see.
class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wanted" ] || fail "$entry names no StartupWMClass"
[ "$class" = "$wanted" ] ||
  fail "the window's class is \"$class\", the desktop entry's StartupWMClass \"$wanted\""
say "window class \"$class\" = StartupWMClass"

# settled: quorbit has handled every input event sent so far, and openbox whatever quorbit
# asked of it and every event after.
settled() {
  "$python" "$here/x_sync.py" ping "$window" || fail "quorbit did not answer a ping"
  "$python" "$here/x_sync.py" wm || fail "openbox did not answer"
}
# place: the main window's position now, as "X,Y".
place() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  echo "$X,$Y"
}
# press_at X Y HOLD: a left click at the window's point (x, y) as placed at the start, the
# button held HOLD seconds (0: released at once).
press_at() {
  xdotool mousemove --sync $((left + $1)) $((top + $2))
  if [ "$3" = 0 ]; then
    xdotool click 1
  else
    xdotool mousedown 1 sleep "$3" mouseup 1
  fi
}

# ---- Quick clicks ------------------------------------------------------------------------
# Places on the window: the title bar's caption, and the panel right of the Add button.
declare -A spots=([title bar]="300 12" [panel]="690 45")
start=$(place)
for round in 1 2 3 4 5; do
  for where in "title bar" panel; do
    for hold in 0 0.08 0.15; do
      read -r x y <<< "${spots[$where]}"
      press_at "$x" "$y" "$hold"
      settled
      # A window still in the window manager's move would follow these.
      xdotool mousemove_relative --sync 90 70 mousemove_relative --sync -- 60 -40
      settled
      now=$(place)
      [ "$now" = "$start" ] || fail "round $round: after a click held ${hold} s on the $where" \
        "the window followed the pointer from $start to $now"
    done
  done
  say "round $round: 6 clicks, the window stayed at $start"
done

# ---- A real drag -------------------------------------------------------------------------
xdotool mousemove --sync $((left + 300)) $((top + 12)) mousedown 1
xdotool mousemove_relative --sync 3 2
settled
[ "$(place)" = "$start" ] || fail "a press moved 5 pixels moved the window to $(place)"
xdotool mousemove_relative --sync 30 20
settled
xdotool mousemove_relative --sync 50 40
settled
# moved_by MIN_X MIN_Y: the window has gone at least this far from its start, and no further
# than the pointer went (83, 62).
moved_by() {
  local x0 y0 x1 y1
  IFS=, read -r x0 y0 <<< "$start"
  IFS=, read -r x1 y1 <<< "$(place)"
  [ $((x1 - x0)) -ge "$1" ] && [ $((y1 - y0)) -ge "$2" ] && [ $((x1 - x0)) -le 83 ] &&
    [ $((y1 - y0)) -le 62 ]
}
# Past the drag distance the window goes with the pointer, at least for the last stretch.
moved_by 50 40 || fail "while dragged by 83,62 the window went from $start to $(place) only"
xdotool mouseup 1
settled
dropped=$(place)
moved_by 50 40 || fail "a drag by 83,62 left the window at $dropped, from $start"
xdotool mousemove_relative --sync 90 70
settled
[ "$(place)" = "$dropped" ] || fail "after the drag the window followed the pointer to $(place)"
say "dragged from $start to $dropped, and it stayed there"
IFS=, read -r left top <<< "$dropped"

# ---- The settings dialog -----------------------------------------------------------------
panel_click $((568 + 52)) $((309 + 12))
dialog_shown() { alive && find_window "Output Format Settings"; }
wait_for 20 "the settings dialog" dialog_shown
dialog=$found
no_window Vexlomar || fail "the main window stays shown behind the settings dialog"
xdotool windowfocus --sync "$dialog" key --clearmodifiers Escape
main_shown() { alive && find_window Vexlomar; }
wait_for 20 "the main window back" main_shown
settled
[ "$(place)" = "$dropped" ] ||
  fail "the main window came back at $(place) after the settings dialog, not at $dropped"
say "the main window hid behind the settings dialog and came back at $dropped"

close_quorbit
say "passed"
