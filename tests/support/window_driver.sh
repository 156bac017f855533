# Sourced by the scripts that drive the real windows on a virtual display of their own
# (tests/smoke, tests/a11y, tests/keyboard, tests/install, packaging/check-package.sh). The
# caller sets script_name, work (its temporary folder), and where they apply log (the
# step-by-step log), ffmpeg, app (the program folder quorbit runs from), system_dir (the
# system folder quorbit runs with) and quorbit_pid; once the main window is found, left and
# top (its position). begin_portable_script and start_quorbit set all of these for a script
# that runs a portable copy. Every wait has a deadline.

driver_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# say TEXT: a line of the log, or of standard output without one.
say() {
  if [ -n "${log:-}" ]; then
    printf '%s %s\n' "$(date +%T.%3N)" "$*" >> "$log"
  else
    echo "$script_name: $*"
  fi
}

# fail TEXT: says why, shows the log and quorbit's output, and ends the script.
fail() {
  trap - ERR
  say "FAILED: $*"
  echo "$script_name: FAILED: $*" >&2
  if [ -n "${log:-}" ]; then
    echo "--- log ($log)" >&2
    cat "$log" >&2
  fi
  if [ -n "${work:-}" ] && [ -s "$work/quorbit.out" ]; then
    echo "--- quorbit's output" >&2
    cat "$work/quorbit.out" >&2
  fi
  exit 1
}

# wait_for SECONDS WHAT COMMAND...: runs COMMAND every 50 ms until it succeeds.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -ge "$deadline" ] && fail "timed out after ${seconds} s waiting for $what"
    sleep 0.05
  done
  say "seen: $what"
}

# ours: the processes quorbit started, one pid a line: by their program, whatever runs its
# runner ($app/norcel), its unpacked encoder ($system_dir/norcel.dll, also once the package
# has replaced that file) or another quorbit of $app; and while quorbit runs, whatever
# descends from it. A process that merely carries quorbit's environment is not counted: a
# bus that Qt or a desktop service started along the way is not quorbit's to end. A process
# that has ended but not yet been reaped is not counted either.
ours() {
  local dir pid stat fields exe
  local -A parent=()
  local -a mine=()
  for dir in /proc/[0-9]*; do
    pid=${dir#/proc/}
    { stat=$(< "$dir/stat"); } 2> /dev/null || continue
    # After the name in parentheses (which may hold blanks): state, parent, ...
    read -r -a fields <<< "${stat##*) }"
    [ "${fields[0]}" = Z ] && continue
    parent[$pid]=${fields[1]}
    [ "$pid" = "$$" ] || [ "$pid" = "${quorbit_pid:-}" ] && continue
    exe=$(readlink "$dir/exe" 2> /dev/null) || continue
    exe=${exe% (deleted)}
    if { [ -n "${app:-}" ] && { [ "$exe" = "$app/norcel" ] || [ "$exe" = "$app/quorbit" ]; }; } ||
      { [ -n "${system_dir:-}" ] && [ "$exe" = "$system_dir/norcel.dll" ]; }; then
      mine+=("$pid")
    fi
  done
  if [ -n "${quorbit_pid:-}" ]; then
    local -A seen=([$quorbit_pid]=1)
    local grew=1
    while [ "$grew" = 1 ]; do
      grew=0
      for pid in "${!parent[@]}"; do
        if [ -z "${seen[$pid]:-}" ] && [ -n "${seen[${parent[$pid]}]:-}" ]; then
          seen[$pid]=1
          mine+=("$pid")
          grew=1
        fi
      done
    done
  fi
  [ ${#mine[@]} -eq 0 ] || printf '%s\n' "${mine[@]}" | sort -un
  return 0
}

# end_everything: for the callers' clean-up; never fails. Kills quorbit and whatever it
# started, stops the virtual display and ends the session bus.
end_everything() {
  local pid left
  left=$(ours)
  [ -n "${quorbit_pid:-}" ] && kill -9 "$quorbit_pid" 2>/dev/null
  for pid in $left $(ours); do kill -9 "$pid" 2>/dev/null; done
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  # The accessibility bus's launcher leads a process group of its own: it, its bus and the
  # registry that bus started.
  [ -n "${a11y_pid:-}" ] && kill -- "-$a11y_pid" 2>/dev/null && wait "$a11y_pid" 2>/dev/null
  [ -n "${bus_pid:-}" ] && kill "$bus_pid" 2>/dev/null && wait "$bus_pid" 2>/dev/null
  return 0
}

# start_accessibility_bus: the accessibility bus a desktop starts for screen readers, on the
# session bus of start_session_bus, which must run already. Returns once the bus answers there
# with its address, with a11y_pid set (the launcher, leading a process group of its own).
start_accessibility_bus() {
  local launcher=/usr/libexec/at-spi-bus-launcher
  [ -x "$launcher" ] || fail "$launcher is missing: install at-spi2-core"
  DBUS_SESSION_BUS_ADDRESS="$bus_address" setsid "$launcher" --launch-immediately \
    > "$work/a11y.out" 2>&1 &
  a11y_pid=$!
  a11y_answers() {
    kill -0 "$a11y_pid" 2>/dev/null || fail "the accessibility bus ended: $(cat "$work/a11y.out")"
    DBUS_SESSION_BUS_ADDRESS="$bus_address" dbus-send --session --print-reply \
      --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress > /dev/null 2>&1
  }
  wait_for 20 "the accessibility bus" a11y_answers
}

# start_session_bus RUNTIME_DIR [PREFIX...]: starts a session bus of the script's own where a
# desktop has it, RUNTIME_DIR/bus (RUNTIME_DIR belongs to the user quorbit runs as), and
# returns once the bus has printed its address, with bus_address and bus_pid set. quorbit
# gets the address as DBUS_SESSION_BUS_ADDRESS: without a bus Qt would start one for it
# (dbus-launch), which outlives it. The bus (session_bus.conf beside this file) starts no
# service on demand and runs in an empty environment, through PREFIX (setpriv, for the user
# quorbit runs as).
start_session_bus() {
  local runtime=$1 daemon deadline
  shift
  daemon=$(command -v dbus-daemon) || fail "dbus-daemon is not installed"
  : > "$work/bus.address"
  "$@" env -i "$daemon" --config-file="$driver_dir/session_bus.conf" --nofork \
    --address="unix:path=$runtime/bus" --print-address=1 > "$work/bus.address" \
    2> "$work/bus.out" &
  bus_pid=$!
  deadline=$((SECONDS + 20))
  until [ "$(wc -l < "$work/bus.address")" -ge 1 ]; do
    kill -0 "$bus_pid" 2>/dev/null ||
      fail "the session bus ended at start: $(tr '\n' ' ' < "$work/bus.out")"
    [ "$SECONDS" -ge "$deadline" ] && fail "the session bus named no address within 20 s"
    sleep 0.05
  done
  bus_address=$(head -n 1 "$work/bus.address")
  say "session bus (pid $bus_pid) at $bus_address"
}

# make_clip PATH SECONDS SIZE FREQUENCY: an FLV of ffmpeg's test picture at SIZE with a sine
# tone of FREQUENCY Hz, SECONDS long.
make_clip() {
  "$ffmpeg" -nostdin -v error -y -f lavfi -i "testsrc=size=$3:rate=25:duration=$2" \
    -f lavfi -i "sine=frequency=$4:sample_rate=22050:duration=$2" \
    -c:v flv -shortest -c:a mp3 -ar 22050 "$1" || fail "cannot make $(basename "$1")"
}

# find_window TITLE: the id of the visible window with exactly this title, in $found.
found=
find_window() {
  found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
  [ -n "$found" ]
}
no_window() { ! find_window "$1"; }
alive() { kill -0 "$quorbit_pid" 2>/dev/null || fail "quorbit ended on its own"; }

# click X Y: a left click at the main window's point (x, y); the title bar is the top 25
# rows, the controls sit on the panel below it at the places main_window.cpp gives them.
click() {
  xdotool mousemove $((left + $1)) $((top + $2)) click 1
  say "clicked at $1,$2"
}
panel_click() { click "$1" $(($2 + 25)); }

# answer TITLE: presses Return in the message box of that title and waits for it to go.
answer() {
  xdotool windowfocus --sync "$found" key --clearmodifiers Return
  say "answered the box \"$1\""
  wait_for 10 "the box \"$1\" closed" no_window "$1"
}

# listed_rows: how many rows the window's list shows, read off the screen: the rows of text
# in the Duration column, which a file gets only once its probe has listed it. Sets $rows.
rows=0
listed_rows() {
  rows=$("$ffmpeg" -nostdin -v error -f x11grab -draw_mouse 0 -video_size 84x112 \
    -i "$DISPLAY+$((left + 346)),$((top + 112))" -frames:v 1 -f rawvideo -pix_fmt gray - |
    od -An -v -tu1 -w84 |
    awk '{ d = 0; for (i = 1; i <= NF; i++) if ($i < 128) { d = 1; break } }
         d && !p { n++ } { p = d } END { print n + 0 }')
}

# shows_rows PATH ROWS: the list shows at least ROWS rows; a warning means PATH was refused.
shows_rows() {
  alive
  find_window Warning && fail "the window refused $1: a warning is shown"
  listed_rows
  [ "$rows" -ge "$2" ]
}

# add PATH ROWS: Add..., the path typed into the dialog's file name, Enter; then waits until
# the probe has listed the file: the list shows ROWS rows. A refusal shows a warning instead.
add() {
  panel_click $((568 + 52)) $((64 + 12))
  wait_for 10 "the file dialog" find_window "Add Source Video"
  xdotool windowfocus --sync "$found"
  xdotool type --delay 5 "$1"
  xdotool key --clearmodifiers Return
  say "typed $1 and Enter"
  wait_for 10 "the file dialog closed" no_window "Add Source Video"
  wait_for 60 "$(basename "$1") listed as row $2" shows_rows "$1" "$2"
  [ "$rows" = "$2" ] || fail "the list shows $rows rows, not $2"
}

# close_quorbit: the close button at the title bar's right end; quorbit must end with status
# 0, and since it ends every runner it started before it exits, nothing of ours may be left.
close_quorbit() {
  click $((712 - 3 - 21 + 10)) 12
  quorbit_ended() { ! kill -0 "$quorbit_pid" 2>/dev/null; }
  wait_for 20 "quorbit ended" quorbit_ended
  local status=0
  wait "$quorbit_pid" || status=$?
  quorbit_pid=
  [ "$status" = 0 ] || fail "quorbit exited with status $status"
  local left_over
  left_over=$(ours)
  [ -z "$left_over" ] || fail "processes of quorbit outlived it: $left_over"
}

# start_display: starts Xvfb on a display number of its own choosing and returns once that
# display answers, with DISPLAY exported and xvfb_pid set. An Xvfb that dies before it
# answers (two servers starting at once can both pick the same number) is replaced, up to
# three times. The server never resets: by default it would reset when its last client
# leaves, and the probe's own connection leaving made the next client (quorbit) find no
# display while the server was resetting.
start_display() {
  local attempt deadline
  for attempt in 1 2 3; do
    : > "$work/display"
    exec 5> "$work/display"
    Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp -noreset > "$work/xvfb.out" 2>&1 &
    xvfb_pid=$!
    exec 5>&-
    deadline=$((SECONDS + 20))
    while [ ! -s "$work/display" ] && kill -0 "$xvfb_pid" 2>/dev/null; do
      [ "$SECONDS" -ge "$deadline" ] && fail "Xvfb named no display within 20 s"
      sleep 0.05
    done
    if [ -s "$work/display" ]; then
      export DISPLAY=":$(tr -dc 0-9 < "$work/display")"
      deadline=$((SECONDS + 20))
      until xdotool getdisplaygeometry > /dev/null 2>&1; do
        kill -0 "$xvfb_pid" 2>/dev/null || break
        [ "$SECONDS" -ge "$deadline" ] && fail "the display $DISPLAY did not answer within 20 s"
        sleep 0.05
      done
      if kill -0 "$xvfb_pid" 2>/dev/null; then
        say "Xvfb (pid $xvfb_pid) on $DISPLAY"
        return 0
      fi
    fi
    say "Xvfb ended before its display answered (attempt $attempt): $(tr '\n' ' ' < "$work/xvfb.out")"
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  done
  fail "no virtual display after three attempts"
}

# begin_portable_script NAME BIN_DIR FFMPEG LOG [TOOL...]: the start of a script that runs a
# portable copy of quorbit: its log and temporary folder, the clean-up on the way out (every
# process the script started is ended and the folder removed), the tools it needs, and the
# copy installed in $app with its output folder $out (in its options.ini), a folder $media for
# the clips, and the user's folders under $work. The script goes on with start_display and
# start_session_bus, then start_quorbit.
begin_portable_script() {
  script_name=$1
  bin=$(cd "$2" 2> /dev/null && pwd) || { echo "$script_name: FAILED: no program folder $2" >&2; exit 1; }
  ffmpeg=$3
  log=$4
  shift 4
  mkdir -p "$(dirname "$log")" && : > "$log" ||
    { echo "$script_name: FAILED: cannot write $log" >&2; exit 1; }
  work=$(mktemp -d "${TMPDIR:-/tmp}/quorbit-$script_name-XXXXXX")
  system_dir=$work/system
  xvfb_pid= bus_pid= a11y_pid= quorbit_pid=
  trap portable_cleanup EXIT
  trap 'fail "interrupted"' INT TERM
  trap 'fail "line $LINENO: a command failed"' ERR
  local tool f
  for tool in Xvfb xdotool dbus-daemon "$ffmpeg" "$@"; do
    command -v "$tool" > /dev/null || fail "$tool is not installed"
  done
  for f in quorbit norcel norcel.dll; do
    [ -f "$bin/$f" ] || fail "$bin/$f is missing: build first"
  done
  app=$work/app out=$work/out media=$work/media
  mkdir -p "$app" "$out" "$media" "$work/home" "$work/config" "$work/data" "$work/state" \
    "$work/cache" "$work/runtime"
  chmod 700 "$work/runtime"
  cp "$bin/quorbit" "$bin/norcel" "$bin/norcel.dll" "$app/"
  printf '[General]\nDirectory=%s\n' "$out" > "$app/options.ini"
  say "installed in $app, output folder $out"
}
portable_cleanup() {
  local status=$?
  trap - ERR INT TERM
  set +e
  end_everything
  # The window may have left its thumbnail, the system folder its windows: all ours.
  rm -rf "$work"
  exit "$status"
}

# quorbit_user_env: the environment quorbit runs in, as the user's desktop gives it, in the
# array user_env: the user's folders under $work, the display, the session bus, the system
# folder, and the sanitizers' options where the tests run under them.
quorbit_user_env() {
  user_env=(env -i PATH="$PATH" LANG=C.UTF-8 DISPLAY="$DISPLAY" HOME="$work/home"
    XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_STATE_HOME="$work/state"
    XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
    DBUS_SESSION_BUS_ADDRESS="$bus_address" QUORBIT_SYSTEM_DIR="$system_dir" QT_QPA_PLATFORM=xcb
    LSAN_OPTIONS="suppressions=$driver_dir/../smoke/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}")
  [ -n "${ASAN_OPTIONS:-}" ] && user_env+=(ASAN_OPTIONS="$ASAN_OPTIONS")
  [ -n "${UBSAN_OPTIONS:-}" ] && user_env+=(UBSAN_OPTIONS="$UBSAN_OPTIONS")
  return 0
}

# start_quorbit [VAR=VALUE...] [-- ARGS...]: starts $app/quorbit in the user's environment
# (with these variables more, and these arguments), its output in $work/quorbit.out, and
# returns once its main window shows (left and top set) and the encoder is unpacked.
start_quorbit() {
  local -a extra=() args=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do extra+=("$1"); shift; done
  [ "${1:-}" = -- ] && shift
  args=("$@")
  quorbit_user_env
  "${user_env[@]}" "${extra[@]}" "$app/quorbit" "${args[@]}" >> "$work/quorbit.out" 2>&1 &
  quorbit_pid=$!
  say "started $app/quorbit (pid $quorbit_pid)${args[*]:+ with ${args[*]}}"
  window_shown() { alive && find_window Vexlomar; }
  wait_for 30 "the main window" window_shown
  eval "$(xdotool getwindowgeometry --shell "$found")"
  left=$X top=$Y
  encoder_unpacked() { cmp -s "$system_dir/norcel.dll" "$(command -v "$ffmpeg")"; }
  wait_for 30 "the encoder unpacked into the system folder" encoder_unpacked
}
