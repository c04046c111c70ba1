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
# F1 shows the manual the build makes beside the program (the target pk_manual).
manual="$(dirname "$program")/Manual/manual.qch"
[ -f "$manual" ] || [ -f "$(dirname "$program")/../share/plankora/Manual/manual.qch" ] ||
  fail "the program has no manual beside it ($manual): build the target pk_manual"

step "a first run in a fresh home: the setup wizard chooses millimetres"
keep_setup_wizard=1 start_program
answer_setup_wizard_in_millimetres

# The Preferences sheet, from its top left: its first tab, the Fonts page's Layout Diagrams face
# and size, OK;
# on the Numeric Display Styles page the Inches and Millimeters radios.
declare -A prefs_at=([first_tab]="88 23" [diagram_face]="188 146" [diagram_size]="375 146" [ok]="395 427"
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
# The Fonts page: the wheel over the tab bar goes from tab to tab (the bar scrolls, so the tab
# has no place of its own): Numeric Display Styles, B.O.M., Print Options, Print Orientation, File
# Locations, Fonts.
fonts_page() {
  prefs_click first_tab
  sleep 0.3
  # A page shown for the first time is made then: each turn is given its moment.
  for _ in 1 2 3 4 5; do
    xdotool click 5
    sleep 0.6
  done
  shot "fonts-page"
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
fonts_page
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
fonts_page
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
type_parts
parts_list=$(copy_list "^$part_count"$'\t')
shot "metric-parts"

step "the three parts selected, their thickness changed in the Group Edit dialog"
dialog=$(group_edit_all_parts)
# The focus starts on the Sub-Assembly list; six Tabs reach Thickness past Description, <Info>,
# Material Type, Material Name and Copies.
focus "$dialog"
keys Tab Tab Tab Tab Tab Tab
type_text "25"
keys Tab
sleep 0.2
shot "group-edit"
keys Return
wait_no_window '^Group Edit$'
edited=$(copy_until "^$part_count"$'\t'".*"$'\t25.0mm\t' copy_list_keys)
expect_equal "the thickness after Group Edit" "$(column_of "$edited" "$thickness_field")" "25.0mm"

step "the part details panel bands the front and right edges of the three parts"
# The panel along the bottom of the parts list: the banding page's box of each edge, its Apply.
declare -A edge_box=([back]="517 510" [left]="415 536" [right]="589 536" [front]="517 562")
apply_x=636
apply_y=649
edges_checked() {
  local edge x y shown=""
  for edge in back left right front; do
    read -r x y <<<"${edge_box[$edge]}"
    is_checked "$x" "$y" && shown="$shown $edge"
  done
  echo "${shown# }"
}
menu v p
copy_list "^$part_count"$'\t' >/dev/null
# The panel is up once the back edge's box is drawn: white inside, or checked.
for _ in $(seq "$patience"); do
  awk -v level="$(darkness_at 517 510)" 'BEGIN { exit !(level > 0.97 || level < 0.8) }' && break
  sleep 0.1
done
sleep 0.3
expect_equal "the edges banded before the edit" "$(edges_checked)" ""
shot "part-details-panel"
for edge in front right; do
  read -r x y <<<"${edge_box[$edge]}"
  set_check "$x" "$y" on
done
click "$apply_x" "$apply_y"
banded=$(copy_until "^$part_count"$'\t'".*"$'\t25.0mm\t.*\t[0-9]W-[0-9]L\t' copy_list_keys)
banding=$(column_of "$banded" "$banding_field")
[ "$banding" != "None" ] && [ "${banding// /}" = "$banding" ] ||
  fail "the banding after Apply reads \"$banding\", not one banding on every part"
sleep 0.5
expect_equal "the edges the panel shows banded" "$(edges_checked)" "right front"
shot "part-details-banded"

step "Undo takes back the banding of all three in one step, then their thickness in one more"
focus "$main"
keys Escape ctrl+z
undone=$(copy_until "^$part_count"$'\t'".*"$'\tNone\t' copy_list_keys)
expect_equal "the banding after one Undo" "$(column_of "$undone" "$banding_field")" "None"
expect_equal "the thickness after one Undo" "$(column_of "$undone" "$thickness_field")" "25.0mm"
sleep 0.5
expect_equal "the edges the panel shows after the Undo" "$(edges_checked)" ""
keys Escape ctrl+z
undone=$(copy_until "^$part_count"$'\t'".*"$'\t19.0mm\t' copy_list_keys)
expect_equal "the parts after two Undos" "$undone" "$parts_list"
shot "undone"
menu v p

step "the layouts made; the diagram and the bill in millimetres"
menu l z
wait_no_window '^Layout Optimization Progress'
tab layouts
click "$layout_node_x" "${layout_node_y[birch]}"
click "$thumbnail_x" "${thumbnail_y[1]}"
diagram=$(copy_until '560\.0mm' copy_diagram_keys)
shot "metric-layout"
expect_equal "the diagram's parts" "$(diagram_parts "$diagram" | sort)" $'Door\t1\nShelf\t1\nSide\t2'
for size in 720.0mm 300.0mm 760.0mm 380.0mm 700.0mm 19.0mm; do
  printf '%s\n' "$diagram" | grep -qF "$size" || fail "the diagram's take-off shows no $size:
$diagram"
done
tab bom
sheets=$(copy_bill sheets "Sheet Goods")
shot "metric-bom"
# The parts are cut from the database's 3/4" birch sheet of 48" x 96", shown in millimetres.
printf '%s\n' "$sheets" | grep -q $'^Birch Plywood\t19\.1mm\t1219\.2mm\t2438\.4mm\t' ||
  fail "the sheet goods bill is not in millimetres:
$sheets"
sheet_line=$(printf '%s\n' "$sheets" | awk -F'\t' 'NR > 2 && $1 != "" { print $1 "|" $7 "|" $10 }')
expect_equal "the sheets bought" "$sheet_line" "Birch Plywood|$sheet_count|\$$materials"

step "the Pricing tab: a profit of $profit_rate % and a tax of $tax_rate %"
tab pricing
# The pricing panel, from the main window's top left: the Indirect Costs page's profit as a percent
# of the other costs, the Taxes page's first tax; the summary grid to its right.
declare -A pricing_at=([profit_percent]="37 393" [profit_rate]="290 393" [taxes]="150 162" [tax_name]="257 208"
  [tax_rate]="183 228" [summary]="480 173")
pricing_click() {
  local x y
  read -r x y <<<"${pricing_at[$1]}"
  click "$x" "$y"
}
copy_pricing_keys() {
  pricing_click summary
  keys ctrl+a ctrl+c
}
copy_until $'^Price including taxes\t' copy_pricing_keys >/dev/null
pricing_click profit_percent
pricing_click profit_rate
keys ctrl+a
type_text "$profit_rate"
keys Tab
pricing_click taxes
sleep 0.5
pricing_click tax_name
keys ctrl+a
type_text "Sales tax"
pricing_click tax_rate
keys ctrl+a
type_text "$tax_rate"
keys Tab
pricing=$(copy_until $'^Price including taxes\t+\\$'"${with_tax//./\\.}" copy_pricing_keys)
shot "pricing"
price_of() { printf '%s\n' "$pricing" | awk -F'\t' -v item="$1" '$1 == item { print $5 }'; }
expect_equal "the sheet goods' price" "$(price_of "    Sheet goods")" "\$$materials"
expect_equal "the profit" "$(price_of "    Profit ${profit_rate}% of above items")" "\$$profit"
expect_equal "the price before the tax" "$(price_of "Price excluding taxes")" "\$$before_tax"
expect_equal "the tax" "$(price_of "Sales tax (${tax_rate}%)")" "\$$tax"
expect_equal "the price with the tax" "$(price_of "Price including taxes")" "\$$with_tax"

step "the document in Print Preview"
preview=$(open_print_preview)
# The preview's tool bar, from its top left: the last page's button and the page number's box.
eval "$(xdotool getwindowgeometry --shell "$preview")"
preview_x=$X
preview_y=$Y
copy_page_number_keys() {
  click $((preview_x + 402)) $((preview_y + 17))
  keys ctrl+a ctrl+c
}
expect_equal "the preview's first page" "$(copy_until '^[0-9]+$' copy_page_number_keys)" 1
shot "print-preview"
# Every section with something in it: the cover, the parts list, the one diagram, the bill of
# materials, the pricing summary and the statistics, a page each (the project has no other items,
# labor or banding).
click $((preview_x + 494)) $((preview_y + 17))
expect_equal "the preview's last page" "$(copy_until '^6$' copy_page_number_keys)" 6
shot "print-preview-last-page"
focus "$preview"
keys Escape
wait_no_window '^Print Preview$'

step "the cover page, the parts list and the layouts printed to a PDF file"
# The program's print dialog, from its top left: Selected Sections and the boxes of the three
# sections; the proposal's range.
declare -A print_at=([selected]="32 61" [cover]="52 83" [parts]="52 103" [other]="52 122" [labor]="52 142"
  [components]="52 161" [layouts]="52 181" [bom]="251 103" [pricing]="251 122" [proposal]="32 262")
print_point() {
  local x y
  read -r x y <<<"${print_at[$1]}"
  echo $((print_x + x)) $((print_y + y))
}
open_print_dialog() {
  focus "$main"
  keys ctrl+p
  print_dialog=$(wait_window '^Print$')
  eval "$(xdotool getwindowgeometry --shell "$print_dialog")"
  print_x=$X
  print_y=$Y
  sleep 0.5
}
open_print_dialog
click $(print_point selected)
sleep 0.3
for section in cover parts layouts; do
  set_check $(print_point "$section") on
done
for section in other labor components bom pricing; do
  set_check $(print_point "$section") off
done
shot "print-sections"
document_pdf="$home/cabinet.pdf"
print_to_pdf "$print_dialog" "$document_pdf" "document"
document=$(pdf_text "$document_pdf")
# A page for each section: the cover, the parts list, the one sheet's diagram.
expect_equal "the document's pages" "$(pdf_pages "$document_pdf")" 3
page_of() { printf '%s\n' "$1" | awk -v n="$2" 'BEGIN { RS = "\f" } NR == n { print }'; }
cover=$(page_of "$document" 1)
cut_list=$(page_of "$document" 2)
layouts=$(page_of "$document" 3)
printf '%s\n' "$cover" | grep -q "Project Cover Page" || fail "the first page is no cover page:
$cover"
printf '%s\n' "$cut_list" | grep -q "^Parts List" || fail "the second page is no parts list:
$cut_list"
# The diagram's caption names the sheet (its box cuts the length short) and the diagram's count.
printf '%s\n' "$layouts" | grep -qF "[A1] Birch Plywood: 19.1mm x 1219.2mm x 2438" ||
  fail "the third page names no birch sheet in millimetres:
$layouts"
printf '%s\n' "$layouts" | grep -qF "1 of 1 this size" || fail "the third page is not the one diagram:
$layouts"
for i in "${!parts[@]}"; do
  IFS='|' read -r description copies _ width length _ _ <<<"${parts[$i]}"
  printf '%s\n' "$cut_list" | grep -qE "^ *$((i + 1)) +$description +$copies +19\.0mm +$width\.0mm +$length\.0mm " ||
    fail "the parts list has no line of part $((i + 1)), $description:
$cut_list"
  printf '%s\n' "$layouts" | grep -qE "^ *$((i + 1)) +$description +$copies +19\.0mm +$width\.0mm +$length\.0mm " ||
    fail "the diagram's take-off list has no line of part $((i + 1)), $description:
$layouts"
done

step "labels for the parts printed to a PDF file"
focus "$main"
keys ctrl+l
labels_dialog=$(wait_window '^Print$')
sleep 0.5
shot "labels-dialog"
labels_pdf="$home/labels.pdf"
print_to_pdf "$labels_dialog" "$labels_pdf" "labels"
labels=$(pdf_text "$labels_pdf")
# A label for each copy: the sides' two, the shelf's and the door's, four in all, on one sheet of
# labels (the default sheet holds thirty).
expect_equal "the labels' pages" "$(pdf_pages "$labels_pdf")" 1
expect_equal "the labels" "$(printf '%s\n' "$labels" | grep -o 'Part: [0-9]* ([0-9]* of [0-9]*)' | sort)" \
  $'Part: 1 (1 of 2)\nPart: 1 (2 of 2)\nPart: 2 (1 of 1)\nPart: 3 (1 of 1)'
for i in "${!parts[@]}"; do
  IFS='|' read -r description copies _ width length _ _ <<<"${parts[$i]}"
  expect_equal "the labels of $description" "$(printf '%s\n' "$labels" | grep -o "19\.0mm x $width\.0mm x $length\.0mm" | wc -l)" "$copies"
  expect_equal "the labels naming $description" "$(printf '%s\n' "$labels" | grep -ow "$description" | wc -l)" "$copies"
done

step "the proposal printed to a PDF file"
open_print_dialog
click $(print_point proposal)
sleep 0.3
shot "proposal-range"
proposal_pdf="$home/proposal.pdf"
print_to_pdf "$print_dialog" "$proposal_pdf" "proposal"
proposal=$(pdf_text "$proposal_pdf")
# One page, with the amounts worked out by hand above (the PDF's text writes "fi" as one letter).
expect_equal "the proposal's pages" "$(pdf_pages "$proposal_pdf")" 1
amount_in_proposal() {
  printf '%s\n' "$proposal" | grep -E "$1" | grep -oE '\$[0-9,]+\.[0-9]{2}' | tail -1
}
expect_equal "the proposal's sheet goods" "$(amount_in_proposal '^ *Sheet goods ')" "\$$materials"
expect_equal "the proposal's profit" "$(amount_in_proposal ": ${profit_rate}% of above items ")" "\$$profit"
expect_equal "the proposal's price before the tax" "$(amount_in_proposal '^ *Price excluding taxes:')" "\$$before_tax"
expect_equal "the proposal's tax" "$(amount_in_proposal "^ *Sales tax \\(${tax_rate}%\\)")" "\$$tax"
expect_equal "the proposal's total" "$(printf '%s\n' "$proposal" | sed -n '/^Total/,$p' | grep -oE '\$[0-9,]+\.[0-9]{2}' | head -1)" \
  "\$$with_tax"

step "a name typed on the click line: kept as a description, refused as a thickness"
tab parts
keys Escape
# The list's columns fit the parts typed: the click line is the fourth line, then the fifth.
description_x=240
thick_on_a_row_x=400
click "$description_x" "$(row_middle $((part_count + 1)))"
sleep 0.5
type_text "Back panel"
keys Return
named=$(copy_until "^$((part_count + 1))"$'\t'".*"$'\tBack panel\t' copy_list_keys)
expect_equal "the name kept on the click line" "$(field "$named" $((part_count + 2)) 3)" "Back panel"
keys Escape
click "$thick_on_a_row_x" "$(row_middle $((part_count + 2)))"
sleep 0.5
before=$(window_count_of_program)
type_text "Back panel"
keys Tab
wait_program_windows more "$before"
refusal=$(xdotool search --onlyvisible --class 'plankora' 2>/dev/null | grep -vx "$main" | tail -1)
expect_equal "the refusal's title" "$(title_of "$refusal")" "Plankora"
shot "name-refused"
expect_equal "the refusal" "$(message_text "$refusal")" "'Back panel' is not a valid entry for this column."
focus "$refusal"
keys Return
wait_program_windows no-more "$before"
# The refused text stays in its editor, to be mended.
printf '%s' '<nothing copied>' | xclip -selection clipboard -i >/dev/null
keys ctrl+a ctrl+c
sleep 0.3
expect_equal "the editor's text after the refusal" "$(xclip -selection clipboard -o 2>/dev/null)" "Back panel"
keys Escape Escape
# The click on the click line made a part, a copy of the one above, and the refused text left
# its thickness as it was.
parts_now=$(copy_list "^$((part_count + 2))"$'\t')
expect_equal "the part the click made" "$(field "$parts_now" $((part_count + 3)) 4-9)" $'1\t19.0mm\t380.0mm\t700.0mm\tSheet Good\tBirch Plywood'
expect_equal "the parts after the refusal" "$(printf '%s\n' "$parts_now" | wc -l)" $((part_count + 3))

step "saved; a damaged copy of the project opened from File > Open"
focus "$main"
keys Escape ctrl+s
save_as "$project"
wait_title "cabinet.pkd - Plankora"
[ -s "$project" ] || fail "no project file after the save"
damaged="$home/Projects/cabinet-damaged.pkd"
size=$(stat -c %s "$project")
head -c $((size / 2)) "$project" >"$damaged"
focus "$main"
keys ctrl+o
wait_window '^Open$' >/dev/null
sleep 0.5
keys ctrl+a
type_text "$damaged"
keys Return
wait_no_window '^Open$'
error=$(wait_window '^Plankora$')
shot "damaged-refused"
expect_equal "the error" "$(message_text "$error")" \
  "AR-101: Error reading document: file is either corrupted or has an unknown version number."
focus "$error"
keys Return
wait_no_window '^Plankora$'
kill -0 "$running" 2>/dev/null || fail "the program ended on the damaged project"
expect_equal "the title after the damaged project" "$(title_of "$main")" "cabinet.pkd - Plankora"
expect_equal "the parts after the damaged project" "$(copy_list "^$((part_count + 2))"$'\t')" "$parts_now"
shot "after-damaged"

step "F1 on the Layouts window opens the manual at its page"
tab layouts
sleep 0.5
focus "$main"
keys F1
help=$(wait_window '^Plankora Help$')
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$help")"
help_x=$X
help_y=$Y
help_width=$WIDTH
help_height=$HEIGHT
copy_help_page_keys() {
  click $((help_x + help_width * 3 / 4)) $((help_y + help_height / 2))
  keys ctrl+a ctrl+c
}
page=$(copy_until '^Layouts' copy_help_page_keys)
shot "help-layouts"
printf '%s\n' "$page" | grep -q "The Layouts tab shows one cutting diagram per sheet or board" ||
  fail "the help window shows no page of the Layouts window:
$page"

step "ended from the File menu"
# The help window stays up beside the main window, which takes the keys.
menu f x
wait_program_end
