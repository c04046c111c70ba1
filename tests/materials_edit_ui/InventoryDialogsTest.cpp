/*
 * Opens the two inventory dialogs under a script and checks what they show and what they answer.
 * Each case sets the steps first and then calls DoModal, which runs them while the dialog is open
 * and returns once a step has pressed a button. The first test is about the choices made and
 * whether they count; the second feeds warnings of different kinds and materials to the other
 * dialog and checks which fields appear.
 */
#include "tests/common/DialogChecks.h"

#include "materials_edit/ui/CAdjustInventoryDlg.h"
#include "materials_edit/ui/CInvAdjWarningDlg.h"

#include <gtest/gtest.h>

namespace
{
// Describes a sheet good and leaves hideTrims at its default, which the sheet cases below rely on
// to see the trims. Other materials start from this and change only what differs.
InvAdjWarning SheetWarning(int kind, bool details)
{
    InvAdjWarning w;
    w.kind = kind;
    w.details = details;
    w.materialType = L"Sheet Good";
    w.materialName = L"Birch Plywood";
    w.thickness = L"3/4\"";
    w.width = L"48\"";
    w.length = L"96\"";
    w.tbTrim = L"0\"";
    w.lrTrim = L"0\"";
    w.units = L"Sheets";
    w.nominalThickness = L"";
    w.nominalWidth = L"0\"";
    w.bin = L"A3";
    w.vendor = L"Yard";
    w.markup = L"10%";
    w.tax1 = L"Yes";
    w.tax2 = L"No";
    w.hideNominalThickness = true;
    // The flag decides, not the text: nominalWidth is filled in above and must still stay hidden.
    w.hideNominalWidth = true;
    return w;
}
} // namespace

TEST(AdjustInventoryDialog, OpensOnReduceAndBestMatchAndAnswersTheChoiceOnOk)
{
    // The first three members are the controls to click, in that order; the last two are the
    // answers expected once the dialog is closed.
    struct Case
    {
        int direction;
        int matching;
        int button;
        bool increase;
        bool exact;
    };
    // The last case picks Increase and exact matches but cancels, and expects false for both:
    // choices count only after OK.
    const Case cases[] = {
        {CAdjustInventoryDlg::ReduceId, CAdjustInventoryDlg::BestMatchId, IDOK, false, false},
        {CAdjustInventoryDlg::IncreaseId, CAdjustInventoryDlg::ExactMatchId, IDOK, true, true},
        {CAdjustInventoryDlg::ReduceId, CAdjustInventoryDlg::ExactMatchId, IDOK, false, true},
        {CAdjustInventoryDlg::IncreaseId, CAdjustInventoryDlg::ExactMatchId, IDCANCEL, false, false},
    };
    // Every case opens the dialog in the same state, so one picture is enough. It is taken before
    // the clicks change anything.
    bool pictured = false;
    for (const Case& c : cases)
    {
        Scripted<CAdjustInventoryDlg> dialog;
        // The steps capture the loop's variables by reference, which works because DoModal runs
        // them before this round of the loop ends.
        dialog.steps = {[&](auto& d) {
            CString caption;
            d.GetWindowText(caption);
            EXPECT_EQ(caption, CString(L"Adjust Inventory Levels"));
            // Read before the first click, so these are the choices the dialog opens with.
            EXPECT_EQ(d.IsDlgButtonChecked(CAdjustInventoryDlg::ReduceId), BST_CHECKED);
            EXPECT_EQ(d.IsDlgButtonChecked(CAdjustInventoryDlg::BestMatchId), BST_CHECKED);
            EXPECT_EQ(TextOf(d, CAdjustInventoryDlg::ExactMatchId),
                      CString(L"Find exact matches only, and tell me if there is no match."));
            if (!pictured)
            {
                ExpectLaidOutWell(d, "adjust-inventory.png");
                pictured = true;
            }
            Click(d, c.direction);
            Click(d, c.matching);
            Click(d, c.button);
        }};
        EXPECT_EQ(dialog.DoModal(), c.button);
        EXPECT_EQ(dialog.IsIncrease(), c.increase);
        EXPECT_EQ(dialog.IsExactMatch(), c.exact);
    }
}

TEST(InventoryWarningDialog, ShowsWhatItsKindAndItemCallFor)
{
    // Splits the expected visibility into independent parts, because Cancel, the details, the
    // trims and the two nominal sizes each follow a different part of the warning.
    struct Case
    {
        const char* picture;
        InvAdjWarning warning;
        bool cancelShown;
        bool detailsShown;
        bool trimsShown;
        bool nominalWidthShown;
        bool nominalThicknessShown;
    };
    // Rough lumber has no trims and no nominal width to show; the width's flag is already set by
    // SheetWarning.
    InvAdjWarning rough = SheetWarning(InvAdjWarning::WillBeAdded, true);
    rough.materialType = L"Rough Lumber";
    rough.hideTrims = true;
    rough.hideNominalThickness = false;
    rough.nominalThickness = L"5/4";
    // Combines the insufficient kind with details, which shows that the details follow their own
    // flag and not the kind.
    InvAdjWarning board = SheetWarning(InvAdjWarning::Insufficient, true);
    board.materialType = L"Dimensioned Lumber";
    board.hideNominalThickness = false;
    board.hideNominalWidth = false;
    board.nominalThickness = L"4/4";
    board.nominalWidth = L"6\"";
    // Cancel is expected just for the two WillBeAdded warnings. An insufficient stock is only
    // reported, so there is nothing to call off.
    const Case cases[] = {
        {"warning-added-sheet.png", SheetWarning(InvAdjWarning::WillBeAdded, true), true, true, true, false,
         false},
        {"warning-short-sheet.png", SheetWarning(InvAdjWarning::Insufficient, false), false, false, true,
         false, false},
        {"warning-added-rough.png", rough, true, true, false, false, true},
        {"warning-short-board.png", board, false, true, true, true, true},
    };
    for (const Case& c : cases)
    {
        Scripted<CInvAdjWarningDlg> dialog(c.warning);
        dialog.steps = {[&](auto& d) {
            CString caption;
            d.GetWindowText(caption);
            EXPECT_EQ(caption, CString(L"Inventory Adjustment Warning")) << c.picture;
            EXPECT_EQ(TextOf(d, CInvAdjWarningDlg::MessageId),
                      CString(c.warning.kind == 0
                                  ? L"There is no entry in the current Raw Materials database for "
                                    L"the following item. It will be added for you."
                                  : L"There is insufficient inventory available for the following "
                                    L"item. No inventory adjustment has been made."))
                << c.picture;
            EXPECT_EQ(TextOf(d, CInvAdjWarningDlg::MaterialNameId), c.warning.materialName);
            EXPECT_EQ(IsShown(d, IDCANCEL), c.cancelShown) << c.picture;
            // The closing text goes with Cancel: both are shown or both are hidden.
            EXPECT_EQ(IsShown(d, CInvAdjWarningDlg::ClosingId), c.cancelShown) << c.picture;
            for (int id : {CInvAdjWarningDlg::BinId, CInvAdjWarningDlg::VendorId, CInvAdjWarningDlg::MarkupId,
                           CInvAdjWarningDlg::Tax1Id, CInvAdjWarningDlg::Tax2Id})
                EXPECT_EQ(IsShown(d, id), c.detailsShown) << c.picture << ' ' << id;
            // One trim is checked by its value and the other by its label, so a half-hidden pair
            // of label and value has a chance to show up. The nominal width and thickness below
            // are split the same way.
            EXPECT_EQ(IsShown(d, CInvAdjWarningDlg::TBTrimId), c.trimsShown) << c.picture;
            EXPECT_EQ(IsShown(d, CInvAdjWarningDlg::LRTrimLabelId), c.trimsShown) << c.picture;
            EXPECT_EQ(IsShown(d, CInvAdjWarningDlg::NominalWidthId), c.nominalWidthShown) << c.picture;
            EXPECT_EQ(IsShown(d, CInvAdjWarningDlg::NominalThicknessLabelId), c.nominalThicknessShown)
                << c.picture;
            // The text is read only where the field is on show; Yes is what SheetWarning put in
            // tax1.
            if (c.detailsShown)
            {
                EXPECT_EQ(TextOf(d, CInvAdjWarningDlg::Tax1Id), CString(L"Yes"));
            }
            ExpectLaidOutWell(d, c.picture);
            // Cancel is pressed wherever it is offered, otherwise OK, and DoModal must return that
            // same button.
            Click(d, c.cancelShown ? IDCANCEL : IDOK);
        }};
        EXPECT_EQ(dialog.DoModal(), c.cancelShown ? IDCANCEL : IDOK) << c.picture;
    }
}
