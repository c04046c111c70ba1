// The grid's headers come before Qt's, whose keyword macros they would meet otherwise.
#include "materials_edit/ui/CNomSizesDlg.h"

#include "commands/CompoundCommand.h"
#include "document/GeneralSettingsEditCmd.h"
#include "foundation/DimensionDisplayFormat.h"
#include "foundation/PreferenceIds.h"
#include "materials/CNSCommands.h"
#include "materials/CNominalSize.h"
#include "platform/core/TextEncoding.h"
#include "tests/common/DatabaseTestSupport.h"
#include "tests/common/DialogChecks.h"
#include "tests/common/FoundationTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// The name in quarters is handed in and may disagree with the nominal size, while the
// mixed-fraction name is formed from that size.
std::shared_ptr<CNominalSize> Size(double actual, double nominal, const wchar_t* quarters)
{
    auto size = std::make_shared<CNominalSize>();
    size->SetActualThickness(CDimension::FromInches(actual));
    size->SetNominalThickness(CDimension::FromInches(nominal));
    size->SetPureFractionName(quarters);
    size->SetMixedFractionName(CDimension::FromInches(nominal).Format(1));
    return size;
}

// A command of the project's that was in the history before the dialog opened.
class EarlierStep : public CommandBase
{
public:
    EarlierStep() : CommandBase(0, 0, 0, 0) {}
    CString GetDescription() const override { return L"Earlier"; }
    void Do() override { ++done; }
    void Undo() override { --done; }
    // Counts Do up and Undo down, so 1 means in effect and 0 means taken back.
    int done = 0;
};

// Starts each test with two known sizes, stand-alone preferences and an unchanged database, so
// that whatever differs afterwards came from the dialog.
class NominalSizesDialog : public DatabaseFixture
{
protected:
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        // Handed over as a raw pointer; the fixture keeps a copy to read the stored values from
        // and does not delete it itself.
        prefs = new FakePrefs;
        UserPrefsBase::SetInstance(prefs);
        prefs->integers[PrefId::NumbersNominalSizeFormat] = 1;
        prefs->reals[PrefId::NumbersNominalWidthIncrement] = 0.5;
        // The format lives in two places, the stored preference and the value the display uses.
        // Both start at 1 here, and the tests check each of them.
        DimensionDisplayFormat::SetNominalSizeFormat(1);
        thin = Size(0.75, 1.0, L"4/4");
        thick = Size(1.75, 2.0, L"8/4");
        // The order fixes the grid rows used below: thin is row 0 and thick is row 1.
        database->GetNominalSizeList() = {thin, thick};
        // Filling the list by hand is not a change the tests are after; from here on IsDirty tells
        // what the dialog did.
        database->SetDirty(false);
    }
    void TearDown() override
    {
        UserPrefsBase::SetInstance(nullptr);
        DatabaseFixture::TearDown();
    }

    static CString Shown(CNomSizesDlg& d, long row, int column)
    {
        CUGCell cell;
        // The column ids name contents, not places, so the id is first turned into the position
        // the grid has for it.
        d.GetList().GetCell(d.GetList().GetColumnPosition(column), row, &cell);
        return cell.GetText();
    }
    std::vector<CString> Questions() const
    {
        std::vector<CString> texts;
        for (const auto& question : prompts.GetQuestions())
            texts.push_back(question.text);
        return texts;
    }

    FakePrefs* prefs = nullptr;
    std::shared_ptr<CNominalSize> thin;
    std::shared_ptr<CNominalSize> thick;
};
} // namespace

TEST_F(NominalSizesDialog, ANewRowAndTypedSizesBuildTheirNames)
{
    Scripted<CNomSizesDlg> dialog(nullptr);
    dialog.steps = {
        [&](CNomSizesDlg& d) {
            CString caption;
            d.GetWindowText(caption);
            EXPECT_EQ(caption, CString(L"Nominal Sizes"));
            EXPECT_EQ(d.IsDlgButtonChecked(CNomSizesDlg::PureFractionId), BST_CHECKED);
            auto& list = d.GetList();
            // Adding at the row count appends, which makes the new row number 2 after the two
            // sizes of the fixture.
            list.AddNewRow(list.GetRowCount());
            ASSERT_EQ(list.GetRowCount(), 3);
            EXPECT_EQ(Shown(d, 2, CNomSizesGDM::ActualCol), CDimension::FromInches(1.0).Format());
            EXPECT_EQ(Shown(d, 2, CNomSizesGDM::NominalCol), CDimension::FromInches(1.25).Format());
            EXPECT_EQ(Shown(d, 2, CNomSizesGDM::DisplayCol), CString(L"5/4"));

            struct Case
            {
                const wchar_t* typed;
                const wchar_t* quarters;
            };
            // A name in quarters needs a whole number of them: 1.5 inches is 6 quarters, but 1.3
            // is 5.2 and leaves the name empty. The 2 at the end shows that the name comes back
            // after that.
            for (const Case& c : {Case{L"1.5", L"6/4"}, Case{L"1.3", L""}, Case{L"2", L"8/4"}})
            {
                list.SetCellText(0, CNomSizesGDM::NominalCol, c.typed);
                list.EndEditAndCommit();
                // These are the dialog's working rows; the database's own thin is checked after
                // Cancel and must not have changed.
                EXPECT_EQ(list.GetWorkingRows()[0]->GetPureFractionName(), CString(c.quarters)) << c.typed;
            }
            // No quarters: the pure-fraction format shows the mixed fraction.
            list.SetCellText(0, CNomSizesGDM::NominalCol, L"1.3");
            list.EndEditAndCommit();
            EXPECT_EQ(Shown(d, 0, CNomSizesGDM::DisplayCol),
                      list.GetWorkingRows()[0]->GetMixedFractionName());
            // Choosing a format takes effect at once, before OK, in the display setting and in the
            // rows already shown.
            Click(d, CNomSizesDlg::MillimetreId);
            EXPECT_EQ(DimensionDisplayFormat::GetNominalSizeFormat(), 3);
            EXPECT_EQ(Shown(d, 2, CNomSizesGDM::DisplayCol), list.GetWorkingRows()[2]->GetMetricName());
            ExpectLaidOutWell(d, "nominal-sizes.png");
        },
        // A step of its own, so a stopped check above still closes the dialog.
        [](CNomSizesDlg& d) { Click(d, IDCANCEL); }};
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Cancel has to put back the format that was switched to 3 while the dialog was open. The
    // added row and the typed sizes are dropped with it.
    EXPECT_EQ(DimensionDisplayFormat::GetNominalSizeFormat(), 1);
    EXPECT_EQ(database->GetNominalSizeList().size(), 2u);
    EXPECT_EQ(thin->GetPureFractionName(), CString(L"4/4"));
    EXPECT_FALSE(database->IsDirty());
}

TEST_F(NominalSizesDialog, ThicknessesAboveZeroAndNoTwoRowsOfOneActualThickness)
{
    Scripted<CNomSizesDlg> dialog(nullptr);
    dialog.steps = {
        [&](CNomSizesDlg& d) {
            auto& list = d.GetList();
            // Two of these are no length at all and two are not above zero; all are refused in the
            // cell itself with the same message.
            for (const wchar_t* bad : {L"", L"0", L"-1", L"thick"})
            {
                EXPECT_EQ(list.SetCellText(0, CNomSizesGDM::ActualCol, bad), CellResultCode::Invalid)
                    << ToUtf8(CString(bad));
                EXPECT_EQ(prompts.GetQuestions().back().text,
                          CString(L"Thickness values must be larger than zero."));
            }
            // Clears the refused entries, so that the next check starts with no row edit open.
            list.AbandonRowEdit();
            // The refusals above have already asked, so only what is added from here on is
            // counted.
            const size_t asked = prompts.GetQuestions().size();
            // Within 2/16384 inch of the other row's thickness is the same thickness.
            list.SetCellText(0, CNomSizesGDM::ActualCol, L"1.75");
            list.EndEditAndCommit();
            // The refused commit keeps the row open, so the typed value can still be corrected.
            EXPECT_TRUE(list.IsRowEditOpen());
            // Once, though the grid's current cell is elsewhere and must be moved back.
            EXPECT_EQ(prompts.GetQuestions().size(), asked + 1);
            EXPECT_EQ(prompts.GetQuestions().back().text,
                      CString(L"There is already a Nominal Size entry\nwith this actual thickness."));
            // OK keeps the dialog open while the row cannot be committed.
            Click(d, IDOK);
            EXPECT_TRUE(list.IsRowEditOpen());
            list.AbandonRowEdit();
        },
        [](CNomSizesDlg& d) { Click(d, IDCANCEL); }};
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The typed 1.75 never reached the database's own size.
    EXPECT_TRUE(thin->GetActualThickness().IsEqual(CDimension::FromInches(0.75)));
}

// OK runs the changes and the settings as one undo step; what the project could undo before stays.
TEST_F(NominalSizesDialog, OkIsOneUndoStepAndKeepsTheHistoryBefore)
{
    auto earlier = std::make_shared<EarlierStep>();
    GetCmdHistory().Execute(earlier);
    Scripted<CNomSizesDlg> dialog(nullptr);
    dialog.steps = {[&](CNomSizesDlg& d) {
        auto& list = d.GetList();
        list.SetCellText(0, CNomSizesGDM::NominalCol, L"1.25");
        list.EndEditAndCommit();
        // The column comes first, then the row: this goes to row 1, which holds thick and is the
        // one to be deleted.
        d.GetGrid().GotoCell(0, 1);
        // Lets whatever the move has posted run before Delete acts on the current row.
        DeliverPostedMessages();
        Click(d, CNomSizesDlg::DeleteId);
        // The remaining changes are settings, not sizes; they have to end up in the same undo
        // step.
        Click(d, CNomSizesDlg::MixedFractionId);
        d.SetDlgItemText(CNomSizesDlg::IncrementId, L"0.75");
        Click(d, IDOK);
    }};
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The list holds the same thin object as before, so the edit was applied to it and not to a
    // replacement.
    EXPECT_EQ(database->GetNominalSizeList(), MaterialsBase::NominalSizeList{thin});
    // The test still holds a pointer to thick, which is how it can see that the removed size was
    // also marked as deleted.
    EXPECT_TRUE(thick->IsDeleted());
    EXPECT_EQ(thin->GetPureFractionName(), CString(L"5/4"));
    EXPECT_EQ(prefs->integers[PrefId::NumbersNominalSizeFormat], 2);
    EXPECT_DOUBLE_EQ(prefs->reals[PrefId::NumbersNominalWidthIncrement], 0.75);
    // One entry is the earlier step; the edit, the deletion and the two settings share the other.
    ASSERT_EQ(GetCmdHistory().GetEntries().size(), 2u);
    EXPECT_EQ(GetCmdHistory().GetEntries().back()->GetDescription(), CString(L"Nominal Sizes"));

    // A single undo brings back the deleted size, the old name and the format, and the database
    // counts as unchanged again.
    GetCmdHistory().Undo();
    EXPECT_EQ(database->GetNominalSizeList().size(), 2u);
    EXPECT_EQ(thin->GetPureFractionName(), CString(L"4/4"));
    EXPECT_EQ(prefs->integers[PrefId::NumbersNominalSizeFormat], 1);
    EXPECT_FALSE(database->IsDirty());
    // The next undo reaches the step made before the dialog and brings its count from 1 back to 0.
    GetCmdHistory().Undo();
    EXPECT_EQ(earlier->done, 0);
}

// A text that is no length keeps the dialog open and the increment as it was.
TEST_F(NominalSizesDialog, AnIncrementThatIsNoLengthIsRefused)
{
    Scripted<CNomSizesDlg> dialog(nullptr);
    dialog.steps = {[&](CNomSizesDlg& d) {
                        d.SetDlgItemText(CNomSizesDlg::IncrementId, L"wide");
                        Click(d, IDOK);
                        // Reading the last question below would be undefined if none had been
                        // asked, so the step stops here in that case.
                        ASSERT_FALSE(prompts.GetQuestions().empty());
                        EXPECT_EQ(prompts.GetQuestions().back().text,
                                  CString(L"'wide' is not a valid entry for this column."));
                    },
                    [&](CNomSizesDlg& d) {
                        // This second step can only run because OK left the dialog open. The
                        // refused OK must not have run any command.
                        EXPECT_TRUE(GetCmdHistory().GetEntries().empty());
                        Click(d, IDCANCEL);
                    }};
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_DOUBLE_EQ(prefs->reals[PrefId::NumbersNominalWidthIncrement], 0.5);
}

// After Reset All the grid shows the database's sizes, and an edit then reaches one of them.
TEST_F(NominalSizesDialog, ResetAllPutsTheBuiltInSizesInTheGridToo)
{
    // Queued for the confirmation that Reset All asks for while the first step is running.
    prompts.AddAnswer(IDOK);
    Scripted<CNomSizesDlg> dialog(nullptr);
    dialog.steps = {[&](CNomSizesDlg& d) {
                        Click(d, CNomSizesDlg::ResetAllId);
                        // Refers to the database's own list, not a copy: the reset is expected
                        // there straight away, before OK is pressed.
                        const auto& sizes = database->GetNominalSizeList();
                        ASSERT_FALSE(sizes.empty());
                        EXPECT_EQ(std::find(sizes.begin(), sizes.end(), thick), sizes.end());
                        auto& list = d.GetList();
                        ASSERT_EQ(list.GetRowCount(), static_cast<long>(sizes.size()));
                        // Row 0 must now stand for one of the reset sizes. Had the grid kept its
                        // old rows, the 3 would go to a size no longer in the list.
                        list.SetCellText(0, CNomSizesGDM::NominalCol, L"3");
                        list.EndEditAndCommit();
                    },
                    [](CNomSizesDlg& d) { Click(d, IDOK); }};
    EXPECT_EQ(dialog.DoModal(), IDOK);
    bool edited = false;
    // Looks through the whole list, so the test does not depend on which size the grid shows
    // first.
    for (const auto& size : database->GetNominalSizeList())
        edited = edited || size->GetNominalThickness().IsEqual(CDimension::FromInches(3));
    EXPECT_TRUE(edited);
    EXPECT_TRUE(database->IsDirty());
}
