# A virtual X display (Xvfb) of one's own, for the scripts and tests that start a program in a real
# window. Sourced; it defines start_virtual_display.
#
# The server picks a free display number itself and tells it (-displayfd): a number found free by
# looking and then asked for can be taken by another script between the two, which then shares a
# display with this one or ends it. The server never resets (-noreset): by default it resets when
# its last client goes (a probe such as xdpyinfo, or a program that ended), and a client that
# connects during the reset is refused.

# start_virtual_display SIZE FOLDER [TENTHS]
# Starts the server with a screen of SIZE (WxH) and waits up to TENTHS tenths of a second
# (default 300) until it answers; its number and what it says are kept in FOLDER. Sets xvfb (the
# server's process, for the caller to end) and exports DISPLAY. When the display does not come up
# it says why on standard error and returns 1.
start_virtual_display() {
  local size="$1" folder="$2" tenths="${3:-300}" number="" fd
  : >"$folder/display"
  exec {fd}<>"$folder/display"
  Xvfb -displayfd "$fd" -noreset -screen 0 "${size}x24" -nolisten tcp >"$folder/xvfb.out" 2>&1 &
  xvfb=$!
  exec {fd}>&-
  for _ in $(seq "$tenths"); do
    number=$(head -1 "$folder/display" 2>/dev/null || true)
    [ -n "$number" ] && break
    if ! kill -0 "$xvfb" 2>/dev/null; then
      echo "the virtual display did not start: $(cat "$folder/xvfb.out")" >&2
      return 1
    fi
    sleep 0.1
  done
  if [ -z "$number" ]; then
    echo "the virtual display gave no number" >&2
    return 1
  fi
  export DISPLAY=":$number"
  for _ in $(seq "$tenths"); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "the virtual display $DISPLAY did not come up" >&2
  return 1
}
