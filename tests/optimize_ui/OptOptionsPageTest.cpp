/*
 * Tests the optimization page by opening the settings sheet on it, working its controls and
 * looking at the project afterwards. Options are put into the document first, the sheet shows
 * them, and OK carries the controls back into the document as a command that can be undone. Each
 * test passes its steps to Run, which queues them and then opens the modal sheet, so they execute
 * while it is open. Checks on the stored options therefore stand after Run, and checks on the
 * controls inside the steps.
 */
#include "tests/common/UiTestEnvironment.h"

#include "commands/CmdHistory.h"
#include "document/CPKRDoc.h"
#include "document/ui/CProjSettingsSheet.h"
#include "optimize_bom/ui/COptOptionsPP.h"
#include "platform/core/Prompt.h"
#include "tests/common/FoundationTestSupport.h"
#include "tests/common/TestPictures.h"

#include <QImage>
#include <QPixmap>
#include <QTimer>

namespace
{
constexpr int IDC_OBJECTIVE_GROUP = 454;
constexpr int IDC_PACKING_GROUP = 458;
constexpr int IDC_INSTRUCTIONS = 32231;

class OptOptionsPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Preferences and page are in place before the document is made, and TearDown goes the
        // other way round, so the document never exists without them.
        UserPrefsBase::SetInstance(new FakePrefs);
        COptOptionsPP::Register();
        doc = std::make_unique<CPKRDoc>();
    }
    void TearDown() override
    {
        doc.reset();
        // The registration is shared by all sheets and would outlast the test, so the page is
        // taken out again.
        CProjSettingsSheet::RegisterPage(CProjSettingsSheet::OptimizationPage, nullptr);
        UserPrefsBase::SetInstance(nullptr);
    }
    // Opens the sheet on the optimization page, runs the given steps and closes it with the
    // button. It returns only once the sheet is closed.
    void Run(const std::function<void(CProjSettingsSheet&, CWnd&)>& whileOpen, int button = PSBTN_OK)
    {
        CProjSettingsSheet sheet(*doc, CProjSettingsSheet::OptimizationPage);
        // The timer has to be set before DoModal, which blocks until the sheet closes; the steps
        // run as soon as its event loop turns. Capturing by reference works because the sheet and
        // the arguments live until DoModal returns.
        QTimer::singleShot(0, [&] {
            CPropertyPage* page = sheet.GetSettingsPage(CProjSettingsSheet::OptimizationPage);
            ASSERT_NE(page, nullptr);
            ASSERT_EQ(sheet.GetActivePage(), page) << "the sheet opens on the page asked for";
            whileOpen(sheet, *page);
            // Pressed after the steps, so OK finds the controls as the steps left them.
            sheet.PressButton(button);
        });
        sheet.DoModal();
    }
    void SetOptions(const OptimizationOptions& options)
    {
        // Works on a copy of the whole settings, so those other than the optimization options are
        // stored back unchanged.
        ProjSettings settings = doc->GetProjSettings();
        settings.SetOptimizationOptions(options);
        doc->SetProjSettings(settings);
    }

    // Declared ahead of the scope that points to it, and so destroyed after it.
    CScriptedPromptProvider prompts;
    CPromptProviderScope scope{&prompts};
    std::unique_ptr<CPKRDoc> doc;
};

// Returns every checked id in the order given. Comparing the whole list with a single id also
// proves that no second radio of the group is checked.
std::vector<int> Checked(CWnd& page, const std::vector<int>& ids)
{
    std::vector<int> checked;
    for (const int id : ids)
        if (page.IsDlgButtonChecked(id) == BST_CHECKED)
            checked.push_back(id);
    return checked;
}

const std::vector<int> ObjectiveRadios = {COptOptionsPP::IDC_WASTE, COptOptionsPP::IDC_TOTAL_COST,
                                          COptOptionsPP::IDC_PRO_RATED};
// Taking the array by reference keeps its length of four, which std::end needs; a plain pointer
// would have lost it.
std::vector<int> Column(const int (&column)[4])
{
    return std::vector<int>(std::begin(column), std::end(column));
}
} // namespace

TEST_F(OptOptionsPageTest, ShowsTheProjectsOptionsWithTheirTextsAndNothingOverlaps)
{
    OptimizationOptions options;
    options.primaryObjective = OptimizationOptions::ProRatedCost;
    // The three columns get different values, so swapped columns would be noticed. The values
    // count from zero: 0 is the first radio of its column, 3 the fourth and 2 the third.
    options.packingPrimary = 0;
    options.packingSecondary = 3;
    options.packingOther = 2;
    options.useOffCutsFirst = true;
    SetOptions(options);
    Run([&](CProjSettingsSheet& sheet, CWnd& page) {
        EXPECT_EQ(page.IsWindowEnabled(), TRUE);
        EXPECT_EQ(Checked(page, ObjectiveRadios), std::vector<int>{COptOptionsPP::IDC_PRO_RATED});
        EXPECT_EQ(page.IsDlgButtonChecked(COptOptionsPP::IDC_OFFCUTS_FIRST), BST_CHECKED);
        EXPECT_EQ(page.IsDlgButtonChecked(COptOptionsPP::IDC_INVENTORY_FIRST), BST_UNCHECKED);
        EXPECT_EQ(Checked(page, Column(COptOptionsPP::PrimaryColumn)), std::vector<int>{32220});
        EXPECT_EQ(Checked(page, Column(COptOptionsPP::SecondaryColumn)), std::vector<int>{32227});
        EXPECT_EQ(Checked(page, Column(COptOptionsPP::OtherColumn)), std::vector<int>{93});
        CString text;
        page.GetDlgItemText(COptOptionsPP::OtherColumn[0], text);
        // The texts count from one, so index 0 is shown as 1 and index 3 as 4.
        EXPECT_EQ(text, L" 1  Pack parts tightly, even if layouts are complex");
        page.GetDlgItemText(COptOptionsPP::OtherColumn[3], text);
        EXPECT_EQ(text, L" 4  Alignment is more important than cost/waste");
        page.GetDlgItemText(COptOptionsPP::IDC_HEADER_S, text);
        EXPECT_EQ(text, L"S");
        // Every control that has a text shows one.
        for (const auto& [id, shown] : std::vector<std::pair<int, const wchar_t*>>{
                 {COptOptionsPP::IDC_WASTE, L"Waste"},
                 {COptOptionsPP::IDC_PRO_RATED, L"Pro-rated cost"},
                 {COptOptionsPP::IDC_INVENTORY_FIRST, L"Use inventory before new purchases when feasible"},
                 {IDC_OBJECTIVE_GROUP, L"Primary Objective"},
                 {IDC_PACKING_GROUP, L"Packing Strategy"}})
        {
            page.GetDlgItemText(id, text);
            EXPECT_EQ(text, shown) << id;
        }
        page.GetDlgItemText(IDC_INSTRUCTIONS, text);
        EXPECT_GE(text.Find(L"Primary (P), Secondary (S)"), 0);
        EXPECT_EQ(sheet.GetPage(sheet.GetActiveIndex())->GetTitle(), L"Optimization");

        // Every control lies inside the page and apart from the others; the group boxes hold theirs.
        CRect client;
        page.GetClientRect(&client);
        // Taking the items from the template means that a control added to the page later is
        // checked as well.
        const CDialogTemplate t = COptOptionsPP::MakeTemplate();
        std::vector<std::pair<int, CRect>> placed;
        CRect objective;
        CRect packing;
        for (const DialogItem& item : t.items)
        {
            CRect r;
            // Window rectangles come in screen coordinates and are converted to those of the page
            // before comparing.
            page.GetDlgItem(item.id)->GetWindowRect(&r);
            page.ScreenToClient(&r);
            CRect inside;
            // The intersection equals the control's own rectangle only if no part of it sticks out
            // of the client area.
            EXPECT_TRUE(inside.IntersectRect(&r, &client) && inside == r) << item.id << " is cut off";
            if (item.id == IDC_OBJECTIVE_GROUP || item.id == IDC_PACKING_GROUP)
            {
                (item.id == IDC_OBJECTIVE_GROUP ? objective : packing) = r;
                continue;
            }
            // The vertical position in the template decides the group: items above 99 belong to
            // the objective, the others to the packing strategy.
            const CRect& group = item.y < 99 ? objective : packing;
            EXPECT_TRUE(inside.IntersectRect(&r, &group) && inside == r)
                << item.id << " is outside its group";
            // Each control is compared with those before it, which covers every pair once.
            for (const auto& [id, other] : placed)
                EXPECT_FALSE(inside.IntersectRect(&r, &other)) << item.id << " overlaps " << id;
            placed.emplace_back(item.id, r);
        }
        EXPECT_TRUE(
            pkui::GetWidget(&sheet)->grab().toImage().save(PicturePath("optimization-options-page.png")));
    });
}

TEST_F(OptOptionsPageTest, OkStoresTheControlsIntoTheProjectAndUndoPutsThemBack)
{
    OptimizationOptions before;
    // The page is given no input for this mode, so a value set beforehand shows whether storing
    // the other options overwrites it.
    before.rotationMode = OptimizationOptions::ManualStrict;
    SetOptions(before);
    Run([&](CProjSettingsSheet&, CWnd& page) {
        // CheckDlgButton changes one button and leaves its neighbours alone, so the old choice is
        // cleared explicitly; two radios would be checked otherwise.
        page.CheckDlgButton(COptOptionsPP::IDC_TOTAL_COST, BST_UNCHECKED);
        page.CheckDlgButton(COptOptionsPP::IDC_WASTE, BST_CHECKED);
        page.CheckDlgButton(COptOptionsPP::IDC_INVENTORY_FIRST, BST_CHECKED);
        page.CheckDlgButton(COptOptionsPP::PrimaryColumn[1], BST_UNCHECKED);
        page.CheckDlgButton(COptOptionsPP::PrimaryColumn[2], BST_CHECKED);
        // A column with none of its first three radios chosen reads as the fourth strategy.
        for (const int id : COptOptionsPP::SecondaryColumn)
            page.CheckDlgButton(id, BST_UNCHECKED);
    });
    const OptimizationOptions& after = doc->GetProjSettings().GetOptimizationOptions();
    EXPECT_EQ(after.primaryObjective, OptimizationOptions::LeastWaste);
    EXPECT_TRUE(after.useInventoryFirst);
    EXPECT_FALSE(after.useOffCutsFirst);
    // Three ways to a value: the primary column had its third radio chosen and gives 2, the
    // secondary had all cleared and gives 3, and the other column was not touched and keeps 1.
    EXPECT_EQ(after.packingPrimary, 2);
    EXPECT_EQ(after.packingSecondary, 3);
    EXPECT_EQ(after.packingOther, 1);
    EXPECT_EQ(after.rotationMode, OptimizationOptions::ManualStrict) << "the rotation passes through";

    // A single undo has to bring back all options together, so OK must have recorded them as one
    // step.
    GetCmdHistory().Undo();
    EXPECT_EQ(doc->GetProjSettings().GetOptimizationOptions(), before);
}

TEST_F(OptOptionsPageTest, ObjectiveFollowsTheFirstChosenRadio)
{
    struct Case
    {
        std::vector<int> checked;
        int objective;
    };
    const std::vector<Case> cases = {
        {{COptOptionsPP::IDC_WASTE}, OptimizationOptions::LeastWaste},
        {{COptOptionsPP::IDC_TOTAL_COST}, OptimizationOptions::LeastCost},
        {{COptOptionsPP::IDC_PRO_RATED}, OptimizationOptions::ProRatedCost},
        {{}, OptimizationOptions::ProRatedCost},
    };
    for (const Case& c : cases)
    {
        Run([&](CProjSettingsSheet&, CWnd& page) {
            // All three radios are set each time, because the sheet opens with the objective
            // stored by the previous case.
            for (const int id : ObjectiveRadios)
                page.CheckDlgButton(id, std::find(c.checked.begin(), c.checked.end(), id) != c.checked.end()
                                            ? BST_CHECKED
                                            : BST_UNCHECKED);
        });
        EXPECT_EQ(doc->GetProjSettings().GetOptimizationOptions().primaryObjective, c.objective);
    }
}

TEST_F(OptOptionsPageTest, ALockedProjectShowsThePageDisabledAndKeepsItsOptions)
{
    ASSERT_TRUE(doc->Lock());
    const OptimizationOptions before = doc->GetProjSettings().GetOptimizationOptions();
    // The answer is queued before the sheet opens, so a prompt that comes up during the run does
    // not wait for a user.
    prompts.AddAnswer(IDOK);
    // Starts as true so that the check below fails if the steps never ran.
    bool enabled = true;
    Run([&](CProjSettingsSheet&, CWnd& page) {
        enabled = page.IsWindowEnabled() != FALSE;
        // The controls can still be changed from code while the page is disabled. That makes the
        // comparison after OK meaningful, as there is a different choice that must not be stored.
        page.CheckDlgButton(COptOptionsPP::IDC_TOTAL_COST, BST_UNCHECKED);
        page.CheckDlgButton(COptOptionsPP::IDC_WASTE, BST_CHECKED);
    });
    EXPECT_FALSE(enabled);
    EXPECT_EQ(doc->GetProjSettings().GetOptimizationOptions(), before);
}

TEST_F(OptOptionsPageTest, CancelKeepsTheOptions)
{
    const OptimizationOptions before = doc->GetProjSettings().GetOptimizationOptions();
    Run(
        [&](CProjSettingsSheet&, CWnd& page) {
            page.CheckDlgButton(COptOptionsPP::IDC_TOTAL_COST, BST_UNCHECKED);
            page.CheckDlgButton(COptOptionsPP::IDC_WASTE, BST_CHECKED);
        },
        PSBTN_CANCEL);
    EXPECT_EQ(doc->GetProjSettings().GetOptimizationOptions(), before);
    // Cancel must not leave an empty step in the history either, which an unchanged set of options
    // alone would not reveal.
    EXPECT_FALSE(GetCmdHistory().CanUndo());
}
