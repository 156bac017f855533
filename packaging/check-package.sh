#!/usr/bin/env bash
# Checks the Debian package that `./build.sh package` wrote, then installs it for real and
# removes it again (needs root; the machine is left without quorbit installed):
#   - lintian reports no error (its warnings are printed);
#   - its desktop entry passes desktop-file-validate, its AppStream record
#     appstreamcli validate --no-net;
#   - installed with apt-get: the menu entry, icon and manual page are in place, the encoder
#     package was made at install time, and the installed quorbit, started through
#     /usr/bin/quorbit by an unprivileged user on a virtual display and a session bus of
#     its own, shows its window and unpacks that package into the user's system folder as
#     the very ffmpeg it came from, and on SIGTERM ends with nothing it started left running;
#   - a change of /usr/bin/ffmpeg (its dpkg trigger) makes the encoder package again;
#   - apt-get remove leaves no file of quorbit behind.
#
#   packaging/check-package.sh [DEB]     (default: build/quorbit_*.deb)
set -eEuo pipefail
cd "$(dirname "$0")/.."

TOOLS=(lintian desktop-file-utils appstream xvfb xdotool dbus)

source tools/install_missing.sh
source tests/support/window_driver.sh
script_name=check-package
[ "$(id -u)" -eq 0 ] || fail "run as root: the package is installed and removed again"

if [ $# -ge 1 ]; then
  deb=$1
else
  debs=(build/quorbit_*.deb)
  [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one build/quorbit_*.deb, found: ${debs[*]}"
  deb=${debs[0]}
fi
deb=$(realpath "$deb")
dpkg-query -W -f='${Status}' quorbit 2>/dev/null | grep -q "install ok installed" &&
  fail "quorbit is installed already; this check installs and removes it itself"
install_missing "${TOOLS[@]}"

work=$(mktemp -d "${TMPDIR:-/tmp}/quorbit-package-XXXXXX")
installed=
xvfb_pid=
bus_pid=
quorbit_pid=
cleanup() {
  local status=$?
  set +e
  end_everything
  if [ -n "$installed" ]; then
    DEBIAN_FRONTEND=noninteractive apt-get remove -y quorbit > "$work/remove.out" 2>&1 ||
      { cat "$work/remove.out"; status=1; }
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT

# ---- The package as a file ----------------------------------------------------------------
echo "== lintian $deb"
lintian --fail-on error "$deb" | tee "$work/lintian.out"
echo "lintian: $(grep -c '^E:' "$work/lintian.out" || true) errors, $(grep -c '^W:' "$work/lintian.out" || true) warnings"

dpkg-deb -x "$deb" "$work/tree"
desktop=("$work"/tree/usr/share/applications/*.desktop)
metainfo=("$work"/tree/usr/share/metainfo/*.metainfo.xml)
[ ${#desktop[@]} -eq 1 ] && [ -f "${desktop[0]}" ] || fail "the package holds no desktop entry"
[ ${#metainfo[@]} -eq 1 ] && [ -f "${metainfo[0]}" ] || fail "the package holds no AppStream record"
echo "== desktop-file-validate $(basename "${desktop[0]}")"
desktop-file-validate "${desktop[0]}"
echo "== appstreamcli validate --no-net $(basename "${metainfo[0]}")"
appstreamcli validate --no-net "${metainfo[0]}"

# ---- Installed ----------------------------------------------------------------------------
echo "== apt-get install $deb"
installed=yes
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$deb"
[ -L /usr/bin/quorbit ] || fail "/usr/bin/quorbit is not a link"
app=$(dirname "$(readlink -f /usr/bin/quorbit)")
for f in "$app/quorbit" "$app/norcel" "$app/norcel.dll" /usr/share/man/man1/quorbit.1.gz \
  /usr/share/icons/hicolor/scalable/apps/quorbit.svg /usr/share/icons/hicolor/48x48/apps/quorbit.png \
  "/usr/share/applications/$(basename "${desktop[0]}")"; do
  [ -f "$f" ] || fail "$f is not installed"
done
man -l /usr/share/man/man1/quorbit.1.gz > /dev/null 2>&1 || fail "the manual page does not format"
echo "installed: $app"

# The installed quorbit, as a user who cannot write its folder, up to its unpacked encoder.
user=nobody group=$(id -gn nobody)
home=$work/home
mkdir -p "$home" "$work/runtime"
chmod 755 "$work"
chown "$user:$group" "$home" "$work/runtime"
chmod 700 "$home" "$work/runtime"
sys=$home/.local/state/quorbit/system
system_dir=$sys
as_user=(setpriv --reuid="$user" --regid="$group" --clear-groups)
start_display
start_session_bus "$work/runtime" "${as_user[@]}"
"${as_user[@]}" env -i PATH="$PATH" LANG=C.UTF-8 DISPLAY="$DISPLAY" HOME="$home" \
  XDG_RUNTIME_DIR="$work/runtime" DBUS_SESSION_BUS_ADDRESS="$bus_address" \
  QUORBIT_SYSTEM_DIR="$sys" QT_QPA_PLATFORM=xcb /usr/bin/quorbit > "$work/quorbit.out" 2>&1 &
quorbit_pid=$!
window_shown() { alive && find_window Vexlomar; }
wait_for 30 "the installed quorbit's window" window_shown
encoder_unpacked() { cmp -s "$sys/norcel.dll" /usr/bin/ffmpeg; }
wait_for 30 "the installed encoder package unpacked as /usr/bin/ffmpeg" encoder_unpacked
kill "$quorbit_pid"
status=0
wait "$quorbit_pid" || status=$?
quorbit_pid=
[ "$status" = 0 ] || fail "the installed quorbit exited with status $status on SIGTERM"
left_over=$(ours)
[ -z "$left_over" ] || fail "processes of quorbit outlived it: $left_over"

# An ffmpeg change: dpkg runs the package's trigger, which makes the encoder package again.
rm -f "$app/norcel.dll"
dpkg-trigger --no-await /usr/bin/ffmpeg
dpkg --triggers-only --pending
[ -f "$app/norcel.dll" ] || fail "the trigger on /usr/bin/ffmpeg did not make the encoder package again"
"$app/pack_encoder" /usr/bin/ffmpeg "$work/expected.dll"
cmp -s "$app/norcel.dll" "$work/expected.dll" || fail "the remade encoder package is not ffmpeg's"
echo "the trigger on /usr/bin/ffmpeg made the encoder package again"

echo "== apt-get remove quorbit"
installed=
DEBIAN_FRONTEND=noninteractive apt-get remove -y quorbit
[ ! -e "$app" ] || fail "$app is left after removal: $(ls -A "$app")"
[ ! -e /usr/bin/quorbit ] || fail "/usr/bin/quorbit is left after removal"
echo "check-package: passed"
