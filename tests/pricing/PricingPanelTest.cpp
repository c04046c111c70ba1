// The Pricing tab on a small priced project: the summary's lines and columns, the edits the
// pages make as undoable commands, a locked project, and what a person sees.
#include "tests/common/BilledProposalDoc.h"
#include "tests/common/FoundationTestSupport.h"
#include "tests/common/PromptChecks.h"
#include "tests/common/RecordingProposalPrefs.h"
#include "tests/common/TestPictures.h"
#include "tests/common/UiTestEnvironment.h"

#include "commands/CmdHistory.h"
#include "foundation/PreferenceIds.h"
#include "foundation/ProposalDefaults.h"
#include "grids/ui/CUGRowMode.h"
#include "platform/core/Prompt.h"
#include "platform/ui/CButton.h"
#include "platform/ui/QtWnd.h"
#include "pricing/CPricingCtrl.h"
#include "pricing/PricingControlIds.h"
#include "pricing/PricingPanel.h"
#include "pricing/PricingSummary.h"
#include "pricing/PricingSummaryGridMgr.h"

#include <QPixmap>
#include <QWidget>

namespace
{
constexpr int PanelWidth = 900;
constexpr int PanelHeight = 520;

// Expected amounts go through CMoney's own formatting, so the tests check values without fixing
// the currency text.
CString Money(double amount)
{
    return CMoney(amount).FormatText();
}

using RecordingPrefs = RecordingProposalPrefs;

// Holds one small project and, once Open has run, the panel showing it. Tests that need a
// different starting state change doc->settings directly before Open; such changes are not
// commands, so UndoSteps counts only what the controls issued.
class PricingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prefs = new RecordingPrefs;
        prefs->switches[PrefId::GridGridlines] = true;
        UserPrefsBase::SetInstance(prefs);
        doc = std::make_unique<BilledProposalDoc>();
        CreateCmdHistory(doc.get());
        doc->AddLabor(L"Assembly", 40.00, 25, true, false); // 1,000.00
        doc->AddItem(100.00, 20, true, true, L"10%");       // cost 2,000.00, price 2,200.00
        ProposalSettings& s = doc->settings;
        s.includeMarkups = true;
        s.includeOverhead = true;
        // The text setters report whether they accepted the text, so a refused setup value fails
        // here and not later as a wrong total.
        EXPECT_TRUE(s.overhead.SetPercentOfLabor(L"10"));
        s.includeContingency = s.includeProfit = false;
        s.includeShipping = true;
        // An undetermined charge has no amount. Its row shows TBD and the totals leave it out.
        s.shipping.SetToBeDetermined();
        s.includeTax1 = true;
        s.tax1Name = L"GST";
        // Puts overhead into the tax base, which makes it 1,000 + 2,200 + 100 = 3,300.
        s.tax1OnIndirect = true;
        EXPECT_TRUE(s.tax1Rate.SetFromText(L"5"));
        s.includeTax2 = false;
    }
    void TearDown() override
    {
        // The panel's window is a child of the parent's, so it goes first. The history is dropped
        // while the document its commands act on still exists; the document itself goes with the
        // fixture.
        panel.reset();
        parent.reset();
        CreateCmdHistory(nullptr);
        UserPrefsBase::SetInstance(nullptr);
    }

    // Builds the panel inside a visible parent, since a child window counts as visible only when
    // its parents are shown. Showing the panel also brings the layouts up to date, so the
    // document's flags must be set before this call. The returned control belongs to the panel and
    // lasts until TearDown.
    CPricingCtrl& Open()
    {
        parent = std::make_unique<CWnd>();
        parent->Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, PanelWidth, PanelHeight), nullptr, 0);
        pkui::GetWidget(parent.get())->show();
        panel = std::make_unique<PricingPanel>(doc.get());
        panel->Create(parent.get(), CRect(0, 0, PanelWidth, PanelHeight));
        panel->Show(SW_SHOW);
        return *panel->GetCtrl();
    }
    // The cast is unchecked: the id must be that of a button, and Open must have run.
    CButton& Button(int id) { return *static_cast<CButton*>(panel->GetCtrl()->GetControl(id)); }
    // Enters text as a person leaving the field does. Setting the text is not enough, because the
    // edit is evaluated on the focus-lost notification, sent here with EN_KILLFOCUS in the high
    // word.
    void Type(int id, const wchar_t* text)
    {
        CWnd* edit = panel->GetCtrl()->GetControl(id);
        edit->SetWindowText(text);
        panel->GetCtrl()->SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS),
                                      reinterpret_cast<LPARAM>(edit->GetSafeHwnd()));
    }
    CString Text(int id)
    {
        CString text;
        panel->GetCtrl()->GetControl(id)->GetWindowText(text);
        return text;
    }
    // Undoes the whole history and returns how many commands it held. The project is then back at
    // its state before the first command, which the tests check right after the count.
    int UndoSteps()
    {
        int steps = 0;
        CmdHistory& history = GetCmdHistory();
        while (history.CanUndo())
        {
            history.Undo();
            ++steps;
        }
        return steps;
    }

    RecordingPrefs* prefs = nullptr;
    std::unique_ptr<BilledProposalDoc> doc;
    std::unique_ptr<CWnd> parent;
    std::unique_ptr<PricingPanel> panel;
};

// Compares trimmed labels, because the item texts can carry surrounding spaces. The result points
// into the given vector, so that vector must stay alive and unchanged while the row is used; a
// missing label gives null.
const PricingSummaryRow* Find(const std::vector<PricingSummaryRow>& rows, const CString& label)
{
    for (const PricingSummaryRow& row : rows)
        if (CString(row.texts[PricingSummaryRow::ItemColumn]).Trim() == label)
            return &row;
    return nullptr;
}
} // namespace

TEST_F(PricingTest, TheSummaryPricesTheProjectFromMaterialsToTaxes)
{
    // The summary is built from the settings alone, with no window. Labor 1,000, items 2,200 and
    // overhead of 10% of labor, 100, make 3,300 before tax; 5% of that is 165, and the total is
    // 3,465.
    const std::vector<PricingSummaryRow> rows = BuildPricingSummary(doc->settings);
    using Row = PricingSummaryRow;
    const Row* hardware = Find(rows, L"Hardware");
    ASSERT_NE(hardware, nullptr);
    EXPECT_EQ(hardware->kind, Row::Item);
    EXPECT_EQ(hardware->texts[Row::CostColumn], Money(2000));
    EXPECT_EQ(hardware->texts[Row::MarkupColumn], Money(200));
    EXPECT_EQ(hardware->texts[Row::PctMarkupColumn], CString(L"10.0%"));
    EXPECT_EQ(hardware->texts[Row::PriceColumn], Money(2200));
    const Row* labor = Find(rows, L"Assembly");
    ASSERT_NE(labor, nullptr);
    EXPECT_EQ(labor->texts[Row::PriceColumn], Money(1000));
    const Row* overhead = Find(rows, L"Overhead 10% of labor price");
    ASSERT_NE(overhead, nullptr);
    EXPECT_EQ(overhead->texts[Row::PriceColumn], Money(100));
    EXPECT_TRUE(overhead->texts[Row::CostColumn].IsEmpty()) << "indirect costs have a price only";
    const Row* shipping = Find(rows, L"Shipping and handling: To be determined");
    ASSERT_NE(shipping, nullptr);
    EXPECT_EQ(shipping->texts[Row::PriceColumn], CString(L"TBD"));
    const Row* exTax = Find(rows, L"Price excluding taxes");
    ASSERT_NE(exTax, nullptr);
    EXPECT_EQ(exTax->kind, Row::Heading);
    EXPECT_EQ(exTax->texts[Row::PriceColumn], Money(3300));
    // The price excluding taxes is the base of the percentage column, so its own share is 100%.
    EXPECT_EQ(exTax->texts[Row::PctTotalColumn], CString(L"100.0%"));
    const Row* tax = Find(rows, L"GST (5%)");
    ASSERT_NE(tax, nullptr);
    EXPECT_EQ(tax->texts[Row::PriceColumn], Money(165)) << "5 % of labor, items and overhead";
    const Row* total = Find(rows, L"Price including taxes");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->texts[Row::PriceColumn], Money(3465));

    // Each build returns new rows, so the rows found above keep the prices without a discount. A
    // deduction is shown in parentheses and not with a minus sign.
    doc->settings.discount = DiscountSettings(true, true, 300.0, 0.0f, 0);
    const std::vector<PricingSummaryRow> discounted = BuildPricingSummary(doc->settings);
    const Row* discount = Find(discounted, L"Discount: Fixed amount");
    ASSERT_NE(discount, nullptr);
    EXPECT_EQ(discount->texts[Row::PriceColumn], L"(" + Money(300) + L")");
}

TEST_F(PricingTest, TheGridShowsSixColumnsWithMarkupsAndThreeWithout)
{
    CPricingCtrl& ctrl = Open();
    CUGRowMode* grid = ctrl.GetSummaryGrid();
    EXPECT_EQ(grid->GetNumberCols(), 6);
    EXPECT_GT(grid->GetNumberRows(), 20);
    Button(PricingId::ShowMarkups).Click();
    EXPECT_FALSE(doc->settings.includeMarkups);
    EXPECT_EQ(grid->GetNumberCols(), 3);
    // Summary columns keep their numbers while the grid shows fewer of them. GridColumnOf
    // translates: with three columns the price moves to position 1, and a hidden column gives -1.
    EXPECT_EQ(ctrl.GetSummary()->GridColumnOf(PricingSummaryRow::PriceColumn), 1);
    EXPECT_EQ(ctrl.GetSummary()->GridColumnOf(PricingSummaryRow::CostColumn), -1);
    EXPECT_EQ(UndoSteps(), 1) << "the column choice is an undoable change";
    EXPECT_TRUE(doc->settings.includeMarkups);
}

TEST_F(PricingTest, ABasisRadioStartsAFreshBasisAndRetypingTheSameValueIssuesNothing)
{
    // Set before the panel opens and outside the history, so 250.00 is the value that undoing
    // everything must restore.
    ASSERT_TRUE(doc->settings.overhead.SetFixedAmount(L"250.00"));
    CPricingCtrl& ctrl = Open();
    EXPECT_EQ(Text(PricingId::OverheadFixedEdit), Money(250));
    EXPECT_TRUE(Text(PricingId::OverheadLaborEdit).IsEmpty()) << "a disabled edit is emptied";

    Button(PricingId::OverheadLabor).Click();
    EXPECT_EQ(doc->settings.overhead.GetType(), PercentOfLabor);
    // Switching the basis does not convert the old amount: percent of labor starts at a zero rate,
    // and going back to a fixed amount starts at zero as well.
    EXPECT_EQ(doc->settings.overhead.GetRateFraction(), 0.0f);
    Button(PricingId::OverheadFixed).Click();
    EXPECT_TRUE(doc->settings.overhead.GetAmount() == CMoney::Zero) << "not the earlier 250.00";

    Type(PricingId::OverheadFixedEdit, L"75");
    EXPECT_TRUE(doc->settings.overhead.GetAmount() == CMoney(75.0));
    // 75.00 parses to the stored 75, so no command is issued; the next text is not a number and is
    // refused.
    Type(PricingId::OverheadFixedEdit, L"75.00");
    Type(PricingId::OverheadFixedEdit, L"seventy");
    EXPECT_TRUE(doc->settings.overhead.GetAmount() == CMoney(75.0)) << "a refused text changes nothing";
    // The refused text leaves the stored amount alone; refreshing rewrites the edit from the
    // settings.
    ctrl.Refresh(true);
    EXPECT_EQ(Text(PricingId::OverheadFixedEdit), Money(75)) << "the next refresh shows the stored value";
    // The two radio clicks and the first typed 75 make three commands.
    EXPECT_EQ(UndoSteps(), 3);
    EXPECT_TRUE(doc->settings.overhead.GetAmount() == CMoney(250.0));
}

TEST_F(PricingTest, ALockedProjectRefusesPricingChangesButTheTwoOtherBoxes)
{
    CScriptedPromptProvider prompts;
    CPromptProviderScope scope(&prompts);
    doc->locked = 1;
    Open();
    // Only one answer is scripted, for the single refusal expected. The question count is checked
    // again at the end to show that the later clicks raised no prompt.
    prompts.AddAnswer(IDOK);
    Button(PricingId::IncludeOverhead).Click();
    EXPECT_TRUE(doc->settings.includeOverhead);
    EXPECT_EQ(Button(PricingId::IncludeOverhead).GetCheck(), BST_CHECKED) << "the box goes back";
    ASSERT_EQ(prompts.GetQuestions().size(), 1u);
    EXPECT_TRUE(Asked(prompts, L"This project is locked."));

    // Showing markups and allowing changes are the two boxes that still work on a locked project.
    // Once the second is on, the same overhead click that was refused goes through.
    Button(PricingId::ShowMarkups).Click();
    EXPECT_FALSE(doc->settings.includeMarkups);
    Button(PricingId::AllowIfLocked).Click();
    EXPECT_TRUE(doc->settings.allowPricingChangesIfLocked);
    Button(PricingId::IncludeOverhead).Click();
    EXPECT_FALSE(doc->settings.includeOverhead) << "allowed once the box says so";
    EXPECT_EQ(prompts.GetQuestions().size(), 1u);
}

TEST_F(PricingTest, SaveAsDefaultWritesThePricingDefaultsAndUndoWritesTheOldOnesBack)
{
    Open();
    ASSERT_TRUE(prefs->saved.empty());
    Button(PricingId::SaveAsDefault).Click();
    // The recording preferences keep every write in order. The click adds the first record and
    // undoing adds a second with the same scope, since undo writes the earlier defaults and does
    // not remove a record.
    ASSERT_EQ(prefs->saved.size(), 1u);
    EXPECT_EQ(prefs->saved.back().scope, ProposalSettings::PricingDefaults);
    EXPECT_EQ(prefs->saved.back().defaults.tax1Name, CString(L"GST"));
    UndoSteps();
    ASSERT_EQ(prefs->saved.size(), 2u);
    EXPECT_EQ(prefs->saved.back().scope, ProposalSettings::PricingDefaults);
}

TEST_F(PricingTest, ACancelledOptimizationLeavesTheGridEmptyAndAHiddenTabNeverOptimizes)
{
    CPricingCtrl& ctrl = Open();
    // The counter is compared before and after instead of with a fixed number, because opening has
    // already optimized.
    const int before = doc->optimizations;
    EXPECT_GT(before, 0) << "showing the tab brings the layouts up to date";
    panel->Show(SW_HIDE);
    // This hint concerns pricing, yet a hidden panel must not optimize for it; the work waits
    // until the tab is shown.
    UpdateHint hint;
    hint.AddFlags(HintFlags::Pricing);
    panel->OnDocumentUpdate(hint, false);
    EXPECT_EQ(doc->optimizations, before);
    // Makes the fake document report a failed optimization. Showing the tab then leaves no rows at
    // all, not the old prices.
    doc->optimizeWorks = false;
    panel->Show(SW_SHOW);
    EXPECT_EQ(ctrl.GetSummaryGrid()->GetNumberRows(), 0);
}

TEST_F(PricingTest, WhatAPersonSees)
{
    Open();
    // Grabs the parent, so the picture holds the panel as it sits in its window.
    QWidget* widget = pkui::GetWidget(parent.get());
    const QPixmap picture = widget->grab();
    EXPECT_TRUE(picture.save(PicturePath("pricing_tab.png")));
    Button(PricingId::ShowMarkups); // the page of the boxes
    // Switching pages hides the controls of the page before, so the overhead box disappears while
    // the tax fields become visible.
    panel->GetCtrl()->ShowPage(CPricingCtrl::TaxesPage);
    EXPECT_FALSE(panel->GetCtrl()->GetControl(PricingId::IncludeOverhead)->IsWindowVisible());
    EXPECT_TRUE(panel->GetCtrl()->GetControl(PricingId::Tax1Name)->IsWindowVisible());
    EXPECT_EQ(Text(PricingId::Tax1Name), CString(L"GST"));
    // The edit holds the bare rate, while the summary label writes it as 5%.
    EXPECT_EQ(Text(PricingId::Tax1Rate), CString(L"5"));
    EXPECT_TRUE(widget->grab().save(PicturePath("pricing_taxes.png")));
}
