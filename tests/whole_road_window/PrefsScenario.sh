# A metric shop's first start: the setup wizard chooses millimetres, a part typed in millimetres
# shows in millimetres in the parts list, on its layout diagram and in the bill of materials.
# Sourced by WholeRoadWindowTest.sh.

step "a first start shows the setup wizard over the main window"
keep_setup_wizard=1 start_program
answer_setup_wizard_in_millimetres

step "a part typed in millimetres"
tab parts
new_line 1
type_line 1 300 $'Panel\t1\t19.0mm\t450.0mm\t600.0mm\tSheet Good\tBirch Plywood\tNone' 3-9,11 \
  part_keys "Panel" "1" "19" "450" "600" "Birch" "0-0-0-0"
keys Escape Home
shot "metric-part"

step "the layouts made, the diagram and the bill in millimetres"
menu l z
wait_no_window '^Layout Optimization Progress'
tab layouts
click "$layout_node_x" "${layout_node_y[birch]}"
click "$thumbnail_x" "${thumbnail_y[1]}"
diagram=$(copy_until '450\.0mm' copy_diagram_keys)
shot "metric-layout"
printf '%s\n' "$diagram" | grep -q '600\.0mm' || fail "the diagram's take-off shows no 600.0mm:
$diagram"
tab bom
sheets=$(copy_bill sheets "Sheet Goods")
shot "metric-bom"
# The part is cut from the database's 3/4" birch sheet of 48" x 96", now shown in millimetres.
printf '%s\n' "$sheets" | grep -q $'^Birch Plywood\t19\.1mm\t1219\.2mm\t2438\.4mm\t' || fail "the sheet goods bill is not in millimetres:
$sheets"

step "the program closed, the project not kept"
menu f x
question=$(wait_window '^Plankora$')
focus "$question"
keys alt+n
wait_program_end
