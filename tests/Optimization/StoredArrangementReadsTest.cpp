// What the re-cut reads from a sheet's stored arrangements without copying them: the candidates a
// copy would offer, whether a search would find one, whether the opposite-cut trial could start,
// and a trial on a copy that has no candidates yet.
#include "HandBuiltSolution.h"
#include "ParallelOptimizerTestAccess.h"
#include "RecutSmallPartsSheets.h"
#include "TrialCopyText.h"

#include "Optimization/CFreeRectangle.h"
#include "Optimization/CandidateSearch.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/TryOCD.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace optimization;
using fillbench::TrialCopyText;
using handbuilt::Sheets;
using recuttest::RecutSmallPartsSheets;
using Access = ParallelOptimizerTestAccess;

// The candidates of a sheet in list order, every field a search or a placement reads of them
// as their node built them, with their node's place in the tree.
std::string StoredCandidatesText(const OptTopLevelLayout& sheet)
{
    // Two arrangements are compared through this text, so the order of the candidates counts as
    // much as their fields: the same rectangles in another order give another string.
    std::ostringstream out;
    for (const CFreeRectangle* rect : sheet.GetSubtreeFreeRects())
    {
        const OptLayout* owner = rect->GetOwner();
        // Sizes go out as encoded integers, not as decimals, so a difference of a single count
        // shows in the text and cannot vanish in rounding.
        out << rect->GetWidth().ToEncodedInt() << 'x' << rect->GetLength().ToEncodedInt() << " m"
            << rect->GetMode() << " s" << rect->GetSide() << " b" << rect->GetBesidePart() << " e"
            << rect->GetExistingRotation() << " a" << rect->GetRotationBreaksAlignment() << " g"
            << rect->GetRotationBreaksGridChoice() << " l" << rect->GetLevel() << " c"
            << rect->ChangesDirection() << " f" << rect->GetFollowsGroup() << " i" << rect->IsGroupCandidate()
            << " style" << static_cast<int>(rect->GetLocalOpt().GetGeometryStyle()) << " at " << owner->GetX()
            << ',' << owner->GetY() << " d" << owner->GetDepth() << '\n';
    }
    return out.str();
}

// One way to bring sheets into being: the rules go to the fixture's constructor, the pass runs on
// its optimizer once that constructor has returned, and the name labels failures in the trace.
struct StoredSheetState
{
    const char* what;
    enginetest::RulesInput rules;
    std::function<void(ParallelOptimizer&)> pass;
    // Every sheet's style choice made at once, so that it stores every arrangement.
    bool everyStyle = true;
};

// Enough sheets that the parts fit under every rule set.
constexpr std::size_t StoredSheetsCount = 9;

std::vector<StoredSheetState> StoredSheetStates()
{
    // Each variant starts from the common rules and changes one setting, so a failure reported
    // under its name points to that setting.
    enginetest::RulesInput preferRip = RecutSmallPartsSheets::Rules();
    preferRip.preferredStyle = PreferRip;
    enginetest::RulesInput acrossGrain = RecutSmallPartsSheets::Rules();
    acrossGrain.firstCut = FirstCutAgainstGrain;
    // SheetsInState calls the pass without testing it, and calling an empty std::function throws,
    // so a state without passes needs this function that does nothing.
    const auto none = [](ParallelOptimizer&) {};
    const auto passes = [](ParallelOptimizer& o) {
        Access::LayoutPasses(o, 1);
        Access::LayoutPasses(o, 2);
    };
    // Entries that leave out the last value keep everyStyle at true; the third sets it to false,
    // and its sheets then get no style choice from the constructor's callback.
    return {
        {"styled sheets", RecutSmallPartsSheets::Rules(), none},
        {"after the layout passes", RecutSmallPartsSheets::Rules(), passes},
        {"after the layout passes, choices put off", RecutSmallPartsSheets::Rules(), passes, false},
        {"another preferred style, after the passes", preferRip, passes},
        {"first cut across the grain, after the passes", acrossGrain, passes},
    };
}

// The state's sheets, made and taken through its passes.
std::unique_ptr<RecutSmallPartsSheets> SheetsInState(const StoredSheetState& state)
{
    // The fixture lives on the heap and is handed out by pointer, so its address stays the same
    // for the caller. The callback refers to the state by reference, which the caller's loop keeps
    // alive while the sheets are in use.
    auto sheets = std::make_unique<RecutSmallPartsSheets>(
        [&state](ParallelOptimizer& o) {
            if (state.everyStyle)
                Access::ChooseEveryStyleInTurn(o);
        },
        state.rules, StoredSheetsCount);
    state.pass(*sheets->optimizer);
    return sheets;
}

// Every part the optimizer's sheets hold.
std::set<const PartProxy*> PartsOnSheets(ParallelOptimizer& optimizer)
{
    // A set, because the same part can lie on several sheets: it is then tried once per sheet and
    // style, not once per piece.
    std::set<const PartProxy*> parts;
    for (const OptTopLevelLayout* sheet : Sheets(optimizer))
        parts.insert(sheet->GetPartList().begin(), sheet->GetPartList().end());
    return parts;
}

TEST(StoredArrangementReads, AnswerAsACopyOfTheArrangementDoes)
{
    // These counters keep the test from passing without having compared anything: the loops skip
    // what is not stored and the cases that need no trial, and the checks at the end demand that
    // some were left.
    int compared = 0;
    int trialsCompared = 0;
    int otherStyles = 0;
    for (const StoredSheetState& state : StoredSheetStates())
    {
        SCOPED_TRACE(state.what);
        const std::unique_ptr<RecutSmallPartsSheets> made = SheetsInState(state);
        RecutSmallPartsSheets& sheets = *made;
        const ParallelOptimizer& optimizer = *sheets.optimizer;
        const bool skipDirectionChanges = optimizer.GetJob().GetLocalOpt().GetFlag();
        // The parts come from all the sheets, so an arrangement is also asked about parts that its
        // own sheet does not hold.
        const std::set<const PartProxy*> parts = PartsOnSheets(*sheets.optimizer);
        ASSERT_FALSE(parts.empty());

        for (const OptTopLevelLayout* sheet : Sheets(*sheets.optimizer))
        {
            // The loop steps through the styles by their integer value, so a style placed outside
            // the range from StdLayout to MaxBottomOffCut would go untested.
            for (int value = StdLayout; value <= MaxBottomOffCut; ++value)
            {
                const auto style = static_cast<GeometryStyle>(value);
                SCOPED_TRACE(value);
                // The stored arrangement is only borrowed from the sheet, while GetLayoutForStyle
                // hands over a copy that the caller must delete, hence the unique_ptr on the next
                // line.
                const OptTopLevelLayout* stored = sheet->StoredLayoutForStyle(style);
                const std::unique_ptr<OptTopLevelLayout> copy(sheet->GetLayoutForStyle(style));
                // Both must be null or neither; once this holds, the null test on the stored
                // arrangement below covers the copy too.
                ASSERT_EQ(stored != nullptr, copy != nullptr);
                if (stored == nullptr)
                    continue;
                EXPECT_EQ(StoredCandidatesText(*stored), StoredCandidatesText(*copy));
                otherStyles += style != StdLayout ? 1 : 0;

                // Without candidates, the copy holds the same tree.
                const std::unique_ptr<OptTopLevelLayout> bare = sheet->StoredCopyWithoutCandidates(style);
                ASSERT_NE(bare, nullptr);
                EXPECT_TRUE(bare->GetSubtreeFreeRects().empty());
                EXPECT_EQ(handbuilt::Arrangement(bare.get()), handbuilt::Arrangement(copy.get()));
                EXPECT_EQ(bare->GetIdenticalCopiesCount(), copy->GetIdenticalCopiesCount());
                EXPECT_EQ(bare->GetIdenticalTo(), copy->GetIdenticalTo());
                EXPECT_EQ(bare->GetAlternatives(), copy->GetAlternatives());

                for (const PartProxy* part : parts)
                {
                    // A new search for each part, since a best candidate left from the part before
                    // would make this part look as if it fitted.
                    CandidateSearch search;
                    search.part = part;
                    search.skipDirectionChanges = skipDirectionChanges;
                    for (CFreeRectangle* rect : copy->GetSubtreeFreeRects())
                        search.Consider(rect);
                    // The short question goes to the stored list and the full search ran over the
                    // copy's list, so the comparison below fails if either the lists or the two
                    // ways of asking disagree.
                    const bool fits =
                        CandidateSearch::AnyFits(stored->GetSubtreeFreeRects(), part, skipDirectionChanges);
                    EXPECT_EQ(fits, search.best != nullptr) << part->descriptor.partNumber;
                    const bool couldWork = TryOCDCouldWork(*stored, part, optimizer);
                    EXPECT_EQ(couldWork, TryOCDCouldWork(*copy, part, optimizer));
                    ++compared;
                    // A trial is compared where no candidate fits but the opposite-cut trial could
                    // start. With fits false and couldWork true the code goes on; the other three
                    // combinations are counted as compared and end here.
                    if (fits || !couldWork)
                        continue;
                    // The trial ends alike on a copy without candidates and on a full one.
                    const std::unique_ptr<OptTopLevelLayout> full(sheet->GetLayoutForStyle(style));
                    // Both copies are made anew for each part, because a trial that succeeds
                    // changes the copy it is given. The earlier copy stays untouched by trials, as
                    // the searches for the remaining parts still read it.
                    const std::unique_ptr<OptTopLevelLayout> lean = sheet->StoredCopyWithoutCandidates(style);
                    const bool placedOnFull = TryOCD(full.get(), part, sheets.optimizer);
                    EXPECT_EQ(TryOCD(lean.get(), part, sheets.optimizer), placedOnFull);
                    if (placedOnFull)
                    {
                        // The resulting trees are compared where the part was placed; after a
                        // failed trial the test demands no more than that both failed.
                        EXPECT_EQ(TrialCopyText::Of(*lean), TrialCopyText::Of(*full));
                    }
                    ++trialsCompared;
                }
            }
        }
    }
    EXPECT_GT(compared, 0);
    EXPECT_GT(otherStyles, 0) << "no arrangement but the standard one was stored";
    EXPECT_GT(trialsCompared, 0) << "no case reached a trial without a candidate";
}

// The stored arrangement tells that the trials on its copy would all fail as the walk on the copy
// finds it: asked before any walk of the arrangement (the memo mostly does not know yet) and again
// after one (it mostly does), it never says so of a walk that places the part, and it leaves the
// arrangement as it is.
TEST(StoredArrangementReads, TheTrialsKnownToFailOnACopyFailThere)
{
    int knownToFail = 0;
    int notKnown = 0;
    int placed = 0;
    for (const StoredSheetState& state : StoredSheetStates())
    {
        SCOPED_TRACE(state.what);
        const std::unique_ptr<RecutSmallPartsSheets> made = SheetsInState(state);
        RecutSmallPartsSheets& sheets = *made;
        ParallelOptimizer& optimizer = *sheets.optimizer;
        const bool skipDirectionChanges = optimizer.GetJob().GetLocalOpt().GetFlag();
        const std::set<const PartProxy*> parts = PartsOnSheets(optimizer);

        for (const OptTopLevelLayout* sheet : Sheets(optimizer))
        {
            for (int value = StdLayout; value <= MaxBottomOffCut; ++value)
            {
                const auto style = static_cast<GeometryStyle>(value);
                const OptTopLevelLayout* stored = sheet->StoredLayoutForStyle(style);
                // The null test has to come first, as the second one dereferences the arrangement.
                // Where mark or count differ from the copy's, the arrangement cannot speak for the
                // copy and the style is passed over.
                if (stored == nullptr || !sheet->StoredCopyKeepsMarkAndCount(*stored))
                    continue;
                for (const PartProxy* part : parts)
                {
                    if (CandidateSearch::AnyFits(stored->GetSubtreeFreeRects(), part, skipDirectionChanges) ||
                        !TryOCDCouldWork(*stored, part, optimizer))
                        continue;
                    SCOPED_TRACE(testing::Message()
                                 << "style " << value << ", part " << part->descriptor.partNumber);
                    // The second round repeats the first with nothing reset on the stored
                    // arrangement, but on a new copy, so that a part placed in round 0 is not
                    // already there in round 1.
                    for (int round = 0; round < 2; ++round)
                    {
                        // Text and stamp are taken before the question and compared right after
                        // it, ahead of the trial, so a change found there comes from the question
                        // itself.
                        const std::string before = TrialCopyText::Of(*stored);
                        const std::uint64_t stamp = stored->GetTreeStamp();
                        const bool known = TryOCDKnownToFailOnCopy(*stored, part, optimizer);
                        EXPECT_EQ(TrialCopyText::Of(*stored), before);
                        EXPECT_EQ(stored->GetTreeStamp(), stamp);
                        const std::unique_ptr<OptTopLevelLayout> copy =
                            sheet->StoredCopyWithoutCandidates(style);
                        const bool placedOnCopy = TryOCD(copy.get(), part, &optimizer);
                        // The check runs one way: a known failure must fail, while an answer of
                        // not known promises nothing, and the trial may then end either way.
                        if (known)
                        {
                            EXPECT_FALSE(placedOnCopy);
                        }
                        knownToFail += known ? 1 : 0;
                        // This counts the failures the arrangement could not foretell: known false
                        // and placed false add one here, while known true adds to the counter
                        // above instead.
                        notKnown += !known && !placedOnCopy ? 1 : 0;
                        placed += placedOnCopy ? 1 : 0;
                    }
                }
            }
        }
    }
    EXPECT_GT(knownToFail, 0);
    EXPECT_GT(notKnown, 0);
    EXPECT_GT(placed, 0);
}

// The copy of a sheet that repeats another reads the mark of the sheet it repeats and counts no
// links, which its stored arrangement need not do: the arrangement then answers for no copy.
TEST(StoredArrangementReads, AnArrangementAnswersForItsCopyOnlyWithTheCopysMarkAndCount)
{
    RecutSmallPartsSheets sheets;
    const std::vector<OptTopLevelLayout*>& list = Sheets(*sheets.optimizer).GetList();
    ASSERT_GE(list.size(), 2u);
    OptTopLevelLayout* sheet = list[0];
    // This is the sheet that the first one is made to repeat in the later cases, which is why the
    // list must hold at least two.
    OptTopLevelLayout* master = list[1];
    const OptTopLevelLayout* stored = sheet->StoredLayoutForStyle(StdLayout);
    ASSERT_NE(stored, nullptr);
    const PartProxy* part = sheet->GetPartList().front();
    // The last case needs this: the copy then reads this part as its mark, and the answer must be
    // false, which it could not be if the arrangement already carried the same mark.
    ASSERT_NE(stored->GetFailedPart(), part);
    // The expected answer, found the long way: it makes the copy and compares its mark and count
    // with the arrangement's. Captured by reference, it sees the sheets as each case has left
    // them.
    const auto copyHoldsTheArrangements = [&] {
        const std::unique_ptr<OptTopLevelLayout> copy = sheet->StoredCopyWithoutCandidates(StdLayout);
        return copy->GetFailedPart() == stored->GetFailedPart() &&
               copy->GetIdenticalCopiesCount() == stored->GetIdenticalCopiesCount();
    };
    struct Case
    {
        const char* what;
        std::function<void()> change;
        // What the arrangement answers, where the case decides it.
        std::optional<bool> keeps;
    };
    // The cases build on one another, as no change is undone between them. The fourth marks the
    // master and counts on the third having linked the sheet to it, so their order must stay.
    const std::vector<Case> cases{
        {"as it is", [] {}, std::nullopt},
        {"its own mark set", [&] { sheet->MarkFailed(part); }, std::nullopt},
        {"repeating an unmarked sheet", [&] { sheet->SetIdenticalTo(master); }, std::nullopt},
        {"repeating a marked sheet", [&] { master->MarkFailed(part); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.change();
        const bool keeps = sheet->StoredCopyKeepsMarkAndCount(*stored);
        EXPECT_EQ(keeps, copyHoldsTheArrangements());
        if (c.keeps)
        {
            EXPECT_EQ(keeps, *c.keeps);
        }
    }
    // The link and both marks set by the cases are still in place here and are taken back before
    // the fixture is destroyed.
    sheet->SetIdenticalTo(nullptr);
    master->ClearFailed();
    sheet->ClearFailed();
}

TEST(StoredArrangementReads, NoCandidateFitsWhereNoneIsOffered)
{
    RecutSmallPartsSheets sheets;
    const OptTopLevelLayout* sheet = Sheets(*sheets.optimizer).GetList().front();
    const OptTopLevelLayout* stored = sheet->StoredLayoutForStyle(StdLayout);
    ASSERT_NE(stored, nullptr);
    const PartProxy* part = sheet->GetPartList().front();
    EXPECT_FALSE(CandidateSearch::AnyFits({}, part, false));
    // The list may hold candidates here, so the false answer has to come from the missing part,
    // not from an empty list as in the line before.
    EXPECT_FALSE(CandidateSearch::AnyFits(stored->GetSubtreeFreeRects(), nullptr, false));
    // One past the last style is the first value that the loops over the styles do not reach; both
    // lookups must answer it with null.
    EXPECT_EQ(sheet->StoredLayoutForStyle(static_cast<GeometryStyle>(MaxBottomOffCut + 1)), nullptr);
    EXPECT_EQ(sheet->StoredCopyWithoutCandidates(static_cast<GeometryStyle>(MaxBottomOffCut + 1)), nullptr);
}

} // namespace
