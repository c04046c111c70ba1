// The grid's headers come before Qt's, whose keyword macros they would meet otherwise.
#include "materials_edit/ui/CVendorsDlg.h"

#include "commands/CompoundCommand.h"
#include "materials/CVendor.h"
#include "platform/core/TextEncoding.h"
#include "tests/common/DatabaseTestSupport.h"
#include "tests/common/DialogChecks.h"

#include <gtest/gtest.h>

namespace
{
// Every test starts from three vendors in a database marked clean, so a later change of names or
// of the dirty flag comes from the dialog. DatabaseNames reads the database itself and RowNames
// the dialog's working rows; comparing the two shows whether an edit has been written back yet.
class VendorsDialog : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // The fixture's database comes with its unnamed vendor; the rows here are the test's own.
        database->GetVendorList().clear();
        // The order matters: the tests address rows by index, with the unnamed vendor at 0, Acme
        // Lumber at 1 and Hardwood Yard at 2.
        for (const wchar_t* name : {L"", L"Acme Lumber", L"Hardwood Yard"})
            database->AddVendor(std::make_shared<CVendor>(CString(name)));
        // Comes after the vendors are added, so that the IsDirty checks measure the dialog's work
        // and not this setup.
        database->SetDirty(false);
    }

    // Names as UTF-8, so a failure prints them.
    std::vector<std::string> DatabaseNames() const
    {
        std::vector<std::string> names;
        for (const auto& vendor : database->GetVendorList())
            names.push_back(ToUtf8(vendor->GetDisplayName()));
        return names;
    }
    static std::vector<std::string> RowNames(CVendorsDlg& d)
    {
        std::vector<std::string> names;
        for (const auto& row : d.GetList().GetWorkingRows())
            names.push_back(ToUtf8(row->GetDisplayName()));
        return names;
    }
    // Goes through the cell and its commit as typing would, so the list's own naming rules apply:
    // the name that ends up in the row can differ from the one passed in.
    static void Rename(CVendorsDlg& d, long row, const CString& name)
    {
        d.GetList().SetCellText(row, 0, name);
        d.GetList().EndEditAndCommit();
    }
};
} // namespace

TEST_F(VendorsDialog, ChangesWaitForOkAndThenUndoAsOneStep)
{
    const auto before = DatabaseNames();
    Scripted<CVendorsDlg> dialog;
    dialog.steps = {[&](CVendorsDlg& d) {
                        CString caption;
                        d.GetWindowText(caption);
                        EXPECT_EQ(caption, CString(L"Vendors"));
                        EXPECT_EQ(RowNames(d), before);
                        // Three new rows with names left as they come.
                        for (int i = 0; i < 3; ++i)
                            d.GetList().AddNewRow(d.GetList().GetRowCount());
                        EXPECT_EQ(RowNames(d), (std::vector<std::string>{"", "Acme Lumber", "Hardwood Yard",
                                                                         "New", "New (1)", "New (2)"}));
                        // Another row's name in other letters gets a number; a cleared name keeps the old
                        // one.
                        Rename(d, 1, L"HARDWOOD YARD");
                        Rename(d, 2, L"");
                        // Row 2 still holds "Hardwood Yard" because its empty name was refused, so
                        // the match without regard to case leaves row 1 with the number.
                        EXPECT_EQ(RowNames(d)[1], "HARDWOOD YARD (1)");
                        EXPECT_EQ(RowNames(d)[2], "Hardwood Yard");
                        // The unnamed vendor is a row like any other.
                        Rename(d, 0, L"Walk-in");
                        // Three additions and three renames so far exist in the working rows
                        // alone; neither the database nor the history has seen them.
                        EXPECT_EQ(DatabaseNames(), before);
                        EXPECT_TRUE(GetCmdHistory().GetEntries().empty());
                        // Row 4 is "New (1)": the three original vendors take rows 0 to 2 and
                        // "New" takes row 3.
                        d.GetGrid().GotoCell(0, 4);
                        // Messages posted by the move to the cell must be handled before the
                        // click, so that Delete acts on the new current row.
                        DeliverPostedMessages();
                        Click(d, CVendorsDlg::DeleteId);
                        EXPECT_EQ(RowNames(d).size(), 5u);
                        ExpectLaidOutWell(d, "vendors.png");
                    },
                    // A step of its own, so a stopped check above still closes the dialog.
                    [](CVendorsDlg& d) { Click(d, IDOK); }};
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The names are not renumbered after a deletion: with "New (1)" gone, "New (2)" keeps its
    // number.
    const std::vector<std::string> after = {"Walk-in", "HARDWOOD YARD (1)", "Hardwood Yard", "New",
                                            "New (2)"};
    EXPECT_EQ(DatabaseNames(), after);
    EXPECT_TRUE(database->IsDirty());
    ASSERT_EQ(GetCmdHistory().GetEntries().size(), 1u);
    EXPECT_EQ(GetCmdHistory().GetEntries().back()->GetDescription(), CString(L"Edit Vendors List"));
    GetCmdHistory().Undo();
    EXPECT_EQ(DatabaseNames(), before);
    // Undo brings back the clean state as well as the names.
    EXPECT_FALSE(database->IsDirty());
    GetCmdHistory().Redo();
    EXPECT_EQ(DatabaseNames(), after);
}

TEST_F(VendorsDialog, CancelLeavesTheDatabaseAndTheHistoryAlone)
{
    const auto before = DatabaseNames();
    Scripted<CVendorsDlg> dialog;
    dialog.steps = {[&](CVendorsDlg& d) {
        d.GetList().AddNewRow(0);
        Rename(d, 1, L"Renamed");
        d.GetGrid().GotoCell(0, 2);
        DeliverPostedMessages();
        Click(d, CVendorsDlg::DeleteId);
        // Proves there was pending work to throw away; otherwise the checks after Cancel would
        // pass even if no edit had been taken.
        EXPECT_FALSE(d.GetQueue().empty());
        Click(d, IDCANCEL);
    }};
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(DatabaseNames(), before);
    EXPECT_TRUE(GetCmdHistory().GetEntries().empty());
    EXPECT_FALSE(database->IsDirty());
}

TEST_F(VendorsDialog, DeletingTheLastRowLeavesDeleteDisabledAndAClosedDatabaseRefuses)
{
    // Keeps only the unnamed vendor, so a single deletion empties the grid.
    database->GetVendorList().resize(1);
    bool open = true;
    // The dialog asks this predicate whether the database is open. It captures the flag by
    // reference, so a step can close the database while the dialog is up.
    Scripted<CVendorsDlg> dialog([&open] { return open; });
    dialog.steps = {[&](CVendorsDlg& d) {
        d.GetGrid().GotoCell(0, 0);
        DeliverPostedMessages();
        Click(d, CVendorsDlg::DeleteId);
        EXPECT_TRUE(d.GetList().GetWorkingRows().empty());
        EXPECT_FALSE(d.GetDlgItem(CVendorsDlg::DeleteId)->IsWindowEnabled());
        // Pressing it again with no row does nothing.
        d.GetList().DeleteCurrentRow();
        // The one entry is the first deletion; the second call, made without a row, queued
        // nothing.
        EXPECT_EQ(d.GetQueue().size(), 1u);
        open = false;
        EXPECT_FALSE(d.GetList().CanAddRow());
        EXPECT_FALSE(d.GetList().CanEditCell(0, 0));
        Click(d, IDCANCEL);
    }};
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The deletion was only queued, and Cancel dropped it.
    EXPECT_EQ(database->GetVendorList().size(), 1u);
}
