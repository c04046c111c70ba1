/*
 * Checks the money side of a proposal: indirect costs, taxes, discount, labels, and an edit that
 * can be undone. Most tests fill the bills of a document, start from Plain, turn on a few charges
 * and call RecalculateIndirectCosts before they read amounts. That call works out the indirect
 * costs in order, overhead, then contingency, then profit, while the taxes and totals are worked
 * out when asked for. The last test runs a whole edit through the command history and watches the
 * saved defaults.
 */
#include "document/CProposalEdit.h"
#include "document/ProposalSettings.h"

#include "commands/CmdHistory.h"
#include "foundation/ProposalDefaults.h"
#include "tests/common/BilledProposalDoc.h"
#include "tests/common/FoundationTestSupport.h"
#include "tests/common/RecordingProposalPrefs.h"

#include <gtest/gtest.h>

namespace
{
using BilledDoc = BilledProposalDoc;

using RecordingPrefs = RecordingProposalPrefs;

class ProposalAmounts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prefs = new RecordingPrefs;
        UserPrefsBase::SetInstance(prefs);
    }
    void TearDown() override { UserPrefsBase::SetInstance(nullptr); }

    // Nothing charged but what a test turns on.
    ProposalSettings Plain()
    {
        // The settings keep a pointer to the document whose bills they price. A test with bills of
        // its own has to call SetDocument again, as the one with the table of products does.
        ProposalSettings s;
        s.SetDocument(&doc);
        s.includeOverhead = s.includeContingency = s.includeProfit = s.includeShipping = false;
        s.includeTax1 = s.includeTax2 = false;
        return s;
    }

    RecordingPrefs* prefs = nullptr;
    BilledDoc doc;
};

// Compares exactly, without a tolerance, since amounts are decimals with four places. The macro
// ends in an open stream, so a test can add its own text with <<.
#define EXPECT_MONEY(actual, expected) EXPECT_TRUE((actual) == CMoney(expected)) << (actual).GetAmount()
} // namespace

TEST_F(ProposalAmounts, IndirectCostsEachStandOnTheOnesBefore)
{
    doc.AddLabor(L"Assembly", 40.00, 25, false, false); // labor 1,000.00
    doc.AddItem(100.00, 20, false, false);              // materials 2,000.00
    ProposalSettings s = Plain();
    s.includeOverhead = s.includeContingency = s.includeProfit = true;
    ASSERT_TRUE(s.overhead.SetPercentOfLabor(L"10"));
    ASSERT_TRUE(s.contingency.SetPercentOfAboveItems(L"5"));
    ASSERT_TRUE(s.profit.SetPercentOfAboveItems(L"10"));
    // Direct costs are 3,000.00. Overhead is 10% of the labor alone, 100.00; contingency is 5% of
    // 3,100.00, 155.00; profit is 10% of 3,255.00, 325.50. Changing the order of the steps would
    // change the last two.
    s.RecalculateIndirectCosts();
    EXPECT_MONEY(s.overhead.GetAmount(), 100.00);
    EXPECT_MONEY(s.contingency.GetAmount(), 155.00);
    EXPECT_MONEY(s.profit.GetAmount(), 325.50);
    EXPECT_MONEY(s.GetIndirectTotal(0), 580.50);
    EXPECT_MONEY(s.GetSubTotal(), 3580.50);
    EXPECT_MONEY(s.GetTotal(), 3580.50);

    // Overhead left out: the contingency's above items are nothing, the overhead's amount stays.
    s.includeOverhead = false;
    // The contingency falls to 5% of 3,000.00, and the profit to 10% of 3,150.00, which is 315.00.
    // An excluded cost keeps its last amount but is left out of the sums.
    s.RecalculateIndirectCosts();
    EXPECT_MONEY(s.overhead.GetAmount(), 100.00);
    EXPECT_MONEY(s.contingency.GetAmount(), 150.00);
    EXPECT_MONEY(s.GetIndirectTotal(0), 150.00 + 315.00);

    // A cost to be determined adds nothing anywhere and shows "TBD".
    s.includeOverhead = true;
    s.overhead.SetToBeDetermined();
    s.RecalculateIndirectCosts();
    EXPECT_MONEY(s.contingency.GetAmount(), 150.00);
    EXPECT_EQ(s.overhead.GetValueText(), CString(L"TBD"));
}

TEST_F(ProposalAmounts, ProductsAreExactDecimalsTruncatedToTheTenThousandth)
{
    struct Case
    {
        double labor;
        const wchar_t* percent;
        double expected;
    };
    // 33.3333 x 0.15 is 4.999995, which rounding would turn into 5.0000. In the second case a rate
    // widened straight from single precision would give 69.9999 after truncation, so the rate must
    // be brought back to its decimal value first.
    const Case cases[] = {
        {33.3333, L"15", 4.9999}, // truncated, not rounded
        {100.00, L"70", 70.00},   // 0.7 in single precision lies below 0.7
        {100.00, L"7,5", 7.50},   {1234.56, L"8.25", 101.8512}, {0.00, L"10", 0.00},
    };
    for (const Case& c : cases)
    {
        BilledDoc billed;
        billed.AddLabor(L"Assembly", c.labor, 1, false, false);
        ProposalSettings s = Plain();
        s.SetDocument(&billed);
        s.includeOverhead = true;
        ASSERT_TRUE(s.overhead.SetPercentOfLabor(c.percent));
        s.RecalculateIndirectCosts();
        EXPECT_MONEY(s.overhead.GetAmount(), c.expected)
            << c.labor << " x " << CString(c.percent).GetString();
    }

    doc.AddLabor(L"Assembly", 20.00, 12.5, false, false);
    ProposalSettings hourly = Plain();
    hourly.includeProfit = true;
    // The rate is multiplied by the billed hours, 12.5 x 45.00, and the labor's own price of 20.00
    // plays no part.
    ASSERT_TRUE(hourly.profit.SetHourlyRate(L"45.00"));
    hourly.RecalculateIndirectCosts();
    EXPECT_MONEY(hourly.profit.GetAmount(), 562.50);
}

TEST_F(ProposalAmounts, TaxesFallOnTheirBasesOnly)
{
    doc.AddItem(100.00, 2, true, true); // 200.00 taxable by both
    ProposalSettings s = Plain();
    s.includeTax1 = true;
    ASSERT_TRUE(s.tax1Rate.SetFromText(L"5"));
    s.includeTax2 = true;
    ASSERT_TRUE(s.tax2Rate.SetFromText(L"10"));
    // Tax 2 is then taken on 200.00 plus the 10.00 of tax 1, so 10% gives 21.00 rather than 20.00.
    s.tax2OnTax1 = true;
    s.RecalculateIndirectCosts();
    EXPECT_MONEY(s.GetTax1Amount(), 10.00);
    EXPECT_MONEY(s.GetTax2Amount(), 21.00);
    EXPECT_MONEY(s.GetTotal(), 231.00);
    s.includeTax1 = false;
    EXPECT_MONEY(s.GetTax2Amount(), 20.00) << "tax 2 on tax 1 adds nothing without tax 1";

    // Shipping switched off is in no amount, whatever its taxable flags say.
    s.includeTax1 = true;
    ASSERT_TRUE(s.shipping.SetFixedAmount(L"50.00"));
    s.shippingTaxable1 = s.shippingTaxable2 = true;
    s.RecalculateIndirectCosts();
    EXPECT_MONEY(s.GetAmountExTax(), 200.00);
    EXPECT_MONEY(s.GetTax1Amount(), 10.00);
    // No recalculation is needed after this switch: the fixed 50.00 is already there, and the tax
    // becomes 5% of 250.00.
    s.includeShipping = true;
    EXPECT_MONEY(s.GetAmountExTax(), 250.00);
    EXPECT_MONEY(s.GetTax1Amount(), 12.50);

    // A fixed discount above the taxable base leaves no tax rather than a negative one.
    s.discount.SetApplied(true);
    s.discount.SetFixedAmount(true);
    ASSERT_TRUE(s.discount.SetAmountText(L"400.00"));
    EXPECT_MONEY(s.GetTax1Amount(), 0.00);
    EXPECT_MONEY(s.GetTax2Amount(), 0.00);
    // The total itself may go below zero: 250.00 less 400.00, with no tax added.
    EXPECT_MONEY(s.GetTotal(), -150.00);
}

TEST_F(ProposalAmounts, IndirectCostsEnterATaxBaseOnlyByTheirFlag)
{
    doc.AddLabor(L"Assembly", 50.00, 10, true, false); // 500.00 taxable by tax 1
    ProposalSettings s = Plain();
    s.includeOverhead = true;
    ASSERT_TRUE(s.overhead.SetFixedAmount(L"100.00"));
    s.includeTax1 = true;
    ASSERT_TRUE(s.tax1Rate.SetFromText(L"10"));
    s.tax1OnIndirect = true;
    s.RecalculateIndirectCosts();
    // Part 1 is the share of the indirect costs that tax 1 falls on, and part 0 is the whole. With
    // the flag set the tax is 10% of 600.00; without it, only the labor's 500.00 counts.
    EXPECT_MONEY(s.GetIndirectTotal(1), 100.00);
    EXPECT_MONEY(s.GetTax1Amount(), 60.00);
    s.tax1OnIndirect = false;
    EXPECT_MONEY(s.GetIndirectTotal(1), 0.00);
    EXPECT_MONEY(s.GetTax1Amount(), 50.00);
    EXPECT_MONEY(s.GetIndirectTotal(7), 0.00) << "an unknown part is zero";
    EXPECT_MONEY(s.GetLaborLineAmount(0, true, 0), 500.00);
    EXPECT_MONEY(s.GetLaborLineAmount(3, true, 0), 0.00) << "a row past the end is zero";
}

TEST_F(ProposalAmounts, WithoutBillsEveryAmountIsZero)
{
    // SetDocument is not called here, so a percentage of labor has nothing to stand on and must
    // give zero instead of failing.
    ProposalSettings s;
    s.includeOverhead = true;
    ASSERT_TRUE(s.overhead.SetPercentOfLabor(L"10"));
    s.RecalculateIndirectCosts();
    EXPECT_MONEY(s.GetTotal(), 0.00);
    EXPECT_DOUBLE_EQ(s.GetLaborHours(), 0.0);
}

TEST_F(ProposalAmounts, LabelsNameTheBasis)
{
    ProposalSettings s = Plain();
    ASSERT_TRUE(s.overhead.SetPercentOfLabor(L"10"));
    EXPECT_EQ(s.GetOverheadLabel(false), CString(L"Overhead 10% of labor price"));
    ASSERT_TRUE(s.contingency.SetFixedAmount(L"25"));
    EXPECT_EQ(s.GetContingencyLabel(false), CString(L"Contingency Fixed amount"));
    s.shipping.SetToBeDetermined();
    EXPECT_EQ(s.GetShippingLabel(false), CString(L"Shipping and handling: To be determined"));
    s.includeTax1 = true;
    s.tax1Name = L"GST";
    // A comma is accepted as the decimal sign on input, while the label shows a point. Tax 2 is
    // switched off, so its label is empty.
    ASSERT_TRUE(s.tax1Rate.SetFromText(L"7,5"));
    EXPECT_EQ(s.GetTax1Label(), CString(L"GST (7.5%)"));
    EXPECT_TRUE(s.GetTax2Label().IsEmpty());
    EXPECT_FALSE(s.overhead.SetPercentOfLabor(L"-4")) << "a refused text";
    EXPECT_FLOAT_EQ(s.overhead.GetRateFraction(), 0.1f) << "leaves the basis as it was";
}

TEST_F(ProposalAmounts, AnEditIsOneUndoStepAndItsDefaultsFollowUndo)
{
    doc.settings.terms = L"Net 30";
    ProposalSettings edited = doc.settings;
    edited.terms = L"COD";
    edited.tax1Name = L"VAT";
    CmdHistory history(&doc);
    // Executing the command changes the document, tells the views and saves the pricing defaults,
    // all in one step. Undo therefore causes a second save, with the tax name the document had
    // before the edit.
    history.Execute(std::make_shared<CProposalEdit>(edited, ProposalSettings::PricingDefaults, false));
    EXPECT_EQ(doc.settings.terms, CString(L"COD"));
    ASSERT_FALSE(doc.sent.empty());
    EXPECT_TRUE(doc.sent.back().GetFlags() & HintFlags::Pricing) << "the views refresh the pricing";
    ASSERT_EQ(prefs->saved.size(), 1u);
    EXPECT_EQ(prefs->saved.back().scope, ProposalSettings::PricingDefaults);
    EXPECT_EQ(prefs->saved.back().defaults.tax1Name, CString(L"VAT"));

    history.Undo();
    EXPECT_EQ(doc.settings.terms, CString(L"Net 30"));
    ASSERT_EQ(prefs->saved.size(), 2u);
    EXPECT_TRUE(prefs->saved.back().defaults.tax1Name.IsEmpty())
        << "the old pricing defaults are written back";
    history.Redo();
    EXPECT_EQ(doc.settings.terms, CString(L"COD"));
}
