#!/usr/bin/env bash
# quorbit on Wayland (Debian's weston, headless, no Xwayland): opening and closing the
# settings dialog leaves the main window where the compositor put it. What weston itself says
# is the evidence, since a Wayland program cannot know where its windows are:
#   - its scene graph (weston-debug scene-graph) gives the main window's place before, while
#     and after the dialog shows, the same each time;
#   - its protocol log (weston-debug proto) shows the main window's surface kept its one
#     top-level role throughout (hiding it would destroy that role, and showing it again make
#     a new one, which weston places anew), and the dialog made that window's child.
# "Advanced...", Cancel and the close button are pressed through AT-SPI, since the headless
# compositor has no pointer or keyboard.
#
#   wayland_dialog_place.sh BIN_DIR FFMPEG LOG
#
# Installs what it needs from Debian (weston, Qt's Wayland platform, the accessibility bus,
# pyatspi) when missing.
set -eEuo pipefail

[ $# -eq 3 ] || { echo "usage: $0 BIN_DIR FFMPEG LOG" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tools/install_missing.sh"
install_missing weston qt6-wayland at-spi2-core python3-pyatspi > /dev/null
source "$here/../support/window_driver.sh"
python=/usr/bin/python3
begin_portable_script wayland_dialog "$1" "$2" "$3" weston weston-debug dbus-send "$python"
"$python" -c 'import pyatspi' 2> /dev/null || fail "pyatspi is missing"

weston_pid= proto_pid=
# On the way out weston and its log end too; then what begin_portable_script cleans, with the
# status.
end_with_weston() {
  local status=$? pid
  trap - ERR
  set +e
  for pid in $proto_pid $weston_pid; do kill "$pid" 2> /dev/null; done
  (exit "$status")
  portable_cleanup
}
trap end_with_weston EXIT

socket=wayland-quorbit
wayland_env=(env -i PATH="$PATH" HOME="$work/home" XDG_CONFIG_HOME="$work/config"
  XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY="$socket")
"${wayland_env[@]}" weston --backend=headless-backend.so --socket="$socket" --no-config \
  --debug --idle-time=0 --width=1024 --height=768 > "$work/weston.out" 2>&1 &
weston_pid=$!
weston_answers() {
  kill -0 "$weston_pid" 2> /dev/null || fail "weston ended: $(cat "$work/weston.out")"
  "${wayland_env[@]}" weston-debug -l > /dev/null 2>&1
}
wait_for 20 "weston answering on $socket" weston_answers
say "$(weston --version) (pid $weston_pid)"

# Every request of every client from now on.
proto=$work/proto.log
"${wayland_env[@]}" weston-debug -o "$proto" proto > "$work/weston-debug.out" 2>&1 &
proto_pid=$!
# Live once a client's requests show up in it.
logging() {
  "${wayland_env[@]}" weston-debug -l > /dev/null 2>&1
  grep -q " rq wl_display@1.get_registry(" "$proto"
}
wait_for 20 "weston's protocol log" logging

start_session_bus "$work/runtime"
# The accessibility bus puts its socket in the runtime folder, else under the home folder.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
start_accessibility_bus

# position_of TITLE: the place of the top-level window of that title in weston's scene graph,
# as "X,Y" in $position (empty when weston shows no such window).
position=
position_of() {
  position=$("${wayland_env[@]}" weston-debug scene-graph 2> /dev/null |
    awk -v title="top-level window '$1' of " '
      found && /position:/ { gsub(/[(),]/, " "); print $2 "," $3; exit }
      index($0, title) { found = 1 }')
}
shown() { alive && position_of "$1" && [ -n "$position" ]; }
atspi() { DBUS_SESSION_BUS_ADDRESS="$bus_address" "$python" "$here/atspi_window.py" "$@"; }
# toplevels TITLE [FROM]: the top-level roles quorbit's surfaces took with that title, one a
# line, in the protocol log from its line FROM on (1: all of it).
toplevels() {
  tail -n +"${2:-1}" "$proto" | sed -n "s/.* rq xdg_toplevel@\([0-9]*\)\.set_title(\"$1\")\$/\1/p"
}
# logged LINE FROM: the protocol log has this request from its line FROM on. A role's number
# is used again once the role is gone, so what went before FROM is not looked at.
logged() { tail -n +"$2" "$proto" | grep -qF " rq $1"; }

DISPLAY=
quorbit_user_env
"${user_env[@]}" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" QT_ACCESSIBILITY=1 \
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$app/quorbit" >> "$work/quorbit.out" 2>&1 &
quorbit_pid=$!
say "started $app/quorbit (pid $quorbit_pid) on $socket"
wait_for 30 "the main window in weston's scene graph" shown Vexlomar
placed=$position
reachable() { alive && atspi showing frame Vexlomar; }
wait_for 30 "the main window on the accessibility bus" reachable
say "weston placed the main window at $placed"
main_role=$(toplevels Vexlomar)
[ "$(wc -l <<< "$main_role")" = 1 ] || fail "the main window took roles $main_role"

for round in 1 2 3; do
  from=$(($(wc -l < "$proto") + 1))
  atspi press frame Vexlomar "Advanced..." || fail "Advanced... could not be pressed"
  wait_for 20 "the settings dialog in weston's scene graph" shown "Output Format Settings"
  position_of Vexlomar
  [ "$position" = "$placed" ] || fail "round $round: while the settings dialog shows, the" \
    "main window is at \"$position\", not at $placed"
  # The protocol log is written beside the compositor's own work: its lines may come a little
  # after the scene graph shows the dialog.
  dialog_titled() {
    dialog_role=$(toplevels "Output Format Settings" "$from" | tail -n 1)
    [ -n "$dialog_role" ]
  }
  wait_for 10 "round $round: the settings dialog's top-level role in the protocol log" dialog_titled
  parented() { logged "xdg_toplevel@$dialog_role.set_parent(xdg_toplevel@$main_role)" "$from"; }
  wait_for 10 "round $round: the settings dialog made the main window's child" parented
  atspi press dialog "Output Format Settings" Cancel || fail "Cancel could not be pressed"
  dialog_gone() { alive && logged "xdg_toplevel@$dialog_role.destroy()" "$from"; }
  wait_for 20 "the settings dialog closed" dialog_gone
  position_of Vexlomar
  [ "$position" = "$placed" ] ||
    fail "round $round: after the settings dialog the main window is at \"$position\", not $placed"
  [ "$(toplevels Vexlomar)" = "$main_role" ] && ! logged "xdg_toplevel@$main_role.destroy()" 1 ||
    fail "round $round: the main window was hidden and shown anew"
  say "round $round: the dialog (xdg_toplevel@$dialog_role, child of @$main_role) came and" \
    "went, the main window stayed at $placed"
done

atspi press frame Vexlomar Close || fail "the close button could not be pressed"
quorbit_ended() { ! kill -0 "$quorbit_pid" 2> /dev/null; }
wait_for 20 "quorbit ended" quorbit_ended
status=0
wait "$quorbit_pid" || status=$?
quorbit_pid=
[ "$status" = 0 ] || fail "quorbit exited with status $status"
left_over=$(ours)
[ -z "$left_over" ] || fail "processes of quorbit outlived it: $left_over"
say "passed"
