# Where things are in the main window as a fresh start lays it out (1024 x 700 at the top left of
# the screen, no window manager; the standard tool bar on a row of its own, the other two below
# it; a second PC's window is moved to the right, origin_x), and the steps a person takes in it.
# Sourced after Session.sh.

# The main tabs' strip and the B.O.M. tab's sub-tabs, at the middle of each tab.
tab_y=120
declare -A tab_x=([parts]=68 [other]=195 [labor]=321 [layouts]=448 [bom]=575 [reports]=702 [pricing]=828
  [materials]=955)
bill_y=153
declare -A bill_x=([summary]=66 [rough]=189 [dimensioned]=327 [sheets]=465 [banding]=588 [other]=711
  [labor]=834 [skipped]=957)
# The list grids: the first row's middle and the height of a row; a column's middle is given with
# the grid scrolled to its left edge.
row_y=183
row_height=30

row_middle() { echo $((row_y + row_height * ($1 - 1))); }

click() {
  xdotool mousemove $(($1 + origin_x)) "$2" click 1
}

# A click at a point of the window given, from its top left corner.
click_in() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + $2)) $((Y + $3)) click 1
}

# The text of the message box given, as its Copy gives it (the title, the text and the buttons,
# each between dashed lines): the text alone.
message_keys() {
  focus "$1"
  keys ctrl+c
}
message_text() {
  copy_until '^-+$' message_keys "$1" | awk '/^-+$/ { part++; next } part == 2'
}

tab() { click "${tab_x[$1]}" "$tab_y"; }

# The main tab shown, by its name: the selected tab is drawn lighter than the others.
shown_tab() {
  local picture="$home/tabs.png" name shown="" lightest=-1 grey
  import -window root "$picture"
  for name in "${!tab_x[@]}"; do
    grey=$(convert "$picture" -format "%[fx:int(255*p{${tab_x[$name]},$((tab_y - 8))}.intensity)]" info:)
    if [ "$grey" -gt "$lightest" ]; then
      lightest=$grey
      shown=$name
    fi
  done
  echo "$shown"
}

# Waits until the main tab shown is the one named.
wait_tab() {
  local now=""
  for _ in $(seq $((patience / 10))); do
    now=$(shown_tab)
    [ "$now" = "$1" ] && return 0
    sleep 0.3
  done
  fail "the main tab shown is \"$now\", not \"$1\""
}

# The text the program copies with Ctrl+C, once it matches the pattern: the keys that make the
# copy (clicks before them included) are repeated until the window shows what the pattern wants,
# so that a slow repaint or a tab still opening is waited for and not slept over.
copy_until() {
  local pattern="$1"
  shift
  local text=""
  for _ in $(seq 20); do
    # xclip stays behind to hold the clipboard until the next copy: on this function's output it
    # would keep a reader of it waiting.
    printf '%s' '<nothing copied>' | xclip -selection clipboard -i >/dev/null
    "$@"
    for _ in $(seq 15); do
      text=$(xclip -selection clipboard -o 2>/dev/null | tr -d '\r' || true)
      [ -n "$text" ] && [ "$text" != '<nothing copied>' ] && break
      sleep 0.1
    done
    if printf '%s\n' "$text" | grep -qE -- "$pattern"; then
      printf '%s\n' "$text"
      return 0
    fi
    # Two clicks on one place within a double-click's time (0.4 s) are a double-click, which opens
    # a cell's editor (and on shared raw materials asks to check them out).
    sleep 0.5
  done
  fail "the copied text never matched \"$pattern\"; the last copy was:
$text"
}

# Every row of the list on the shown tab, with its headings: a click on the first row, Select All
# and Copy.
copy_list_keys() {
  keys Escape
  click 150 "$(row_middle 1)"
  keys ctrl+a ctrl+c
}
copy_list() { copy_until "$1" copy_list_keys; }
# The same with no editor open, and so no Escape first: while a dialog may be coming up over the
# list, an Escape would answer it (a progress dialog's Cancel stops its run).
copy_list_without_escape_keys() {
  click 150 "$(row_middle 1)"
  keys ctrl+a ctrl+c
}

# The bill of one B.O.M. sub-tab, its title first.
copy_bill_keys() {
  click "${bill_x[$1]}" "$bill_y"
  keys ctrl+c
}
copy_bill() {
  local title="$2"
  copy_until "^B.O.M.: $title" copy_bill_keys "$1"
}

# One field of one line of tab-separated text (lines and fields counted from 1).
field() { printf '%s\n' "$1" | sed -n "${2}p" | cut -f"$3"; }
# The fields after the first of the line whose first field is the one given.
amount_of_line() { printf '%s\n' "$1" | awk -F'\t' -v item="$2" '$1 == item { sub(/^[^\t]*\t/, ""); print }'; }
# The second field of the line whose first field is the one given.
amount_of() { printf '%s\n' "$1" | awk -F'\t' -v item="$2" '$1 == item { print $2 }'; }

expect_equal() {
  [ "$2" = "$3" ] || fail "$1: \"$2\", expected \"$3\""
}

# A drop list's choice in the cell being edited: Alt+Down unfolds the list, the name's beginning
# finds the line and Return takes it. The list is a window of its own, given its moment to open
# and to follow the keys.
choose() {
  keys alt+Down
  sleep 0.3
  type_text "$1"
  sleep 0.2
  keys Return
}

# The same in a cell not yet being edited: a first key opens the cell's list without choosing.
open_and_choose() {
  type_text "x"
  sleep 0.2
  choose "$1"
}

# A new line at the end of the list of the shown tab: a click on the "(Click here to add ...)"
# line below the last makes a line there. It is there once the list copies it, numbered after the
# last.
new_line() {
  local line="$1"
  keys Escape
  click 40 "$(row_middle "$line")"
  copy_list "^$line"$'\t' >/dev/null
}

# The same by the tool bar's Insert New Part button (on the Other Items and Labor tabs it adds to
# their own list).
insert_button_x=307
insert_button_y=38
new_line_by_button() {
  local line="$1"
  keys Escape
  click "$insert_button_x" "$insert_button_y"
  copy_list "^$line"$'\t' >/dev/null
}

# Types into a line of the list, starting at the cell of the column given, with the typing
# function and its arguments, until the list copies the line as expected (a click that came while
# the list was still settling leaves no current cell, and the keys go nowhere).
type_line() {
  local line="$1" column_x="$2" expected="$3" fields="$4"
  shift 4
  local list="" shown=""
  for _ in 1 2 3; do
    keys Escape Home
    click "$column_x" "$(row_middle "$line")"
    sleep 0.3
    "$@"
    list=$(copy_list "^$line"$'\t')
    shown=$(printf '%s\n' "$list" | sed -n "$((line + 1))p" | cut -f"$fields")
    [ "$shown" = "$expected" ] && return 0
  done
  fail "line $line of the list reads \"$shown\", not \"$expected\""
}

# The cells of a part typed as a person does, Tab from cell to cell: description, copies,
# thickness, width, length, the material type kept, the material chosen from the database, the
# Can Rotate box passed over, the banding per edge (front, back, left, right).
part_keys() {
  type_text "$1"
  keys Tab
  type_text "$2"
  keys Tab
  type_text "$3"
  keys Tab
  type_text "$4"
  keys Tab
  type_text "$5"
  keys Tab Tab
  choose "$6"
  keys Tab Tab
  type_text "$7"
  keys Return
}


# Every part of the scenario's `parts` (description|copies|thickness|width|length|material|banding)
# typed line by line into the shown parts list, each until the list copies it as `shown_parts`
# has it.
type_parts() {
  local i description copies thickness width length material banding
  for i in "${!parts[@]}"; do
    IFS='|' read -r description copies thickness width length material banding <<<"${parts[$i]}"
    new_line $((i + 1))
    type_line $((i + 1)) 300 "${shown_parts[$i]}" 3-9,11 \
      part_keys "$description" "$copies" "$thickness" "$width" "$length" "$material" "$banding"
  done
  keys Escape Home
}

# The Group Edit dialog over every part: copying the list selects every row. Gives the dialog's
# window.
group_edit_all_parts() {
  copy_list "^$part_count"$'\t' >/dev/null
  menu e g
  wait_window '^Group Edit$'
  sleep 0.5
}

# File > Print Preview as a person takes it: the print dialog first (what to print), answered with
# Return, then the preview of the same title. Gives the preview's window.
open_print_preview() {
  local choice preview=""
  menu f v
  choice=$(wait_window '^Print Preview$')
  focus "$choice"
  keys Return
  for _ in $(seq "$patience"); do
    preview=$(xdotool search --onlyvisible --name '^Print Preview$' 2>/dev/null | grep -vx "$choice" | tail -1 || true)
    [ -n "$preview" ] && break
    sleep 0.1
  done
  [ -n "$preview" ] || fail "no print preview came up"
  echo "$preview"
}

# An other item: its category and item chosen from the database, the description passed over, the
# quantity typed.
other_item_keys() {
  open_and_choose "$1"
  keys Tab
  choose "$2"
  keys Tab Tab
  type_text "$3"
  keys Return
}

# A labor line: its labor type chosen from the database, the description passed over, the hours.
labor_keys() {
  open_and_choose "$1"
  keys Tab Tab
  type_text "$2"
  keys Return
}

# The Raw Materials tab: the tree's Sheet Goods branch, the first lines of its stock grid.
sheet_goods_x=66
sheet_goods_y=175
stock_row_y=372
cost_x=240
thickness_x=50

# The copied line of the 3/4" birch plywood's stock with the cost given ("84.00"), as a pattern.
birch_stock_pattern() {
  printf '%s' $'^3/4"\t48"\t96"\t\\$'"${1//./\\.}"$'\t'
}

# The first key of a new cost typed into the cost of the 3/4" birch plywood (the second sheet
# good by name, its 3/4" stock the third line), once the stock shows the cost given.
type_birch_cost() {
  tab materials
  select_sheet_good 2
  copy_until "$(birch_stock_pattern "$1")" stock_line_keys 3 >/dev/null
  type_text "$2"
}

# Materials, Shared Materials, Shared Materials Settings: sharing on, the network folder, the
# user's name, OK. The program answers in a message box (the caller awaits it).
set_up_sharing() {
  local folder="$1" name="$2" sheet
  menu m s s
  sheet=$(wait_window '^Shared Materials Settings$')
  click_in "$sheet" 33 133
  click_in "$sheet" 227 182
  type_text "$folder"
  click_in "$sheet" 148 234
  type_text "$name"
  shot "sharing-settings"
  click_in "$sheet" 265 349
}

# Opens the Sheet Goods branch of the materials tree and selects the material a number of lines
# down in it (the branch lists its materials by name). A branch left open is closed first, as the
# key that opens a closed one moves into an open one.
select_sheet_good() {
  click "$sheet_goods_x" "$sheet_goods_y"
  sleep 0.3
  keys Left Right
  local downs=()
  for _ in $(seq "$1"); do downs+=(Down); done
  keys "${downs[@]}"
}

# The stock grid's line (counted from 1) as the program copies it: a click on its cost (or the
# column given: a click on the current cell opens its editor), Copy.
stock_line_keys() {
  click "${2:-$cost_x}" $((stock_row_y + row_height * ($1 - 1)))
  keys ctrl+c
}

# A file name typed into the open Save As dialog: the dialog is given its moment to take the keys
# (what comes before it is lost), the name it proposes is replaced, Return saves.
save_as() {
  wait_window '^Save As$' >/dev/null
  sleep 0.5
  keys ctrl+a
  type_text "$1"
  sleep 0.3
  keys Return
  wait_no_window '^Save As$'
}


# A file chosen from the File menu's recent-file list by its number (1 the newest): the list is
# numbered, so the choice does not depend on how many files it holds.
open_recent() {
  menu f "$1"
}

# The Layouts tab: its tree's thickness nodes, the thumbnails of the shown thickness, the window's
# Pin button, and a blank place of the main diagram's pane.
declare -A layout_node_y=([birch]=232 [mdf]=260)
layout_node_x=88
thumbnail_x=943
declare -A thumbnail_y=([1]=484 [2]=542)
pin_button_x=845
pin_button_y=167
diagram_blank_x=600
diagram_blank_y=509

# The parts of the diagram shown, as the layouts window copies them (the take-off block of that
# diagram goes along with its picture): description and copies, one line each.
copy_diagram_keys() {
  click "$diagram_blank_x" "$diagram_blank_y"
  keys ctrl+c
}
diagram_parts() {
  printf '%s\n' "$1" | sed -n '/^Part #/,$p' | tail -n +2 | cut -f3,4
}
# Shows a diagram of a thickness and waits until its copy matches the pattern; echoes its parts.
show_diagram() {
  local node="$1" thumbnail="$2" pattern="$3"
  click "$layout_node_x" "${layout_node_y[$node]}"
  click "$thumbnail_x" "${thumbnail_y[$thumbnail]}"
  diagram_parts "$(copy_until "$pattern" copy_diagram_keys)"
}

# A drag with the left button held, through the points given (x y pairs), in small steps as a
# hand moves, each step given its moment to be drawn.
drag_through() {
  local x y steps=12 i
  xdotool mousemove "$1" "$2"
  xdotool mousedown 1
  x=$1
  y=$2
  shift 2
  while [ $# -ge 2 ]; do
    for i in $(seq "$steps"); do
      xdotool mousemove $((x + ($1 - x) * i / steps)) $((y + ($2 - y) * i / steps))
      sleep 0.03
    done
    x=$1
    y=$2
    shift 2
    sleep 0.3
  done
  xdotool mouseup 1
}

# The Reports tab: the statistics list's reports, the pages' tabs at the bottom of the tree pane.
declare -A report_y=([summary]=147 [details]=161 [parts]=175)
report_list_x=60
statistics_tab_x=67
banding_tab_x=192
pages_tab_y=657
copy_report_keys() {
  click "$report_list_x" "${report_y[$1]}"
  keys ctrl+c
}
copy_banding_reports_keys() {
  click "$banding_tab_x" "$pages_tab_y"
  keys ctrl+c
}

# Lengths as the parts list shows them ("23 1/4") in inches.
inches() {
  awk -v text="$1" 'BEGIN { n = split(text, p, " "); v = 0
    for (i = 1; i <= n; i++) { if (split(p[i], f, "/") == 2) v += f[1] / f[2]; else v += p[i] }
    printf "%.6f", v }'
}

# The parts list's copies cell of a line given a count below the copies on pinned diagrams: the
# program asks before it unpins, and Cancel keeps the part as it was.
copies_x=355
refuse_unpinning() {
  local line="$1" name="$2"
  keys Escape
  click "$copies_x" "$(row_middle "$line")"
  sleep 0.3
  local before
  before=$(window_count_of_program)
  type_text 1
  keys Return
  # The question's window has no title of its own.
  wait_program_windows more "$before"
  shot "$name"
  # The question takes the keys once it has the focus; Escape is its Cancel.
  focus "$(visible_windows --class 'plankora' | grep -vx "$main" | tail -1)"
  keys Escape
  wait_program_windows no-more "$before"
  keys Escape
}

# The setup wizard of a first start answered by its mnemonics: Next, Millimeters, Next past the
# default sizes, Get right to work, Finish; a picture of each page. The settings are written as
# the wizard closes.
answer_setup_wizard_in_millimetres() {
  focus "$wizard"
  shot "setup-wizard-intro"
  keys alt+n
  sleep 0.3
  keys alt+m
  sleep 0.2
  shot "setup-wizard-millimetres"
  keys alt+n
  sleep 0.3
  shot "setup-wizard-sizes"
  keys alt+n
  sleep 0.3
  keys alt+g
  sleep 0.2
  shot "setup-wizard-done"
  keys alt+f
  wait_program_windows no-more 1
  focus "$main"
  for _ in $(seq "$patience"); do
    grep -q '^Dimensions Style=5' "$user/Prefs.ini" && break
    sleep 0.1
  done
  grep -q '^Dimensions Style=5' "$user/Prefs.ini" || fail "the wizard's millimetres are not in Prefs.ini"
}

# How dark the screen is in a small square around a point, from 0 (black) to 1 (white): a check
# box or radio button is checked when the mark at its middle darkens it.
darkness_at() {
  import -window root -crop 5x5+$(($1 - 2))+$(($2 - 2)) -colorspace gray -format '%[fx:mean]' info:
}
is_checked() {
  awk -v level="$(darkness_at "$1" "$2")" 'BEGIN { exit !(level < 0.8) }'
}
# Clicks a check box until it shows the state wanted ("on" or "off").
set_check() {
  local x="$1" y="$2" wanted="$3"
  for _ in 1 2 3; do
    if is_checked "$x" "$y"; then [ "$wanted" = on ] && return 0; else [ "$wanted" = off ] && return 0; fi
    click "$x" "$y"
    sleep 0.3
  done
  fail "the box at $x,$y does not turn $wanted"
}

# The open print dialog of the program (Print, or Print Preview) sent to a PDF file, as a person
# does it: Setup opens the system's print dialog, whose Output file is replaced by the file wanted
# (its printer is "Print to File (PDF)" on a machine without printers), its Print goes back to the
# program's dialog, whose Print writes the file; the file is waited for until it stops growing.
print_to_pdf() {
  local dialog="$1" pdf="$2" system="" size=""
  rm -f "$pdf"
  focus "$dialog"
  keys alt+s
  for _ in $(seq "$patience"); do
    system=$(xdotool search --onlyvisible --name '^Print$' 2>/dev/null | grep -vx "$dialog" | tail -1 || true)
    [ -n "$system" ] && break
    sleep 0.1
  done
  [ -n "$system" ] || fail "the Setup button opened no system print dialog"
  sleep 0.5
  focus "$system"
  keys alt+f ctrl+a
  type_text "$pdf"
  sleep 0.2
  shot "$3-printer"
  keys Return
  for _ in $(seq "$patience"); do
    [ -z "$(xdotool search --onlyvisible --name '^Print$' 2>/dev/null | grep -vx "$dialog" || true)" ] && break
    sleep 0.1
  done
  focus "$dialog"
  keys Return
  wait_no_window '^Print$'
  for _ in $(seq "$patience"); do
    if [ -s "$pdf" ] && pdfinfo "$pdf" >/dev/null 2>&1; then
      [ "$(stat -c %s "$pdf")" = "$size" ] && return 0
      size=$(stat -c %s "$pdf")
    fi
    sleep 0.2
  done
  fail "no PDF file $pdf was written"
}
pdf_pages() { pdfinfo "$1" | awk '$1 == "Pages:" { print $2 }'; }
pdf_text() { pdftotext -layout "$1" -; }
