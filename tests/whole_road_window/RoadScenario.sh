# The road: a small kitchen made, priced, laid out, edited by hand, costed, reported, saved and
# reopened. Sourced by WholeRoadWindowTest.sh.
#
# The kitchen by hand, from the default database: one base cabinet's two sides, bottom and two
# shelves and its top of 3/4" birch plywood, four drawer sides of 1/2" MDF. The birch parts take
# 2 x 23.25 x 34.5 + 23.25 x 33 + 2 x 11.5 x 33 + 24 x 90 = 5290.5 sq in, more than a 48 x 96
# sheet (4608): two sheets; the MDF takes one. The birch sheet's price is changed from 84.00 to
# 90.00; MDF stays at 38.00. Four concealed hinges at 3.75 and two hours of assembly at 45.00 make
# the rest: 2 x 90 + 38 + 15 + 90 = 323.00 before the banding.
birch_price='$90.00'
birch_sheets=2
expected_sheets='$218.00'
expected_other='$15.00'
expected_labor='$90.00'
expected_hours='Labor Costs (2.0 hours)'
expected_before_banding=323.00

parts=(
  # description | copies | thickness | width | length | material | banding front-back-left-right
  "Side|2|3/4|23 1/4|34 1/2|Birch|P-0-0-0"
  "Bottom|1|3/4|23 1/4|33|Birch|0-0-0-0"
  "Shelf|2|3/4|11 1/2|33|Birch|P-0-0-0"
  "Drawer side|4|1/2|4|22|MDF|0-0-0-0"
  "Top|1|3/4|24|90|Birch|0-0-0-0"
)
# The lines the parts list shows for them (description to material name, then the banding).
shown_parts=(
  $'Side\t2\t3/4"\t23 1/4"\t34 1/2"\tSheet Good\tBirch Plywood\t0W-1L'
  $'Bottom\t1\t3/4"\t23 1/4"\t33"\tSheet Good\tBirch Plywood\tNone'
  $'Shelf\t2\t3/4"\t11 1/2"\t33"\tSheet Good\tBirch Plywood\t0W-1L'
  $'Drawer side\t4\t1/2"\t4"\t22"\tSheet Good\tMDF\tNone'
  $'Top\t1\t3/4"\t24"\t90"\tSheet Good\tBirch Plywood\tNone'
)
part_count=${#parts[@]}
total_copies=10
# The parts list's Diagram #s column, its last: "TBD" until the layouts are made, then the
# diagrams holding each part's copies, a letter per material and thickness and the sheet's
# number. The optimizer lays the top and both sides on the second birch sheet, the bottom and the
# shelves on the first, the drawer sides on the one MDF sheet.
diagrams_field=13
unoptimized_diagrams=$'TBD\nTBD\nTBD\nTBD\nTBD'
optimized_diagrams=$'A2\nA1\nA1\nB1\nA2'
diagram_name_pattern=$'.*\t[A-Z][0-9]+$'
diagrams_of() { printf '%s\n' "$1" | tail -n +2 | cut -f"$diagrams_field"; }
but_diagrams() { printf '%s\n' "$1" | cut -f"$diagrams_field" --complement; }
# The parts' finished area and perimeter by hand, from the sizes typed.
finished_area=0
finished_perimeter=0
for entry in "${parts[@]}"; do
  IFS='|' read -r _ copies _ width length _ _ <<<"$entry"
  w=$(inches "$width")
  l=$(inches "$length")
  finished_area=$(awk -v a="$finished_area" -v c="$copies" -v w="$w" -v l="$l" 'BEGIN { print a + c * w * l }')
  finished_perimeter=$(awk -v p="$finished_perimeter" -v c="$copies" -v w="$w" -v l="$l" \
    'BEGIN { print p + c * 2 * (w + l) }')
done
project="$home/Projects/kitchen.pkd"
draft="$home/Projects/kitchen-draft.pkd"
mkdir -p "$home/Projects"

step "a first start with a fresh user folder"
start_program
expect_equal "the first title" "$(title_of "$main")" "Untitled - Plankora"
[ -f "$user/Matls.pkm" ] || fail "no materials database after a first start"
shot "first-start"

# The units are those of a new user (inches, with fractions): the session cancelled the setup
# wizard of the first start.

step "the parts typed into the parts list"
tab parts
type_parts
shot "parts-typed"
parts_list=$(copy_list "^$part_count"$'\t')
count=$(($(printf '%s\n' "$parts_list" | wc -l) - 1))
expect_equal "the parts in the list" "$count" "${#parts[@]}"
copies=$(printf '%s\n' "$parts_list" | awk -F'\t' 'NR > 1 { sum += $4 } END { print sum }')
expect_equal "the copies in the list" "$copies" "$total_copies"

step "a draft saved, so that the recent-file list holds more than the project"
menu f a
save_as "$draft"
wait_title "kitchen-draft.pkd - Plankora"
[ -s "$draft" ] || fail "no draft file after the save"

step "an other item and a labor line"
tab other
new_line_by_button 1
type_line 1 230 $'Hardware\tConcealed Hinge\t\t4.00\tEach' 3-7 other_item_keys Hardware Concealed 4
other_list=$(copy_list "^1"$'\t')
shot "other-items"
tab labor
# The list takes the focus on its click line, which is then current: a click there makes the line.
new_line 1
type_line 1 230 $'Assembly\t\t2.00' 3-5 labor_keys Assembly 2
labor_list=$(copy_list "^1"$'\t')
shot "labor"

step "the birch plywood's price changed in the Raw Materials tab"
tab materials
# Birch Plywood is the second sheet good by name; its 3/4" stock is the third line.
select_sheet_good 2
copy_until $'^3/4"\t48"\t96"\t\\$84\\.00\t' stock_line_keys 3 >/dev/null
type_text "90"
keys Return
copy_until $'^3/4"\t48"\t96"\t\\'"$birch_price"$'\t' stock_line_keys 3 "$thickness_x" >/dev/null
shot "birch-price"

step "the layouts made from the Layouts menu, behind the progress dialog"
# The parts list names each part's diagrams once the layouts are made, and the Parts tab makes none
# of its own: what it shows after the menu command is that command's work, not the B.O.M. tab's.
tab parts
expect_equal "the diagrams before the optimization" "$(diagrams_of "$(copy_list "^$part_count"$'\t')")" \
  "$unoptimized_diagrams"
# The run of so small a kitchen may end before a look at the screen catches its dialog: a picture
# is taken when it is seen, and its absence is no fault; the layouts it leaves are checked below.
progress_title='^Layout Optimization Progress'
progress_shot="$shots/$scenario-optimization-progress.png"
watched="$home/optimization-watched"
rm -f "$progress_shot"
(
  for _ in $(seq 200); do
    [ -e "$watched" ] && break
    if [ -n "$(xdotool search --onlyvisible --name "$progress_title" 2>/dev/null || true)" ]; then
      import -window root "$progress_shot"
      break
    fi
    sleep 0.05
  done
) &
watcher=$!
# Layouts > Reoptimize All Unplaced Parts in Project (it has no shortcut key).
menu l z
wait_no_window "$progress_title"
optimized_list=$(copy_until "^$part_count"$'\t'"$diagram_name_pattern" copy_list_without_escape_keys)
wait_no_window "$progress_title"
touch "$watched"
wait "$watcher" || true
[ -f "$progress_shot" ] && echo "   picture: $progress_shot"
shot "optimized"
expect_equal "the diagrams after the optimization" "$(diagrams_of "$optimized_list")" "$optimized_diagrams"
expect_equal "the parts list after the optimization, but for its diagrams" "$(but_diagrams "$optimized_list")" \
  "$(but_diagrams "$parts_list")"

step "the bills of the layouts made"
tab bom
summary=$(copy_bill summary "Cost Summary")
shot "bom-summary"
expect_equal "rough lumber" "$(amount_of "$summary" "Rough Lumber")" '$0.00'
expect_equal "dimensioned lumber" "$(amount_of "$summary" "Dimensioned Lumber")" '$0.00'
expect_equal "sheet goods" "$(amount_of "$summary" "Sheet Goods")" "$expected_sheets"
expect_equal "other items" "$(amount_of "$summary" "Other Items")" "$expected_other"
expect_equal "labor" "$(amount_of "$summary" "$expected_hours")" "$expected_labor"
banding_cost=$(amount_of "$summary" "Edge Banding")
total=$(amount_of "$summary" "Project Total")
expected_total=$(awk -v base="$expected_before_banding" -v banding="${banding_cost//[\$,]/}" \
  'BEGIN { printf "$%.2f", base + banding }')
expect_equal "the project total ($expected_before_banding before the banding of $banding_cost)" "$total" "$expected_total"

sheets=$(copy_bill sheets "Sheet Goods")
shot "bom-sheet-goods"
sheet_lines=$(printf '%s\n' "$sheets" | awk -F'\t' 'NR > 2 { print $1 "|" $2 "|" $7 "|" $10 }')
expect_equal "the sheets bought" "$sheet_lines" $'Birch Plywood|3/4"|'"$birch_sheets"$'|$180.00\nMDF|1/2"|1|$38.00'
banding=$(copy_bill banding "Banding")
shot "bom-banding"
# The banding of the typed edges, by hand: the sides' 2 x 34.5 and the shelves' 2 x 33, 135 in or
# 3.43 m. The letter P bands an edge with the project's primary banding, and a new project names
# none, so the line has no material and costs nothing (the window has no page to choose one yet).
expect_equal "the banding's length" "$(field "$banding" 3 3-4)" $'Metre\t3.43'
other_bill=$(copy_bill other "Other Items")
expect_equal "the hinges' bill" "$(field "$other_bill" 3 2-6)" $'Concealed Hinge\t$3.75\tEach\t4.00\t$15.00'
labor_bill=$(copy_bill labor "Labor")
expect_equal "the assembly's bill" "$(field "$labor_bill" 3 1-4)" $'Assembly\t$45.00\t2.00\t$90.00'

step "the layouts tab shows the diagrams"
tab layouts
# The layouts copy as a picture, only while a diagram is shown.
for _ in $(seq 50); do
  printf '%s' '<nothing copied>' | xclip -selection clipboard -i
  keys ctrl+c
  sleep 0.2
  xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -q '^image/' && break
done
xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -q '^image/' || fail "the Layouts tab shows no diagram to copy"
shot "layouts"

step "a side dragged from the second birch sheet to the first, the drag undone"
# The optimizer lays the top and both sides on the second sheet and the bottom and the shelves on
# the first, which has the room of a side to its right.
first_sheet=$(show_diagram birch 1 $'\tShelf\t')
second_sheet=$(show_diagram birch 2 $'\tTop\t')
expect_equal "the second birch sheet" "$second_sheet" $'Top\t1\nSide\t2'
# Pressed on the first side at the second sheet's bottom left, over the first sheet's thumbnail,
# which shows that sheet, and let go at its free place.
drag_through 383 555 700 480 "$thumbnail_x" "${thumbnail_y[1]}" 465 538
moved=$(diagram_parts "$(copy_until $'\tSide\t1\t' copy_diagram_keys)")
expect_equal "the first birch sheet with the side dragged onto it" "$moved" "$first_sheet"$'\nSide\t1'
expect_equal "the second birch sheet after the drag" "$(show_diagram birch 2 $'\tTop\t')" $'Top\t1\nSide\t1'
shot "dragged"
focus "$main"
keys ctrl+z
expect_equal "the second birch sheet after the undo" "$(show_diagram birch 2 $'\tSide\t2\t')" "$second_sheet"
expect_equal "the first birch sheet after the undo" "$(show_diagram birch 1 $'\tShelf\t')" "$first_sheet"
shot "drag-undone"
# A hand edit keeps the diagrams it touched from the next optimization: both birch sheets are
# pinned now; the bills are those of before.
tab bom
expect_equal "the cost summary after the drag and its undo" "$(copy_bill summary "Cost Summary")" "$summary"

step "the MDF sheet pinned from the layouts window"
tab layouts
expect_equal "the MDF sheet" "$(show_diagram mdf 1 $'\tDrawer side\t')" $'Drawer side\t4'
click "$pin_button_x" "$pin_button_y"
shot "pinned"
tab parts
# Fewer drawer sides than the pinned sheet holds: the program asks first.
refuse_unpinning 4 "pinned-question"
expect_equal "the parts list after the question" "$(copy_list "^$part_count"$'\t')" "$optimized_list"

step "the Reports window"
tab reports
# Parts Summary by hand: every part is a sheet good, none skipped.
parts_report=$(copy_until "^Parts Statistics" copy_report_keys parts)
shot "reports-parts"
expected_parts_line=$(awk -v q="$total_copies" -v a="$finished_area" -v p="$finished_perimeter" \
  'BEGIN { printf "%d\t0\t%.2f ft2\t%.2f ft", q, a / 144, p / 12 }')
expect_equal "the parts report's sheet goods" "$(amount_of_line "$parts_report" "Sheet Goods")" "$expected_parts_line"
expect_equal "the parts report's project total" "$(amount_of_line "$parts_report" "Project Total")" \
  "$expected_parts_line"
# Materials Summary: the parts' area over the three sheets the B.O.M. buys, no padding.
materials_report=$(copy_until "^Summary Materials Statistics" copy_report_keys summary)
shot "reports-materials"
expected_materials=$(awk -v a="$finished_area" -v s=$((birch_sheets + 1)) \
  'BEGIN { printf "%.1f%%\t%.2f ft2", 100 * (1 - a / (s * 48 * 96)), a / 144 }')
expect_equal "the materials report's sheet goods" "$(amount_of_line "$materials_report" "Sheet Goods" | cut -f1-2)" \
  "$expected_materials"
printf '%s\n' "$materials_report" | grep -q '^\* Manually edited diagram\.' ||
  fail "the materials report does not say that a diagram was edited by hand"
# Banding requirements: the two sides' and the two shelves' front edges, longest first, the 3.43 m
# of the B.O.M.'s banding line.
banding_reports=$(copy_until "^Edge-Banding Parts Recap" copy_banding_reports_keys)
shot "reports-banding"
requirements=$(printf '%s\n' "$banding_reports" | sed -n '/^Edge-Banding Requirements/,$p' | tail -n +3 | cut -f2,8)
expect_equal "the banding requirements" "$requirements" $'2\t34 1/2"\n2\t33"'
recap=$(printf '%s\n' "$banding_reports" | sed -n '2,/^$/p' | sed '/^$/d' | tail -n +2 | cut -f3,6,8)
expect_equal "the banding parts recap" "$recap" $'Side\t2\tF\nShelf\t2\tF'
click "$statistics_tab_x" "$pages_tab_y"

step "the report in print preview"
preview=$(open_print_preview)
sleep 1
shot "print-preview"
focus "$preview"
keys Escape
wait_no_window '^Print Preview$'

step "saved"
menu f a
save_as "$project"
wait_title "kitchen.pkd - Plankora"
[ -s "$project" ] || fail "no project file after the save"
shot "saved"

step "ended from the File menu"
menu f x
wait_program_end

step "started again, the project reopened from the recent-file list"
start_program
expect_equal "the title after a new start" "$(title_of "$main")" "Untitled - Plankora"
# The project is the newest of the recent files, the draft the one before.
open_recent 1
wait_title "kitchen.pkd - Plankora"
shot "reopened"

step "the reopened project is the one saved"
tab parts
# Its diagrams are named once the layouts are made again (below).
expect_equal "the parts list after reopening, but for its diagrams" \
  "$(but_diagrams "$(copy_list "^$part_count"$'\t')")" "$(but_diagrams "$optimized_list")"
# The MDF sheet is still pinned.
refuse_unpinning 4 "reopened-pinned-question"
expect_equal "the parts list after the question, but for its diagrams" \
  "$(but_diagrams "$(copy_list "^$part_count"$'\t')")" "$(but_diagrams "$optimized_list")"
tab other
expect_equal "the other items after reopening" "$(copy_list "^1"$'\t')" "$other_list"
tab labor
expect_equal "the labor after reopening" "$(copy_list "^1"$'\t')" "$labor_list"
tab layouts
shot "reopened-layouts"
# Every sheet was pinned: the layouts made again are those saved, their parts on the same diagrams.
tab parts
expect_equal "the parts list with the layouts made again" \
  "$(copy_list "^$part_count"$'\t'"$diagram_name_pattern")" "$optimized_list"
tab bom
expect_equal "the cost summary after reopening" "$(copy_bill summary "Cost Summary")" "$summary"
expect_equal "the sheet goods after reopening" "$(copy_bill sheets "Sheet Goods")" "$sheets"
expect_equal "the banding after reopening" "$(copy_bill banding "Banding")" "$banding"
shot "reopened-bom"

step "the parts list copied into a new project"
tab parts
copy_list "^$part_count"$'\t' >/dev/null
# The copy above is the program's own: its private form goes along with the text.
menu f n
wait_title "Untitled - Plankora"
# The new project's list has the focus; a click on its click line would make a part first.
keys Escape
keys ctrl+v
pasted=$(copy_list "^$part_count"$'\t')
expect_equal "the parts pasted into the new project" "$pasted" "$parts_list"
shot "pasted"
menu f x
# The key goes to the question once it has the focus: sent as soon as the box shows, it could
# reach the main window instead and the question stayed up.
question=$(wait_window '^Plankora$')
focus "$question"
# The pasted parts are the new project's own; they are not kept.
keys alt+n
wait_program_end
