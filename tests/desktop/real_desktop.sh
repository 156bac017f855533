#!/usr/bin/env bash
# quorbit's desktop side against the real desktop programs from Debian: the built program on
# a virtual display of its own, with a session bus and a system bus of the script's own on
# which the script starts the real services, watched with dbus-monitor. One scenario a run:
#
#   refusal              xdg-desktop-portal with its gtk back end refuses the inhibitor
#                        (Response 2, as outside GNOME); systemd-logind holds quorbit's
#                        "sleep:idle" inhibitor while the batch runs and not after it.
#   power-manager        the portal refuses, no logind is reachable: xfce4-power-manager
#                        holds the inhibitor while the batch runs and not after it.
#   frozen-screen-saver  the portal refuses, no logind, no power manager: xscreensaver-systemd
#                        is stopped (SIGSTOP) across Convert and the batch's end and answers
#                        only after quorbit's deadline; quorbit hands its late cookie back.
#   late-notification    dunst is stopped across the batch's end and answers Notify late;
#                        "Open Folder" chosen in dunst's context menu then opens the output
#                        folder (through xdg-open, here one that records what it was given).
#   no-bus               no session bus anywhere and an empty runtime folder: after a batch
#                        and the window closed, nothing started for quorbit is left running
#                        (no bus launched for it, no portal), nothing is left in the folders.
#
#   real_desktop.sh SCENARIO BIN_DIR FFMPEG LOG
#     BIN_DIR  the build's program folder: quorbit, norcel, norcel.dll
#     FFMPEG   the encoder that makes the clips
#     LOG      what the script did, step by step, with what the programs said
#
# Every wait has a deadline; whatever the script started is ended on the way out.
set -eEuo pipefail

[ $# -eq 4 ] || { echo "usage: $0 SCENARIO BIN_DIR FFMPEG LOG" >&2; exit 2; }
scenario=$1
shift
case "$scenario" in
  refusal | power-manager | frozen-screen-saver | late-notification | no-bus) ;;
  *) echo "real_desktop: no scenario $scenario" >&2; exit 2 ;;
esac
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/window_driver.sh"
source "$here/../../tools/install_missing.sh"
install_missing systemd dbus-x11 x11-utils xdg-desktop-portal xdg-desktop-portal-gtk \
  xfce4-power-manager xscreensaver dunst > /dev/null
begin_portable_script "desktop-$scenario" "$1" "$2" "$3" dbus-monitor dbus-send busctl

logind=/lib/systemd/systemd-logind
portal=/usr/libexec/xdg-desktop-portal
portal_gtk=/usr/libexec/xdg-desktop-portal-gtk
screen_saver=/usr/libexec/xscreensaver/xscreensaver-systemd
for program in "$logind" "$portal" "$portal_gtk" "$screen_saver"; do
  [ -x "$program" ] || fail "$program is missing"
done
# logind keeps its state (inhibitors, seats) under /run/systemd: each one the script starts
# gets a /run of its own (a mount namespace, as root), so that two runs at once do not share
# it and nothing of it is left on the machine.
if [ "$scenario" != no-bus ] && [ "$scenario" != late-notification ] &&
  ! unshare --mount --propagation private true 2> /dev/null; then
  [ "${CI:-}" = true ] && fail "logind needs a mount namespace of its own: run as root"
  say "skipped: logind needs a mount namespace of its own (root)"
  exit 77
fi

# Every process quorbit starts, and whatever those start, carries this in its environment:
# a bus launched for quorbit and the services that bus starts in turn among them.
mark="QUORBIT_DESKTOP_TEST=$work"
# pids of what quorbit left: processes that carry the mark, quorbit itself excepted.
marked() {
  local dir
  for dir in /proc/[0-9]*; do
    [ "${dir#/proc/}" = "${quorbit_pid:-}" ] && continue
    { tr '\0' '\n' < "$dir/environ"; } 2> /dev/null | grep -qxF "$mark" && echo "${dir#/proc/}"
  done
  return 0
}

services=()  # the desktop's programs, the buses and the monitors the script started
desktop_cleanup() {
  local status=$? pid
  trap - ERR
  set +e
  for pid in "${services[@]}" $(marked); do
    kill -CONT "$pid" 2> /dev/null
    kill "$pid" 2> /dev/null
  done
  for pid in "${services[@]}"; do wait "$pid" 2> /dev/null; done
  for pid in $(marked); do kill -9 "$pid" 2> /dev/null; done
  (exit "$status")
  portable_cleanup
}
trap desktop_cleanup EXIT

mkdir -p "$work/bin"
bus_address=
no_system_bus="unix:path=$work/no-system-bus"
system_address=$no_system_bus

# desktop_env: the environment of the desktop's programs (an XFCE session, for the portal).
desktop_env() {
  env=(env -i PATH="$PATH" LANG=C.UTF-8 HOME="$work/home" DISPLAY="$DISPLAY"
    XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
    XDG_CACHE_HOME="$work/cache" XDG_CURRENT_DESKTOP=XFCE
    DBUS_SESSION_BUS_ADDRESS="${bus_address:-}" DBUS_SYSTEM_BUS_ADDRESS="$system_address")
}

# start_program NAME PROGRAM ARGS...: started in the desktop's environment, its output in
# $work/NAME.out; its pid in $started.
started=
start_program() {
  local name=$1
  shift
  desktop_env
  "${env[@]}" "$@" > "$work/$name.out" 2>&1 &
  started=$!
  services+=("$started")
  say "started $name (pid $started): $*"
}

# owned ADDRESS NAME: the bus at ADDRESS has an owner for NAME.
owned() {
  dbus-send --bus="$1" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$2" 2> /dev/null | grep -q 'boolean true'
}

# start_service NAME WELL_KNOWN_NAME ADDRESS PROGRAM ARGS...: returns once the program owns
# WELL_KNOWN_NAME on the bus at ADDRESS.
start_service() {
  local name=$1 service=$2 address=$3
  shift 3
  start_program "$name" "$@"
  local pid=$started
  service_up() {
    kill -0 "$pid" 2> /dev/null || fail "$name ended: $(cat "$work/$name.out")"
    owned "$address" "$service"
  }
  wait_for 30 "$name owns $service" service_up
  started=$pid
}

# start_system_bus: a system bus of the script's own (system_bus.conf), in system_address.
start_system_bus() {
  : > "$work/system.address"
  dbus-daemon --config-file="$here/system_bus.conf" --nofork \
    --address="unix:path=$work/system_bus" --print-address=1 > "$work/system.address" \
    2> "$work/system_bus.out" &
  services+=("$!")
  local pid=$!
  system_bus_up() {
    kill -0 "$pid" 2> /dev/null || fail "the system bus ended: $(cat "$work/system_bus.out")"
    [ -s "$work/system.address" ]
  }
  wait_for 20 "the system bus" system_bus_up
  system_address=$(head -n 1 "$work/system.address")
  say "system bus (pid $pid) at $system_address"
}

# monitor NAME ADDRESS: dbus-monitor on the bus at ADDRESS, into $work/NAME.monitor; returns
# once it watches.
monitor() {
  local file=$work/$1.monitor
  dbus-monitor --address "$2" > "$file" 2>&1 &
  services+=("$!")
  monitoring() { grep -q 'member=NameLost' "$file" 2> /dev/null; }
  wait_for 20 "dbus-monitor on the $1 bus" monitoring
}

# quorbit_name: quorbit's unique name on the session bus, in $quorbit_name.
quorbit_name=
find_quorbit_name() {
  quorbit_name=$(busctl --address="$bus_address" list --no-legend 2> /dev/null |
    awk -v pid="$quorbit_pid" '$1 ~ /^:/ && $2 == pid { print $1; exit }')
  [ -n "$quorbit_name" ]
}

# serial_of_call MONITOR SENDER MEMBER [DESTINATION]: the serial of SENDER's first call of
# MEMBER (to DESTINATION).
serial_of_call() {
  awk -v sender="sender=$2" -v member="member=$3" -v dest="destination=${4:-}" '
    /^method call / && index($0, " " sender " ") && $0 ~ member "$" &&
        (dest == "destination=" || index($0, " " dest " ")) {
      for (i = 1; i <= NF; i++) if ($i ~ /^serial=/) { print substr($i, 8); exit }
    }' "$work/$1.monitor"
}

# reply_to MONITOR DESTINATION SERIAL: the first line of the reply to that call, if one came.
reply_to() {
  awk -v dest="destination=$2" -v serial="reply_serial=$3" '
    found { print; exit }
    /^(method return|error) / && index($0, dest " ") && $NF == serial { found = 1 }
  ' "$work/$1.monitor"
}

# excerpt MONITOR PATTERN: the monitor's messages whose first line matches PATTERN, into the log.
excerpt() {
  awk -v pattern="$2" '
    /^(method call|method return|signal|error) / { keep = ($0 ~ pattern) }
    keep' "$work/$1.monitor" | head -n 40 | sed 's/^/    /' >> "$log"
}

# ---- quorbit and its batch -----------------------------------------------------------------

# The folder opener quorbit finds first: it records what it was asked to open.
cat > "$work/bin/xdg-open" << EOF
#!/bin/sh
printf '%s\n' "\$*" >> '$work/opened'
EOF
chmod +x "$work/bin/xdg-open"

# start_window CLIP: quorbit with CLIP listed, MPEG checked, the open-when-done box
# unticked (the end of the batch would call the opener too), the system bus the scenario gives.
start_window() {
  start_quorbit "$mark" "PATH=$work/bin:$PATH" "DBUS_SYSTEM_BUS_ADDRESS=$quorbit_system_bus" \
    -- "$1"
  wait_for 60 "$(basename "$1") listed" shows_rows "$1" 1
  panel_click $((64 + 8)) $((448 + 9))
  panel_click $((240 + 8)) $((312 + 9))
}
convert() { panel_click $((64 + 88)) $((376 + 16)); }
batch_over() {
  alive
  find_window Warning && fail "the batch ended with a warning"
  find_window Message
}
end_of_batch() {
  wait_for 180 "the end-of-batch box" batch_over
  answer Message
}

# The window in the background: the input focus on the root window, as when another
# program's window is active.
to_background() {
  local root
  root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
  xdotool windowfocus "$root"
  say "focus on the root window ($root)"
}

# encoder: the pid of the running encoder (the unpacked copy in the system folder).
encoder=
find_encoder() {
  local dir
  for dir in /proc/[0-9]*; do
    if [ "$(readlink "$dir/exe" 2> /dev/null)" = "$system_dir/norcel.dll" ]; then
      encoder=${dir#/proc/}
      return 0
    fi
  done
  return 1
}
# The batch held under way (its encoder stopped) while the script looks, and let go on.
pause_batch() {
  wait_for 60 "the encoder started" find_encoder
  kill -STOP "$encoder"
  say "encoder $encoder stopped: the batch is under way"
}
resume_batch() {
  kill -CONT "$encoder"
  say "encoder $encoder continued"
}

# hold_until SECONDS SINCE_NS: returns once SECONDS have passed since SINCE_NS (date +%s%N):
# how long a frozen program stays frozen, past quorbit's 3 s deadline.
hold_until() {
  local due=$(($2 + $1 * 1000000000))
  while [ "$(date +%s%N)" -lt "$due" ]; do sleep 0.05; done
  say "held for ${1} s"
}

# start_logind: systemd-logind on the script's system bus, with a /run of its own.
start_logind() {
  start_service logind org.freedesktop.login1 "$system_address" unshare --mount \
    --propagation private sh -c 'mount -t tmpfs quorbit-test /run && mkdir /run/systemd && exec "$0"' "$logind"
}

# The portal stack of a desktop other than GNOME: the gtk back end and the portal itself.
start_portal() {
  start_service portal-gtk org.freedesktop.impl.portal.desktop.gtk "$bus_address" "$portal_gtk" -v
  start_service portal org.freedesktop.portal.Desktop "$bus_address" "$portal" -v
}

# portal_refused: the portal answered quorbit's Inhibit request with a Response other than 0.
portal_refused() {
  find_quorbit_name || return 1
  awk -v dest="destination=$quorbit_name" '
    found { if ($1 == "uint32" && $2 != 0) ok = 1; exit }
    /^signal / && index($0, dest " ") && /member=Response$/ { found = 1 }
    END { exit !ok }' "$work/session.monitor"
}

say "scenario: $scenario"
# Long enough that its conversion is still under way when the script stops the encoder.
clip=$media/clip.flv
make_clip "$clip" 300 320x240 440
start_display
if [ "$scenario" != no-bus ]; then
  start_session_bus "$work/runtime"
  monitor session "$bus_address"
fi
quorbit_system_bus=$no_system_bus

case "$scenario" in
  refusal)
    start_system_bus
    monitor system "$system_address"
    start_logind
    start_portal
    quorbit_system_bus=$system_address
    start_window "$clip"
    convert
    pause_batch
    wait_for 20 "the portal refusing quorbit's inhibitor" portal_refused
    excerpt session 'member=(Inhibit|Response)$'
    inhibitors() {
      busctl --address="$system_address" call org.freedesktop.login1 /org/freedesktop/login1 \
        org.freedesktop.login1.Manager ListInhibitors
    }
    logind_holds() { inhibitors | grep -qF "\"sleep:idle\" \"quorbit\" \"Converting 1 file\" \"block\" 0 $quorbit_pid"; }
    wait_for 20 "logind listing quorbit's sleep:idle inhibitor" logind_holds
    say "logind's inhibitors during the batch: $(inhibitors)"
    excerpt system 'member=Inhibit$'
    resume_batch
    end_of_batch
    let_go() { alive && ! inhibitors | grep -qF '"quorbit"'; }
    wait_for 20 "logind listing no inhibitor of quorbit's, quorbit running" let_go
    say "logind's inhibitors after the batch: $(inhibitors)"
    ;;

  power-manager)
    # xfce4-power-manager asks logind things of its own; quorbit is given no system bus.
    start_system_bus
    start_logind
    start_portal
    start_service power-manager org.freedesktop.PowerManagement "$bus_address" \
      xfce4-power-manager --no-daemon
    start_window "$clip"
    convert
    pause_batch
    wait_for 20 "the portal refusing quorbit's inhibitor" portal_refused
    inhibitors() {
      busctl --address="$bus_address" call org.freedesktop.PowerManagement \
        /org/freedesktop/PowerManagement/Inhibit org.freedesktop.PowerManagement.Inhibit \
        GetInhibitors
    }
    power_manager_holds() { inhibitors | grep -qF '"quorbit"'; }
    wait_for 20 "xfce4-power-manager listing quorbit" power_manager_holds
    say "the power manager's inhibitors during the batch: $(inhibitors)"
    excerpt session 'member=(Inhibit|Response|UnInhibit)$'
    resume_batch
    end_of_batch
    let_go() { alive && ! inhibitors | grep -qF '"quorbit"'; }
    wait_for 20 "xfce4-power-manager listing quorbit no more, quorbit running" let_go
    say "the power manager's inhibitors after the batch: $(inhibitors)"
    excerpt session 'member=UnInhibit$'
    ;;

  frozen-screen-saver)
    # xscreensaver-systemd ends without logind on its system bus; quorbit is given none.
    start_system_bus
    start_logind
    start_portal
    start_service screen-saver org.freedesktop.ScreenSaver "$bus_address" "$screen_saver" -v
    screen_saver_pid=$started
    start_window "$clip"
    kill -STOP "$screen_saver_pid"
    say "xscreensaver-systemd stopped"
    convert
    inhibit=
    asked() {
      find_quorbit_name || return 1
      inhibit=$(serial_of_call session "$quorbit_name" Inhibit org.freedesktop.ScreenSaver)
      [ -n "$inhibit" ]
    }
    wait_for 30 "quorbit asking the screen saver" asked
    frozen_since=$(date +%s%N)
    end_of_batch
    hold_until 5 "$frozen_since"
    kill -CONT "$screen_saver_pid"
    say "xscreensaver-systemd continued"
    granted() { grep -q 'inhibited by "quorbit"' "$work/screen-saver.out"; }
    wait_for 20 "xscreensaver-systemd granting quorbit's late request" granted
    cookie=$(grep -m1 'inhibited by "quorbit"' "$work/screen-saver.out" |
      sed -n 's/.*cookie "\([0-9A-Fa-f]*\)".*/\1/p')
    [ -n "$cookie" ] || fail "no cookie in: $(grep 'inhibited by' "$work/screen-saver.out")"
    handed_back() {
      alive
      grep -v 'has died' "$work/screen-saver.out" | grep -i 'uninhibit' | grep -qi "$cookie"
    }
    wait_for 20 "quorbit handing cookie $cookie back, quorbit running" handed_back
    grep -E 'inhibit|uninhibit' "$work/screen-saver.out" | sed 's/^/    /' >> "$log"
    excerpt session 'member=(Inhibit|UnInhibit|Response)$|destination='"$quorbit_name"' .*reply_serial='"$inhibit"'$'
    ;;

  late-notification)
    # dunst's context menu asks dmenu which action to take: "Open Folder" here.
    cat > "$work/bin/pick-open-folder" << EOF
#!/bin/sh
cat > '$work/menu'
grep -m1 'Open Folder' '$work/menu'
EOF
    chmod +x "$work/bin/pick-open-folder"
    printf '[global]\n    dmenu = %s\n' "$work/bin/pick-open-folder" > "$work/dunstrc"
    start_service dunst org.freedesktop.Notifications "$bus_address" dunst -config \
      "$work/dunstrc" -verbosity info
    dunst_pid=$started
    start_window "$clip"
    kill -STOP "$dunst_pid"
    say "dunst stopped"
    convert
    # A click activates the window: the background only once the batch is under way.
    pause_batch
    to_background
    resume_batch
    notify=
    notified() {
      find_quorbit_name || return 1
      notify=$(serial_of_call session "$quorbit_name" Notify)
      [ -n "$notify" ]
    }
    wait_for 120 "quorbit's Notify" notified
    frozen_since=$(date +%s%N)
    end_of_batch
    hold_until 5 "$frozen_since"
    kill -CONT "$dunst_pid"
    say "dunst continued"
    answered() { reply_to session "$quorbit_name" "$notify" | grep -q '^ *uint32 '; }
    wait_for 20 "dunst's late answer to Notify" answered
    id=$(reply_to session "$quorbit_name" "$notify" | awk '{ print $2 }')
    say "dunst answered Notify (serial $notify) with id $id"
    DBUS_SESSION_BUS_ADDRESS="$bus_address" dunstctl context
    opened() { [ -s "$work/opened" ]; }
    wait_for 20 "the opener asked to open something" opened
    say "dunst's menu: $(tr '\n' '|' < "$work/menu")"
    say "opened: $(cat "$work/opened")"
    excerpt session 'member=(Notify|ActionInvoked)$|destination='"$quorbit_name"' .*reply_serial='"$notify"'$'
    opened_folder=$(cat "$work/opened")
    opened_folder=${opened_folder#file://}
    [ "${opened_folder%/}" = "$out" ] || fail "Open Folder opened $(cat "$work/opened"), not $out"
    grep -q "ActionInvoked" "$work/session.monitor" || fail "no ActionInvoked on the bus"
    ;;

  no-bus)
    # No session bus: nothing at $XDG_RUNTIME_DIR/bus and no address in the environment (not
    # even an empty one); quorbit is given no system bus either. dbus-launch is installed
    # (dbus-x11), so the D-Bus library would start a bus if asked, and the portal is too.
    command -v dbus-launch > /dev/null || fail "dbus-launch is missing: install dbus-x11"
    eval "$(declare -f quorbit_user_env | sed '1s/quorbit_user_env/driver_user_env/')"
    quorbit_user_env() {
      driver_user_env
      local -a kept=()
      local entry
      for entry in "${user_env[@]}"; do
        [[ "$entry" == DBUS_SESSION_BUS_ADDRESS=* ]] || kept+=("$entry")
      done
      user_env=("${kept[@]}")
    }
    start_window "$clip"
    convert
    pause_batch
    to_background
    resume_batch
    end_of_batch
    [ -s "$out/clip.mpg" ] || fail "no $out/clip.mpg after the batch"
    close_quorbit
    left=$(marked)
    if [ -n "$left" ]; then
      for pid in $left; do say "left running: $pid $(tr '\0' ' ' < "/proc/$pid/cmdline")"; done
      fail "processes started for quorbit outlived it: $left"
    fi
    [ -z "$(ls -A "$work/runtime")" ] || fail "left in the runtime folder: $(ls -A "$work/runtime")"
    [ ! -e "$work/home/.dbus" ] || fail "a bus was launched for quorbit: $work/home/.dbus"
    ! grep -qF "$work" /proc/mounts || fail "left mounted: $(grep -F "$work" /proc/mounts)"
    say "nothing left: no process, nothing in $work/runtime, no $work/home/.dbus, no mount"
    ;;
esac

if [ -n "${quorbit_pid:-}" ]; then close_quorbit; fi
say "passed"
echo "desktop-$scenario: passed (log: $log)"
