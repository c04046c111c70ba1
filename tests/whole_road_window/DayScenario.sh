# A metric shop's whole day in one session: the first run's setup wizard and preferences, three
# parts typed in millimetres, edited together and undone, laid out, priced with a profit and a
# tax, printed to PDF files (the document, the labels, the proposal) and read back, the manual's
# page of the Layouts window, a refused name and a damaged project. Sourced by
# WholeRoadWindowTest.sh.
#
# The parts by hand: 2 sides of 560 x 720, a shelf of 300 x 760 and a door of 380 x 700, all of
# 19 mm birch plywood. They take 2 x 0.4032 + 0.228 + 0.266 = 1.3004 m2, less than one
# 1219.2 x 2438.4 sheet (2.9729 m2): one sheet of the default database's 3/4" birch at 84.00.
parts=(
  # description | copies | thickness | width | length | material | banding front-back-left-right
  "Side|2|19|560|720|Birch|0-0-0-0"
  "Shelf|1|19|300|760|Birch|0-0-0-0"
  "Door|1|19|380|700|Birch|0-0-0-0"
)
shown_parts=(
  $'Side\t2\t19.0mm\t560.0mm\t720.0mm\tSheet Good\tBirch Plywood\tNone'
  $'Shelf\t1\t19.0mm\t300.0mm\t760.0mm\tSheet Good\tBirch Plywood\tNone'
  $'Door\t1\t19.0mm\t380.0mm\t700.0mm\tSheet Good\tBirch Plywood\tNone'
)
part_count=${#parts[@]}
sheet_count=1
sheet_price=84.00
# The price: the sheet, a profit of 25 % of the other costs, a tax of 8 % on both.
profit_rate=25
tax_rate=8
materials=$(awk -v n="$sheet_count" -v p="$sheet_price" 'BEGIN { printf "%.2f", n * p }')
profit=$(awk -v m="$materials" -v r="$profit_rate" 'BEGIN { printf "%.2f", m * r / 100 }')
before_tax=$(awk -v m="$materials" -v p="$profit" 'BEGIN { printf "%.2f", m + p }')
tax=$(awk -v b="$before_tax" -v r="$tax_rate" 'BEGIN { printf "%.2f", b * r / 100 }')
with_tax=$(awk -v b="$before_tax" -v t="$tax" 'BEGIN { printf "%.2f", b + t }')
thickness_field=5
banding_field=11
column_of() { printf '%s\n' "$1" | tail -n +2 | cut -f"$2" | sort -u | tr '\n' ' ' | sed 's/ $//'; }
project="$home/Projects/cabinet.pkd"
mkdir -p "$home/Projects"

step "a first run in a fresh home: the setup wizard chooses millimetres"
keep_setup_wizard=1 start_program
answer_setup_wizard_in_millimetres

# The Preferences sheet, from its top left: its Fonts tab, the Layout Diagrams face and size, OK;
# on the Numeric Display Styles page the Inches and Millimeters radios.
declare -A prefs_at=([fonts]="349 23" [diagram_face]="188 146" [diagram_size]="375 146" [ok]="395 427"
  [inches]="47 76" [millimetres]="47 160")
prefs_click() {
  local x y
  read -r x y <<<"${prefs_at[$1]}"
  click $((sheet_x + x)) $((sheet_y + y))
}
prefs_point() {
  local x y
  read -r x y <<<"${prefs_at[$1]}"
  echo $((sheet_x + x)) $((sheet_y + y))
}
open_preferences() {
  menu s g
  sheet=$(wait_window '^Preferences$')
  eval "$(xdotool getwindowgeometry --shell "$sheet")"
  sheet_x=$X
  sheet_y=$Y
  sleep 0.5
}
# The face shown in the face list: its box is blank until a face is chosen.
face_shown() {
  local x y
  read -r x y <<<"$(prefs_point diagram_face)"
  import -window root -crop 140x10+$((x - 160))+$((y - 5)) -colorspace gray -format '%[fx:minima]' info: |
    awk '{ exit !($1 < 0.5) }'
}

step "a font chosen in Settings > General Preferences"
open_preferences
shot "preferences"
prefs_click fonts
sleep 0.5
face_shown && fail "the Layout Diagrams face is shown before one is chosen"
prefs_click diagram_face
sleep 0.4
type_text "DejaVu Serif"
sleep 0.2
keys Return
prefs_click diagram_size
keys ctrl+a
type_text "9"
keys Tab
sleep 0.3
shot "font-chosen"
prefs_click ok
wait_no_window '^Preferences$'
for _ in $(seq "$patience"); do
  grep -q '^Diagram Face=DejaVu Serif' "$user/Prefs.ini" && break
  sleep 0.1
done
grep -q '^Diagram Face=DejaVu Serif' "$user/Prefs.ini" || fail "the chosen face is not in Prefs.ini"

step "the Preferences sheet shows the choices"
open_preferences
# It opens on the Numeric Display Styles page.
is_checked $(prefs_point millimetres) || fail "the Preferences sheet does not show Millimeters chosen"
is_checked $(prefs_point inches) && fail "the Preferences sheet shows Inches chosen"
shot "preferences-millimetres"
prefs_click fonts
sleep 0.5
face_shown || fail "the Preferences sheet shows no face for the layout diagrams"
prefs_click diagram_size
keys ctrl+a ctrl+c
for _ in $(seq 20); do
  [ "$(xclip -selection clipboard -o 2>/dev/null)" = "9.0" ] && break
  sleep 0.1
done
expect_equal "the diagram font's size in the Preferences sheet" "$(xclip -selection clipboard -o 2>/dev/null)" "9.0"
shot "preferences-font"
focus "$sheet"
keys Escape
wait_no_window '^Preferences$'

step "three parts typed in millimetres"
tab parts
for i in "${!parts[@]}"; do
  IFS='|' read -r description copies thickness width length material banding <<<"${parts[$i]}"
  new_line $((i + 1))
  type_line $((i + 1)) 300 "${shown_parts[$i]}" 3-9,11 \
    part_keys "$description" "$copies" "$thickness" "$width" "$length" "$material" "$banding"
done
keys Escape Home
parts_list=$(copy_list "^$part_count"$'\t')
shot "metric-parts"
