#!/usr/bin/env bash
# The real program in a real window on a virtual display, with a fresh home folder: a first start
# makes the user's preferences and materials database (F1 in its setup wizard opens the manual), a
# second start while it runs ends at once and leaves the running one's log alone; Exit ends it
# cleanly.
set -euo pipefail
program="$1"
# shellcheck source=../../scripts/virtual-display.sh
source "$(dirname "$0")/../../scripts/virtual-display.sh"
home=$(mktemp -d)
xvfb=""
first=""
finish() {
  [ -n "$first" ] && kill "$first" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$home"
}
trap finish EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

export QT_QPA_PLATFORM=xcb HOME="$home" XDG_RUNTIME_DIR="$home/runtime"
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -m 700 "$home/runtime"
# A loaded machine (the whole suite runs at once) can take seconds to bring the display up.
start_virtual_display 1280x800 "$home" 300 2>"$home/display.err" || fail "$(cat "$home/display.err")"

"$program" >"$home/first.out" 2>&1 &
first=$!
window=""
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --name 'Plankora' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  kill -0 "$first" 2>/dev/null || fail "the program ended before its window came up: $(cat "$home/first.out")"
  sleep 0.1
done
[ -n "$window" ] || fail "no main window"

# A first start shows the setup wizard over the main window; it is cancelled.
others() { xdotool search --onlyvisible --class 'plankora' 2>/dev/null | grep -vx "$window" || true; }
wizard=""
for _ in $(seq 300); do
  wizard=$(others | tail -1)
  [ -n "$wizard" ] && break
  sleep 0.1
done
[ -n "$wizard" ] || fail "no setup wizard on a first start"

# F1 in the wizard opens the manual beside it; the wizard stays up.
help=""
for _ in 1 2 3 4; do
  xdotool windowfocus --sync "$wizard" >/dev/null 2>&1 || true
  xdotool key F1
  for _ in $(seq 50); do
    help=$(xdotool search --onlyvisible --name '^Plankora Help$' 2>/dev/null | head -1 || true)
    [ -n "$help" ] && break
    sleep 0.1
  done
  [ -n "$help" ] && break
done
[ -n "$help" ] || fail "F1 in the setup wizard opened no help window"
others() { xdotool search --onlyvisible --class 'plankora' 2>/dev/null | grep -vx -e "$window" -e "$help" || true; }
[ "$(others | tail -1)" = "$wizard" ] || fail "the setup wizard went when the help window came"

xdotool windowfocus --sync "$wizard" >/dev/null 2>&1 || true
xdotool key Escape
for _ in $(seq 100); do
  [ -z "$(others)" ] && break
  sleep 0.1
done
[ -z "$(others)" ] || fail "the setup wizard did not go on Escape"

user="$home/.local/share/Plankora"
[ -f "$user/Prefs.ini" ] || fail "no preferences file after a first start"
[ -f "$user/Matls.pkm" ] || fail "no materials database after a first start"
log="$user/pkr_session.log"
[ -f "$log" ] || fail "no session log"
before=$(md5sum "$log")

# A second start while one runs ends by itself, silently, without a window or a log line.
timeout 20 "$program" >"$home/second.out" 2>&1 || fail "the second start did not end cleanly"
[ ! -s "$home/second.out" ] || fail "the second start said: $(cat "$home/second.out")"
[ "$(md5sum "$log")" = "$before" ] || fail "the second start changed the running one's log"
[ "$(xdotool search --onlyvisible --name 'Plankora' 2>/dev/null | grep -cvx "$help")" -eq 1 ] || fail "a second window"

# Exit through the window system ends the program cleanly, with the exit steps in its log.
xdotool windowfocus --sync "$window" >/dev/null 2>&1 || true
# File, then Exit, by their mnemonics as a person types them; on a busy machine the menu may not
# be up when the second key comes, so a try that did not end the program is dismissed and made again.
status=0
for _ in 1 2 3 4; do
  xdotool key alt+f
  sleep 1
  xdotool key x
  for _ in $(seq 50); do
    kill -0 "$first" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$first" 2>/dev/null || break
  xdotool key Escape Escape
done
kill -0 "$first" 2>/dev/null && fail "the program did not end on Exit"
wait "$first" || status=$?
first=""
[ "$status" -eq 0 ] || fail "Exit ended the program with status $status: $(cat "$home/first.out")"
grep -q "ExitInstance" "$log" || fail "the exit steps are not in the log"
echo "1 passed, 0 failed"
