# Sourced by the scripts that drive the real windows: start_display starts Xvfb on a display
# number of its own choosing and returns once that display answers, with DISPLAY exported and
# xvfb_pid set. An Xvfb that dies before it answers (two servers starting at once can both
# pick the same number) is replaced, up to three times. Needs the caller's say, fail and
# $work.
start_display() {
  local attempt deadline
  for attempt in 1 2 3; do
    : > "$work/display"
    exec 5> "$work/display"
    Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp > "$work/xvfb.out" 2>&1 &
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
