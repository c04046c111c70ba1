# The means of a scripted session with the real program on a virtual display: start and stop it,
# wait for what the screen shows, type and click as a person does, read back what the program
# copies to the clipboard, take pictures. Sourced by the session scripts; they set `program` (the
# executable) and `shots` (the folder for the pictures) first.

# shellcheck source=../../scripts/virtual-display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual-display.sh"

home=""
xvfb=""
running=""
shot_count=0
# The folders a session made, removed at its end: the home folders and any shared folder.
made_folders=()
# Two PCs on one display: each has its home, its running program, its main window and the place
# of that window (its left edge); `pc` names the one being driven.
pc=""
declare -A pc_home=() pc_running=() pc_main=() pc_origin=()
origin_x=0
# Every wait gives up after this many tenths of a second: a sanitizer build on a busy machine
# takes seconds for what a plain build does at once, but a wait never runs out without a fault.
patience=600

finish_session() {
  local process folder
  [ -n "$pc" ] && pc_running[$pc]="$running"
  for process in "$running" "${pc_running[@]}"; do
    if [ -n "$process" ]; then
      kill "$process" 2>/dev/null || true
      wait "$process" 2>/dev/null || true
    fi
  done
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  for folder in "${made_folders[@]}"; do
    # A folder made unwritable for a fault case is made writable again, so that it can go.
    chattr -R -i "$folder" 2>/dev/null || true
    chmod -R u+w "$folder" 2>/dev/null || true
    rm -rf "$folder"
  done
}
trap finish_session EXIT
# A session stopped from outside (a test's time ran out) still ends its program and display.
trap 'exit 143' TERM INT

fail() {
  echo "FAIL: $*" >&2
  if [ -n "$xvfb" ]; then
    shot "failure" >/dev/null 2>&1 || true
  fi
  local folder
  for folder in "${made_folders[@]}"; do
    if [ -f "$folder/program.out" ]; then
      echo "--- what the program said${pc:+ (home $folder)}:" >&2
      tail -40 "$folder/program.out" >&2
    fi
  done
  exit 1
}

step() { echo "== $*"; }

# A folder of the session's own, removed at its end, named in the variable given.
new_folder() {
  local folder
  folder=$(mktemp -d)
  made_folders+=("$folder")
  printf -v "$1" '%s' "$folder"
}

# A fresh home folder (so a fresh user folder) and a virtual display of its own, of the size given
# (by default one program's window and room for its dialogs).
begin_session() {
  local size="${1:-1280x800}"
  new_folder home
  use_home "$home"
  export QT_QPA_PLATFORM=xcb
  # The system's libraries (D-Bus, fontconfig) keep caches a sanitizer build reports as leaks at
  # exit; the sanitizers still catch every memory error.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
  unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME
  start_virtual_display "$size" "$home" "$patience" 2>"$home/display.err" || fail "$(cat "$home/display.err")"
  mkdir -p "$shots"
}

# The home folder the next program starts in.
use_home() {
  home="$1"
  [ -d "$home/runtime" ] || mkdir -m 700 "$home/runtime"
  export HOME="$home" XDG_RUNTIME_DIR="$home/runtime"
  user="$home/.local/share/Plankora"
}

# A PC of the shop: its own home folder (the session's first for the first PC), its program's
# window standing with its left edge at the place given.
add_pc() {
  local name="$1"
  if [ ${#pc_home[@]} -eq 0 ]; then
    pc_home[$name]="$home"
  else
    new_folder "pc_home[$name]"
  fi
  pc_origin[$name]="${2:-0}"
}

# Drives the PC named from now on: its home, its program, its window, which takes the keys. The
# windows looked for are its program's alone.
use_pc() {
  if [ -n "$pc" ]; then
    pc_running[$pc]="$running"
    pc_main[$pc]="${main:-}"
  fi
  pc="$1"
  use_home "${pc_home[$pc]}"
  running="${pc_running[$pc]:-}"
  main="${pc_main[$pc]:-}"
  origin_x="${pc_origin[$pc]}"
  [ -n "$main" ] && focus "$main"
  return 0
}

# The visible windows that match xdotool's search terms given; with PCs, only those of the program
# being driven (while it runs).
visible_windows() {
  if [ -n "$pc" ] && [ -n "$running" ]; then
    xdotool search --all --onlyvisible --pid "$running" "$@" 2>/dev/null || true
  else
    xdotool search --onlyvisible "$@" 2>/dev/null || true
  fi
}

# The first visible window whose title matches the pattern, waited for.
wait_window() {
  local pattern="$1" found=""
  for _ in $(seq "$patience"); do
    found=$(visible_windows --name "$pattern" | tail -1)
    [ -n "$found" ] && { echo "$found"; return 0; }
    if [ -n "$running" ] && ! kill -0 "$running" 2>/dev/null; then
      fail "the program ended while a window \"$pattern\" was awaited"
    fi
    sleep 0.1
  done
  fail "no window \"$pattern\" came up"
}

# Waits until no visible window's title matches the pattern.
wait_no_window() {
  local pattern="$1"
  for _ in $(seq "$patience"); do
    [ -z "$(visible_windows --name "$pattern")" ] && return 0
    sleep 0.1
  done
  fail "the window \"$pattern\" did not go"
}

window_count() {
  visible_windows --name "$1" | wc -l
}

# The program's visible windows (the main window, its dialogs and open menus).
window_count_of_program() {
  visible_windows --class 'plankora' | wc -l
}

# Waits until the program shows more windows than the count given ("more"), or no more ("no-more").
wait_program_windows() {
  local now
  for _ in $(seq "$patience"); do
    now=$(window_count_of_program)
    case "$1" in
      more) [ "$now" -gt "$2" ] && return 0 ;;
      *) [ "$now" -le "$2" ] && return 0 ;;
    esac
    sleep 0.1
  done
  fail "the program's windows never numbered $1 than $2"
}

# Waits for a file to be there and not empty: what the program writes once a dialog has gone.
wait_file() {
  for _ in $(seq "$patience"); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  fail "$2"
}

title_of() { xdotool getwindowname "$1" 2>/dev/null || true; }

# Waits for the main window's title to be the one given.
wait_title() {
  local wanted="$1" now=""
  for _ in $(seq "$patience"); do
    now=$(title_of "$main")
    [ "$now" = "$wanted" ] && return 0
    sleep 0.1
  done
  fail "the main window's title is \"$now\", not \"$wanted\""
}

# A first start (no preferences yet) shows the setup wizard over the main window; it is cancelled
# unless keep_setup_wizard is set.
start_program() {
  local first=""
  [ -f "$user/Prefs.ini" ] || first=1
  "$program" "$@" >>"$home/program.out" 2>&1 &
  running=$!
  main=$(wait_window '^.* - Plankora$')
  # A PC's window stands at its own place on the display; its dialogs open over it.
  if [ "$origin_x" -ne 0 ]; then
    xdotool windowmove "$main" "$origin_x" 0
  fi
  if [ -n "$first" ]; then
    wizard=$(wait_setup_wizard)
    if [ -z "${keep_setup_wizard:-}" ]; then
      focus "$wizard"
      keys Escape
      wait_program_windows no-more 1
    fi
  fi
  [ -n "${keep_setup_wizard:-}" ] && [ -n "$first" ] || focus "$main"
}

# The program's visible window that is not the main window, waited for.
wait_setup_wizard() {
  local found=""
  for _ in $(seq "$patience"); do
    found=$(visible_windows --class 'plankora' | grep -vx "$main" | tail -1 || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  fail "the setup wizard did not come up on a first start"
}

# Waits for the program to end by itself and checks it ended well.
wait_program_end() {
  for _ in $(seq "$patience"); do
    kill -0 "$running" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$running" 2>/dev/null && fail "the program did not end"
  local status=0
  wait "$running" || status=$?
  running=""
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

focus() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1" >/dev/null 2>&1 || true
}

# Keys as a person presses them, one after another.
keys() { xdotool key --delay 40 "$@"; }

# Text typed a character at a time.
type_text() { xdotool type --delay 25 -- "$1"; }

# A menu command by its mnemonics: the menu's letter with Alt, then the item's letters; the menu
# is awaited (its popup is a window of its own) before the item's letters go. The main window
# takes the keys first: with no window manager, a closed dialog leaves the focus nowhere.
menu() {
  local letter="$1"
  shift
  local popups
  focus "$main"
  for _ in 1 2 3 4 5; do
    popups=$(window_count_of_program)
    keys "alt+$letter"
    for _ in $(seq 30); do
      [ "$(window_count_of_program)" -gt "$popups" ] && break 2
      sleep 0.1
    done
    keys Escape
  done
  keys "$@"
}

# A picture of the whole screen, numbered in the order taken.
shot() {
  shot_count=$((shot_count + 1))
  local file
  file=$(printf '%s/%s-%02d-%s.png' "$shots" "$scenario" "$shot_count" "$1")
  import -window root "$file"
  echo "   picture: $file"
}
