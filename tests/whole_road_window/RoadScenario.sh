# The road: a small kitchen made, priced, laid out, costed, saved and reopened. Sourced by
# WholeRoadWindowTest.sh.
#
# The kitchen by hand, from the default database: one base cabinet's two sides, bottom and two
# shelves of 3/4" birch plywood, four drawer sides of 1/2" MDF. The birch parts take 2 x 23.25 x
# 34.5 + 23.25 x 33 + 2 x 11.5 x 33 = 3130.5 sq in of a 48 x 96 sheet (4608), in two strips across
# it (34.5 and 33 long), so one sheet; the MDF takes one sheet. The birch sheet's price is changed
# from 84.00 to 90.00; MDF stays at 38.00. Four concealed hinges at 3.75 and two hours of assembly
# at 45.00 make the rest: 90 + 38 + 15 + 90 = 233.00 before the banding.
birch_price='$90.00'
expected_sheets='$128.00'
expected_other='$15.00'
expected_labor='$90.00'
expected_hours='Labor Costs (2.0 hours)'
expected_before_banding=233.00

parts=(
  # description | copies | thickness | width | length | material | banding back-front-left-right
  "Side|2|3/4|23 1/4|34 1/2|Birch|P-0-0-0"
  "Bottom|1|3/4|23 1/4|33|Birch|0-0-0-0"
  "Shelf|2|3/4|11 1/2|33|Birch|P-0-0-0"
  "Drawer side|4|1/2|4|22|MDF|0-0-0-0"
)
# The lines the parts list shows for them (description to material name, then the banding).
shown_parts=(
  $'Side\t2\t3/4"\t23 1/4"\t34 1/2"\tSheet Good\tBirch Plywood\t0W-1L'
  $'Bottom\t1\t3/4"\t23 1/4"\t33"\tSheet Good\tBirch Plywood\tNone'
  $'Shelf\t2\t3/4"\t11 1/2"\t33"\tSheet Good\tBirch Plywood\t0W-1L'
  $'Drawer side\t4\t1/2"\t4"\t22"\tSheet Good\tMDF\tNone'
)
total_copies=9
project="$home/Projects/kitchen.pkd"
mkdir -p "$home/Projects"

step "a first start with a fresh user folder"
start_program
expect_equal "the first title" "$(title_of "$main")" "Untitled - Plankora"
[ -f "$user/Matls.pkm" ] || fail "no materials database after a first start"
shot "first-start"

# The units are those of a new user (inches, with fractions): the window has no way to change
# them yet, the General Preferences command being off.

step "the parts typed into the parts list"
tab parts
for i in "${!parts[@]}"; do
  IFS='|' read -r description copies thickness width length material banding <<<"${parts[$i]}"
  new_line $((i + 1))
  type_line $((i + 1)) 300 "${shown_parts[$i]}" 3-9,11 \
    part_keys "$description" "$copies" "$thickness" "$width" "$length" "$material" "$banding"
done
shot "parts-typed"
parts_list=$(copy_list "^4"$'\t')
count=$(($(printf '%s\n' "$parts_list" | wc -l) - 1))
expect_equal "the parts in the list" "$count" "${#parts[@]}"
copies=$(printf '%s\n' "$parts_list" | awk -F'\t' 'NR > 1 { sum += $4 } END { print sum }')
expect_equal "the copies in the list" "$copies" "$total_copies"
