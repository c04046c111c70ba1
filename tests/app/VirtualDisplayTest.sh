#!/usr/bin/env bash
# The virtual displays the window tests and scripts start: several started at once each get a
# server of their own, and a display keeps what is on it when its last client goes (a server that
# resets then refuses a program that connects meanwhile, and forgets the windows' state).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/virtual-display.sh
source "$here/../../scripts/virtual-display.sh"
work=$(mktemp -d)
starters=()
xvfb=""
finish() {
  touch "$work/stop"
  for starter in "${starters[@]}"; do wait "$starter" 2>/dev/null || true; done
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap finish EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Displays started at once, each keeping its server until told to stop; each screen has a width
# of its own, so that a display served by another start's server shows.
count=4
for i in $(seq "$count"); do
  mkdir "$work/$i"
  (
    if start_virtual_display "$((640 + i))x480" "$work/$i" 300 2>"$work/$i/error"; then
      echo "$DISPLAY" >"$work/$i/started"
    else
      echo "none" >"$work/$i/started"
    fi
    while [ ! -e "$work/stop" ]; do sleep 0.1; done
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  ) &
  starters+=($!)
done
for i in $(seq "$count"); do
  for _ in $(seq 600); do [ -s "$work/$i/started" ] && break; sleep 0.1; done
  [ -s "$work/$i/started" ] || fail "display $i never said whether it started"
done
displays=()
for i in $(seq "$count"); do
  read -r display <"$work/$i/started"
  [ "$display" != none ] || fail "display $i did not start: $(cat "$work/$i/error")"
  size=$(DISPLAY="$display" xdpyinfo 2>/dev/null | awk '/dimensions:/ { print $2 }')
  [ "$size" = "$((640 + i))x480" ] || fail "display $i ($display) shows a screen of \"$size\", not its own"
  displays+=("$display")
done
[ "$(printf '%s\n' "${displays[@]}" | sort -u | wc -l)" -eq "$count" ] || fail "displays shared: ${displays[*]}"
touch "$work/stop"
for starter in "${starters[@]}"; do wait "$starter"; done
starters=()

# A property set on the screen by a client that then goes is still there for the next one.
mkdir "$work/kept"
start_virtual_display 640x480 "$work/kept" 300 || fail "no display"
xprop -root -f PK_PROBE 8s -set PK_PROBE kept || fail "the property could not be set"
value=""
for _ in $(seq 300); do
  if value=$(xprop -root PK_PROBE 2>/dev/null); then break; fi
  sleep 0.1
done
[ "$value" = 'PK_PROBE(STRING) = "kept"' ] || fail "the display forgot its state when its client went: $value"
echo "2 passed, 0 failed"
