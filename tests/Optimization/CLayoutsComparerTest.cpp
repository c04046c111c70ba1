/*
 * Checks how CLayoutsComparer ranks single sheets, pairs against a combined sheet, and whole
 * layout sets. Each comparison hands it a local-optimization judge and a stock judge; the primary
 * objective and the waste constraint settle which is heard first, or whether either is heard. A
 * negative result means the first argument wins, a positive one the second, zero a tie. The
 * fixture builds real sheets on a workbench, while judges with fixed answers, often opposed, make
 * the sign of the result show which rule decided. Later tests swap in the real judges to check the
 * combined ranking.
 */
#include "Optimization/CLayoutsComparer.h"
#include "Optimization/CLayoutSet.h"
#include "Optimization/CStockCompByCost.h"
#include "Optimization/CStockCompBySize.h"
#include "Optimization/JobSolution.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/ParLocalOpt.h"
#include "SheetWorkbench.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

using namespace optimization;

// Judges with fixed verdicts, to see which one the comparer asks first.
class FixedLocalOpt : public ParLocalOpt
{
public:
    explicit FixedLocalOpt(int verdict) : m_verdict(verdict) {}
    int CompareSameParts(const OptTopLevelLayout*, const OptTopLevelLayout*) const override
    {
        return m_verdict;
    }
    int CompareLayouts(const OptTopLevelLayout*, const OptTopLevelLayout*) const override
    {
        return m_verdict;
    }
    int CompareLayoutSets(const CLayoutSet&, const CLayoutSet&) const override { return m_verdict; }
    int CompareCombine(const OptTopLevelLayout*, const OptTopLevelLayout*,
                       const OptTopLevelLayout*) const override
    {
        return m_verdict;
    }

private:
    // Returned whatever the arguments are: negative favours the first, positive the second, and
    // zero means no opinion, which lets the comparer move on to its next judge.
    int m_verdict;
};

// The off-cut preference goes to the base class because the comparer applies it as a rule of its
// own, apart from the verdict. A test can therefore turn the preference on while the verdict says
// the opposite.
class FixedStockComparer : public ParStockComparer
{
public:
    explicit FixedStockComparer(int verdict, bool offCutsFirst = false)
        : ParStockComparer(offCutsFirst, false), m_verdict(verdict)
    {
    }
    int CompareTrackers(TrackerPtr, TrackerPtr) const override { return m_verdict; }
    int CompareLayouts(const OptTopLevelLayout*, const OptTopLevelLayout*) const override
    {
        return m_verdict;
    }
    int CompareLayoutSets(const CLayoutSet&, const CLayoutSet&) const override { return m_verdict; }
    int CompareCombine(const OptTopLevelLayout*, const OptTopLevelLayout*,
                       const OptTopLevelLayout*) const override
    {
        return m_verdict;
    }

private:
    int m_verdict;
};

// Builds a fresh comparer per call, so no setting leaks from one expectation to the next. The
// default constraint of 0.1 lies between the waste of part a (0.08) and that of part b (0.12).
CLayoutsComparer Comparer(OptObjective_t objective, double wasteConstraint = 0.1)
{
    CLayoutsComparer comparer;
    comparer.SetPrimaryObjective(objective);
    comparer.SetWasteConstraint(wasteConstraint);
    return comparer;
}

CLayoutSet SetOf(std::initializer_list<OptTopLevelLayout*> layouts)
{
    CLayoutSet set;
    for (OptTopLevelLayout* layout : layouts)
        set.Add(layout);
    return set;
}

// Sheets of 10 x 10 inches (rough area 100) holding one full-width part each, so that a part
// of 10 x L wastes 1 - L / 10 of its sheet.
class CLayoutsComparerTest : public testing::Test
{
protected:
    CLayoutsComparerTest()
    {
        // plain, cheap and offCut are the same size and differ from plain in one respect each, the
        // cost or the off-cut flag, so a changed result can be traced to that respect. big and
        // small differ in both size and cost.
        plain = AddStock(10, 10, 100);
        cheap = AddStock(10, 10, 50);
        offCut = AddStock(10, 10, 100, true);
        big = AddStock(20, 20, 60);
        small = AddStock(10, 10, 40);
        // The parts are as wide as the 10-inch sheets and may not rotate, so the length alone sets
        // the waste: 10 x 9.2 covers 92 of 100, leaving 0.08.
        a = bench.Part(10, 9.2, RotationNever);
        b = bench.Part(10, 8.8, RotationNever);
        c = bench.Part(10, 8, RotationNever);
        d = bench.Part(10, 7, RotationNever);
        tiny = bench.Part(1, 1, RotationNever);
        large = bench.Part(3, 3, RotationNever);
    }

    const StockProxy* AddStock(double width, double length, double cost, bool isOffCut = false)
    {
        enginetest::StockInput given;
        given.width = width;
        given.length = length;
        given.cost = cost;
        given.offCut = isOffCut;
        return bench.Job().AddStock(given);
    }

    // Places the parts in the given order on a new sheet; an empty list gives a sheet with no part
    // on it. The fixture keeps ownership, and the returned pointer stays valid as the vector
    // grows, because only the unique_ptr moves and not the layout.
    OptTopLevelLayout* Sheet(const StockProxy* stock, std::initializer_list<const PartProxy*> parts)
    {
        sheets.push_back(
            std::make_unique<OptTopLevelLayout>(bench.Optimizer().GetJob().GetLocalOpt(), stock, 1));
        // EXPECT rather than ASSERT, since ASSERT needs a function returning void. A part that
        // does not fit fails the test, but the sheet is still returned without it.
        for (const PartProxy* part : parts)
            EXPECT_TRUE(bench.Fill(part, *sheets.back()));
        return sheets.back().get();
    }

    // Stock usage of the bench's own job, needed by the comparisons of single sheets and of pairs;
    // the overload for layout sets does without it.
    const CLayoutsComparer::TrackerMap& Trackers()
    {
        return bench.Optimizer().GetJob().GetSolution().GetStockUsage();
    }

    // Declared before the sheets so that it is destroyed after them: the layouts are built with
    // this bench's local optimizer and stocks.
    fillbench::SheetWorkbench bench;
    std::vector<std::unique_ptr<OptTopLevelLayout>> sheets;
    const StockProxy* plain = nullptr;
    const StockProxy* cheap = nullptr;
    const StockProxy* offCut = nullptr;
    const StockProxy* big = nullptr;
    const StockProxy* small = nullptr;
    const PartProxy* a = nullptr; // wastes 0.08
    const PartProxy* b = nullptr; // 0.12
    const PartProxy* c = nullptr; // 0.2
    const PartProxy* d = nullptr; // 0.3
    const PartProxy* tiny = nullptr;
    const PartProxy* large = nullptr;
};

TEST_F(CLayoutsComparerTest, SingleSheetsOverTheWasteConstraintLoseFirst)
{
    OptTopLevelLayout* wastes08 = Sheet(plain, {a});
    // Sits on an off-cut so that the first two rows also show that preferring off-cuts does not
    // rescue a sheet over the constraint.
    OptTopLevelLayout* wastes12 = Sheet(offCut, {b});
    OptTopLevelLayout* wastes20 = Sheet(plain, {c});
    OptTopLevelLayout* wastes30 = Sheet(plain, {d});
    // The table relies on this sheet lying above 0.1, so the test stops here if the ratio is not
    // what the part sizes imply.
    ASSERT_NEAR(wastes12->WasteRatio(), 0.12, 1e-9);

    struct Case
    {
        OptTopLevelLayout* lhs;
        OptTopLevelLayout* rhs;
        OptObjective_t objective;
        double wasteConstraint;
        // Where the two verdicts have opposite signs, the expected value names the judge that was
        // heard first; a zero shows the fallback to the other one.
        int stockVerdict;
        int localVerdict;
        int expected;
    };
    const Case cases[] = {
        // One over 0.1, one under: the other judges are not asked, nor the off-cut preference.
        {wastes12, wastes08, StockSelection, 0.1, -1, -1, 1},
        {wastes08, wastes12, PartDistribution, 0.1, 1, 1, -1},
        // Both over: stock first even when distribution is the objective.
        {wastes20, wastes30, PartDistribution, 0.1, -1, 1, -1},
        {wastes20, wastes30, PartDistribution, 0.1, 0, 1, 1},
        // Both within the constraint: the objective decides who is asked first.
        {wastes20, wastes30, PartDistribution, 0.5, -1, 1, 1},
        {wastes20, wastes30, PartDistribution, 0.5, -1, 0, -1},
        {wastes20, wastes30, StockSelection, 0.5, -1, 1, -1},
        {wastes20, wastes30, StockSelection, 0.5, 0, 1, 1},
    };
    for (const Case& cs : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "objective " << cs.objective << ", constraint " << cs.wasteConstraint << ", stock "
                     << cs.stockVerdict << ", local " << cs.localVerdict);
        // The preference is on in every row, but from the third row on both sheets come from plain
        // stock, so it has nothing to tell apart.
        const FixedStockComparer stock(cs.stockVerdict, true);
        const FixedLocalOpt local(cs.localVerdict);
        EXPECT_EQ(Comparer(cs.objective, cs.wasteConstraint)
                      .CompareGeneral(cs.lhs, cs.rhs, local, stock, Trackers()),
                  cs.expected);
    }
}

TEST_F(CLayoutsComparerTest, SingleSheetsInventoryPreferencesComeBeforeTheJudges)
{
    OptTopLevelLayout* onOffCut = Sheet(offCut, {a});
    OptTopLevelLayout* onPlain = Sheet(plain, {a});
    const FixedLocalOpt local(1);
    // Both judges favour the second sheet, and both sheets waste 0.08, so a result of -1 can come
    // only from the off-cut preference.
    const FixedStockComparer preferOffCuts(1, true);
    EXPECT_EQ(Comparer(PartDistribution).CompareGeneral(onOffCut, onPlain, local, preferOffCuts, Trackers()),
              -1);
    // With the preference off, the same pair falls through to the judges, whose 1 now stands.
    const FixedStockComparer noPreference(1, false);
    EXPECT_EQ(Comparer(PartDistribution).CompareGeneral(onOffCut, onPlain, local, noPreference, Trackers()),
              1);
}

TEST_F(CLayoutsComparerTest, EqualWasteCheaperStockWinsOnlyWhenStockComesFirst)
{
    OptTopLevelLayout* dear = Sheet(plain, {a});
    OptTopLevelLayout* onCheap = Sheet(cheap, {a});
    // With both judges silent, only the price (100 against 50) is left to separate the sheets.
    const FixedLocalOpt local(0);
    const CStockCompBySize bySize(false, false); // equal sizes and waste: no verdict of its own
    EXPECT_EQ(Comparer(StockSelection).CompareGeneral(dear, onCheap, local, bySize, Trackers()), 1);
    // Swapping the arguments must flip the sign, or the ranking would depend on the order in which
    // sheets are compared.
    EXPECT_EQ(Comparer(StockSelection).CompareGeneral(onCheap, dear, local, bySize, Trackers()), -1);
    EXPECT_EQ(Comparer(PartDistribution).CompareGeneral(dear, onCheap, local, bySize, Trackers()), 0);
    // Unequal waste: no cost tie-break even in the stock-first branch.
    const FixedStockComparer silent(0);
    // Wastes 0.2 against 0.08, so the constraint is raised to 0.5 below; at 0.1 this sheet would
    // lose for its waste and the cost rule would not be reached.
    OptTopLevelLayout* cheapMoreWaste = Sheet(cheap, {c});
    EXPECT_EQ(Comparer(StockSelection, 0.5).CompareGeneral(dear, cheapMoreWaste, local, silent, Trackers()),
              0);
}

TEST_F(CLayoutsComparerTest, SamePartsAndCombinationsAskTheJudgesInObjectiveOrder)
{
    OptTopLevelLayout* wastes08 = Sheet(plain, {a});
    OptTopLevelLayout* wastes12 = Sheet(plain, {b});
    OptTopLevelLayout* wastes20 = Sheet(plain, {c});
    OptTopLevelLayout* wastes30 = Sheet(plain, {d});
    // The two judges disagree on purpose: -1 means that stock was heard first, 1 that the local
    // optimizer was.
    const FixedStockComparer stockSaysFirst(-1);
    const FixedLocalOpt localSaysSecond(1);

    // Both judges favour the first sheet here, yet it loses, because 0.12 is over the constraint
    // and 0.08 is not.
    EXPECT_EQ(Comparer(StockSelection)
                  .CompareSameParts(wastes12, wastes08, FixedLocalOpt(-1), stockSaysFirst, Trackers()),
              1);
    // At 0.5 both sheets are within the constraint, so the objective picks the first judge, in
    // this call and the next.
    EXPECT_EQ(Comparer(StockSelection, 0.5)
                  .CompareSameParts(wastes20, wastes30, localSaysSecond, stockSaysFirst, Trackers()),
              -1);
    EXPECT_EQ(Comparer(PartDistribution, 0.5)
                  .CompareSameParts(wastes20, wastes30, localSaysSecond, stockSaysFirst, Trackers()),
              1);
    // Back at 0.1 both sheets are over, which puts stock first although distribution is the
    // objective.
    EXPECT_EQ(Comparer(PartDistribution)
                  .CompareSameParts(wastes20, wastes30, localSaysSecond, stockSaysFirst, Trackers()),
              -1);

    // A combined sheet within the constraint beats a pair with a sheet over it, whatever the judges say.
    EXPECT_EQ(Comparer(StockSelection)
                  .CompareCombineLayouts(wastes20, wastes08, wastes08, FixedLocalOpt(-1), stockSaysFirst,
                                         Trackers()),
              1);
    // The first two arguments are the pair and the third is the combined sheet. With all three at
    // 0.08 the constraint separates nothing, and the objective decides, here and in the next call.
    EXPECT_EQ(
        Comparer(StockSelection)
            .CompareCombineLayouts(wastes08, wastes08, wastes08, localSaysSecond, stockSaysFirst, Trackers()),
        -1);
    EXPECT_EQ(
        Comparer(PartDistribution)
            .CompareCombineLayouts(wastes08, wastes08, wastes08, localSaysSecond, stockSaysFirst, Trackers()),
        1);
    // Pair and combined all over the constraint: stock first.
    EXPECT_EQ(
        Comparer(PartDistribution)
            .CompareCombineLayouts(wastes20, wastes30, wastes30, localSaysSecond, stockSaysFirst, Trackers()),
        -1);
    // The same sheets with a silent stock judge: the local verdict is used as the fallback.
    EXPECT_EQ(Comparer(PartDistribution)
                  .CompareCombineLayouts(wastes20, wastes30, wastes30, localSaysSecond, FixedStockComparer(0),
                                         Trackers()),
              1);
}

TEST_F(CLayoutsComparerTest, SolutionsRankByPartsThenPreferencesThenTheJudges)
{
    // {a, tiny} holds everything {a} holds and more; {a, large} and {a, tiny} are incomparable.
    OptTopLevelLayout* aWithTiny = Sheet(big, {a, tiny});
    // The cheapest stock at 40, while the off-cut below costs 100 for the same size. The off-cut
    // set can therefore win only through the preference, not on price.
    OptTopLevelLayout* aAlone = Sheet(small, {a});
    OptTopLevelLayout* aWithLarge = Sheet(big, {a, large});
    OptTopLevelLayout* aOnOffCut = Sheet(offCut, {a});
    // Uses only 93 of 400 square inches, against 92 of 100 for the subset, so its win shows that
    // placing more parts outranks wasting less.
    const CLayoutSet superset = SetOf({aWithTiny});
    const CLayoutSet subset = SetOf({aAlone});
    // Part area 92 + 9 = 101, against 92 + 1 = 93 for the set with the tiny part.
    const CLayoutSet moreArea = SetOf({aWithLarge});
    const CLayoutSet onOffCut = SetOf({aOnOffCut});

    const CStockCompBySize bySize(true, false);
    const CStockCompByCost byCost(true, false, false);
    const ParLocalOpt local;
    // Runs every combination of real stock judge and objective, since the rules checked inside
    // must hold before either of them matters.
    for (const ParStockComparer* stock : std::initializer_list<const ParStockComparer*>{&bySize, &byCost})
    {
        for (const OptObjective_t objective : {StockSelection, PartDistribution})
        {
            SCOPED_TRACE(testing::Message() << "kind " << stock->GetKind() << ", objective " << objective);
            const CLayoutsComparer comparer = Comparer(objective);
            // A strict superset of the placed parts wins before anything else.
            EXPECT_EQ(comparer.CompareGeneral(superset, subset, local, *stock), -1);
            EXPECT_EQ(comparer.CompareGeneral(subset, superset, local, *stock), 1);
            // Incomparable part sets: the larger part area wins.
            EXPECT_EQ(comparer.CompareGeneral(superset, moreArea, local, *stock), 1);
            // The same parts: more part area on off-cuts wins (preference on).
            EXPECT_EQ(comparer.CompareGeneral(subset, onOffCut, local, *stock), 1);
        }
    }

    // The same parts and no preference: the primary judge, then the other.
    struct Case
    {
        OptObjective_t objective;
        int stockVerdict;
        int localVerdict;
        int expected;
    };
    // The sets compared cost 40 and 100 for the same part on the same sheet size, yet the last row
    // expects a tie: with both judges silent under distribution, price does not step in.
    const Case cases[] = {
        {StockSelection, -1, 1, -1},   {StockSelection, 0, 1, 1},   {PartDistribution, -1, 1, 1},
        {PartDistribution, -1, 0, -1}, {PartDistribution, 0, 0, 0},
    };
    // Neither this stock nor the one in the subset is an off-cut, and the part is the same, so the
    // earlier rules all tie and the fixed verdicts are reached.
    const CLayoutSet sameParts = SetOf({Sheet(plain, {a})});
    for (const Case& cs : cases)
    {
        SCOPED_TRACE(testing::Message() << "objective " << cs.objective << ", stock " << cs.stockVerdict
                                        << ", local " << cs.localVerdict);
        EXPECT_EQ(Comparer(cs.objective)
                      .CompareGeneral(subset, sameParts, FixedLocalOpt(cs.localVerdict),
                                      FixedStockComparer(cs.stockVerdict)),
                  cs.expected);
    }
}

TEST_F(CLayoutsComparerTest, StockSelectionBySizeByCostAndProRated)
{
    // The same part on a 10 x 10 sheet for 40 or a 20 x 20 sheet for 60: less waste and less
    // cost per used area on the small one, a lower unit cost (0.15 against 0.4) on the big one.
    const CLayoutSet onSmall = SetOf({Sheet(small, {a})});
    const CLayoutSet onBig = SetOf({Sheet(big, {a})});
    const ParLocalOpt local;
    const CStockCompBySize bySize(false, false);
    // Cost per used area: 40 / 92 is about 0.43 on the small sheet and 60 / 92 about 0.65 on the
    // big one, so the small one wins.
    const CStockCompByCost byCost(false, false, false);
    // Pro-rated, the price is spread over the whole sheet: 40 / 100 = 0.4 against 60 / 400 = 0.15,
    // which turns the result round.
    const CStockCompByCost proRated(false, false, true);
    EXPECT_EQ(Comparer(StockSelection).CompareGeneral(onSmall, onBig, local, bySize), -1);
    EXPECT_EQ(Comparer(StockSelection).CompareGeneral(onSmall, onBig, local, byCost), -1);
    EXPECT_EQ(Comparer(StockSelection).CompareGeneral(onSmall, onBig, local, proRated), 1);

    // Sets that place no part area: equal cost (no division by zero), then the waste area.
    const CLayoutSet emptySmall = SetOf({Sheet(small, {})});
    // Both sheets are all waste, 100 against 400 square inches, so the small one wins once cost
    // has tied.
    const CLayoutSet emptyBig = SetOf({Sheet(big, {})});
    EXPECT_EQ(Comparer(StockSelection).CompareGeneral(emptySmall, emptyBig, local, byCost), -1);
    EXPECT_EQ(Comparer(StockSelection).CompareGeneral(emptyBig, emptyBig, local, byCost), 0);
    // Sets without any sheet have no area at all and must still compare as equal.
    EXPECT_EQ(Comparer(StockSelection).CompareGeneral(CLayoutSet(), CLayoutSet(), local, byCost), 0);
}

TEST_F(CLayoutsComparerTest, PartDistributionJudgesLargestOffCutWhenTheObjectiveSaysSo)
{
    // In mode 1 the local optimizer prefers the sheet with the larger free rectangle, the size
    // comparer the one with less waste.
    const CLayoutSet onSmall = SetOf({Sheet(small, {a})});
    const CLayoutSet onBig = SetOf({Sheet(big, {a})});
    // The small sheet has only a 10 x 0.8 strip left, the big one far more, so this judge and the
    // size comparer disagree and the objective becomes visible.
    const ParLocalOpt offCutFirst(1, false);
    const CStockCompBySize bySize(false, false);
    EXPECT_EQ(Comparer(StockSelection).CompareGeneral(onSmall, onBig, offCutFirst, bySize), -1);
    // The big sheet wins although it wastes about 0.77, far over the default 0.1: between sets the
    // waste constraint does not overrule the judge as it does between single sheets.
    EXPECT_EQ(Comparer(PartDistribution).CompareGeneral(onSmall, onBig, offCutFirst, bySize), 1);
    // Mode 0 looks only at aligned edges, which one part alone does not have.
    EXPECT_EQ(Comparer(PartDistribution).CompareGeneral(onSmall, onBig, ParLocalOpt(), bySize), -1);
}

TEST(CLayoutsComparerSettingsTest, DefaultsAndInequality)
{
    CLayoutsComparer comparer;
    // Exact comparison is fine here because the same literal gives the same double, with no
    // arithmetic in between.
    EXPECT_EQ(comparer.GetWasteConstraint(), 0.1);
    EXPECT_EQ(comparer.IsStockSelectionPrimary(), 1);
    EXPECT_EQ(comparer.IsPartDistributionPrimary(), 0);
    CLayoutsComparer other = comparer;
    EXPECT_FALSE(other != comparer);
    other.SetPrimaryObjective(PartDistribution);
    EXPECT_TRUE(other != comparer);
    EXPECT_EQ(other.IsPartDistributionPrimary(), 1);
    // Copying back restores the objective, so the next inequality can come only from the waste
    // constraint.
    other = comparer;
    // A difference of 1e-7 must already count as a changed setting.
    other.SetWasteConstraint(0.1000001);
    EXPECT_TRUE(other != comparer);
}

} // namespace
