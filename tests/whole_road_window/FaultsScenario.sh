# The window system's fault cases on one short project: a second start, the close question
# answered Cancel, a save where nothing can be written, a damaged project from the recent-file
# list, the shared raw-materials master checked out by another user. Sourced by
# WholeRoadWindowTest.sh.
panel=$'Panel\t1\t3/4"\t12"\t24"\tSheet Good\tBirch Plywood\tNone'

step "a first start"
start_program
log="$user/pkr_session.log"
[ -f "$log" ] || fail "no session log"

step "a second start while one runs ends by itself, silently"
before=$(md5sum <"$log")
status=0
timeout 60 "$program" >"$home/second.out" 2>&1 || status=$?
expect_equal "the second start's exit status" "$status" 0
[ ! -s "$home/second.out" ] || fail "the second start said: $(cat "$home/second.out")"
expect_equal "the running one's log" "$(md5sum <"$log")" "$before"
expect_equal "the main windows" "$(window_count ' - Plankora$')" 1

step "a part typed, the close question answered Cancel"
new_line 1
type_line 1 300 "$panel" 3-9,11 part_keys "Panel" 1 3/4 12 24 Birch 0-0-0-0
menu f x
wait_window '^Plankora$' >/dev/null
shot "close-question"
# Escape is the question's Cancel.
keys Escape
wait_no_window '^Plankora$'
kill -0 "$running" 2>/dev/null || fail "the program ended though the close question was cancelled"
expect_equal "the title after the cancel" "$(title_of "$main")" "Untitled - Plankora"
expect_equal "the part after the cancel" "$(copy_list "^1"$'\t' | sed -n 2p | cut -f3-9,11)" "$panel"

step "a save into a folder that cannot be written"
locked="$home/Locked"
mkdir "$locked"
# The superuser writes where the permissions say no; an immutable folder refuses even it.
if [ "$(id -u)" -eq 0 ]; then
  chattr +i "$locked" || fail "the folder could not be made unwritable"
else
  chmod a-w "$locked"
fi
focus "$main"
keys ctrl+s
save_as "$locked/panel.pkd"
wait_window '^Plankora$' >/dev/null
shot "save-refused"
keys Return
wait_no_window '^Plankora$'
[ ! -e "$locked/panel.pkd" ] || fail "a file was written into the unwritable folder"
[ -z "$(ls -A "$locked")" ] || fail "the refused save left $(ls -A "$locked") behind"
expect_equal "the title after the refused save" "$(title_of "$main")" "Untitled - Plankora"
kill -0 "$running" 2>/dev/null || fail "the program ended on the refused save"

step "saved where it can be, ended"
project="$home/Projects/panel.pkd"
mkdir -p "$home/Projects"
focus "$main"
keys ctrl+s
save_as "$project"
wait_title "panel.pkd - Plankora"
menu f x
wait_program_end

step "the project damaged, opened from the recent-file list"
size=$(stat -c %s "$project")
# The file's first half, then bytes that are no project.
head -c $((size / 2)) "$project" >"$home/half"
printf 'not a project\0\377\376' >>"$home/half"
mv "$home/half" "$project"
start_program
open_recent 1
wait_window '^Plankora$' >/dev/null
shot "damaged-refused"
keys Return
wait_no_window '^Plankora$'
kill -0 "$running" 2>/dev/null || fail "the program ended on the damaged project"
expect_equal "the title after the damaged project" "$(title_of "$main")" "Untitled - Plankora"
# The empty project stays: its list has only the click line, which copies nothing.
tab other
tab parts
shot "after-damaged"
menu f x
wait_program_end
grep -q "panel.pkd" "$home/.config/Fernhollow Works/plankora.ini" &&
  fail "the damaged project is still in the recent-file list"

step "the raw materials shared through a master in a network folder"
network="$home/Network"
mkdir "$network"
start_program
set_up_sharing "$network" "Robin"
# The master is made from this user's database, and the program says so.
created=$(wait_window '^Plankora$')
shot "master-created"
focus "$created"
keys Return
wait_no_window '^Plankora$'
[ -s "$network/master.pkm" ] || fail "no master in the network folder"

step "the master checked out by another user meanwhile: an edit of raw materials is refused"
# The price typed: the program first asks to check the master out for this edit.
type_birch_cost 84.00 9
question=$(wait_window '^Checkout Required$')
shot "checkout-required"
# Another user's program checks the master out while the question is up: its check-out record
# beside the master. Written only now, so that the program's watch of the shared folder cannot
# have seen it before the question, whenever its rounds fall.
python3 "$here/WriteCheckout.py" "$network/master.cko" "Dana" "{0D1C2B3A-4F5E-6D7C-8B9A-0F1E2D3C4B5A}"
record=$(md5sum <"$network/master.cko")
focus "$question"
keys Return
refusal=$(wait_window '^Plankora$')
shot "checked-out-by-another"
expect_equal "the refusal" "$(message_text "$refusal")" \
  $'The shared materials file cannot be checked out for editing because\nit is already checked out by another user.'
focus "$refusal"
keys Return
wait_no_window '^Plankora$'
keys Escape
copy_until "$(birch_stock_pattern 84.00)" stock_line_keys 3 "$thickness_x" >/dev/null
expect_equal "the other user's check-out record" "$(md5sum <"$network/master.cko")" "$record"
expect_equal "the master after the refused edit" "$(cmp -s "$network/master.pkm" "$user/Matls.pkm" && echo same)" same
menu f x
wait_program_end

step "this user's own edit of the shared raw materials, checked in as the program ends"
# The other user's check-out is over: their record is gone.
rm -f "$network/master.cko"
before=$(md5sum <"$network/master.pkm")
start_program
type_birch_cost 84.00 9
question=$(wait_window '^Checkout Required$')
focus "$question"
keys Return
wait_no_window '^Checkout Required$'
wait_file "$network/master.cko" "the edit did not check the master out"
expect_equal "the master while it is checked out" "$(md5sum <"$network/master.pkm")" "$before"
# The cost's editor is open: the new cost, then the row is done.
keys ctrl+a
type_text "91.50"
keys Return Escape
shot "checked-out-edit"
menu f x
wait_program_end
[ ! -e "$network/master.cko" ] || fail "the master is still checked out after the program ended"
expect_equal "the master after the exit" "$(cmp -s "$network/master.pkm" "$user/Matls.pkm" && echo same)" same
[ "$(md5sum <"$network/master.pkm")" != "$before" ] || fail "the edit did not reach the master"
