# Two PCs of one shop, two programs side by side on one display, each with a home folder of its
# own, share the raw materials through one master in a shared folder. Sourced by
# WholeRoadWindowTest.sh.
#
# By hand: B's project is two 3/4" birch panels of 30" x 60". Two such panels never share a
# 48" x 96" sheet (across the sheet's 48" only the 30" side fits, and 60" + 60" is more than its
# 96"): two sheets, 2 x $84.00 = $168.00 before the price changes, 2 x $91.50 = $183.00 after.
old_price=84.00
new_price=91.50
# B's own price, before it shares.
own_price=70.00
sheets_needed=2
refused=$'The shared materials file cannot be checked out for editing because\nit is already checked out by another user.'
replaced=$'Your local raw materials file will be replaced by\na copy of the existing shared file.'
panels=$'Panel\t2\t3/4"\t30"\t60"\tSheet Good\tBirch Plywood\tNone'

sheet_goods_cost() { awk -v n="$sheets_needed" -v p="$1" 'BEGIN { printf "$%.2f", n * p }'; }
# The Sheet Goods bill's line of the birch at the price given: its name, thickness, unit cost, the
# sheets and their cost.
sheets_line() { printf 'Birch Plywood\t3/4"\t$%s\t%s\t%s' "$1" "$sheets_needed" "$(sheet_goods_cost "$1")"; }
# The Cost Summary's line of the sheet goods at the price given, as a pattern.
sheet_goods_pattern() { printf '%s' $'^Sheet Goods\t\\'"$(sheet_goods_cost "$1")"$'(\t|$)'; }

# B's window stands to the right of A's, each with room for itself.
window_gap=32
add_pc a 0
add_pc b $((1024 + window_gap))
new_folder network
master="$network/master.pkm"
record="$network/master.cko"

# The master's bytes as they are now ("missing" when there is no master).
master_state() {
  if [ -e "$master" ]; then md5sum <"$master" | cut -c1-32; else echo missing; fi
}
expect_master() {
  expect_equal "the master $1" "$(master_state)" "$2"
}

# Every state the master passes through, each written down once as it is seen: a reader of the
# shared folder at any moment meets the old file or the new one, never none or a part of one.
watched_master="$home/master-states"
watch_master() {
  local last="" now
  while [ -d "$network" ] && [ ! -e "$watched_master.stop" ]; do
    now=$(master_state)
    if [ "$now" != "$last" ]; then
      echo "$now" >>"$watched_master"
      last="$now"
    fi
    sleep 0.02
  done
}

step "PC A: a first start, the raw materials shared through a master in the shared folder"
use_pc a
start_program
shot "a-first-start"
set_up_sharing "$network" "Robin"
answer=$(wait_window '^Plankora$')
shot "a-master-created"
expect_equal "A's message on sharing" "$(message_text "$answer")" "The shared raw materials file was successfully created."
focus "$answer"
keys Return
wait_no_window '^Plankora$'
[ -s "$master" ] || fail "no master in the shared folder"
cmp -s "$master" "$user/Matls.pkm" || fail "the master is not A's database"
created=$(master_state)
watch_master &
watcher=$!

step "PC B: a first start beside A, a price of its own before it shares"
use_pc b
start_program
[ "$(xdotool getwindowgeometry "$main" | sed -n 's/^ *Position: \([0-9]*\),.*/\1/p')" = "$origin_x" ] ||
  fail "B's window did not move beside A's"
# Not yet shared, B's raw materials are B's own to change: the cost's editor opens on the first key.
type_birch_cost "$old_price" "${own_price:0:1}"
type_text "${own_price:1}"
keys Return Escape
copy_until "$(birch_stock_pattern "$own_price")" stock_line_keys 3 "$thickness_x" >/dev/null

step "PC B: the same shared folder, B's database replaced by the master"
set_up_sharing "$network" "Dana"
answer=$(wait_window '^Plankora$')
shot "b-replace-local"
expect_equal "B's question on sharing" "$(message_text "$answer")" "$replaced"
focus "$answer"
# Return is the question's OK.
keys Return
wait_no_window '^Plankora$'
expect_master "after B joined" "$created"
cmp -s "$master" "$user/Matls.pkm" || fail "B's database is not the master"
select_sheet_good 2
copy_until "$(birch_stock_pattern "$old_price")" stock_line_keys 3 "$thickness_x" >/dev/null
shot "b-shared-price"

step "PC B: two birch panels, their bill at the old price"
tab parts
# Back from the Raw Materials tab the list has the focus and its click line is the current line;
# a click there makes the line all the same.
new_line 1
type_line 1 300 "$panels" 3-9,11 part_keys "Panel" 2 3/4 30 60 Birch 0-0-0-0
tab bom
summary=$(copy_until "$(sheet_goods_pattern "$old_price")" copy_bill_keys summary)
shot "b-bom-old-price"
expect_equal "B's sheet goods at the old price" "$(amount_of "$summary" "Sheet Goods")" "$(sheet_goods_cost "$old_price")"
sheets=$(copy_bill sheets "Sheet Goods")
expect_equal "B's birch sheets" "$(field "$sheets" 3 1,2,5,7,10)" "$(sheets_line "$old_price")"

step "PC A: the birch price changed in the Raw Materials tab, the master checked out for it"
use_pc a
type_birch_cost "$old_price" 9
question=$(wait_window '^Checkout Required$')
shot "a-checkout-required"
focus "$question"
keys Return
wait_no_window '^Checkout Required$'
wait_file "$record" "A's edit did not check the master out"
held=$(md5sum <"$record")
expect_master "while A has it checked out" "$created"
# The cost's editor is open: the new cost, then the row is done.
keys ctrl+a
type_text "$new_price"
keys Return Escape
copy_until "$(birch_stock_pattern "$new_price")" stock_line_keys 3 "$thickness_x" >/dev/null
shot "a-new-price"
expect_master "after A's edit, before its check-in" "$created"

step "PC B: the same edit refused, the master checked out by A"
use_pc b
type_birch_cost "$old_price" 9
# Until B's watch of the shared folder has seen A's check-out, B asks to check out first and then
# finds it taken; after, it refuses at once. Either way the same refusal.
answer=$(wait_window '^(Checkout Required|Plankora)$')
if [ "$(title_of "$answer")" = "Checkout Required" ]; then
  shot "b-checkout-required"
  focus "$answer"
  keys Return
  wait_no_window '^Checkout Required$'
  answer=$(wait_window '^Plankora$')
fi
shot "b-refused"
expect_equal "B's refusal" "$(message_text "$answer")" "$refused"
focus "$answer"
keys Return
wait_no_window '^Plankora$'
focus "$main"
keys Escape
copy_until "$(birch_stock_pattern "$old_price")" stock_line_keys 3 "$thickness_x" >/dev/null
expect_equal "A's check-out record after B's refusal" "$(md5sum <"$record")" "$held"
expect_master "after B's refusal" "$created"

step "PC A: ended from the File menu, its edit checked in"
use_pc a
menu f x
wait_program_end
[ ! -e "$record" ] || fail "the master is still checked out after A ended"
cmp -s "$master" "$user/Matls.pkm" || fail "the master is not A's database after A's check-in"
checked_in=$(master_state)
[ "$checked_in" != "$created" ] || fail "A's edit did not reach the master"
shot "a-ended"

step "PC B: Get Latest Revisions, once B's watch has seen the master change"
use_pc b
# The command is there once B's watch of the shared folder, which looks once a minute, has seen
# the new master: until then its menu line is greyed and the menu stays open.
got=""
for _ in $(seq 60); do
  menu m s l
  for _ in $(seq 10); do
    [ "$(window_count_of_program)" -le 1 ] && break
    sleep 0.1
  done
  if [ "$(window_count_of_program)" -le 1 ]; then
    got=1
    break
  fi
  keys Escape Escape
  wait_program_windows no-more 1
  sleep 2
done
[ -n "$got" ] || fail "Get Latest Revisions never came on in B's Materials menu"
for _ in $(seq "$patience"); do
  cmp -s "$master" "$user/Matls.pkm" && break
  sleep 0.1
done
cmp -s "$master" "$user/Matls.pkm" || fail "B's database is not the master after Get Latest Revisions"
expect_master "after B's Get Latest Revisions" "$checked_in"
# The reloaded database shows no material until one is chosen.
select_sheet_good 2
copy_until "$(birch_stock_pattern "$new_price")" stock_line_keys 3 "$thickness_x" >/dev/null
shot "b-latest"

step "PC B: the bill at the new price"
tab bom
summary=$(copy_until "$(sheet_goods_pattern "$new_price")" copy_bill_keys summary)
shot "b-bom-new-price"
sheets=$(copy_bill sheets "Sheet Goods")
expect_equal "B's birch sheets at the new price" "$(field "$sheets" 3 1,2,5,7,10)" "$(sheets_line "$new_price")"

step "PC B: ended, its project not kept"
menu f x
question=$(wait_window '^Plankora$')
focus "$question"
keys alt+n
wait_program_end
expect_master "after B ended" "$checked_in"

touch "$watched_master.stop"
wait "$watcher"
expect_equal "the master's states as the shared folder showed them" "$(cat "$watched_master")" \
  "$created"$'\n'"$checked_in"
