#!/usr/bin/env bash
# A shop's day through the real program's windows, as a person does it with keyboard and mouse:
#
#   WholeRoadWindowTest.sh road|faults|editors|first-minute|prefs|two-pcs|day PROGRAM PICTURES-FOLDER
#
# road: a small kitchen typed into the parts list, a hinge and an hour count added, a draft
# saved, a sheet good's price changed in the Raw Materials tab, the layouts made from the Layouts
# menu behind the progress dialog, the bills checked against figures worked out by hand, a part
# dragged to another sheet in the layouts window and the drag undone, a sheet pinned there, the
# Reports window's reports checked against the hand figures, saved, the program ended and started
# again, the project reopened from the recent-file list and found the same (its sheet still
# pinned), its parts pasted into a new project.
# faults: a second start while one runs, the close question answered Cancel, a save into a folder
# that cannot be written, a damaged project opened from the recent-file list, the raw materials
# shared through a master that another user checks out (the record beside the master written
# here, as that user's program writes it): an edit is refused.
# editors: three parts' thickness changed in the Group Edit dialog and their front edge banded in
# the part details panel, both undone.
# first-minute: what a new user meets first: every tool bar button at the first run's size, a
# refused text kept in its editor, the message about it in front of the main window, a part's
# material picked from its list (its type list's separator no choice), a file's columns mapped in
# the Parts Import Wizard by mouse and keyboard, a typed value widening its column, the main tabs
# by the keyboard from inside the Layouts panes.
# prefs: a metric shop's first start, the setup wizard choosing millimetres.
# day: a metric shop's whole day in one session: the setup wizard and a font in the preferences,
# three parts edited together and undone, the layouts, the price with a profit and a tax, the
# document, the labels and the proposal printed to PDF files and read back, the manual's page of
# the Layouts window, a refused name, a damaged project.
# two-pcs: two PCs' programs side by side share the raw materials through one master: one checks
# it out and changes a price, the other is refused the edit, the first ends and checks in, the
# other gets the latest revisions and its bill shows the new price.
#
# What is on the screen is read back through the program's own Copy (the lists and bills copy as
# tab-separated text) and the window titles; a picture of every main step is left in the folder.
set -euo pipefail
scenario="$1"
program="$2"
shots="$3"
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=Session.sh
source "$here/Session.sh"
# shellcheck source=MainWindow.sh
source "$here/MainWindow.sh"

rm -f "$shots/$scenario"-*.png
# Two PCs' windows stand side by side.
if [ "$scenario" = two-pcs ]; then begin_session 2080x800; else begin_session; fi
case "$scenario" in
  road)
    # shellcheck source=RoadScenario.sh
    source "$here/RoadScenario.sh"
    ;;
  faults)
    # shellcheck source=FaultsScenario.sh
    source "$here/FaultsScenario.sh"
    ;;
  editors)
    # shellcheck source=EditorsScenario.sh
    source "$here/EditorsScenario.sh"
    ;;
  first-minute)
    # shellcheck source=FirstMinuteScenario.sh
    source "$here/FirstMinuteScenario.sh"
    ;;
  prefs)
    # shellcheck source=PrefsScenario.sh
    source "$here/PrefsScenario.sh"
    ;;
  two-pcs)
    # shellcheck source=TwoPcsScenario.sh
    source "$here/TwoPcsScenario.sh"
    ;;
  day)
    # shellcheck source=DayScenario.sh
    source "$here/DayScenario.sh"
    ;;
  *) fail "no scenario \"$scenario\"" ;;
esac
echo "the $scenario session passed; its pictures are in $shots"
