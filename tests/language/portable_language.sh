#!/usr/bin/env bash
# A portable copy of the programs in a folder of their own speaks the desktop's language: the
# real quorbit started on a virtual display under German (de_AT, through LANG), Japanese
# (through LANGUAGE) and an unknown language, its buttons read through AT-SPI as a screen
# reader reads them.
#
#   portable_language.sh BIN_DIR FFMPEG LOG
set -eEuo pipefail

[ $# -eq 3 ] || { echo "usage: $0 BIN_DIR FFMPEG LOG" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/window_driver.sh"
python=/usr/bin/python3
begin_portable_script language "$1" "$2" "$3" dbus-send "$python"
"$python" -c 'import pyatspi' 2> /dev/null || fail "pyatspi is missing: install python3-pyatspi"

start_display
start_session_bus "$work/runtime"
start_accessibility_bus

# speaks EXPECTED [VAR=VALUE...]: quorbit started with these variables names its Convert
# button EXPECTED, and no button "Convert FLV files" unless that is what is expected.
speaks() {
  local expected=$1
  shift
  start_quorbit QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"
  local names
  names=$(DBUS_SESSION_BUS_ADDRESS="$bus_address" "$python" "$here/read_names.py" 2>&1) ||
    fail "the reader: $names"
  say "under $*: $(echo "$names" | tr '\n' '|')"
  grep -qxF "$expected" <<< "$names" || fail "under $*, no button \"$expected\": $names"
  if [ "$expected" != "Convert FLV files" ] && grep -qxF "Convert FLV files" <<< "$names"; then
    fail "under $*, the button still reads \"Convert FLV files\""
  fi
  close_quorbit
}

speaks "FLV-Dateien konvertieren" LANG=de_AT.UTF-8
speaks "FLV ファイルを変換" LANG=en_US.UTF-8 LANGUAGE=ja:en
speaks "Convert FLV files" LANG=xx_YY.UTF-8
say "passed"
echo "language: passed (log: $log)"
