# The part editors: three parts typed into the parts list, their thickness changed at once in the
# Group Edit dialog, their front edge banded at once in the part details panel, and both edits
# undone, each in one step. Sourced by WholeRoadWindowTest.sh.
parts=(
  # description | copies | thickness | width | length | material | banding front-back-left-right
  "Side|2|3/4|23 1/4|34 1/2|Birch|0-0-0-0"
  "Shelf|1|3/4|11 1/2|33|Birch|0-0-0-0"
  "Door|1|3/4|15|30|Birch|0-0-0-0"
)
shown_parts=(
  $'Side\t2\t3/4"\t23 1/4"\t34 1/2"\tSheet Good\tBirch Plywood\tNone'
  $'Shelf\t1\t3/4"\t11 1/2"\t33"\tSheet Good\tBirch Plywood\tNone'
  $'Door\t1\t3/4"\t15"\t30"\tSheet Good\tBirch Plywood\tNone'
)
part_count=${#parts[@]}
# The columns of the copied list: thickness, and the banding.
thickness_field=5
banding_field=11
column_of() { printf '%s\n' "$1" | tail -n +2 | cut -f"$2" | sort -u | tr '\n' ' ' | sed 's/ $//'; }

# The part details panel along the bottom of the parts list, from the main window's top left: the
# banding picture's front edge and the banding page's Apply button.
picture_front_x=180
picture_front_y=557
apply_x=636
apply_y=649

step "a first start and three parts typed into the parts list"
start_program
tab parts
type_parts

step "the three parts selected and their thickness changed in the Group Edit dialog"
dialog=$(group_edit_all_parts)
shot "group-edit"
# The focus starts on the Sub-Assembly list; six Tabs reach Thickness past Description, <Info>,
# Material Type, Material Name and Copies.
keys Tab Tab Tab Tab Tab Tab
type_text "1"
keys Tab
sleep 0.2
shot "group-edit-typed"
keys Return
wait_no_window '^Group Edit$'
edited=$(copy_until "^$part_count"$'\t'".*"$'\t1"\t' copy_list_keys)
expect_equal "the thickness after Group Edit" "$(column_of "$edited" "$thickness_field")" '1"'
shot "group-edit-done"

step "the part details panel shown and the front edge banded on the three parts"
menu v p
sleep 1
copy_list "^$part_count"$'\t' >/dev/null
sleep 0.5
shot "part-details-panel"
click "$picture_front_x" "$picture_front_y"
sleep 0.5
shot "part-details-front-edge"
click "$apply_x" "$apply_y"
banded=$(copy_until "^$part_count"$'\t'".*"$'\t1"\t' copy_list_keys)
banding=$(column_of "$banded" "$banding_field")
[ "$banding" != "None" ] && [ "${banding// /}" = "$banding" ] ||
  fail "the banding after Apply reads \"$banding\", not one banding on every part"
shot "part-details-applied"

step "Undo takes back the banding, then the thickness, each in one step"
focus "$main"
keys ctrl+z
undone=$(copy_until "^$part_count"$'\t'".*"$'\tNone\t' copy_list_keys)
expect_equal "the banding after one Undo" "$(column_of "$undone" "$banding_field")" "None"
expect_equal "the thickness after one Undo" "$(column_of "$undone" "$thickness_field")" '1"'
keys Escape ctrl+z
undone=$(copy_until "^$part_count"$'\t'".*"$'\t3/4"\t' copy_list_keys)
expect_equal "the thickness after two Undos" "$(column_of "$undone" "$thickness_field")" '3/4"'
shot "undone"
