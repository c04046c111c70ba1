/*
 * Pins down what a sheet's tree stamp promises: equal stamps mean equal trees, while equal trees
 * may still carry different stamps. A fixture fills one sheet, and a table of changes is run
 * against fresh clones of it, with TrialMemo::SameTree as a second judge of whether the tree
 * really differs. The other tests follow the stamp through subtree moves, reads, whole and altered
 * copies and take-overs, and draw stamps on several threads at once. Most cases work on a node
 * deep in the tree, since a change there has to reach the stamp read from the root.
 */
#include "Optimization/BestGroupRating.h"
#include "Optimization/OptPartLayout.h"
#include "Optimization/OptTopLevelLayout.h"
#include "Optimization/TrialMemo.h"
#include "SheetWorkbench.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace treestamp
{

using namespace optimization;
using fillbench::SheetWorkbench;

// Positions are plain integers in counts, while widths and lengths are OptDim values; this
// constant is for the positions.
constexpr int Inch = fillbench::CountsPerInch;

// A 30 x 60 sheet filled with small parts, so that the tree has regions below regions, and a
// part that is never placed.
struct FilledSheet
{
    // Make() reads both the part list and the stock, so it has to come last. The extra part, the
    // twins and the huge part are made here but not placed, which leaves them free for the cases
    // that need a part not yet on the sheet.
    FilledSheet()
    {
        parts = bench.SmallParts(14, RotationFree);
        extra = bench.Part(1, 1);
        twin = bench.Part(1, 2, RotationFree, 3);
        huge = bench.Part(29, 59);
        stock = bench.Stock(30, 60);
        sheet = Make();
    }

    // The same sheet made again from scratch.
    std::unique_ptr<OptTopLevelLayout> Make()
    {
        // The same parts go in, in the same order, on the same stock, and
        // SheetsMadeApartHaveStampsOfTheirOwn relies on the result being an equal tree. What Fill
        // returns is not looked at here; the first test asserts how many parts were placed.
        std::unique_ptr<OptTopLevelLayout> made = bench.Sheet(stock);
        for (const PartProxy* part : parts)
            bench.Fill(part, *made);
        return made;
    }

    // Members are destroyed in reverse order, so the bench, declared first, outlives the sheet
    // that was made from its parts and stock.
    SheetWorkbench bench;
    std::vector<const PartProxy*> parts;
    const PartProxy* extra = nullptr;
    // Three copies, for a group.
    const PartProxy* twin = nullptr;
    // Finds no place on the filled sheet.
    const PartProxy* huge = nullptr;
    const StockProxy* stock = nullptr;
    std::unique_ptr<OptTopLevelLayout> sheet;
};

// The node that holds the last placed part: deep in the tree, below the root's regions.
OptLayout* DeepHolder(OptTopLevelLayout& sheet)
{
    // Needs at least one placed part, as back() on an empty list is undefined. The search returns
    // the container around the part, not the part's own node.
    OptLayout* node = sheet.FindNodeOfPlacedPart(sheet.GetPlacedParts().back());
    EXPECT_NE(node, nullptr);
    EXPECT_NE(node, &sheet);
    return node;
}

OptLayout* DeepPart(OptTopLevelLayout& sheet)
{
    // The part's own node is the content of its holder. Cases about rotation, depth or the part
    // itself use this node, those about the size of the space use the holder.
    return DeepHolder(sheet)->GetContent();
}

// The first node below the root, in content-side-lower order, that has a region of the kind.
OptLayout* NodeWith(OptLayout* node, bool side)
{
    // Ends the recursion: children are passed in without a check, so a missing one arrives here as
    // null.
    if (node == nullptr)
        return nullptr;
    // The root is passed over because it has no parent, so a region directly on the sheet does not
    // count and the search goes on below it.
    if (node->GetParent() != nullptr && (side ? node->GetSideRegion() : node->GetLowerRegion()) != nullptr)
        return node;
    for (OptLayout* child : {node->GetContent(), node->GetSideRegion(), node->GetLowerRegion()})
    {
        if (OptLayout* found = NodeWith(child, side))
            return found;
    }
    // Null tells the caller one level up to try its next child. At the top it means that no such
    // node exists, which the first test rules out before the cases dereference the result.
    return nullptr;
}

// Whether a change alters what a comparison of trees reads: some only write it again, and some
// may or may not, as the tree stands.
enum class Alters
{
    Yes,
    // The stamp must move on here too: a stamp that changes without need is allowed, one that
    // stays the same over a changed tree is not.
    No,
    // Only the stamp is checked for these, since the outcome of the tree comparison depends on
    // what was there before.
    Maybe,
};
constexpr Alters Yes = Alters::Yes;

struct ChangeCase
{
    std::string name;
    Alters altersTree;
    // Gets the fixture for its parts and stock, and the clone to change. An ASSERT inside leaves
    // only this function, so the checks after the call still run.
    std::function<void(FilledSheet&, OptTopLevelLayout&)> change;
};

std::vector<ChangeCase> ChangeCases()
{
    // A single internal unit, so that the size cases show that even so small a difference counts.
    const OptDim count = OptDim::FromInternalRep(1);
    return {
        {"a part placed", Yes,
         [](FilledSheet& s, OptTopLevelLayout& t) { ASSERT_TRUE(s.bench.Fill(s.extra, t)); }},
        {"a group placed", Yes,
         [](FilledSheet& s, OptTopLevelLayout& t) {
             // Three entries of the same proxy stand for the three copies the fixture made. The
             // best candidate names the node that owns it, and the group is placed from that node.
             BestGroupRating rating;
             rating.Build({s.twin, s.twin, s.twin});
             std::optional<CFreeRectangle> best = rating.Best(t, false);
             ASSERT_TRUE(best.has_value());
             // Read before the placement, since the assertion below compares the two counts to
             // show that something was placed.
             const std::size_t before = t.GetPlacedParts().size();
             OptLayout::PlaceGroup(best->GetOwner(), *best);
             ASSERT_GT(t.GetPlacedParts().size(), before);
         }},
        {"a part removed", Yes,
         [](FilledSheet&, OptTopLevelLayout& t) {
             t.RemoveParts({t.GetPlacedParts().back()->GetPartProxy()});
         }},
        {"a part node emptied", Yes,
         [](FilledSheet&, OptTopLevelLayout& t) { t.EmptyNodeContent(DeepHolder(t)); }},
        {"the sheet cleared", Yes, [](FilledSheet&, OptTopLevelLayout& t) { t.Clear(); }},
        {"another tree taken over", Yes,
         [](FilledSheet& s, OptTopLevelLayout& t) {
             // One part against the many on the filled sheet, so the tree taken over is sure to
             // differ from the one it replaces.
             std::unique_ptr<OptTopLevelLayout> other = s.bench.Sheet(s.stock);
             ASSERT_TRUE(s.bench.Fill(s.parts.front(), *other));
             t.AssignFrom(other.get());
         }},
        {"a node's parts taken out", Yes,
         [](FilledSheet&, OptTopLevelLayout& t) {
             // Filled by the call. Were it to stay empty, nothing would have been taken out and
             // the case would prove nothing.
             std::vector<const PartProxy*> taken;
             DeepHolder(t)->GetParent()->TakeParts(taken);
             ASSERT_FALSE(taken.empty());
         }},
        {"a width set", Yes,
         [count](FilledSheet&, OptTopLevelLayout& t) {
             OptLayout* node = DeepHolder(t);
             node->SetWidth(node->GetWidth() + count);
         }},
        {"a length set", Yes,
         [count](FilledSheet&, OptTopLevelLayout& t) {
             OptLayout* node = DeepHolder(t);
             node->SetLength(node->GetLength() - count);
         }},
        {"a cut state changed in place", Yes,
         [](FilledSheet&, OptTopLevelLayout& t) { DeepHolder(t)->ChangeCutState().stage += 1; }},
        {"a cut state set", Yes,
         [](FilledSheet&, OptTopLevelLayout& t) {
             OptLayout* node = DeepPart(t);
             // A copy is altered and written back as a whole, while the case before this one edits
             // the state through the reference it is given. Inverting a flag guarantees that the
             // new state is not the old one.
             CutState state = node->GetCutState();
             state.flipped = !state.flipped;
             node->SetCutState(state);
         }},
        {"a strip width set", Yes,
         [count](FilledSheet&, OptTopLevelLayout& t) {
             OptLayout* node = DeepHolder(t);
             node->SetStripWidth(node->GetStripWidth() + count);
         }},
        {"strip widths set below", Yes,
         [](FilledSheet&, OptTopLevelLayout& t) {
             DeepHolder(t)->SetStripWidthBelow(OptDim::FromInches(3.0));
         }},
        {"a depth set to another", Yes,
         [](FilledSheet&, OptTopLevelLayout& t) {
             // The depth has to differ: writing the same depth again leaves the stamp alone, as
             // ReadingTheTreeLeavesTheStamp checks.
             OptLayout* node = DeepPart(t);
             node->SetDepth(node->GetDepth() + 1);
         }},
        {"a part moved", Yes,
         [](FilledSheet&, OptTopLevelLayout& t) {
             OptLayout* node = DeepPart(t);
             node->SetPosition(node->GetX() + 1, node->GetY());
         }},
        {"a container moved", Yes,
         [](FilledSheet&, OptTopLevelLayout& t) {
             OptLayout* node = DeepHolder(t);
             node->SetPosition(node->GetX(), node->GetY() + 1);
         }},
        {"a subtree translated", Yes,
         [](FilledSheet&, OptTopLevelLayout& t) { DeepHolder(t)->Translate(Inch, 0); }},
        {"positions set down a subtree", Yes,
         [](FilledSheet&, OptTopLevelLayout& t) {
             // Starts at the holder's parent, so that there are nodes below it for the new
             // position to be carried to.
             OptLayout* node = DeepHolder(t)->GetParent();
             node->SetPositions(node->GetX() + 1, node->GetY());
         }},
        {"a node's strip style", Yes,
         [](FilledSheet&, OptTopLevelLayout& t) { DeepHolder(t)->SetStripStyle(1, true); }},
        {"a node's off-cut style", Yes,
         [](FilledSheet&, OptTopLevelLayout& t) { DeepHolder(t)->SetOffCutStyle(true); }},
        {"the sheet's strip style", Yes,
         [](FilledSheet&, OptTopLevelLayout& t) { t.ApplyStripStyle(true, false, false); }},
        {"the sheet's off-cut style", Yes,
         [](FilledSheet&, OptTopLevelLayout& t) { t.ApplyOffCutStyle(true); }},
        {"the children's states derived again", Alters::Maybe,
         [](FilledSheet&, OptTopLevelLayout& t) { DeepHolder(t)->GetParent()->RederiveChildStates(); }},
        {"a node grown across", Yes,
         [](FilledSheet&, OptTopLevelLayout& t) { t.GrowWidth(OptDim::FromInches(2.0)); }},
        {"a node grown along", Yes,
         [](FilledSheet&, OptTopLevelLayout& t) { t.GrowLength(OptDim::FromInches(2.0)); }},
        {"a node narrowed across", Yes,
         [count](FilledSheet&, OptTopLevelLayout& t) { NodeWith(&t, false)->NarrowWidth(count); }},
        {"a node narrowed along", Yes,
         [count](FilledSheet&, OptTopLevelLayout& t) { NodeWith(&t, true)->NarrowLength(count); }},
        {"a lower region dropped", Yes,
         [](FilledSheet&, OptTopLevelLayout& t) { NodeWith(&t, false)->SetLowerRegion(nullptr); }},
        {"a side region dropped", Yes,
         [](FilledSheet&, OptTopLevelLayout& t) { NodeWith(&t, true)->SetSideRegion(nullptr); }},
        {"a content replaced", Yes,
         [](FilledSheet&, OptTopLevelLayout& t) {
             OptLayout* node = DeepHolder(t);
             // The new node is as large as the holder but holds no part, so the tree differs by
             // the lost part and not by a size.
             node->SetContent(new OptLayout(node->GetWidth(), node->GetLength()));
         }},
        {"a content released", Yes,
         [](FilledSheet&, OptTopLevelLayout& t) { delete DeepHolder(t)->ReleaseContent(); }},
        {"a side region released", Yes,
         [](FilledSheet&, OptTopLevelLayout& t) { delete NodeWith(&t, true)->ReleaseSideRegion(); }},
        {"a lower region released", Yes,
         [](FilledSheet&, OptTopLevelLayout& t) { delete NodeWith(&t, false)->ReleaseLowerRegion(); }},
        {"a node made from another", Yes,
         [](FilledSheet&, OptTopLevelLayout& t) {
             OptLayout* node = NodeWith(&t, false);
             // The donor is an inch narrower than the node, which makes the two sure to differ. It
             // lives on the stack and is gone when the case ends.
             OptLayout donor(node->GetWidth() - OptDim::FromInches(1.0), node->GetLength());
             node->MoveFrom(&donor);
         }},
        {"children taken from another sheet's node", Yes,
         [](FilledSheet& s, OptTopLevelLayout& t) {
             const std::unique_ptr<OptTopLevelLayout> other = s.bench.Sheet(s.stock);
             // Without a part on the other sheet there would be no children to take.
             ASSERT_TRUE(s.bench.Fill(s.extra, *other));
             NodeWith(&t, false)->TakeChildrenFrom(other.get());
         }},
        {"a part turned", Yes,
         [](FilledSheet&, OptTopLevelLayout& t) {
             OptLayout* node = DeepPart(t);
             // Swaps the two values: rotation 0 becomes 1 and rotation 1 becomes 0.
             node->SetRotation(1 - node->GetRotation());
         }},
        {"a part replaced", Yes,
         [](FilledSheet& s, OptTopLevelLayout& t) { DeepPart(t)->ReplacePart(s.extra, 0); }},
        {"a subtree seated on the sheet", Yes,
         [](FilledSheet&, OptTopLevelLayout& t) {
             // The content is released from its holder first, so that it never hangs in the tree
             // at two places.
             OptLayout::Reseat(&t, DeepHolder(t)->ReleaseContent(), 1);
         }},
        {"the lists rebuilt", Alters::No, [](FilledSheet&, OptTopLevelLayout& t) { t.RebuildLists(); }},
    };
}

// Every kind of change moves the stamp on, even deep in the tree, and each case changes what it
// says it changes.
TEST(TreeStampTest, EveryChangeOfTheTreeMovesTheStampOn)
{
    FilledSheet s;
    // These three assertions guard the cases: DeepHolder needs placed parts, and the region cases
    // dereference what NodeWith returns for either kind.
    ASSERT_GE(s.sheet->GetPlacedParts().size(), 8u);
    ASSERT_NE(NodeWith(s.sheet.get(), true), nullptr);
    ASSERT_NE(NodeWith(s.sheet.get(), false), nullptr);
    // Starts with the stamp of the filled sheet, which its clones share, so a case that left the
    // stamp alone would fail the insertion below as well.
    std::set<std::uint64_t> seen{s.sheet->GetTreeStamp()};
    for (const ChangeCase& c : ChangeCases())
    {
        SCOPED_TRACE(c.name);
        // Each case gets a clone of its own, so that changes do not pile up and the order of the
        // cases does not matter.
        std::unique_ptr<OptTopLevelLayout> sheet = s.sheet->CloneTopLevel();
        // A second clone keeps the tree as it was, for the comparison after the change and to show
        // that the stamp of an untouched copy stays put.
        const std::unique_ptr<OptTopLevelLayout> before = sheet->CloneTopLevel();
        const std::uint64_t stamp = sheet->GetTreeStamp();
        c.change(s, *sheet);
        EXPECT_NE(sheet->GetTreeStamp(), stamp);
        if (c.altersTree != Alters::Maybe)
        {
            // For Yes the trees must differ: SameTree gives false, the negation true, and that
            // equals true. For No, SameTree must give true, so both sides are false.
            EXPECT_EQ(!TrialMemo::SameTree(*before, *sheet), c.altersTree == Yes);
        }
        // A stamp is never one another version had.
        EXPECT_TRUE(seen.insert(sheet->GetTreeStamp()).second);
        // Changing one copy must not reach another that had the same stamp.
        EXPECT_EQ(before->GetTreeStamp(), stamp);
    }
}

// A subtree moved from one sheet into another changes both.
TEST(TreeStampTest, ASubtreeMovedBetweenSheetsChangesBoth)
{
    FilledSheet s;
    std::unique_ptr<OptTopLevelLayout> from = s.sheet->CloneTopLevel();
    std::unique_ptr<OptTopLevelLayout> into = s.bench.Sheet(s.stock);
    const std::uint64_t fromStamp = from->GetTreeStamp();
    const std::uint64_t intoStamp = into->GetTreeStamp();
    // From here until SetContent the subtree belongs to neither sheet and is held only by this raw
    // pointer.
    OptLayout* subtree = DeepHolder(*from)->GetParent()->ReleaseLowerRegion();
    ASSERT_NE(subtree, nullptr);
    const std::uint64_t released = from->GetTreeStamp();
    EXPECT_NE(released, fromStamp);
    // The detached subtree no longer has a way to the sheet it came from, so moving it must leave
    // that sheet's stamp alone.
    subtree->SetPosition(0, 0);
    EXPECT_EQ(from->GetTreeStamp(), released);
    into->SetContent(subtree);
    EXPECT_NE(into->GetTreeStamp(), intoStamp);
    // Seating the subtree elsewhere must not reach back to its former sheet either.
    EXPECT_EQ(from->GetTreeStamp(), released);
}

// What only reads the tree, or writes back what it holds, leaves the stamp as it is.
TEST(TreeStampTest, ReadingTheTreeLeavesTheStamp)
{
    FilledSheet s;
    OptTopLevelLayout& sheet = *s.sheet;
    // The first trial walk may correct depths; every later one writes them again unchanged.
    for (OptLayout* node = sheet.FirstTrialNode(); node != nullptr; node = node->NextTrialNode())
    {
    }
    // Taken only after the first walk, whose corrections to depths would count as real changes.
    const std::uint64_t stamp = sheet.GetTreeStamp();
    for (OptLayout* node = sheet.FirstTrialNode(); node != nullptr; node = node->NextTrialNode())
    {
    }
    EXPECT_EQ(sheet.GetTreeStamp(), stamp);
    OptLayout* part = DeepPart(sheet);
    // Writes back the value just read, the one setter here that must notice that nothing changes.
    part->SetDepth(part->GetDepth());
    sheet.CollectFreeRects(true);
    // The casts drop the results on purpose: only the effect of the calls on the stamp is of
    // interest.
    static_cast<void>(sheet.CloneTopLevel());
    static_cast<void>(TrialMemo::Hash(sheet));
    static_cast<void>(SheetWorkbench::Fingerprint(sheet));
    static_cast<void>(sheet.CountCleanCopies(s.parts.front()));
    EXPECT_EQ(sheet.GetTreeStamp(), stamp);
    // A part that finds no place changes nothing.
    EXPECT_FALSE(s.bench.Fill(s.huge, sheet));
    EXPECT_EQ(sheet.GetTreeStamp(), stamp);
}

// A copy made whole holds its source's tree and takes its stamp, until either changes; a copy
// that differs from its source does not.
TEST(TreeStampTest, AWholeCopyTakesTheStampOfItsSource)
{
    FilledSheet s;
    OptTopLevelLayout& source = *s.sheet;
    // Stores the sheet's own arrangement as an alternative, for the copies that share alternatives
    // and for the stored copy asked for further down.
    source.StoreAlternative(PreferRip, &source);
    OptLayout* untracked = nullptr;
    std::vector<std::unique_ptr<OptTopLevelLayout>> copies;
    copies.push_back(source.CloneTopLevel());
    copies.push_back(source.CloneTopLevelWithoutCandidates(untracked));
    copies.push_back(source.CloneSharingAlternatives(true));
    copies.push_back(source.CloneSharingAlternatives(false));
    copies.push_back(source.CloneDeferringCandidates());
    // Finishes the deferred copy. Collecting candidates is not a change of the tree, so this copy
    // must still match the source like the others.
    copies.back()->CollectPendingCandidates();
    for (std::size_t i = 0; i < copies.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(copies[i]->GetTreeStamp(), source.GetTreeStamp());
        EXPECT_TRUE(TrialMemo::SameTree(*copies[i], source));
    }
    // A copy of a stored arrangement holds the stored tree.
    const std::unique_ptr<OptTopLevelLayout> stored = source.StoredCopyWithoutCandidates(PreferRip);
    ASSERT_NE(stored, nullptr);
    // Compared with the stored layout and not with the source, because the stored layout is what
    // was copied.
    EXPECT_EQ(stored->GetTreeStamp(), source.StoredLayoutForStyle(PreferRip)->GetTreeStamp());

    // Each goes its own way after a change.
    const std::uint64_t shared = source.GetTreeStamp();
    // Only the first copy changes, so the second and the source must both keep the shared stamp.
    ASSERT_TRUE(s.bench.Fill(s.extra, *copies[0]));
    EXPECT_NE(copies[0]->GetTreeStamp(), shared);
    EXPECT_EQ(copies[1]->GetTreeStamp(), shared);
    EXPECT_EQ(source.GetTreeStamp(), shared);
    ASSERT_TRUE(s.bench.Fill(s.extra, source));
    EXPECT_NE(source.GetTreeStamp(), shared);
    // Both sheets have now had the same part added, yet each change drew its own stamp: stamps
    // tell versions apart, not contents.
    EXPECT_NE(source.GetTreeStamp(), copies[0]->GetTreeStamp());
    EXPECT_EQ(copies[1]->GetTreeStamp(), shared);
}

TEST(TreeStampTest, ACopyThatDiffersFromItsSourceHasAStampOfItsOwn)
{
    FilledSheet s;
    OptTopLevelLayout& source = *s.sheet;
    OptLayout* emptied = DeepHolder(source);
    OptLayout* tracked = emptied;
    // This copy leaves out one node's content, so it holds another tree than its source and must
    // not pass for it.
    const std::unique_ptr<OptTopLevelLayout> emptying = source.CloneTopLevelEmptying(tracked, emptied);
    EXPECT_NE(emptying->GetTreeStamp(), source.GetTreeStamp());

    // A copy puts every content at its node's corner.
    std::unique_ptr<OptTopLevelLayout> offCorner = source.CloneTopLevel();
    OptLayout* holder = DeepHolder(*offCorner);
    // One count off its holder's corner is enough: the clone puts the content back on the corner,
    // the trees differ, and sharing the stamp would be wrong.
    holder->GetContent()->SetPosition(holder->GetX() + 1, holder->GetY());
    const std::unique_ptr<OptTopLevelLayout> cornered = offCorner->CloneTopLevel();
    EXPECT_FALSE(TrialMemo::SameTree(*cornered, *offCorner));
    EXPECT_NE(cornered->GetTreeStamp(), offCorner->GetTreeStamp());
    // And every copy at the origin.
    std::unique_ptr<OptTopLevelLayout> away = source.CloneTopLevel();
    // The sheet itself now stands at 1,0 while its copies start at 0,0, which again makes them
    // different trees.
    away->SetPosition(1, 0);
    const std::unique_ptr<OptTopLevelLayout> home = away->CloneTopLevel();
    EXPECT_NE(home->GetTreeStamp(), away->GetTreeStamp());
    // The deferring copy also starts at the origin, so the rule has to hold on that path too, and
    // after its candidates are collected.
    const std::unique_ptr<OptTopLevelLayout> deferred = away->CloneDeferringCandidates();
    deferred->CollectPendingCandidates();
    EXPECT_NE(deferred->GetTreeStamp(), away->GetTreeStamp());
}

// A sheet that takes over another's tree takes its stamp; the donor, left empty, gets a new one.
TEST(TreeStampTest, ATakeOverCarriesTheTreeAndItsStamp)
{
    for (const bool keepIdentity : {false, true})
    {
        SCOPED_TRACE(keepIdentity);
        FilledSheet s;
        std::unique_ptr<OptTopLevelLayout> donor = s.sheet->CloneTopLevel();
        // Gives the donor a version of its own, so the stamp the taker ends up with cannot have
        // come from the filled sheet.
        ASSERT_TRUE(s.bench.Fill(s.extra, *donor));
        // The take-over empties the donor, so its tree has to be copied beforehand to have
        // something to compare the taker with.
        const std::unique_ptr<OptTopLevelLayout> before = donor->CloneTopLevel();
        const std::uint64_t donorStamp = donor->GetTreeStamp();
        std::unique_ptr<OptTopLevelLayout> taker = s.bench.Sheet(s.stock);
        if (keepIdentity)
            taker->AssignKeepingIdentity(donor.get());
        else
            taker->AssignFrom(donor.get());
        EXPECT_EQ(taker->GetTreeStamp(), donorStamp);
        EXPECT_TRUE(TrialMemo::SameTree(*taker, *before));
        // The donor's tree is gone, so keeping the old stamp would make an empty sheet pass for a
        // filled one.
        EXPECT_NE(donor->GetTreeStamp(), donorStamp);
        EXPECT_TRUE(donor->IsEmpty());
    }
}

// Sheets made alike on their own hold the same tree under stamps of their own; stamps drawn on
// several threads side by side are never the same.
TEST(TreeStampTest, SheetsMadeApartHaveStampsOfTheirOwn)
{
    FilledSheet s;
    const std::unique_ptr<OptTopLevelLayout> again = s.Make();
    // Shows that the two really are alike, without which different stamps would say nothing.
    EXPECT_TRUE(TrialMemo::SameSheet(*s.sheet, *again));
    EXPECT_NE(again->GetTreeStamp(), s.sheet->GetTreeStamp());

    constexpr int Threads = 4;
    constexpr int SheetsEach = 200;
    // One list for each thread, all made before the threads start. Each thread appends only to its
    // own list, so no lock is needed.
    std::vector<std::vector<std::uint64_t>> stamps(Threads);
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
    {
        // The index is captured by value because the loop goes on changing it; the fixture and the
        // lists are captured by reference and outlive the threads, which are joined below.
        threads.emplace_back([&s, &stamps, t] {
            for (int i = 0; i < SheetsEach; ++i)
            {
                std::unique_ptr<OptTopLevelLayout> sheet = s.sheet->CreateEmptyLike();
                sheet->SetWidth(sheet->GetWidth());
                stamps[static_cast<std::size_t>(t)].push_back(sheet->GetTreeStamp());
            }
        });
    }
    // The lists may be read only once every thread has finished writing.
    for (std::thread& thread : threads)
        thread.join();
    std::set<std::uint64_t> distinct{s.sheet->GetTreeStamp()};
    for (const std::vector<std::uint64_t>& each : stamps)
        distinct.insert(each.begin(), each.end());
    // A set drops duplicates, so a single repeated stamp would make it smaller than 4 * 200 + 1 =
    // 801, the one being the filled sheet's.
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(Threads * SheetsEach) + 1);
    // Zero is never handed out as a stamp.
    EXPECT_EQ(distinct.count(0), 0u);
}

} // namespace treestamp
} // namespace
