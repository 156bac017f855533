#!/usr/bin/env bash
# quorbit as an installed program: `cmake --install` into a staging folder, then the
# installed copy started through its <bindir> link by a user who cannot write its program
# folder (under root: `nobody`, through setpriv; otherwise the caller, with the staged tree
# made read-only), on a virtual display and a session bus of its own. Two clips are added
# through Qt's file dialog and converted to MP3, and the window is closed. Then nothing
# quorbit started is left running, and for that user:
#   - thumb.jpg never appears in the program folder, and the probes' thumbnail is written
#     in the user's system folder instead;
#   - the default output folder is the videos folder + /OutputVideos, made at first show,
#     and the outputs land there;
#   - options.ini is written under the user's config folder (~/.config/quorbit/);
#   - the encoder is unpacked into the user's system folder and the package is back at close;
#   - the program folder holds exactly what was installed.
#
#   installed_layout.sh BUILD_DIR FFMPEG LOG
#
# Every wait has a deadline; whatever the script started is ended on the way out.
set -eEuo pipefail

[ $# -eq 3 ] || { echo "usage: $0 BUILD_DIR FFMPEG LOG" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/window_driver.sh"
script_name=install
build=$(cd "$1" 2> /dev/null && pwd) || { echo "install: FAILED: no build folder $1" >&2; exit 1; }
ffmpeg=$2
log=$3

mkdir -p "$(dirname "$log")" && : > "$log" ||
  { echo "install: FAILED: cannot write $log" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/quorbit-install-XXXXXX")
xvfb_pid=
bus_pid=
quorbit_pid=

cleanup() {
  local status=$?
  trap - ERR INT TERM
  set +e
  end_everything
  # The staged tree may have been made read-only for a caller who is not root.
  chmod -R u+w "$work" 2>/dev/null
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'fail "interrupted"' INT TERM
trap 'fail "line $LINENO: a command failed"' ERR

for tool in Xvfb xdotool setpriv dbus-daemon "$ffmpeg"; do
  command -v "$tool" > /dev/null || fail "$tool is not installed"
done

# ---- The installed copy -------------------------------------------------------------------
# Everyone may look into the work folder: the user below reads the staged programs and the
# clips from it.
chmod 755 "$work"
stage=$work/stage
(umask 022 && cmake --install "$build" --prefix "$stage" > "$work/install.out" 2>&1) ||
  fail "cmake --install failed: $(cat "$work/install.out")"
[ -L "$stage/bin/quorbit" ] || fail "$stage/bin/quorbit is not a symbolic link"
app=$(dirname "$(readlink -f "$stage/bin/quorbit")")
for f in quorbit norcel norcel.dll; do
  [ -f "$app/$f" ] || fail "the installed program folder $app has no $f"
done
say "installed into $stage; program folder $app"
# The help pages, every one of help/, in <datadir>/doc/quorbit/html/ with their pictures.
html=$stage/share/doc/quorbit/html
for f in "$here"/../../help/*.html "$here"/../../help/*.css; do
  [ -f "$html/$(basename "$f")" ] || fail "the help page $(basename "$f") is not installed in $html"
done
for f in main-window.png settings.png; do
  [ -f "$html/images/$f" ] || fail "the help pages' picture images/$f is not installed"
done

# ---- The user -----------------------------------------------------------------------------
if [ "$(id -u)" -eq 0 ]; then
  user=nobody
  group=$(id -gn nobody) || fail "there is no user nobody to run quorbit as"
  as_user=(setpriv --reuid="$user" --regid="$group" --clear-groups)
else
  user=$(id -un)
  group=$(id -gn)
  as_user=()
  chmod -R a-w "$stage"
fi
home=$work/home
mkdir -p "$home/Videos" "$home/.config" "$work/runtime"
# A desktop user's videos folder, named the way xdg-user-dir reads it.
printf 'XDG_VIDEOS_DIR="$HOME/Videos"\n' > "$home/.config/user-dirs.dirs"
chown -R "$user:$group" "$home" "$work/runtime"
chmod 700 "$home" "$work/runtime"
sys=$home/.local/state/quorbit/system
system_dir=$sys
"${as_user[@]}" test -w "$app" && fail "$user can write the program folder $app: nothing to test"
say "running as $user:$group with HOME=$home"
before=$(cd "$app" && ls -A)

media=$work/media
mkdir -p "$media"
make_clip "$media/first.flv" 3 160x120 440
make_clip "$media/second.flv" 3 160x120 660
chmod 755 "$media" && chmod 644 "$media"/*.flv
say "made $media/first.flv and $media/second.flv"

# ---- The display and the session bus ------------------------------------------------------
start_display
start_session_bus "$work/runtime" "${as_user[@]}"

# ---- quorbit, as the desktop starts it ----------------------------------------------------
# No XDG_CONFIG_HOME or XDG_STATE_HOME: the user's own defaults under HOME are the point.
"${as_user[@]}" env -i PATH="$PATH" LANG=C.UTF-8 DISPLAY="$DISPLAY" HOME="$home" \
  XDG_RUNTIME_DIR="$work/runtime" DBUS_SESSION_BUS_ADDRESS="$bus_address" \
  QUORBIT_SYSTEM_DIR="$sys" QT_QPA_PLATFORM=xcb \
  ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} \
  LSAN_OPTIONS="suppressions=$here/../smoke/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
  "$stage/bin/quorbit" > "$work/quorbit.out" 2>&1 &
quorbit_pid=$!
say "started $stage/bin/quorbit (pid $quorbit_pid)"

window_shown() { alive && find_window Vexlomar; }
wait_for 30 "the main window" window_shown
main=$found
eval "$(xdotool getwindowgeometry --shell "$main")"
left=$X top=$Y
say "main window $main at $left,$top"
find_window Error && fail "quorbit shows an error box at start-up"

outdir=$home/Videos/OutputVideos
output_folder_made() { [ -d "$outdir" ]; }
wait_for 10 "the default output folder $outdir made at first show" output_folder_made
encoder_unpacked() { cmp -s "$sys/norcel.dll" "$(command -v "$ffmpeg")"; }
wait_for 30 "the encoder unpacked into the user's system folder $sys" encoder_unpacked

no_thumb_in_program_folder() {
  [ ! -e "$app/thumb.jpg" ] || fail "thumb.jpg landed in the program folder $app"
}

# The folder opening at the end of a batch would start a file manager: unticked.
panel_click $((64 + 8)) $((448 + 9))
add "$media/first.flv" 1
no_thumb_in_program_folder
add "$media/second.flv" 2
no_thumb_in_program_folder
[ -f "$sys/thumb.jpg" ] || fail "the probes' thumbnail is not in the user's system folder $sys"

# MP3.
panel_click $((400 + 8)) $((312 + 9))
panel_click $((64 + 88)) $((376 + 16))
batch_over() { alive && find_window Message; }
deadline=$((SECONDS + 180))
until batch_over; do
  find_window Warning && fail "the batch ended with a warning"
  [ "$SECONDS" -ge "$deadline" ] && fail "the batch did not end within 180 s"
  sleep 0.05
done
say "seen: the end-of-batch box"
answer Message
for f in first second; do
  [ -s "$outdir/$f.mp3" ] || fail "no $outdir/$f.mp3 after the batch"
done
say "outputs: $(stat -c '%n %s %U' "$outdir"/*.mp3 | tr '\n' ' ')"
[ "$(stat -c %U "$outdir/first.mp3")" = "$user" ] || fail "the outputs do not belong to $user"

# ---- Closing ------------------------------------------------------------------------------
close_quorbit

ini=$home/.config/quorbit/options.ini
[ -f "$ini" ] || fail "no options.ini under the user's config folder ($ini)"
grep -qxF "Directory=$outdir" "$ini" || fail "$ini does not hold the output folder: $(cat "$ini")"
cmp -s "$sys/norcel.dll" "$app/norcel.dll" ||
  fail "the user's system folder does not hold the encoder package again"
no_thumb_in_program_folder
after=$(cd "$app" && ls -A)
[ "$after" = "$before" ] || fail "the program folder changed: was [$before], is [$after]"
say "passed: outputs in $outdir, $ini, thumbnail and encoder in $sys, program folder untouched"
echo "install: passed (log: $log)"
