# The first minute of a new user: a name typed into the Thick cell of the click line and refused,
# the message about it in front of the main window and centred on it, the text still in its
# editor after it on the click line and on a row, a part typed with its material picked from the
# offered list, the separator line of the Material Type list passed over by mouse and keys, a file
# with its own headings brought in by the Parts Import Wizard with its column mapping set by mouse
# and keyboard, a value typed into a row widening its column, and the main tabs switched by the
# keyboard from inside the Layouts panes. Sourced by WholeRoadWindowTest.sh.

thick_x=377
thick_on_a_row_x=414
width_x=472
material_type_x=620
material_name_x=733
# A drop list unfolds with its current line over the cell, a little above the row's middle; the
# line below it lies this far below the middle.
next_line_offset=8
# Where a message may lie from the main window's centre and still be centred on it (a box sizes
# itself once shown); the screen's centre is 160 pixels away from the main window's.
centre_slack=60

# The one window of the program that is not the main window.
other_window() {
  local id
  for id in $(xdotool search --onlyvisible --class 'plankora' 2>/dev/null); do
    [ "$id" = "$main" ] && continue
    echo "$id"
    return 0
  done
  return 1
}

# The window's centre on the screen ("x y").
centre_of() {
  xdotool getwindowgeometry --shell "$1" | awk -F= '$1 == "X" { x = $2 } $1 == "Y" { y = $2 }
    $1 == "WIDTH" { w = $2 } $1 == "HEIGHT" { h = $2 } END { print int(x + w / 2), int(y + h / 2) }'
}

# The message about a cell: up in front of the main window (it belongs to it) and centred on it;
# Return closes it and gives the keys back to the editor.
expect_cell_message() {
  local name="$1" box=""
  for _ in $(seq "$patience"); do
    box=$(other_window || true)
    [ -n "$box" ] && break
    sleep 0.1
  done
  [ -n "$box" ] || fail "no message came up about the refused text"
  expect_equal "the message's title" "$(title_of "$box")" "Plankora"
  xprop -id "$box" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$main")" ||
    fail "the message does not belong to the main window: $(xprop -id "$box" WM_TRANSIENT_FOR)"
  read -r box_x box_y <<<"$(centre_of "$box")"
  read -r main_x main_y <<<"$(centre_of "$main")"
  [ $(((box_x - main_x) * (box_x - main_x) + (box_y - main_y) * (box_y - main_y))) -le \
    $((centre_slack * centre_slack)) ] ||
    fail "the message's centre is at $box_x,$box_y, the main window's at $main_x,$main_y"
  shot "$name"
  focus "$box"
  keys Return
  wait_program_windows no-more 1
}

# What the open editor holds, as its own Select All and Copy give it.
editor_text() {
  printf '%s' '<nothing copied>' | xclip -selection clipboard -i
  keys ctrl+a ctrl+c
  sleep 0.3
  xclip -selection clipboard -o 2>/dev/null || true
}

step "a first start; a name typed into the click line's Thick cell"
start_program
# Every tool bar shows all its buttons at the first run's size: none behind an extension button.
shot "first-run-tool-bars"
tab parts
focus "$main"
# The click makes part 1 with the clicked column current; the user types the part's name there.
click "$thick_x" "$(row_middle 1)"
sleep 1
type_text "Side panel"
keys Tab
expect_cell_message "refused-on-the-click-line"
expect_equal "the editor's text after the message" "$(editor_text)" "Side panel"
shot "refused-text-kept"
keys Escape

step "the same on part 1's own row"
keys Escape
# The columns fit their contents once the list holds a part.
click "$thick_on_a_row_x" "$(row_middle 1)"
sleep 0.3
type_text "Side panel"
keys Tab
expect_cell_message "refused-on-a-row"
expect_equal "the editor's text on the row" "$(editor_text)" "Side panel"
keys Escape Escape

step "the grid is usable after the message: part 1 typed, its material picked from the list"
panel=$'Side panel\t2\t3/4"\t12"\t30"\tSheet Good\tBirch Plywood\tNone'
type_line 1 300 "$panel" 3-9,11 part_keys "Side panel" 2 3/4 12 30 Birch 0-0-0-0
keys Escape Home
shot "part-typed"
if grep -q "closeEditor called with an editor that does not belong" "$home/program.out"; then
  fail "the grid's editor was closed twice: $(grep -c closeEditor "$home/program.out") warnings"
fi
if grep -q "is not a valid entry" "$home/program.out"; then
  fail "a choice from the list was refused"
fi

# The list of a cell of part 1 unfolded, as a person opens it: a click, a first key, Alt+Down.
unfold_list() {
  keys Escape Home
  click "$1" "$(row_middle 1)"
  sleep 0.3
  type_text "x"
  sleep 0.3
  keys alt+Down
}
# Part 1's cells as the list copies them (the fields given).
part_1() { copy_list "^1"$'\t' | sed -n 2p | cut -f"$1"; }

step "the Material Type list's separator line is no choice, by a click or by the arrow keys"
unfold_list "$material_type_x"
sleep 0.6
shot "material-types-unfolded"
# The line below the current one, Sheet Good, is the separator: a click on it chooses nothing,
# and Return takes the line still current.
click "$material_type_x" $(($(row_middle 1) + next_line_offset))
sleep 0.3
keys Return
sleep 0.2
keys Return
expect_equal "the material type after a click on the separator" "$(part_1 8)" "Sheet Good"
# Down from Sheet Good passes over the separator to the next type; Up comes back over it.
unfold_list "$material_type_x"
sleep 0.6
keys Down
sleep 0.2
keys Return
sleep 0.2
keys Return
expect_equal "the material type one line down" "$(part_1 8)" "Primary Material"
unfold_list "$material_type_x"
sleep 0.6
keys Up
sleep 0.2
keys Return
sleep 0.2
keys Return
expect_equal "the material type one line up again" "$(part_1 8)" "Sheet Good"

step "a material name picked by keys at once as its list unfolds, and by a click on the list"
unfold_list "$material_name_x"
type_text "Red"
keys Return
sleep 0.2
keys Return
expect_equal "the material picked by keys" "$(part_1 9)" "Red Oak Plywood"
unfold_list "$material_name_x"
sleep 0.6
shot "material-names-unfolded"
# The unfolded list is a window of its own, its lines the sheet goods by name; the eighth is
# Sanded Pine Plywood.
names=$(other_window) || fail "the material list did not unfold"
read -r list_y list_height <<<"$(xdotool getwindowgeometry --shell "$names" | awk -F= '$1 == "Y" { y = $2 }
  $1 == "HEIGHT" { h = $2 } END { print y, h }')"
sheet_goods=9
click "$material_name_x" $((list_y + list_height * 15 / (2 * sheet_goods)))
sleep 0.3
keys Return
expect_equal "the material picked by a click" "$(part_1 9)" "Sanded Pine Plywood"
shot "material-picked"
if [ "$(window_count_of_program)" -gt 1 ] || grep -q "is not a valid entry" "$home/program.out"; then
  fail "a choice from the material list was refused"
fi

step "a file with its own headings through the Parts Import Wizard, mapped by mouse and keyboard"
csv="$home/cut-list.csv"
printf 'Name,Material,Qty,Thick,Width,Length\nShelf,MDF,3,1/2,11,28\nDoor,Birch Plywood,1,3/4,15,30\n' >"$csv"
menu f i
wait_window '^Open$' >/dev/null
sleep 0.5
keys ctrl+a
type_text "$csv"
keys Return
wizard=$(wait_window '^Parts Import Wizard$')
focus "$wizard"
sleep 0.5
read -r wizard_x wizard_y <<<"$(xdotool getwindowgeometry --shell "$wizard" | awk -F= '$1 == "X" { x = $2 }
  $1 == "Y" { y = $2 } END { print x, y }')"
# Inside the wizard: the header box, the Import Column's middle, the rows of the mapping grid.
at() { click $((wizard_x + $1)) $((wizard_y + $2)); }
declare -A map_row=([description]=229 [copies]=259 [thick]=289 [width]=319 [length]=349 [type]=379
  [name]=409)
import_x=305
# The list unfolded on a cell: its line by the name's beginning, Return takes it and Return ends the
# cell's edit.
pick() {
  sleep 0.4
  type_text "$1"
  sleep 0.2
  keys Return
  sleep 0.2
  keys Return
  sleep 0.2
}
at 19 79
sleep 0.5
# A click unfolds the list.
at "$import_x" "${map_row[description]}"
pick "Name"
# A double click opens it.
xdotool mousemove $((wizard_x + import_x)) $((wizard_y + map_row[copies])) click --repeat 2 --delay 80 1
pick "Qty"
# Alt+Down, F4, Space and typing on the current cell.
at "$import_x" "${map_row[thick]}"
keys Escape
sleep 0.3
keys Escape alt+Down
pick "Thick"
keys Down F4
pick "Width"
keys Down space
pick "Length"
keys Down Down
type_text "M"
sleep 0.3
keys Return
sleep 0.3
shot "wizard-mapped"
keys Tab
at 640 459
wait_no_window '^Parts Import Wizard$'
# The import's confirmation, when it asks, is answered with its default.
for _ in $(seq 30); do
  confirm=$(other_window || true)
  [ -n "$confirm" ] && break
  sleep 0.1
done
if [ -n "$confirm" ]; then
  shot "import-confirmation"
  focus "$confirm"
  keys Return
  wait_program_windows no-more 1
fi
imported=$(copy_list "^3"$'\t')
shot "imported"
expect_equal "the imported parts" "$(printf '%s\n' "$imported" | sed -n '3,4p' | cut -f3-9)" \
  $'Shelf\t3\t1/2"\t11"\t28"\tSheet Good\tMDF\nDoor\t1\t3/4"\t15"\t30"\tSheet Good\tBirch Plywood'
step "a value typed into an existing row widens its column once the row is left"
headings() { import -window root -crop 1012x18+6+$((row_y - row_height - 4)) +repage "$1"; }
keys Escape Home
headings "$home/headings-before.png"
click "$width_x" "$(row_middle 1)"
sleep 0.3
type_text "23 15/16"
keys Return
sleep 0.3
# Down to the next part ends the row's edit.
keys Down
sleep 0.5
headings "$home/headings-after.png"
expect_equal "part 1's width" "$(part_1 6)" '23 15/16"'
moved=$(compare -metric AE "$home/headings-before.png" "$home/headings-after.png" null: 2>&1 || true)
[ "${moved%% *}" != 0 ] || fail "the columns kept their widths after a wider value was typed"
shot "column-widened"

step "the main tabs by the keyboard: Ctrl+Tab and Ctrl+PgDn on, Ctrl+Shift+Tab and Ctrl+PgUp back"
focus "$main"
# A tab shown for the first time makes its panel: each key is given its moment.
# Backwards from Parts, wrapping: Raw Materials, Pricing, Reports, B.O.M.
for key in Escape ctrl+shift+Tab ctrl+Prior ctrl+Prior ctrl+shift+Tab; do
  keys "$key"
  sleep 0.5
done
copy_bill summary "Cost Summary" >/dev/null
shot "bom-by-keys"
# On again, wrapping: Reports, Pricing, Raw Materials, Parts.
for key in ctrl+Tab ctrl+Next ctrl+Tab ctrl+Next; do
  keys "$key"
  sleep 0.5
done
wait_tab parts
step "Ctrl+PgDn and Ctrl+PgUp from inside the Layouts panes"
# The first show of the Layouts tab lays the parts out behind a progress dialog, which has the
# keys while it is up.
for key in ctrl+Tab ctrl+Tab ctrl+Tab; do
  keys "$key"
  sleep 0.5
done
wait_tab layouts
wait_program_windows no-more 1
declare -A layouts_pane=([take-off]="400 260" [tree]="100 300" [diagram]="600 509")
for pane in take-off tree diagram; do
  # shellcheck disable=SC2086 # the pane's place is two words, x and y
  click ${layouts_pane[$pane]}
  sleep 0.3
  keys ctrl+Next
  wait_tab bom
  keys ctrl+Prior
  wait_tab layouts
  # shellcheck disable=SC2086
  click ${layouts_pane[$pane]}
  sleep 0.3
  keys ctrl+Prior
  wait_tab labor
  keys ctrl+Next
  wait_tab layouts
done
shot "layouts-by-keys"
for key in ctrl+Prior ctrl+Prior ctrl+Prior; do
  keys "$key"
  sleep 0.3
done
wait_tab parts
expect_equal "the parts list reached back by the keys" "$(copy_list "^3"$'\t' | sed -n 2p | cut -f3)" "Side panel"
menu f x
question=$(wait_window '^Plankora$')
focus "$question"
keys alt+n
wait_program_end
